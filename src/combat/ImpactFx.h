// What projectiles and towers share when something lands: effect copies under the board's
// particle parent, positional sounds, and the board's live monsters.
//
//   ImpactFx::Spawn(particle.get(), transform()->position());
//   ImpactFx::Play(SoundDef::Bomb2, transform()->position());
//   for (ChrP2* m : ImpactFx::Monsters()) ...
//   ImpactFx::SetReach(ImpactFx::Spawn(beam.get(), at, rotation), attack_range);
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <vector>

namespace td {

class ChrP2;

// How far the shot that left an effect reached: a beam or a cone is drawn to this length
// rather than the one its template was made with (a tower's range grows with it).
class EffectReach : public Component {
    COMPONENT(EffectReach)
public:
    float reach = 0;
};

class ImpactFx {
public:
    // A copy of `tmpl` at a world placement under `parent` (the particle parent when null);
    // null without a template.
    static GameObject* Spawn(const GameObject* tmpl, Vector3 position, const Quaternion& rotation = Quat::Identity(),
                             Transform* parent = nullptr);
    // Marks a spawned effect with its shot's reach (nothing for a null effect).
    static void SetReach(GameObject* effect, float reach);
    static void Play(SoundDef sound, Vector3 position);
    // The registered monsters, oldest first (empty without a board).
    static const std::vector<ChrP2*>& Monsters();
};

}  // namespace td
