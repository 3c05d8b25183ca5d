// The button bar that floats over the selected tower: its description, turning it into a
// rock, removing it, and starting to raise its star. Selecting a tower shows the bar for it;
// deselecting hides it.
//
//   TowerDetailUI::Instance->Show(tower);   // from the tower's selection
#pragma once

#include "engine/Singleton.h"

#include <string>

namespace td {

class Button;
class ChrP1;

class TowerDetailUI : public Singleton<TowerDetailUI> {
    COMPONENT(TowerDetailUI)
public:
    Ref<ChrP1> target;
    bool is_show = false;
    Ref<Button> btn_detail;
    Ref<Button> btn_stone;
    Ref<Button> btn_delete;
    Ref<Button> btn_star;

    void Remap(const Remapper& r) override;
    void Start() override;
    void Update() override;

    void Show(ChrP1* tower);
    void Hide();
    // The tower's description, and the description of its core on a new line when it has one.
    std::string GetDetailText() const;

    void btn_detail_click();
    void btn_stone_click();
    void btn_delete_click();
    void btn_star_click();

private:
    void PlaceAt(float x, float y);
};

}  // namespace td
