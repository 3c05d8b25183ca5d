// What the renderer draws, read back from the framebuffer of an offscreen GL context.
#include "GlFixture.h"

#include "engine/Layers.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "render/StillBatches.h"
#include "render/TextureCache.h"

#include <epoxy/gl.h>

#include <functional>

using namespace td;
using namespace td::testing_gl;

namespace {

class RendererTest : public GlTest {};

int Brightness(Rgb p) { return p.r + p.g + p.b; }

// A point-sampled texture of w x h, its pixels row by row from the bottom left.
TexturePtr PointTexture(int w, int h, std::initializer_list<Color> pixels, const char* name) {
    auto tex = std::make_shared<Texture2D>(w, h, name);
    tex->filter = FilterMode::Point;
    int i = 0;
    for (const Color& c : pixels) {
        tex->SetPixel(i % w, i / w, c);
        ++i;
    }
    tex->Apply();
    return tex;
}

}  // namespace

TEST_F(RendererTest, MeshesAppearWhereTheCameraProjectsThem) {
    Camera* cam = AddCamera({0, 10, -10}, {0, 0, 0}, Color(0, 0, 1));
    struct Case {
        Vector3 at;
        Color color;
    } cases[] = {{{-3, 0, 0}, Color(1, 0, 0)}, {{3, 0, 2}, Color(0, 1, 0)}, {{0, 0, 5}, Color(1, 1, 0)}};
    for (const Case& c : cases) AddMesh(Mesh::Cube(), Flat(c.color), c.at);
    Draw();
    for (const Case& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(c.at);
        EXPECT_TRUE(IsColor(At(s), int(c.color.r * 255), int(c.color.g * 255), int(c.color.b * 255)));
    }
    EXPECT_TRUE(IsColor(At(5, 5), 0, 0, 255)) << "the camera's background";
    EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({0, 0, 0})), 0, 0, 255)) << "nothing at the origin";
}

TEST_F(RendererTest, OnlyFacesTurnedTowardsTheCameraAreDrawn) {
    // From inside a box every face looks away: nothing of it shows.
    AddCamera({0, 0, 0}, {0, 0, 1}, Color(0, 0, 1));
    AddMesh(Mesh::Cube(6), Flat(Color(1, 0, 0)), {0, 0, 0});
    Draw();
    EXPECT_TRUE(IsColor(At(kWidth / 2, kHeight / 2), 0, 0, 255));
    // The same box seen from outside.
    world.FindObjectOfType<Camera>()->transform()->SetPosition({0, 0, -10});
    Draw();
    EXPECT_TRUE(IsColor(At(kWidth / 2, kHeight / 2), 255, 0, 0));
}

TEST_F(RendererTest, EqualMeshAndMaterialPairsAreOneDrawAndLookTheSameAsSeparateDraws) {
    AddCamera({0, 12, -12}, {0, 0, 0}, Color(0.2f, 0.2f, 0.2f));
    GameObject* sun = world.CreateObject("sun");
    sun->transform()->SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();
    MeshPtr cube = Mesh::Cube(0.6f), ball = Mesh::Sphere(0.4f, 8, 6);
    MaterialPtr stone = Flat(Color(0.7f, 0.6f, 0.5f), "Standard"), grass = Flat(Color(0.2f, 0.8f, 0.2f), "Standard");
    long long triangles = static_cast<long long>(cube->triangleCount());  // the grass cube
    for (int x = -5; x < 5; ++x)
        for (int z = -5; z < 5; ++z) {
            const MeshPtr& mesh = (x + z) % 3 ? cube : ball;
            triangles += static_cast<long long>(mesh->triangleCount());
            MeshRenderer* r = AddMesh(mesh, stone, {float(x), 0, float(z)});
            r->transform()->SetEulerAngles({0, float(x * 20 + z * 7), 0});
            // Stretched copies: their normals must turn as the instanced ones' do.
            if (x % 2) r->transform()->SetLocalScale({1.3f, 0.6f, 0.8f});
        }
    AddMesh(cube, grass, {0, 2, 0});
    renderer().instancing = false;
    Draw();
    EXPECT_EQ(renderer().stats().draw_calls, 101);
    std::vector<uint8_t> single = Picture();
    renderer().instancing = true;
    // Written out whole or instanced: either way one draw per mesh, the same look.
    for (bool flat : {true, false}) {
        renderer().flat_batches = flat;
        Draw();
        // Stone and grass cubes differ in colour alone, which rides with each copy: one draw.
        EXPECT_EQ(renderer().stats().draw_calls, 2) << "flat " << flat;  // cubes, stone balls
        EXPECT_EQ(renderer().stats().objects, 101);
        EXPECT_EQ(renderer().stats().triangles, triangles) << "flat " << flat;
        std::vector<uint8_t> batched = Picture();
        size_t differing = 0;
        for (size_t i = 0; i < single.size(); ++i) differing += std::abs(int(single[i]) - int(batched[i])) > 2;
        EXPECT_LT(differing, single.size() / 1000) << "flat " << flat;
    }
    renderer().flat_batches = false;
}

// Objects that rest are drawn from one buffer per material look once they have rested a while;
// one that moves, changes colour or goes away is drawn where and as it is now, never from the
// buffer's old copy.
TEST_F(RendererTest, RestingObjectsShareOneDrawAndLeaveItWhenTheyChange) {
    Camera* cam = AddCamera({0, 10, -10}, {0, 0, 0}, Color(0, 0, 1));
    MaterialPtr red = Flat(Color(1, 0, 0)), green = Flat(Color(0, 1, 0));
    MeshPtr cube = Mesh::Cube(), ball = Mesh::Sphere(0.5f, 8, 6);
    std::vector<MeshRenderer*> cubes;
    for (int x = -3; x <= 3; x += 2) cubes.push_back(AddMesh(x < 0 ? cube : ball, x == 1 ? green : red, {float(x), 0, 0}));
    auto drawn = [&](Vector3 at) { return At(cam->WorldToScreenPoint(at)); };
    auto rest = [&](int frames) {
        for (int i = 0; i < frames; ++i) Draw();
    };
    const int moment = StillBatches::kStillFrames + StillBatches::kSettledFrames, longer = StillBatches::kLongFrames + 2 * StillBatches::kSettledFrames + 2;
    Draw();
    EXPECT_EQ(renderer().stats().draw_calls, 2);  // cubes, balls
    // Rested a moment: red and green differ in colour alone, so the cubes and balls are one batch.
    rest(moment);
    EXPECT_EQ(renderer().stats().draw_calls, 1);
    // Rested long: the batch is drawn once into the picture the frames then start from.
    rest(longer - moment);
    EXPECT_EQ(renderer().stats().draw_calls, 0);
    EXPECT_EQ(renderer().stats().objects, 4);

    // The rest are written again at once without the one that changed (unless they were written
    // a moment ago): the frame after a change draws only that one (if it is still shown).
    struct Change {
        const char* what;
        std::function<void()> apply;
        Vector3 look_at;
        Rgb expected;
        int draws_after;
    } changes[] = {
        {"moved", [&] { cubes[0]->transform()->SetPosition({-3, 0, 3}); }, {-3, 0, 3}, {255, 0, 0}, 1},
        {"left behind", [] {}, {-3, 0, 0}, {0, 0, 255}, 0},
        {"recoloured", [&] { cubes[1]->material()->SetColor(Color(1, 1, 0)); }, {-1, 0, 0}, {255, 255, 0}, 1},
        {"gone", [&] { cubes[3]->gameObject()->SetActive(false); }, {3, 0, 0}, {0, 0, 255}, 0},
    };
    for (const Change& c : changes) {
        c.apply();
        Draw();
        EXPECT_TRUE(IsColor(drawn(c.look_at), c.expected.r, c.expected.g, c.expected.b)) << c.what;
        Draw();
        EXPECT_EQ(renderer().stats().draw_calls, c.draws_after) << c.what;
        rest(longer);  // at rest again, back in the picture
        EXPECT_TRUE(IsColor(drawn(c.look_at), c.expected.r, c.expected.g, c.expected.b)) << c.what << ", rested";
    }
    EXPECT_TRUE(IsColor(drawn({1, 0, 0}), 0, 255, 0)) << "the one that never changed";
    // The camera moves: what rests is seen from where it is now, not from the kept picture.
    Vector3 before = cam->WorldToScreenPoint({1, 0, 0});
    cam->transform()->SetPosition({3, 10, -10});
    Draw();
    EXPECT_TRUE(IsColor(drawn({1, 0, 0}), 0, 255, 0)) << "seen from the new place";
    EXPECT_FALSE(IsColor(At(before), 0, 255, 0)) << "not where the old view had it";
}

// Several looks at rest, each its own batch in the kept picture: the picture is the one the
// objects make when drawn every frame.
TEST_F(RendererTest, ThePictureOfWhatRestsIsWhatDrawingItGives) {
    AddCamera({0, 12, -12}, {0, 0, 0}, Color(0.2f, 0.3f, 0.4f));
    GameObject* sun = world.CreateObject("sun");
    sun->transform()->SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();
    MaterialPtr stone = Flat(Color(0.7f, 0.6f, 0.5f), "Standard"), glow = Flat(Color(0.3f, 0.3f, 0.3f), "Standard");
    glow->SetColor("_EmissionColor", Color(0.5f, 0.1f, 0));
    MaterialPtr plain = Flat(Color(0.2f, 0.5f, 0.9f));
    MeshPtr cube = Mesh::Cube(0.8f), ball = Mesh::Sphere(0.5f, 10, 8);
    const MaterialPtr* looks[] = {&stone, &glow, &plain};
    for (int x = -4; x <= 4; ++x)
        for (int z = -2; z <= 2; ++z) {
            MeshRenderer* r = AddMesh((x + z) % 2 ? cube : ball, *looks[size_t(x + 4) % 3], {float(x), 0, float(z) * 1.5f});
            r->transform()->SetEulerAngles({0, float(x * 17 + z * 5), 0});
        }
    renderer().still_batches = false;
    Draw();
    std::vector<uint8_t> drawn = Picture();
    const int draws = renderer().stats().draw_calls;
    renderer().still_batches = true;
    for (int i = 0; i < StillBatches::kLongFrames + StillBatches::kSettledFrames + 2; ++i) Draw();
    EXPECT_EQ(renderer().stats().draw_calls, 0) << "of " << draws;
    std::vector<uint8_t> kept = Picture();
    size_t differing = 0;
    for (size_t i = 0; i < kept.size(); ++i) differing += std::abs(int(kept[i]) - int(drawn[i])) > 2;
    EXPECT_LT(differing, kept.size() / 1000);
}

// Two cubes with one mesh: a second material that differs only in colour joins the first one's
// draw; any other difference is a draw of its own. Each cube shows its own look either way.
TEST_F(RendererTest, OnlyMaterialsThatDifferInColourShareADraw) {
    Camera* cam = AddCamera({0, 10, -10}, {0, 0, 0}, Color(0, 0, 1));
    MeshPtr cube = Mesh::Cube();
    MaterialPtr red = Flat(Color(1, 0, 0));
    AddMesh(cube, red, {-2, 0, 0});
    MeshRenderer* other = AddMesh(cube, red, {2, 0, 0});
    auto white = std::make_shared<Texture2D>(1, 1, "white");
    white->SetPixel(0, 0, Color::White());
    struct Case {
        const char* what;
        void (*change)(Material&, const TexturePtr&);
        int draws;
        Rgb look;
    } cases[] = {
        {"colour", [](Material& m, const TexturePtr&) { m.SetColor(Color(0, 1, 0)); }, 1, {0, 255, 0}},
        {"emission", [](Material& m, const TexturePtr&) { m.SetColor("_EmissionColor", Color(0, 0, 1)); }, 2, {255, 0, 255}},
        {"texture", [](Material& m, const TexturePtr& t) { m.SetMainTexture(t); }, 2, {255, 0, 0}},
        {"queue", [](Material& m, const TexturePtr&) { m.SetRenderQueue(RenderQueue::Geometry + 10); }, 2, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        auto changed = std::make_shared<Material>(*red);
        c.change(*changed, white);
        other->SetSharedMaterial(changed);
        Draw();
        EXPECT_EQ(renderer().stats().draw_calls, c.draws) << c.what;
        EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({-2, 0, 0})), 255, 0, 0)) << c.what;
        EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({2, 0, 0})), c.look.r, c.look.g, c.look.b)) << c.what;
    }
}

// A see-through mark in an earlier queue (a shadow on the ground) draws before the see-through
// things of the later queue, even when it is nearer the camera.
TEST_F(RendererTest, SeeThroughQueuesDrawInOrderBeforeDistance) {
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0}, Color(0, 0, 0));
    MaterialPtr mark = Flat(Color(0, 1, 0, 0.5f), "Unlit/Transparent");
    mark->SetRenderQueue(RenderQueue::Transparent - 100);
    AddMesh(Mesh::Quad(2, 2), mark, {0, 0, -2}, "near mark");
    AddMesh(Mesh::Quad(2, 2), Flat(Color(1, 0, 0, 0.5f), "Unlit/Transparent"), {0, 0, -1}, "far red");
    AddMesh(Mesh::Quad(8, 8), Flat(Color(1, 1, 1)), {0, 0, 0}, "white wall");
    Draw();
    // Green over white first, then red over that.
    EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({0, 0, -2})), 191, 128, 64, 8));
}

TEST_F(RendererTest, TransparentObjectsBlendOverOpaqueOnesFarthestFirst) {
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0}, Color(0, 0, 0));
    // Made before what they cover, so only the ordering puts them on top.
    AddMesh(Mesh::Quad(2, 2), Flat(Color(0, 1, 0, 0.5f), "Unlit/Transparent"), {1, 0, -2}, "near green");
    AddMesh(Mesh::Quad(2, 2), Flat(Color(1, 0, 0, 0.5f), "Unlit/Transparent"), {1, 0, -1}, "far red");
    AddMesh(Mesh::Quad(2, 2), Flat(Color(0, 0, 1, 0.5f), "Unlit/Transparent"), {-2, 0, -1}, "blue");
    AddMesh(Mesh::Quad(8, 8), Flat(Color(1, 1, 1)), {0, 0, 0}, "white wall");
    Draw();
    // Red over white, then green over that.
    EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({1, 0, -2})), 128, 191, 64, 8));
    EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({-2, 0, -1})), 128, 128, 255, 8));
    EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({-3.5f, 3.5f, 0})), 255, 255, 255));
}

TEST_F(RendererTest, LightAndAmbientShadeTheFacesOfALitMesh) {
    Camera* cam = AddCamera({0, 6, -6}, {0, 0, 0});
    GameObject* sun = world.CreateObject("sun");
    sun->transform()->SetEulerAngles({90, 0, 0});  // straight down
    Light* light = sun->AddComponent<Light>();
    light->intensity = 0.5f;
    Color ambient = RenderSettings::ambient_light;
    RenderSettings::ambient_light = Color(0.25f, 0.25f, 0.25f);
    AddMesh(Mesh::Cube(2), Flat(Color(1, 1, 1), "Standard"), {0, 0, 0});
    Draw();
    RenderSettings::ambient_light = ambient;
    EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({0, 1, 0})), 191, 191, 191)) << "top: ambient + light";
    EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({0, 0, -1})), 64, 64, 64)) << "front: ambient only";
}

TEST_F(RendererTest, ALayerCameraDrawsIntoItsTextureAndTheMainCameraLeavesThatLayerOut) {
    int preview = LayerMask::Define("nextround");
    Camera* main = AddCamera({0, 0, -10}, {0, 0, 0}, Color(0, 0, 0));
    main->culling_mask = ~(1 << preview);
    Camera* side = AddCamera({100, 0, -5}, {100, 0, 0}, Color(0, 0, 1));
    side->culling_mask = 1 << preview;
    auto target = std::make_shared<Texture2D>(64, 64, "next round");
    target->render_target = true;
    side->target_texture = target;
    MeshRenderer* model = AddMesh(Mesh::Cube(2), Flat(Color(1, 0.5f, 0)), {100, 0, 0});
    model->gameObject()->layer = preview;
    AddMesh(Mesh::Cube(2), Flat(Color(1, 1, 1)), {0, 0, 0})->gameObject()->layer = preview;
    Draw();
    EXPECT_TRUE(IsColor(At(kWidth / 2, kHeight / 2), 0, 0, 0)) << "main camera skips the layer";
    EXPECT_EQ(renderer().stats().cameras, 2);

    uint8_t centre[4] = {}, corner[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, TextureCache::Framebuffer(target));
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    EXPECT_TRUE(IsColor({centre[0], centre[1], centre[2]}, 255, 128, 0));
    EXPECT_TRUE(IsColor({corner[0], corner[1], corner[2]}, 0, 0, 255));
    EXPECT_NE(TextureCache::Get(target), 0u) << "the UI can show the same picture";
}

TEST_F(RendererTest, BloomSpreadsLightAroundBrightThingsOnly) {
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0}, Color(0, 0, 0));
    auto glow = Flat(Color(1, 1, 1));
    AddMesh(Mesh::Cube(1), glow, {0, 0, 0});
    AddMesh(Mesh::Cube(1), Flat(Color(0.3f, 0.3f, 0.3f)), {3, 0, 0});
    Vector3 edge = cam->WorldToScreenPoint({0.5f, 0, -0.5f});
    Vector3 nearGlow{edge.x + 6, edge.y, 0};
    Vector3 dimEdge = cam->WorldToScreenPoint({3.5f, 0, -0.5f});
    Vector3 nearDim{dimEdge.x + 6, dimEdge.y, 0};
    Draw();
    Rgb before = At(nearGlow), dimBefore = At(nearDim);
    auto bloom = std::make_shared<Material>("Bloom");
    bloom->SetFloat("_Threshold", 0.5f);
    cam->post_effect = bloom;
    // At full scale the glow is added onto the picture where it was drawn; at a reduced scale
    // it goes through the smaller scene picture. Both look alike.
    for (float scale : {1.0f, 0.75f}) {
        renderer().render_scale = scale;
        Draw();
        EXPECT_EQ(renderer().stats().bloom_passes, 1) << scale;
        EXPECT_GT(Brightness(At(nearGlow)), Brightness(before) + 30) << "a halo round the white cube, scale " << scale;
        EXPECT_LE(Brightness(At(nearDim)), Brightness(dimBefore) + 3) << "nothing round the grey one, scale " << scale;
        EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({0, 0, 0})), 255, 255, 255)) << scale;
    }
    renderer().render_scale = 1.0f;
    cam->post_effect = std::make_shared<Material>("Custom/Missing");
    Draw();
    EXPECT_EQ(renderer().stats().bloom_passes, 0) << "an unknown post shader is skipped";
    EXPECT_TRUE(IsColor(At(nearGlow), before.r, before.g, before.b, 1));
}

TEST_F(RendererTest, ParticlesAreQuadsFacingTheCamera) {
    Camera* cam = AddCamera({0, 0, -10}, {0, 2, 0});
    GameObject* fx = world.CreateObject("fx");
    fx->transform()->SetPosition({0, 2, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->rate_over_time = 0;
    ps->bursts = {{0.0f, 1}};
    ps->start_speed = 0;
    ps->start_size = 2;
    ps->shape = ParticleShape::Point;
    ps->start_lifetime = 100;
    auto mat = std::make_shared<Material>("Particles");
    mat->SetColor("_Color", Color(1, 0, 1));
    mat->SetMainTexture(std::make_shared<Texture2D>(1, 1));  // a plain square
    mat->mainTexture()->Fill(Color::White());
    ps->material = mat;
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    ASSERT_EQ(ps->particleCount(), 1);
    // Seen from the front, from above and from the side: the same square, facing the camera.
    for (Vector3 eye : {Vector3(0, 2, -10), Vector3(0, 12, 0.01f), Vector3(-7, 5, 7)}) {
        cam->transform()->SetPosition(eye);
        cam->transform()->LookAt({0, 2, 0});
        Draw();
        Vector3 c = cam->WorldToScreenPoint({0, 2, 0});
        EXPECT_TRUE(IsColor(At(c), 255, 0, 255));
        // Its half width at that distance, measured on the screen.
        Vector3 side = cam->ScreenToWorldPoint({c.x, c.y, c.z});
        Vector3 rightEdge = cam->WorldToScreenPoint(side + cam->transform()->right() * 0.8f);
        EXPECT_TRUE(IsColor(At(rightEdge), 255, 0, 255));
        Vector3 outside = cam->WorldToScreenPoint(side + cam->transform()->right() * 1.2f);
        EXPECT_TRUE(IsColor(At(outside), 0, 0, 0));
    }
    EXPECT_EQ(renderer().stats().particles, 1);
}

TEST_F(RendererTest, TexturesAndMeshesAreUploadedAgainWhenChanged) {
    Camera* cam = AddCamera({0, 0, -5}, {0, 0, 0});
    TexturePtr tex = PointTexture(2, 2, {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 1)}, "checker");
    auto mat = Flat(Color::White());
    mat->SetMainTexture(tex);
    MeshPtr quad = Mesh::Quad(2, 2);
    AddMesh(quad, mat, {0, 0, 0});
    Draw();
    // Texture rows start at the bottom: pixel (0, 0) is the bottom-left quarter.
    EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({-0.5f, -0.5f, 0})), 255, 0, 0));
    EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({0.5f, -0.5f, 0})), 0, 255, 0));
    EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({-0.5f, 0.5f, 0})), 0, 0, 255));
    tex->SetPixel(0, 0, Color(1, 1, 0));
    tex->Apply();
    for (Vector3& v : quad->vertices) v.x -= 1.0f;  // slide the quad left
    quad->Apply();
    Draw();
    EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({-1.5f, -0.5f, 0})), 255, 255, 0));
    EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({0.5f, -0.5f, 0})), 0, 0, 0));
}

// Materials with a texture and without draw through two programs; whatever order the draws
// come in, each quad shows its own texture, tiling and tint.
TEST_F(RendererTest, TexturedAndPlainMaterialsTakeTurnsInOneFrame) {
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0});
    TexturePtr halves = PointTexture(2, 1, {Color(1, 0, 0), Color(0, 0, 1)}, "halves");
    struct Case {
        float x, z;  // the depth order mixes the kinds: plain, textured, plain, textured
        Color tint;
        bool textured, tiled;
        Rgb left, right;  // seen at a quarter and three quarters across the quad
    } cases[] = {
        {-3.0f, 0.0f, Color(0, 1, 0), false, false, {0, 255, 0}, {0, 255, 0}},
        {-1.0f, 1.0f, Color::White(), true, false, {255, 0, 0}, {0, 0, 255}},
        {1.0f, 2.0f, Color(1, 1, 0), false, false, {255, 255, 0}, {255, 255, 0}},
        {3.0f, 3.0f, Color(1, 1, 1), true, true, {0, 0, 255}, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        auto mat = Flat(c.tint);
        if (c.textured) mat->SetMainTexture(halves);
        // Two repeats from a quarter in: a quarter and three quarters across land on blue.
        if (c.tiled) mat->SetVector("_MainTex_ST", Vector4(2, 1, 0.25f, 0));
        AddMesh(Mesh::Quad(1.6f, 1.6f), mat, {c.x, 0, c.z});
    }
    for (bool instancing : {true, false}) {
        renderer().instancing = instancing;
        Draw();
        for (const Case& c : cases) {
            auto at = [&](float dx) { return At(cam->WorldToScreenPoint({c.x + dx, 0, c.z})); };
            EXPECT_TRUE(IsColor(at(-0.4f), c.left.r, c.left.g, c.left.b)) << c.x << " instancing " << instancing;
            EXPECT_TRUE(IsColor(at(0.4f), c.right.r, c.right.g, c.right.b)) << c.x << " instancing " << instancing;
        }
    }
}

TEST_F(RendererTest, ShadersAlsoBuildAsGlslEsForTheBrowser) {
    // The same bodies under the version line a WebGL2 backend gives.
    Renderer es;
    Log::Clear();
    ASSERT_TRUE(es.Init("#version 300 es\nprecision highp float;\n"));
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0}, Color(0, 0, 1));
    AddMesh(Mesh::Cube(2), Flat(Color(1, 0, 0)), {0, 0, 0});
    auto bloom = std::make_shared<Material>("Bloom");
    cam->post_effect = bloom;
    GameObject* canvas = world.CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = world.CreateObject("panel", canvas->transform());
    panel->AddComponent<RectTransform>()->SetAnchor({0, 0}, {40, 40}, {30, 30});
    panel->AddComponent<Image>()->color = Color(0, 1, 0);
    es.Render(world, kWidth, kHeight);
    EXPECT_EQ(es.stats().bloom_passes, 1);
    std::vector<uint8_t> px = Renderer::ReadPixels(kWidth, kHeight);
    auto at = [&](int x, int y) {
        size_t i = (size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4;
        return Rgb{px[i], px[i + 1], px[i + 2]};
    };
    EXPECT_TRUE(IsColor(at(kWidth / 2, kHeight / 2), 255, 0, 0, 14)) << "the scene, a little blue bloom from the sky";
    EXPECT_TRUE(IsColor(at(30, 30), 0, 255, 0)) << "the UI";
    for (const std::string& line : Log::Recent()) EXPECT_EQ(line.find("shader"), std::string::npos) << line;
    es.Shutdown();
}

TEST_F(RendererTest, AMeshWithACoarseStandInDrawsItOnlyWhileItIsSmallOnScreen) {
    Camera* cam = AddCamera({0, 0, -3}, {0, 0, 0}, Color(0, 0, 1));
    MeshPtr fine = Mesh::Sphere(0.5f, 16, 12);
    fine->coarse = Mesh::Cube(0.9f);
    AddMesh(fine, Flat(Color(1, 0, 0)), {0, 0, 0});
    struct Case {
        float distance;
        size_t triangles;
    } cases[] = {{3, fine->triangleCount()}, {12, fine->coarse->triangleCount()}, {3, fine->triangleCount()}};
    for (const Case& c : cases) {
        cam->transform()->SetPosition({0, 0, -c.distance});
        Draw();
        EXPECT_EQ(renderer().stats().triangles, static_cast<long long>(c.triangles)) << "at " << c.distance;
        EXPECT_TRUE(IsColor(At(kWidth / 2, kHeight / 2), 255, 0, 0)) << "at " << c.distance;
    }
}

// A stand-in with a stand-in of its own: walking the camera away shows the fine mesh, then the
// coarse one, then the tiniest, never going back to a finer one.
TEST_F(RendererTest, AStandInsOwnStandInDrawsWhileTheMeshIsSmallerStill) {
    Camera* cam = AddCamera({0, 0, -3}, {0, 0, 0}, Color(0, 0, 1));
    MeshPtr fine = Mesh::Sphere(0.5f, 16, 12);
    fine->coarse = Mesh::Sphere(0.5f, 8, 6);
    fine->coarse->coarse = Mesh::Cube(0.8f);
    AddMesh(fine, Flat(Color(1, 0, 0)), {0, 0, 0});
    const std::vector<size_t> looks = {fine->triangleCount(), fine->coarse->triangleCount(), fine->coarse->coarse->triangleCount()};
    size_t look = 0;
    for (float distance = 2; distance < 60; distance *= 1.05f) {
        cam->transform()->SetPosition({0, 0, -distance});
        Draw();
        const auto drawn = static_cast<size_t>(renderer().stats().triangles);
        while (look < looks.size() && looks[look] != drawn) ++look;
        ASSERT_LT(look, looks.size()) << drawn << " triangles at " << distance;
        EXPECT_TRUE(IsColor(At(kWidth / 2, kHeight / 2), 255, 0, 0)) << "at " << distance;
    }
    EXPECT_EQ(look, 2u) << "the tiniest look shows from afar";
}

TEST_F(RendererTest, AReducedRenderScaleStretchesTheSceneOverTheScreenAndKeepsTheUiSharp) {
    // A sky below the bloom's threshold, so only the cube glows.
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0}, Color(0, 0, 0.3f));
    AddMesh(Mesh::Cube(2), Flat(Color(1, 0, 0)), {2, 0, 0});
    GameObject* canvas = world.CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = world.CreateObject("panel", canvas->transform());
    panel->AddComponent<RectTransform>()->SetAnchor({0, 0}, {40, 40}, {30, 30});
    panel->AddComponent<Image>()->color = Color(0, 1, 0);
    for (bool bloom : {false, true}) {
        cam->post_effect = bloom ? std::make_shared<Material>("Bloom") : nullptr;
        renderer().render_scale = 0.5f;
        Draw();
        renderer().render_scale = 1.0f;
        Vector3 cube = cam->WorldToScreenPoint({2, 0, 0});
        EXPECT_TRUE(IsColor(At(cube), 255, 0, 0, 14)) << "the cube where it belongs, bloom " << bloom;
        EXPECT_TRUE(IsColor(At(kWidth - 3, kHeight - 3), 0, 0, 77, 14)) << "the sky up to the far corner";
        EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({-2, 0, 0})), 0, 0, 77, 14));
        // The panel covers 10..50: full-size pixels, no stretched edge.
        EXPECT_TRUE(IsColor(At(10, 30), 0, 255, 0));
        EXPECT_TRUE(IsColor(At(49, 30), 0, 255, 0));
        EXPECT_TRUE(IsColor(At(9, 30), 0, 0, 77, 14));
        EXPECT_TRUE(IsColor(At(50, 30), 0, 0, 77, 14));
    }
    cam->post_effect = nullptr;
}

// The screen is cleared by the camera that covers it, or else to black: a camera that covers
// part of it leaves no trace of an earlier frame in the rest, at full and reduced render scale.
TEST_F(RendererTest, TheScreenOutsideEveryCameraIsBlackEveryFrame) {
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0}, Color(1, 0, 0));
    for (float scale : {1.0f, 0.75f}) {
        renderer().render_scale = scale;
        cam->rect = {0, 0, 1, 1};
        Draw();
        EXPECT_TRUE(IsColor(At(kWidth - 2, kHeight / 2), 255, 0, 0)) << scale;
        cam->rect = {0, 0, 0.5f, 1};
        Draw();
        EXPECT_TRUE(IsColor(At(10, kHeight / 2), 255, 0, 0)) << scale;
        EXPECT_TRUE(IsColor(At(kWidth - 10, kHeight / 2), 0, 0, 0)) << "right of the camera, scale " << scale;
        cam->rect = {0, 0, 1, 1};
        cam->clear_flags = CameraClearFlags::Depth;
        Draw();
        EXPECT_TRUE(IsColor(At(kWidth - 10, kHeight / 2), 0, 0, 0)) << "a camera that clears only depth, scale " << scale;
        cam->clear_flags = CameraClearFlags::SolidColor;
    }
    renderer().render_scale = 1.0f;
}

// The glow's blur keeps the width of its rounds: more rounds or a larger spread carry the
// glow of a bright cube further out, and it stays round (as far to the side as above).
TEST_F(RendererTest, BloomReachesFurtherWithMoreRoundsAndSpread) {
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0}, Color(0, 0, 0));
    AddMesh(Mesh::Cube(0.6f), Flat(Color(1, 1, 1)), {0, 0, 0});
    auto bloom = std::make_shared<Material>("Bloom");
    bloom->SetFloat("_Threshold", 0.5f);
    bloom->SetInt("_DownSample", 2);
    cam->post_effect = bloom;
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    const int cx = int(centre.x), cy = int(centre.y);
    // Pixels from the centre to the last one the glow lights, along a row or a column.
    auto reach = [&](int dx, int dy) {
        int last = 0;
        for (int d = 1; d < kHeight / 2 - 1; ++d)
            if (Brightness(At(cx + dx * d, cy + dy * d)) > 3) last = d;
        return last;
    };
    struct Case {
        int iterations;
        float spread;
    } cases[] = {{1, 0.6f}, {3, 0.6f}, {3, 1.5f}};
    int last = 0;
    for (const Case& c : cases) {
        bloom->SetInt("_Iterations", c.iterations);
        bloom->SetFloat("_BlurSpread", c.spread);
        Draw();
        const int side = reach(1, 0), up = reach(0, 1);
        EXPECT_GT(side, last + 2) << c.iterations << " rounds, spread " << c.spread;
        EXPECT_NEAR(side, up, 2) << c.iterations << " rounds, spread " << c.spread;
        last = side;
    }
}
