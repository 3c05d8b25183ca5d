// Shows a tower's level on its 3D badge. The tower writes its level into a UI text and the
// badge colour into a UI image (neither is drawn: they sit outside any canvas); this component,
// on the badge next to them, carries both onto the plate whenever they change.
//
//   auto* sync = badge->AddComponent<LevelBadge>();   // finds the Image and the child "text"
//   tower->level_text = sync->text;  tower->level_panel = badge;
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace td {

class Image;
class Text;

class LevelBadge : public Component {
    COMPONENT(LevelBadge)
public:
    Ref<Text> text;
    Ref<Image> image;

    void Remap(const Remapper& r) override;
    void LateUpdate() override;
    bool PresentationOnly() const override { return true; }
    // Brings the plate in line with the text and image now.
    void Apply();
    // Adds the Image and Text the tower writes to, and this component; returns it.
    static LevelBadge* AddTo(GameObject* badge);

private:
    std::string shown_;
    Color shown_color_{-1, -1, -1, -1};
};

}  // namespace td
