/*
 * Ends a run by showing its outcome, paying three gem rewards and pausing the game. SetOutcome
 * leaves the result in the pending fields, and the next Show moves it into the shown ones and
 * draws it, so SetOutcome has to be called first. Hide lifts the pause and allows the next
 * payment.
 */
#include "screens/GameSettlement.h"

#include "engine/Device.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "interaction/CoinManager.h"
#include "language/LocalizationService.h"
#include "language/LocalizedLabel.h"
#include "language/TextFormat.h"
#include "core/DialogRect.h"
#include "screens/MainUIManager.h"
#include "screens/PlayerManager.h"

namespace td {

namespace {
// Without a localization service the key itself is returned, so the label still shows something.
std::string Tr(const char* key) {
    const LocalizationService* lang = LocalizationService::Instance.get();
    return lang ? lang->GetTextByKey(key) : key;
}
}  // namespace

void GameSettlement::Remap(const Remapper& r) {
    r(txt_Checkpoint);
    r(txt_Tower);
    r(txt_Boss);
    r(btn_restart);
    r(btn_quit);
    r(btn_menu);
    r(txt_title);
    r(txt_unlocked);
}

void GameSettlement::Start() {
    if (btn_restart) btn_restart->onClick.AddListener([this] { btn_restart_click(); });
    if (btn_quit) btn_quit->onClick.AddListener([this] { btn_quit_click(); });
    if (btn_menu) btn_menu->onClick.AddListener([this] { btn_menu_click(); });
    language_.Subscribe([this] { OnChangeLocalization(); });
}

void GameSettlement::OnDestroy() {
    language_.Unsubscribe();
    Singleton<GameSettlement>::OnDestroy();
}

void GameSettlement::OnChangeLocalization() {
    LanguageSubscription::ApplyFont({txt_Checkpoint, txt_Tower, txt_Boss, txt_unlocked});
    DrawOutcome();
}

void GameSettlement::SetOutcome(Outcome outcome, int unlocked_level) {
    pending_ = outcome;
    // An unlocked level is kept for a victory only; a defeat passed with level 4 stores 0, which
    // leaves the unlock line empty.
    pending_unlocked_ = outcome == Outcome::Victory ? unlocked_level : 0;
}

void GameSettlement::DrawOutcome() {
    // Both tables are indexed by the Outcome value and must keep the enum's order: Ended 0,
    // Victory 1, Defeat 2.
    static const char* const keys[] = {"settle_ended", "settle_victory", "settle_defeat"};
    static const Color colours[] = {Color::Hex(0xffd24a), Color::Hex(0x8ee07a), Color::Hex(0xff7a6e)};
    const auto i = static_cast<size_t>(outcome_);
    if (txt_title) {
        if (auto* label = txt_title->gameObject()->GetComponent<LocalizedLabel>()) {
            // The key is changed rather than just the text, so the label localizes the current
            // outcome if it is refreshed later.
            label->key = keys[i];
            label->Localize();
        } else {
            txt_title->text = Tr(keys[i]);
        }
        txt_title->color = colours[i];
    }
    if (txt_unlocked)
        txt_unlocked->text = unlocked_level_ > 0 ? FormatText(Tr("settle_unlocked"), unlocked_level_) : std::string();
}

void GameSettlement::Show(int Checkpoint, int Tower, int Boss) {
    // The flag is set before anything is paid, so a repeated call returns here until Hide clears
    // it, adding no gems and leaving the pending outcome alone.
    if (shown_) return;
    shown_ = true;
    outcome_ = pending_;
    unlocked_level_ = pending_unlocked_;
    // The pending result is used up, so a later run that sets none falls back to Ended instead of
    // repeating this one.
    pending_ = Outcome::Ended;
    pending_unlocked_ = 0;
    DrawOutcome();
    SetDialogShown(gameObject(), true);
    if (PlayerManager* flow = PlayerManager::Instance.get()) flow->GameStop();
    if (txt_Checkpoint) txt_Checkpoint->text = "+" + std::to_string(Checkpoint);
    if (txt_Tower) txt_Tower->text = "+" + std::to_string(Tower);
    if (txt_Boss) txt_Boss->text = "+" + std::to_string(Boss);
    if (CoinManager* wallet = CoinManager::Instance.get()) {
        // The rewards add up: 5, 2 and 1 pay 8 gems in all.
        wallet->AddGem(Checkpoint);
        wallet->AddGem(Tower);
        wallet->AddGem(Boss);
    }
}

void GameSettlement::Hide() {
    shown_ = false;
    SetDialogShown(gameObject(), false);
    if (PlayerManager* flow = PlayerManager::Instance.get()) flow->GameStart();
}

void GameSettlement::btn_restart_click() {
    Hide();
    if (PlayerManager* flow = PlayerManager::Instance.get()) flow->GameReStart();
}

void GameSettlement::btn_quit_click() { Application::Quit(); }

// The gems are paid already; the title screen's Play opens the level select again.
void GameSettlement::btn_menu_click() {
    // Hide undoes the pause made by Show before the scene is replaced.
    Hide();
    World::Current().LoadScene(MainUIManager::kSceneName);
}

}  // namespace td
