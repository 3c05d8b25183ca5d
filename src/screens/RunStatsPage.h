// The settlement's second page: what the run's towers did, family by family (kills, damage,
// kill coins, with a bar of each family's damage), the tower that stood longest, and the hearts
// each entrance cost. Filled from RunStats when it opens, and again when the language or the
// palette changes while it is up; the settlement stays up beneath it and stays paused.
#pragma once

#include "core/RunStats.h"
#include "engine/Singleton.h"
#include "language/LanguageSubscription.h"

#include <vector>

namespace td {

class Button;
class Image;
class Text;

class RunStatsPage : public Singleton<RunStatsPage> {
    COMPONENT(RunStatsPage)
public:
    struct Row {
        Ref<GameObject> obj;
        Ref<Text> name, kills, damage, coins;
        Ref<Image> bar;
    };
    std::vector<Row> rows;  // one slot per family, filled top down
    float bar_width = 160;
    Ref<Text> txt_longest, txt_hearts;
    Ref<Button> btn_back;

    void Remap(const Remapper& r) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    bool IsShown() const;
    // Writes the figures into the rows and lines (also while hidden).
    void Fill();

private:
    LanguageSubscription language_;
    int palette_version_ = -1;
};

}  // namespace td
