// The board's feedback and scenery: which cells light up for each choice, the side doors, the
// floor picture laid from its tiles, and the layout export.
#include "InteractionFixture.h"

#include "board/CreateFloor.h"
#include "board/DoorManager.h"
#include "board/PaintTable.h"
#include "board/PrintTowerPos.h"
#include "engine/Animator.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "models/FloorArt.h"

namespace td {
namespace {

// Gives the tests direct access to the painter, so that they judge lighting by the colour each
// tile really holds.
class BoardSceneryTest : public InteractionFixture {
protected:
    PaintTable& painter() { return *PaintTable::Instance; }
    // Reads one cell's colour. A cell without a tile fails the calling test with its coordinates,
    // so the border cell below is asked through TileColor directly.
    Color Tile(int x, int y) {
        Color c;
        EXPECT_TRUE(painter().TileColor(x, y, c)) << x << ", " << y;
        return c;
    }
};

TEST_F(BoardSceneryTest, EachChoiceLightsTheCellsItCanUse) {
    Boot(3);
    Build(NodeDef::CrossbowTower1, {{8, 9}});                  // level 10, star 1
    Build(NodeDef::CrossbowTower1, {{10, 12}}, Star::Star5);   // level 10, star 5
    Build(NodeDef::CrossbowTower1, {{12, 12}}, Star::Star2);   // level 10, star 2
    Build(NodeDef::CrossbowTower1, {{4, 12}});                 // level 9
    // Three towers go to level 10. The fourth gains one point at a time, so the loop stops as soon
    // as it reaches level 9, one short of merge material.
    MaxLevel(8, 9), MaxLevel(10, 12), MaxLevel(12, 12);
    while (TowerAt(4, 12)->level < 9) TowerAt(4, 12)->AddExp(1);
    PaintTable& p = painter();
    const Color D = p.default_color, T = p.tower_color, U = p.update_color, X = p.delete_color;
    struct Cells {
        Color rock, empty, end, corridor, max1, max5, max2, level9;
    };
    struct Case {
        const char* what;
        // A member pointer lets one loop run all four choices. The star merge needs the cast
        // because its name is overloaded: another form, used after the loop, takes a star.
        void (Player::*show)();
        Cells expect;
    };
    // Each row reads across Cells. In the star merge row, for example, only the level-10 towers of
    // stars 1 and 2 light up; the star-5 tower, the level-9 tower, the rock and the free cell keep
    // the default colour.
    const Case cases[] = {
        {"a card", &Player::HighLightEmptyCubeAndTowerCube, {U, T, D, D, U, U, U, U}},
        {"removal", &Player::HighLightTowerCube, {X, D, D, D, X, X, X, X}},
        {"a hammer", &Player::HighLightUpdateCube, {U, D, D, D, U, U, U, U}},
        {"a star merge", static_cast<void (Player::*)()>(&Player::HighLightTowerCube_maxlevel), {D, D, D, D, U, D, U, D}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (board().*c.show)();
        const Cells& e = c.expect;
        EXPECT_EQ(Tile(2, 9), e.rock);
        EXPECT_EQ(Tile(8, 8), e.empty);
        EXPECT_EQ(Tile(14, 3), e.end);
        EXPECT_EQ(Tile(5, 16), e.corridor);
        EXPECT_EQ(Tile(8, 9), e.max1);
        EXPECT_EQ(Tile(10, 12), e.max5);
        EXPECT_EQ(Tile(12, 12), e.max2);
        EXPECT_EQ(Tile(4, 12), e.level9);
        // Each case must start from an unlit board. Cell (8, 9) is lit in all four rows, so it
        // shows after every case that the clearing worked.
        board().DestroyHighLightCube();
        EXPECT_EQ(Tile(8, 9), D);
    }
    // The merge's material: level-10 towers of the raised tower's star only.
    board().HighLightTowerCube_maxlevel(Star::Star2);
    EXPECT_EQ(Tile(12, 12), U);
    // This star-1 tower was lit by the form without a star, so the default colour here comes from
    // the star filter alone.
    EXPECT_EQ(Tile(8, 9), D);
    EXPECT_EQ(Tile(10, 12), D);
    Color none;
    EXPECT_FALSE(painter().TileColor(0, 7, none));  // the border has no tiles
}

TEST_F(BoardSceneryTest, ALevelOpensTheDoorsItUses) {
    Boot(6);  // door 2 only
    EXPECT_FALSE(DoorManager::Instance->door1->GetBool("open"));
    EXPECT_TRUE(DoorManager::Instance->door2->GetBool("open"));
    // The flag only asks for the door to open; the state shows that the animator has followed it.
    EXPECT_TRUE(DoorManager::Instance->door2->IsInState("Open"));
}

TEST_F(BoardSceneryTest, TheLayoutExportListsEveryTowerAndRock) {
    Boot(3);
    GameObject* obj = world().CreateObject("print_tower_pos");
    Button* button = obj->AddComponent<Button>();
    obj->AddComponent<PrintTowerPos>();
    Step();
    // Cleared after the step, so that the last log entry can only come from the button press.
    Log::Clear();
    button->Press();
    ASSERT_FALSE(Log::Recent().empty());
    const std::string& text = Log::Recent().back();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with these two rocks.
    EXPECT_EQ(text.rfind(" nodes[2, 9].value = NodeDef.RockTower; nodes[3, 9].value = NodeDef.RockTower;", 0), 0u);
    EXPECT_NE(text.find(" nodes[6, 6].value = NodeDef.MortarTower1;"), std::string::npos);
    size_t lines = 0;
    // Counts the entries by their opening "nodes[", restarting one character past each hit. The
    // total must equal the number of pieces on the board, so none is left out or listed twice.
    for (size_t at = text.find("nodes["); at != std::string::npos; at = text.find("nodes[", at + 1)) ++lines;
    EXPECT_EQ(lines, board().GetChrP1s().size());
}

TEST(LayoutExportTest, AnEmptyBoardLogsTheEmptyText) {
    Log::SetQuiet(true);
    Prefs::OpenInMemory();
    World world;
    // A game state with nothing built on it: the export must cope with zero pieces and still write
    // exactly one log entry.
    world.CreateObject("state")->AddComponent<GameState>();
    GameObject* obj = world.CreateObject("print_tower_pos");
    Button* button = obj->AddComponent<Button>();
    obj->AddComponent<PrintTowerPos>();
    world.Step(1.0f / 60);
    Log::Clear();
    button->Press();
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_EQ(Log::Recent()[0], "");
    Log::SetQuiet(false);
}

TEST(CreateFloorTest, TilesRunFromTheFarCornerWithTheirNumberedPictures) {
    World world;
    auto picture = std::make_shared<Texture2D>(2, 2, "five");
    // Only tile 5 gets a known picture, so finding it on the fifth child proves that tile number
    // and picture path agree.
    Resources::RegisterTexture("map/map_05", [picture] { return picture; });
    GameObject* holder = world.CreateObject("floor");
    GameObject* edit = world.CreateObject("floor_edit", holder->transform());
    GameObject* tile = world.CreateTemplate("tile");
    tile->AddComponent<MeshRenderer>(Mesh::Plane(2, 2), std::make_shared<Material>("Standard"));
    CreateFloor* floor = holder->AddComponent<CreateFloor>();
    // The template is assigned after the component is added, so the tiles can't be laid before
    // this point; the checks wait until a step has run.
    floor->floor = tile;
    floor->floor_edit = edit;
    world.Step(1.0f / 60);

    // 15 x 15 tiles. floor_edit began as a child of the holder too, so the exact count also shows
    // that it is no longer there.
    ASSERT_EQ(holder->transform()->childCount(), 225);
    // Tiles are numbered from 1, children from 0. Tile n lies at x = 2 * ((n - 1) % 15) and z = 28
    // - 2 * ((n - 1) / 15): tile 16 is column 0 of the second row, hence (0, 0, 26).
    auto at = [&](int n) { return holder->transform()->GetChild(n - 1)->localPosition(); };
    EXPECT_EQ(at(1), Vector3(0, 0, 28));
    EXPECT_EQ(at(15), Vector3(28, 0, 28));
    EXPECT_EQ(at(16), Vector3(0, 0, 26));
    EXPECT_EQ(at(225), Vector3(28, 0, 0));
    auto texture = [&](int n) {
        return holder->transform()->GetChild(n - 1)->gameObject()->GetComponent<MeshRenderer>()->material()->GetTexture("_MainTex");
    };
    EXPECT_EQ(texture(5), picture);
    // Numbers are padded to two digits only, so 5 becomes 05 while 123 stays as it is.
    EXPECT_EQ(CreateFloor::TilePath(5), "map/map_05");
    EXPECT_EQ(CreateFloor::TilePath(123), "map/map_123");
}

// With a picture of one size for every tile, the floor draws as one mesh on the holder whose
// texture holds each tile's picture where the tile lies (tile 1, the far left corner, at the
// top left); the tiles stay, hidden, each with its own picture.
TEST(CreateFloorTest, TilesWithPicturesDrawAsOneMeshWithOnePicture) {
    World world;
    constexpr int kSide = CreateFloor::kSide;
    std::vector<TexturePtr> pictures;
    for (int n = 1; n <= kSide * kSide; ++n) {
        auto t = std::make_shared<Texture2D>(2, 2, "tile");
        // Every pixel names itself: red holds the tile number, green and blue its x and y within
        // the tile. The highest number, 225, still fits the 0 to 255 scale.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) t->SetPixel(x, y, Color(float(n) / 255.0f, float(x) / 255.0f, float(y) / 255.0f, 1));
        pictures.push_back(t);
        Resources::RegisterTexture(CreateFloor::TilePath(n), [t] { return t; });
    }
    GameObject* holder = world.CreateObject("floor");
    // The scale must not leak into the mesh: the bounds checked at the end are in the holder's
    // local units, still 2 per tile.
    holder->transform()->SetLocalScale(Vector3(0.5f));
    GameObject* tile = world.CreateTemplate("tile");
    tile->AddComponent<MeshRenderer>(Mesh::Plane(2, 2), std::make_shared<Material>("Standard"));
    holder->AddComponent<CreateFloor>()->floor = tile;
    world.Step(1.0f / 60);

    ASSERT_EQ(holder->transform()->childCount(), kSide * kSide);
    for (int i = 0; i < kSide * kSide; ++i) {
        auto* r = holder->transform()->GetChild(i)->gameObject()->GetComponent<MeshRenderer>();
        EXPECT_FALSE(r->enabled()) << "tile " << i + 1;
        EXPECT_EQ(r->sharedMaterial()->mainTexture(), pictures[size_t(i)]);
    }
    auto* one = holder->GetComponent<MeshRenderer>();
    ASSERT_NE(one, nullptr);
    // Each tile contributes a full plane of vertices; none are shared between neighbours.
    EXPECT_EQ(one->mesh->vertexCount(), size_t(kSide * kSide) * Mesh::Plane(2, 2)->vertexCount());
    const TexturePtr atlas = one->sharedMaterial()->mainTexture();
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->width(), 2 * kSide);
    ASSERT_EQ(atlas->height(), 2 * kSide);
    // Atlas rows count from the near edge: tile (r, c) starts at column 2 c, row 2 (14 - r).
    struct Case {
        int n, x, y;
    };
    // Tile 113 is row 7, column 7, so it starts at (14, 2 * (14 - 7)) = (14, 14). Tile 225 starts
    // at (28, 0) and is read at its far pixel (29, 1). Tiles start at even coordinates, so x % 2
    // and y % 2 give the pixel within the tile.
    for (Case c : {Case{1, 0, 28}, {1, 1, 29}, {15, 28, 28}, {211, 0, 0}, {225, 29, 1}, {113, 14, 14}}) {
        Color p = atlas->GetPixel(c.x, c.y);
        EXPECT_NEAR(p.r * 255.0f, float(c.n), 0.5f) << "tile " << c.n;
        EXPECT_NEAR(p.g * 255.0f, float(c.x % 2), 0.5f) << "tile " << c.n;
        EXPECT_NEAR(p.b * 255.0f, float(c.y % 2), 0.5f) << "tile " << c.n;
    }
    // The mesh covers the tiles' squares: the holder's local box from (-1, -1) to (29, 29).
    Bounds b = one->mesh->bounds();
    // Tile centres run from 0 to 28 and each tile reaches 1 further on both sides, which gives
    // centre 14 and extent 15.
    EXPECT_NEAR(b.center.x, 14.0f, 1e-4f);
    EXPECT_NEAR(b.center.z, 14.0f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 15.0f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 15.0f, 1e-4f);
    FloorArt::Register();  // the game's own tiles again for the tests that follow
}

}  // namespace
}  // namespace td
