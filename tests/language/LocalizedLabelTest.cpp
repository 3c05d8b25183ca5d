// Labels that follow the language: their text, line breaks and missing-key colour, the
// per-language look of SignUILocalization, copies of a label template, and the two buttons.
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "language/LocalizationChange.h"
#include "language/LocalizationService.h"
#include "language/LocalizedLabel.h"
#include "language/SignUILocalization.h"
#include "TempAssets.h"

#include <gtest/gtest.h>

using namespace td;

namespace {

// Runs label components against a real service inside a World that is stepped by hand. A label
// gets its text on the first Frame() after it is made; from then on SetLocalization rewrites it at
// once through OnChangeLocalization, so the tests read the Text right after a switch without
// another frame. The tables differ on purpose: only_en is missing outside English, and title reads
// differently in each language, so a label that failed to follow, or followed when it should not,
// shows up.
const Color kBlue{0, 0, 1, 1};
const Color kRed{1, 0, 0, 1};

class Labels : public ::testing::Test {
protected:
    Labels() {
        Prefs::OpenInMemory();
        Prefs::SetString("localization", "English");
        Log::SetQuiet(true);
        // The doubled backslash puts a backslash and an n into the table, not a line end, which
        // would split the row. Turning the pair into a real line break is the label's work.
        assets.Table("English", "Key,Text\ntitle,Two\\nlines\nonly_en,Here\n");
        assets.Table("Chinese", "Key,Text\ntitle,两\\n行\n");
        assets.Table("Japanese", "Key,Text\ntitle,二行\n");
        // Comes last, because the service starts from the stored choice and the tables written
        // above.
        lang = world.CreateObject("LocalizationService")->AddComponent<LocalizationService>();
    }
    // The Text is there before the label component, with a colour and size the tests can tell from
    // what labels set themselves. The key is set after AddComponent, which is early enough because
    // the label first uses it in the next Frame().
    template <class L>
    std::pair<L*, Text*> MakeLabel(const std::string& key) {
        GameObject* obj = world.CreateObject("label");
        Text* t = obj->AddComponent<Text>();
        t->color = kBlue;
        t->font_size = 14;
        auto* l = obj->AddComponent<L>();
        l->key = key;
        return {l, t};
    }
    void Frame() { world.Step(1.0f / 60); }

    TempAssets assets;
    World world;
    LocalizationService* lang = nullptr;
};

}  // namespace

TEST_F(Labels, LabelWritesItsTextOnTheFirstFrameAndFollowsChanges) {
    auto [label, text] = MakeLabel<LocalizedLabel>("title");
    text->text = "authored";
    // Making the label must not touch the authored text; the first write comes with the frame
    // below.
    EXPECT_EQ(text->text, "authored");
    Frame();
    EXPECT_EQ(text->text, "Two\nlines");
    lang->SetLocalization("Chinese");
    EXPECT_EQ(text->text, "两\n行");
    EXPECT_EQ(text->color, kBlue);
}

TEST_F(Labels, MissingKeysShowInRedUntilFound) {
    auto [label, text] = MakeLabel<LocalizedLabel>("only_en");
    // An empty key is treated like a missing one: it shows a marker in red, though a different
    // marker.
    auto [empty_label, empty_text] = MakeLabel<LocalizedLabel>("");
    Frame();
    EXPECT_EQ(text->text, "Here");
    EXPECT_EQ(text->color, kBlue);
    EXPECT_EQ(empty_text->text, "[EMPTY]");
    EXPECT_EQ(empty_text->color, kRed);

    lang->SetLocalization("Chinese");
    EXPECT_EQ(text->text, "[ERROR KEY only_en]");
    EXPECT_EQ(text->color, kRed);
    lang->SetLocalization("English");
    EXPECT_EQ(text->text, "Here");
    EXPECT_EQ(text->color, kBlue);  // the authored colour comes back
}

TEST_F(Labels, SignLabelSizeAndWeightSuitTheLanguage) {
    auto [label, text] = MakeLabel<SignUILocalization>("title");
    Frame();
    EXPECT_EQ(text->text, "Two\nlines");
    // The size is the label's own choice for English, replacing the 14 from MakeLabel.
    EXPECT_EQ(text->font_size, 22);
    EXPECT_EQ(text->font_style, FontStyle::Normal);

    lang->SetLocalization("Chinese");
    EXPECT_EQ(text->text, "两\n行");
    EXPECT_EQ(text->font_size, 29);
    EXPECT_EQ(text->font_style, FontStyle::Bold);

    lang->SetLocalization("Japanese");  // a table exists, but the label keeps what it showed
    EXPECT_EQ(text->text, "两\n行");
    EXPECT_EQ(text->font_size, 29);
    EXPECT_EQ(text->font_style, FontStyle::Bold);
}

// A copy of a live label subscribes on its own; one destroyed before its first frame leaves
// the original's subscription alone.
TEST_F(Labels, CopiesOfALiveLabelSubscribeSeparately) {
    auto [label, text] = MakeLabel<LocalizedLabel>("title");
    Frame();
    // Taken after the first frame, once the original has subscribed, so what follows is measured
    // against it.
    size_t subscribed = lang->OnChangeLocalization.listenerCount();
    GameObject* doomed = world.Instantiate(label->gameObject());
    world.Destroy(doomed);
    GameObject* kept = world.Instantiate(label->gameObject());
    Frame();
    // Two copies were made but only kept lived to its first frame, hence one more and not two. Had
    // doomed removed the original's subscription on its way out, the count would be one short.
    EXPECT_EQ(lang->OnChangeLocalization.listenerCount(), subscribed + 1);

    lang->SetLocalization("Chinese");
    EXPECT_EQ(text->text, "两\n行");
    EXPECT_EQ(kept->GetComponent<Text>()->text, "两\n行");
    world.Destroy(kept);
    // A frame passes before counting, so an object that is taken away only at the end of a frame
    // has gone too.
    Frame();
    EXPECT_EQ(lang->OnChangeLocalization.listenerCount(), subscribed);
}

TEST_F(Labels, LanguageButtonsSwitchTheLanguage) {
    GameObject* panel = world.CreateObject("language");
    auto* change = panel->AddComponent<LocalizationChange>();
    // Both buttons are assigned before the first frame, so they are in place when the component
    // starts to run.
    change->btn_english = world.CreateObject("english", panel->transform())->AddComponent<Button>();
    change->btn_chinese = world.CreateObject("chinese", panel->transform())->AddComponent<Button>();
    Frame();
    change->btn_chinese->Press();
    EXPECT_EQ(lang->Localization(), "Chinese");
    EXPECT_EQ(Prefs::GetString("localization"), "Chinese");
    change->btn_english->Press();
    EXPECT_EQ(lang->Localization(), "English");
}
