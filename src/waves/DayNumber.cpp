/*
 * Announces a day by writing its number into the title at once and, after a delay of 2, triggering
 * the animation and the clock sound, while a language subscription keeps the title's font current.
 */
#include "waves/DayNumber.h"

#include "audio/SoundManager.h"
#include "board/Player.h"
#include "core/GameState.h"
#include "engine/Animator.h"
#include "engine/ui/Text.h"
#include "language/LocalizationService.h"
#include "language/TextFormat.h"
#include "waves/TimeManager.h"

namespace td {

void DayNumber::Remap(const Remapper& r) {
    r(title);
    r(animator);
}

void DayNumber::Start() {
    // Subscribing also runs the handler once; the subscription ends with this component.
    language_.Subscribe([this] { OnChangeLocalization(); });
}

void DayNumber::OnDestroy() {
    language_.Unsubscribe();
    Singleton::OnDestroy();
}

void DayNumber::OnChangeLocalization() {
    auto* lang = LocalizationService::Instance.get();
    if (lang && title) title->font = lang->GetFont();
}

void DayNumber::Show() {
    auto* lang = LocalizationService::Instance.get();
    auto* clock = TimeManager::Instance.get();
    if (title && lang && clock) {
        // The number is fixed here, before the delay, so a clock that moves on in the meantime
        // does not change it.
        std::string text = ReplaceLineBreaks(lang->GetTextByKey("attack_title"));
        title->text = FormatText(text, static_cast<int>(clock->GetDay()));
    }
    StartCoroutine(GameState::Invoke_Method(
        [this] {
            // Checked when the delay is over, not when Show runs: whatever is absent by then is
            // skipped.
            if (animator) animator->SetTrigger("show");
            if (auto* sound = SoundManager::Instance.get())
                if (auto* player = Player::Instance.get()) sound->PlaySound(SoundDef::Clock, player->transform()->position());
        },
        2));
}

}  // namespace td
