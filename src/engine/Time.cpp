#include "engine/Time.h"

#include "engine/World.h"

namespace td {

static TimeState& T() { return World::Current().time; }

float Time::deltaTime() { return T().in_fixed_step ? T().fixed_delta : T().delta; }
float Time::unscaledDeltaTime() { return T().unscaled_delta; }
float Time::time() { return static_cast<float>(T().time); }
double Time::timeAsDouble() { return T().time; }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
float Time::timeScale() { return T().scale; }
void Time::SetTimeScale(float scale) { T().scale = scale < 0 ? 0 : scale; }
float Time::speed() { return T().speed; }
void Time::SetSpeed(float speed) { T().speed = speed > 0 ? speed : 1; }
float Time::fixedDeltaTime() { return T().fixed_delta; }
int64_t Time::frameCount() { return T().frame; }

}  // namespace td
