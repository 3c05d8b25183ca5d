/*
 * Turns the collected run figures into table rows, bars and two sentences. Show fills the page
 * before revealing it, so old figures are not seen; the language callback and Update call the same
 * Fill while it is up. Fill picks the active families, sorts them, writes them into the fixed rows
 * and hides the rows left over.
 */
#include "screens/RunStatsPage.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "language/LocalizationService.h"
#include "presentation/ComfortPalette.h"
#include "language/TextFormat.h"
#include "core/DialogRect.h"
#include "language/LanguageSubscription.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// Without a language service the key itself is shown, so the page still fills.
std::string Tr(const std::string& key) {
    const LocalizationService* lang = LocalizationService::Instance.get();
    return lang ? lang->GetTextByKey(key) : key;
}

// Rounds to the nearest whole number, halves away from zero: 12.5 becomes "13".
std::string Whole(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

}  // namespace

void RunStatsPage::Remap(const Remapper& r) {
    for (Row& row : rows) r(row.obj), r(row.name), r(row.kills), r(row.damage), r(row.coins), r(row.bar);
    r(txt_longest);
    r(txt_hearts);
    r(btn_back);
}

void RunStatsPage::Start() {
    if (btn_back) btn_back->onClick.AddListener([this] { Hide(); });
    // The names and sentences are composed here, so a new language composes them again.
    language_.Subscribe([this] {
        // A hidden page can skip this, because Show fills it again in the current language.
        if (IsShown()) Fill();
    });
}

void RunStatsPage::OnDestroy() {
    Singleton::OnDestroy();
    language_.Unsubscribe();
}

void RunStatsPage::Update() {
    // The palette is polled by version number; Fill stores the new version, so one change causes
    // one refill and not one each frame.
    if (palette_version_ != ComfortPalette::Version() && IsShown()) Fill();
}

bool RunStatsPage::IsShown() const { return IsDialogShown(gameObject()); }

void RunStatsPage::Show() {
    Fill();
    SetDialogShown(gameObject(), true);
}

void RunStatsPage::Hide() { SetDialogShown(gameObject(), false); }

void RunStatsPage::Fill() {
    const RunStats* stats = RunStats::Instance.get();
    palette_version_ = ComfortPalette::Version();
    // Families that did something, most damage first (kills, then card order, break ties).
    std::vector<int> order;
    double top = 0;
    // Without stats the loop does not run and order stays empty, so the sort and the rows below do
    // not touch the null pointer.
    for (int i = 0; stats && i < RunStats::kFamilies; ++i) {
        const RunStats::Family& f = stats->family(i);
        if (f.kills == 0 && f.damage <= 0 && f.coins == 0) continue;
        order.push_back(i);
        // The largest damage becomes the full length of the bars.
        top = std::max(top, f.damage);
    }
    // The indices went in by ascending family number and the sort is stable, so families equal in
    // both damage and kills keep that order.
    std::stable_sort(order.begin(), order.end(), [stats](int a, int b) {
        const RunStats::Family &fa = stats->family(a), &fb = stats->family(b);
        return fa.damage != fb.damage ? fa.damage > fb.damage : fa.kills > fb.kills;
    });
    for (size_t k = 0; k < rows.size(); ++k) {
        Row& row = rows[k];
        // Rows past the last active family are switched off. Families past the last row are not
        // shown, and by the sort those are the ones with least damage.
        const bool used = k < order.size();
        if (row.obj) row.obj->SetActive(used);
        if (!used) continue;
        const RunStats::Family& f = stats->family(order[k]);
        if (row.name) row.name->text = Tr(RunStats::FamilyKey(order[k]));
        if (row.kills) row.kills->text = std::to_string(f.kills);
        if (row.damage) row.damage->text = Whole(f.damage);
        if (row.coins) row.coins->text = std::to_string(f.coins);
        if (row.bar) {
            // With top 400 and bar_width 160, a family with 100 damage gets a bar 40 wide. The
            // test on top avoids dividing by zero when families only have kills or coins.
            const float w = top > 0 ? static_cast<float>(f.damage / top) * bar_width : 0;
            row.bar->color = ComfortPalette::Bar();
            RectTransform* rect = row.bar->gameObject()->GetComponent<RectTransform>();
            rect->size_delta = Vector2(std::max(w, 2.0f), rect->size_delta.y);
            // The position is half the width, so a bar with a centred pivot keeps its left edge
            // fixed as it grows: width 40 sits at 20. The minimum width of 2 sits at 1.
            rect->anchored_position = Vector2(std::max(w, 2.0f) / 2, rect->anchored_position.y);
        }
        LanguageSubscription::ApplyFont({row.name, row.kills, row.damage, row.coins});
    }
    if (txt_longest) {
        const RunStats::Longest longest = stats ? stats->LongestLived() : RunStats::Longest{};
        // An Empty def stands for no tower to name, which is also the default used without stats.
        txt_longest->text = longest.def == NodeDef::Empty
                                ? Tr("stats_longest_none")
                                : FormatText(Tr("stats_longest"), std::vector<std::string>{Tr(NodeDefName(longest.def) + "_name"),
                                                                                          Whole(longest.seconds)});
    }
    if (txt_hearts)
        txt_hearts->text = FormatText(Tr("stats_hearts"), stats ? stats->hearts_lost(0) : 0,
                                      stats ? stats->hearts_lost(1) : 0, stats ? stats->hearts_lost(2) : 0);
    LanguageSubscription::ApplyFont({txt_longest, txt_hearts});
}

}  // namespace td
