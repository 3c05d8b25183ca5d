// The small health bar over hurt monsters: shown only while a monster is hurt and alive, never
// on a boss (which has its own bar), and not at all once the player switches it off.
#include "scene/GameFixture.h"

#include "characters/monsters/ChrP2.h"
#include "core/ComfortPrefs.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "presentation/DamageBar.h"
#include "presentation/HPBar.h"

namespace td {
namespace {

class DamageBarTest : public GameFixture {};

TEST_F(DamageBarTest, ShowsOnHurtLivingMonstersOnlyWhileSwitchedOn) {
    Boot(3);
    AdvanceTo(MTime(1, 18));
    // A monster on its way (the next round's preview stands elsewhere and never walks).
    DamageBar* bar = nullptr;
    ChrP2* monster = nullptr;
    for (DamageBar* b : world().FindObjectsOfType<DamageBar>())
        if (auto* chr = b->transform()->parent()->gameObject()->GetComponent<ChrP2>(); chr && !chr->is_death) {
            bar = b;
            monster = chr;
            break;
        }
    ASSERT_NE(monster, nullptr) << "no monster on the board";
    GameObject* drawn = bar->shown.get();
    ASSERT_NE(drawn, nullptr);

    struct Case {
        const char* what;
        float hp_share;  // of level_hp
        bool boss, dead, setting, shown;
    };
    const Case cases[] = {
        {"full health", 1.0f, false, false, true, false},  {"hurt", 0.4f, false, false, true, true},
        {"overkilled", -0.2f, false, false, true, false},  {"dying", 0.4f, false, true, true, false},
        {"a boss", 0.4f, true, false, true, false},        {"switched off", 0.4f, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComfortPrefs::SetHealthBars(c.setting);
        monster->is_show_hp_bar = c.boss;
        monster->is_death = c.dead;
        monster->hp = monster->level_hp * c.hp_share;
        world().Step(0);  // a frame in which no game time passes
        EXPECT_EQ(drawn->activeSelf(), c.shown);
        EXPECT_EQ(DamageBar::Due(*monster, c.setting), c.shown);
        if (c.shown) {
            EXPECT_NEAR(bar->bar->barImage->fill_amount, c.hp_share, 1e-4f);
        }
    }
    ComfortPrefs::SetHealthBars(true);
}

TEST_F(DamageBarTest, TheSettingIsOnUntilSwitchedOffAndKept) {
    Prefs::DeleteKey(ComfortPrefs::kHealthBarsKey);
    EXPECT_TRUE(ComfortPrefs::HealthBars());
    ComfortPrefs::SetHealthBars(false);
    EXPECT_FALSE(ComfortPrefs::HealthBars());
    EXPECT_EQ(Prefs::GetString(ComfortPrefs::kHealthBarsKey), "off");
    Prefs::SetString(ComfortPrefs::kHealthBarsKey, "garbage");
    EXPECT_TRUE(ComfortPrefs::HealthBars());
    ComfortPrefs::SetHealthBars(true);
}

}  // namespace
}  // namespace td
