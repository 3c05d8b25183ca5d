// The title screen's replays: a "Replays" button with the list of recent ones to watch (level,
// date, result, length), the "Continue the run" offer after a run stopped without its end, and
// the dialog that says why a replay cannot be played. What the player picks is left as a
// request for the window's loop (app/WindowReplays.h), which owns the stepping.
#pragma once

#include "engine/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace td {

class Button;
class Text;
class World;

class ReplayMenu : public Component {
    COMPONENT(ReplayMenu)
public:
    struct Request {
        enum class Kind { Watch, Resume } kind;
        std::string path;
    };
    static constexpr int kRows = 8;

    // Into the title scene, after its own screens.
    static void Build(World& world);
    static std::optional<Request> TakeRequest();
    // Shown the next time the title screen comes up (or now, if it is up).
    static void ShowError(const std::string& message);
    // The offer is made once per start of the game.
    static void SetOfferMade(bool made);
    // Where replay files can be handed out and brought in (the browser build): a "Download"
    // button on each row calls `download` with its path, "Open a file" calls `open`. Set before
    // the title scene is built; null for none.
    static void SetFileActions(void (*download)(const std::string& path), void (*open)());
    // Asks for the replay at `path` to be watched, as a row of the list does.
    static void RequestWatch(const std::string& path);

    Ref<GameObject> list_dialog, offer_dialog, error_dialog;
    Ref<Text> txt_offer, txt_error, txt_empty;
    std::vector<Ref<Button>> rows;
    std::vector<Ref<Text>> row_texts;
    std::vector<Ref<Button>> downloads;  // with file actions only
    Ref<Button> btn_open;
    Ref<Button> btn_replays, btn_list_close, btn_continue, btn_decline, btn_error_close;

    void Remap(const Remapper& r) override;
    void Start() override;
    void Update() override;

private:
    void ShowList();
    std::vector<std::string> row_paths_;
    std::string offer_path_;
};

}  // namespace td
