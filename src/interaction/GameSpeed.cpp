#include "interaction/GameSpeed.h"

#include "core/ComfortPrefs.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "language/LocalizationService.h"
#include "language/TextFormat.h"

#include <algorithm>

namespace td {

void GameSpeed::Remap(const Remapper& r) { r(txt_speed); }

void GameSpeed::Awake() {
    Singleton::Awake();
    if (duplicate()) return;
    speed_ = ComfortPrefs::Speed();
    Time::SetSpeed(static_cast<float>(speed_));
}

void GameSpeed::Start() {
    language_.Subscribe([this] { Refresh(); });
}

void GameSpeed::OnDestroy() {
    language_.Unsubscribe();
    // The title scene and whatever comes next run at their own pace.
    if (Instance.get() == this) Time::SetSpeed(1);
    Singleton::OnDestroy();
}

void GameSpeed::SetSpeed(int speed) {
    speed_ = std::clamp(speed, ComfortPrefs::kMinSpeed, ComfortPrefs::kMaxSpeed);
    Time::SetSpeed(static_cast<float>(speed_));
    ComfortPrefs::SetSpeed(speed_);
    Refresh();
}

void GameSpeed::Cycle() { SetSpeed(speed_ >= ComfortPrefs::kMaxSpeed ? ComfortPrefs::kMinSpeed : speed_ + 1); }

void GameSpeed::Refresh() {
    if (!txt_speed) return;
    const LocalizationService* lang = LocalizationService::Instance.get();
    txt_speed->text = FormatText(lang ? lang->GetTextByKey("comfort_speed") : "x{0}", speed_);
    LanguageSubscription::ApplyFont({txt_speed});
}

}  // namespace td
