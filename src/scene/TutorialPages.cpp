/*
 * Draws the tutorial's pictures out of plain coloured squares and text glyphs, and assembles the
 * pages around them. Build creates the GuideManager and a full-screen view, then gives each page a
 * frame, a title, a picture, a text and a page number, and appends it to the manager's list in
 * reading order. The pictures come from a table of functions that share the small helpers Square,
 * Glyph and Cells. The view and its pages are left inactive, and the manager holds the pointers
 * needed to show them.
 */
#include "scene/TutorialPages.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UiKit.h"
#include "screens/GuideManager.h"

#include <cstdlib>
#include <string>

namespace td {

namespace {

const Color kCell = Color::Hex(0x3b4a3a);
const Color kRock = Color::Hex(0x8a8a92);
const Color kTower = Color::Hex(0x3a6ea5);
const Color kRoad = Color::Hex(0xd9c27a);
const Color kGold = Color::Hex(0xffd24a);
const Color kHouse = Color::Hex(0xd86a3a);
const Color kMonster = Color::Hex(0xf08ab0);

// The basic shape of the pictures, placed by its offset from the parent's centre. It is no raycast
// target, so it does not catch pointer input.
GameObject* Square(GameObject* parent, Vector2 pos, Vector2 size, Color c) {
    GameObject* obj = UiKit::Panel(parent, "shape", Vector2(0.5f, 0.5f), size, pos);
    UiKit::Fill(obj, c)->raycast_target = false;
    return obj;
}

void Glyph(GameObject* parent, Vector2 pos, int size, const std::string& text, Color c = Color::White()) {
    Text* t = UiKit::Label(parent, "glyph", Vector2(0.5f, 0.5f), Vector2(120, 40), pos, size, TextAnchor::MiddleCenter, text);
    t->color = c;
}

// A strip of board cells, `cols` x `rows`, 30 units each, centred on `centre`; `paint` colours
// the cells that are not plain ground.
template <class Paint>
void Cells(GameObject* pic, Vector2 centre, int cols, int rows, Paint paint) {
    for (int x = 0; x < cols; ++x)
        for (int y = 0; y < rows; ++y) {
            // Shifting by half of (count - 1) centres the grid for odd and even counts: four
            // columns fall at -48, -16, 16 and 48 from the centre. Cells are 32 apart and 29 wide,
            // which leaves a gap of 3 as the grid line.
            Vector2 at = centre + Vector2((static_cast<float>(x) - (cols - 1) / 2.0f) * 32,
                                          (static_cast<float>(y) - (rows - 1) / 2.0f) * 32);
            Square(pic, at, Vector2(29, 29), paint(x, y));
        }
}

// A card, a tap, and the tower standing on its cell.
void PlaceTower(GameObject* pic) {
    Square(pic, Vector2(-120, 0), Vector2(56, 76), kTower);
    Glyph(pic, Vector2(-120, -26), 14, "x 1");
    Glyph(pic, Vector2(-50, 0), 30, "→");
    // Cell (2, 1) lies at (76, 0), on the same height as the card and the arrow.
    Cells(pic, Vector2(60, 0), 4, 3, [](int x, int y) { return x == 2 && y == 1 ? kTower : kCell; });
}

// A road winding between rocks from the entrance to the house.
void OpenRoute(GameObject* pic) {
    Cells(pic, Vector2(0, 0), 8, 3, [](int x, int y) {
        // The road runs along row 2 to column 2, down to row 0, across to column 5 and back up to
        // row 2, which it follows to the right edge.
        const bool road = (y == 2 && x <= 2) || (x == 2 && y <= 2) || (y == 0 && x >= 2 && x <= 5) || (x == 5 && y >= 0) ||
                          (y == 2 && x >= 5);
        // Tested before the road, because (7, 2) is also a road cell and would otherwise be
        // painted as one.
        if (x == 7 && y == 2) return kHouse;
        return road ? kRoad : kRock;
    });
    // The centre of cell (0, 2), where the road begins: (0 - 3.5) * 32 = -112 and (2 - 1) * 32 =
    // 32.
    Square(pic, Vector2(-112, 32), Vector2(14, 14), kMonster);
}

// Three cards drawn for coins.
void DrawCards(GameObject* pic) {
    // The heights come out as 0, 6 and 0, so the middle card, which also has its own colour,
    // stands slightly above its neighbours.
    for (int i = 0; i < 3; ++i)
        Square(pic, Vector2(-60 + 50 * static_cast<float>(i), 6 - 6 * std::abs(i - 1)), Vector2(48, 66),
               i == 1 ? Color::Hex(0xb07a20) : kTower);
    Square(pic, Vector2(100, 0), Vector2(30, 30), kGold);
    Glyph(pic, Vector2(150, 0), 20, "100", kGold);
}

// A hammer over a tower and the three cores it can fit.
void Hammer(GameObject* pic) {
    Square(pic, Vector2(-90, 0), Vector2(60, 60), kTower);
    // The handle covers y from 18 to 66 and the head from 61 to 79; the overlap of 5 joins them
    // into one hammer.
    Square(pic, Vector2(-60, 42), Vector2(10, 48), Color::Hex(0x8a5a2a));
    Square(pic, Vector2(-60, 70), Vector2(40, 18), Color::Hex(0xc0c4cc));
    const Color cores[] = {Color::Hex(0xff7a2a), Color::Hex(0x4aa8ff), Color::Hex(0xa04ad8)};
    for (int i = 0; i < 3; ++i) Square(pic, Vector2(30 + 50 * static_cast<float>(i), 0), Vector2(34, 34), cores[i]);
}

// A level-10 tower of two stars and two more of the same star make one of three stars.
void MergeStars(GameObject* pic) {
    for (float x : {-200.0f, -130.0f, -60.0f}) {
        Square(pic, Vector2(x, 4), Vector2(50, 50), kTower);
        Glyph(pic, Vector2(x, -38), 15, "★★", kGold);
    }
    Glyph(pic, Vector2(5, 4), 30, "→");
    Square(pic, Vector2(80, 4), Vector2(64, 64), Color::Hex(0x5a8ed5));
    Glyph(pic, Vector2(80, -44), 16, "★★★", kGold);
}

// The clock: an hour every two seconds, a round every day.
void Clock(GameObject* pic) {
    GameObject* face = Square(pic, Vector2(-70, 0), Vector2(150, 64), UiKit::kPanel);
    // Both glyphs are children of the face, so their positions count from its centre and not from
    // the picture's.
    Glyph(face, Vector2(0, 8), 26, "01:00");
    Glyph(face, Vector2(0, -18), 14, "2 s = 1 h");
    for (int d = 0; d < 5; ++d)
        Square(pic, Vector2(40 + 34 * static_cast<float>(d), 0), Vector2(28, 28), d == 4 ? Color::Hex(0xd83a3a) : kMonster);
}

}  // namespace

GuideManager* TutorialPages::Build(GameObject* canvas) {
    GameObject* guide = UiKit::Stretched(canvas, "GuideManager");
    auto* tutorial = guide->AddComponent<GuideManager>();
    GameObject* view = UiKit::Stretched(guide, "view");
    tutorial->bg = UiKit::Fill(view, Color(0, 0, 0, 0.55f));
    using Picture = void (*)(GameObject*);
    // A picture beyond kPages does not compile, but raising kPages without adding one leaves a
    // null pointer that the loop would call.
    const Picture pictures[kPages] = {PlaceTower, OpenRoute, DrawCards, Hammer, MergeStars, Clock};
    for (int i = 0; i < kPages; ++i) {
        // Names, text keys and page numbers count from 1: the first pass gives "page1",
        // "guide1_title", "guide1_text" and "1 / 6".
        const std::string n = std::to_string(i + 1);
        GameObject* page = UiKit::Panel(view, "page" + n, Vector2(0.5f, 0.5f), Vector2(660, 400), Vector2(0, 30));
        UiKit::Frame(page, Vector2(660, 400), Color(0.08f, 0.1f, 0.14f, 0.96f));
        Text* title = UiKit::KeyLabel(page, "title", Vector2(0.5f, 1), Vector2(600, 44), Vector2(0, -34), 28,
                                      "guide" + n + "_title");
        title->font_style = FontStyle::Bold;
        // Each drawing gets a panel of its own, so its coordinates do not depend on the page
        // layout.
        pictures[i](UiKit::Panel(page, "picture", Vector2(0.5f, 1), Vector2(600, 120), Vector2(0, -130)));
        UiKit::KeyLabel(page, "text", Vector2(0.5f, 0), Vector2(600, 160), Vector2(0, 104), 19, "guide" + n + "_text",
                        TextAnchor::UpperLeft);
        UiKit::Label(page, "page_number", Vector2(1, 0), Vector2(80, 24), Vector2(-50, 18), 15, TextAnchor::MiddleRight,
                     n + " / " + std::to_string(kPages));
        page->SetActive(false);
        tutorial->guides.push_back(page);
    }
    // A child of the view and not of a page, so one button serves all the pages.
    tutorial->button = UiKit::KeyButton(view, "btn_guide_next", Vector2(0.5f, 0.5f), Vector2(200, 60), Vector2(0, -212),
                                        UiKit::kGo, "guide_next");
    tutorial->view = view;
    // Only the view is switched off; the object that carries the GuideManager is left as it is.
    view->SetActive(false);
    return tutorial;
}

}  // namespace td
