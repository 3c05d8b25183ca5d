/*
 * Puts the replay list, the offer to resume and the error dialog on the title screen's canvas and
 * turns clicks into requests. Build makes the widgets and Start connects them. A pick is stored in
 * a file-level slot that the caller empties with TakeRequest; errors come the other way, stored by
 * ShowError and displayed by Update. This state lives outside the component, so it outlasts any
 * one title scene.
 */
#include "replay/ReplayMenu.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "language/LocalizationService.h"
#include "language/TextFormat.h"
#include "replay/ReplayControls.h"
#include "replay/ReplayStore.h"
#include "screens/UiKit.h"
#include "core/DialogRect.h"
#include "language/LanguageSubscription.h"

namespace td {

namespace {

// One slot, not a queue: a later pick replaces one not yet taken.
std::optional<ReplayMenu::Request> g_request;
// Empty means there is nothing to show.
std::string g_error;
bool g_offer_made = false;
void (*g_download)(const std::string&) = nullptr;
void (*g_open)() = nullptr;

// Without a localization service the key itself is shown.
std::string Said(const std::string& key) {
    const LocalizationService* lang = LocalizationService::Instance.get();
    return lang ? lang->GetTextByKey(key) : key;
}

// The caption ignores taps so that they reach the button under it. Its width is the button's less
// 24, which leaves 12 free on each side.
Text* Caption(Button* button, Vector2 size, int font_size, TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = UiKit::Label(button->gameObject(), "caption", Vector2(0.5f, 0.5f), size - Vector2(24, 0), Vector2(0), font_size, align);
    t->raycast_target = false;
    return t;
}


}  // namespace

// Without a "Canvas" nothing is built. Without the buttons column the dialogs are still made but
// btn_replays stays empty, which is why Start tests it.
void ReplayMenu::Build(World& world) {
    GameObject* canvas = world.Find("Canvas");
    if (!canvas) return;
    auto* m = world.CreateObject("ReplayMenu", canvas->transform())->AddComponent<ReplayMenu>();
    if (Transform* column = canvas->transform()->Find("MainUIManager/buttons"))
        m->btn_replays = UiKit::IconKeyButton(column->gameObject(), "btn_replays", Vector2(0.5f, 1), Vector2(280, 50),
                                              Vector2(0, -247), UiKit::kPlain, UiIcon::Play, "replay_list", 20);

    GameObject* list = UiKit::Dialog(canvas, "replays", Vector2(720, 500));
    // The dialog call gives the inner panel, where the contents go; its parent is what gets shown
    // and hidden, so that is what is kept. The other two dialogs do the same.
    m->list_dialog = list->transform()->parent()->gameObject();
    UiKit::KeyLabel(list, "title", Vector2(0.5f, 1), Vector2(680, 50), Vector2(0, -36), 28, "replay_list")->color = UiKit::kGold;
    m->txt_empty = UiKit::KeyLabel(list, "empty", Vector2(0.5f, 0.5f), Vector2(600, 50), Vector2(0, 20), 22, "replay_none");
    // With file actions each row gives room to its "Download" at its right.
    const bool files = g_download && g_open;
    // Both widths start at the same left edge: 660 centred begins at -330, and so does 540 moved
    // by -60. The narrow row ends at 210 and the 110 wide download button begins at 230.
    const Vector2 row_size(files ? 540.0f : 660.0f, 40);
    for (int i = 0; i < kRows; ++i) {
        // Rows are 40 high and 46 apart, so 6 is left between them; the eighth sits at -408.
        const float y = -86 - 46.0f * static_cast<float>(i);
        Button* row = UiKit::KeyButton(list, "btn_replay" + std::to_string(i), Vector2(0.5f, 1), row_size,
                                       Vector2(files ? -60.0f : 0.0f, y), Color(0.2f, 0.25f, 0.33f, 1), "");
        // rows, row_texts and downloads share one index, and ShowList fills row_paths_ to match
        // it. Without file actions downloads stays empty.
        m->rows.emplace_back(row);
        m->row_texts.emplace_back(Caption(row, row_size, 19, TextAnchor::MiddleLeft));
        if (files)
            m->downloads.emplace_back(UiKit::KeyButton(list, "btn_download" + std::to_string(i), Vector2(0.5f, 1), Vector2(110, 40),
                                                       Vector2(285, y), UiKit::kPlain, "replay_download", 18));
    }
    m->btn_list_close = UiKit::KeyButton(list, "btn_close", Vector2(0.5f, 0), Vector2(180, 50), Vector2(0, 36), UiKit::kStop, "replay_close");
    if (files)
        m->btn_open = UiKit::KeyButton(list, "btn_open", Vector2(0.5f, 0), Vector2(220, 50), Vector2(-220, 36), UiKit::kPlain, "replay_open", 20);

    GameObject* offer = UiKit::Dialog(canvas, "continue_run", Vector2(580, 260));
    m->offer_dialog = offer->transform()->parent()->gameObject();
    UiKit::KeyLabel(offer, "title", Vector2(0.5f, 1), Vector2(540, 50), Vector2(0, -40), 30, "replay_continue_title")->color = UiKit::kGold;
    m->txt_offer = UiKit::Label(offer, "body", Vector2(0.5f, 0.5f), Vector2(540, 60), Vector2(0, 14), 22);
    m->btn_continue = UiKit::KeyButton(offer, "btn_continue", Vector2(0.5f, 0), Vector2(200, 56), Vector2(-115, 46), UiKit::kGo, "replay_continue");
    m->btn_decline = UiKit::KeyButton(offer, "btn_decline", Vector2(0.5f, 0), Vector2(200, 56), Vector2(115, 46), UiKit::kStop, "replay_no");

    GameObject* error = UiKit::Dialog(canvas, "replay_error", Vector2(680, 260));
    m->error_dialog = error->transform()->parent()->gameObject();
    UiKit::KeyLabel(error, "title", Vector2(0.5f, 1), Vector2(640, 50), Vector2(0, -40), 28, "replay_error_title")->color = UiKit::kGold;
    m->txt_error = UiKit::Label(error, "body", Vector2(0.5f, 0.5f), Vector2(640, 90), Vector2(0, 10), 18);
    m->btn_error_close = UiKit::KeyButton(error, "btn_close", Vector2(0.5f, 0), Vector2(180, 50), Vector2(0, 40), UiKit::kPlain, "replay_close");
}

// Moving from an optional leaves it still holding a value, so without the reset the next call
// would hand out a second, hollow request.
std::optional<ReplayMenu::Request> ReplayMenu::TakeRequest() {
    auto r = std::move(g_request);
    g_request.reset();
    return r;
}

void ReplayMenu::ShowError(const std::string& message) { g_error = message; }
void ReplayMenu::SetOfferMade(bool made) { g_offer_made = made; }
// The click handlers read these pointers when clicked, but Build decides whether the buttons
// exist, so setting them later adds none.
void ReplayMenu::SetFileActions(void (*download)(const std::string&), void (*open)()) {
    g_download = download;
    g_open = open;
}
void ReplayMenu::RequestWatch(const std::string& path) { g_request = Request{Request::Kind::Watch, path}; }

// Each Ref the class declares is passed on here, so a new one has to be added too. The paths are
// plain strings and need nothing.
void ReplayMenu::Remap(const Remapper& r) {
    r(list_dialog), r(offer_dialog), r(error_dialog), r(txt_offer), r(txt_error), r(txt_empty);
    for (auto& b : rows) r(b);
    for (auto& t : row_texts) r(t);
    for (auto& b : downloads) r(b);
    r(btn_open);
    r(btn_replays), r(btn_list_close), r(btn_continue), r(btn_decline), r(btn_error_close);
}

// Connects whichever buttons Build made, then makes the offer if it is still due.
void ReplayMenu::Start() {
    if (btn_replays) btn_replays->onClick.AddListener([this] { ShowList(); });
    if (btn_list_close) btn_list_close->onClick.AddListener([this] { SetDialogShown(list_dialog.get(), false); });
    if (btn_error_close) btn_error_close->onClick.AddListener([this] { SetDialogShown(error_dialog.get(), false); });
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]) rows[i]->onClick.AddListener([this, i] {
            // The path is looked up at the click, not captured, because ShowList refills
            // row_paths_ each time. A row beyond the stored paths does nothing.
            if (i < row_paths_.size()) g_request = Request{Request::Kind::Watch, row_paths_[i]};
        });
    for (size_t i = 0; i < downloads.size(); ++i)
        if (downloads[i]) downloads[i]->onClick.AddListener([this, i] {
            if (i < row_paths_.size() && g_download) g_download(row_paths_[i]);
        });
    if (btn_open) btn_open->onClick.AddListener([] {
        if (g_open) g_open();
    });
    if (btn_continue) btn_continue->onClick.AddListener([this] {
        SetDialogShown(offer_dialog.get(), false);
        // Uses the path kept when the offer was made; the store is not asked again. The same holds
        // for declining.
        g_request = Request{Request::Kind::Resume, offer_path_};
    });
    if (btn_decline) btn_decline->onClick.AddListener([this] {
        SetDialogShown(offer_dialog.get(), false);
        ReplayStore::Settle(offer_path_);
    });
    if (!g_offer_made) {
        // Set before the search, so finding no unfinished run also uses up the offer. Coming back
        // to the title screen does not search again unless SetOfferMade(false) is called.
        g_offer_made = true;
        if (std::optional<ReplayEntry> run = ReplayStore::Unfinished()) {
            offer_path_ = run->path;
            txt_offer->text = FormatText(Said("replay_continue_body"), {std::to_string(run->level), std::to_string(run->day)});
            LanguageSubscription::ApplyFont({txt_offer});
            SetDialogShown(offer_dialog.get(), true);
        }
    }
}

// Looks for a waiting message on each update. If there is no error dialog the message stays stored
// for a later menu that has one.
void ReplayMenu::Update() {
    if (g_error.empty() || !error_dialog) return;
    txt_error->text = g_error;
    LanguageSubscription::ApplyFont({txt_error});
    // Cleared once shown, or the dialog would open again on the next update after the player
    // closed it.
    g_error.clear();
    SetDialogShown(error_dialog.get(), true);
}

// Reads the store afresh at each opening, so new runs appear without rebuilding the scene. Only as
// many entries as there are rows are shown, in the store's order; the rest are left out.
void ReplayMenu::ShowList() {
    const std::vector<ReplayEntry> all = ReplayStore::List();
    row_paths_.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool used = i < all.size();
        rows[i]->gameObject()->SetActive(used);
        if (i < downloads.size()) downloads[i]->gameObject()->SetActive(used);
        if (!used) continue;
        const ReplayEntry& e = all[i];
        // The used rows are always the first ones, so pushing in order puts the path of row i at
        // index i.
        row_paths_.push_back(e.path);
        // The result picks its own text key: "won" looks up "replay_won".
        row_texts[i]->text = FormatText(Said("replay_row"), {std::to_string(e.level), ShortDate(e.started), Said("replay_" + e.result),
                                                             TickClock(e.ticks)});
        LanguageSubscription::ApplyFont({row_texts[i]});
    }
    txt_empty->gameObject()->SetActive(all.empty());
    SetDialogShown(list_dialog.get(), true);
}

}  // namespace td
