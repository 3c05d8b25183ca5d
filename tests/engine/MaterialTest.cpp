// Materials, shaders by name and the shared/own material rule of mesh renderers.
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace td;

// Checks how materials take their behaviour from a shader found by name, and how mesh renderers
// share or copy materials. A material answers from its own settings first, then from its shader's
// defaults, and still works when the name finds no shader. Asking a renderer for its material
// gives it a private copy, while asking for the shared one never copies. The last tests follow
// that rule through templates and check bounds in world space.
TEST(Shader, BuiltInShadersByName) {
    struct Case {
        const char* name;
        bool lit;
        BlendMode blend;
        bool transparent;
        bool post;
    } cases[] = {
        {"Standard", true, BlendMode::Opaque, false, false},
        {"Unlit", false, BlendMode::Opaque, false, false},
        {"Transparent", true, BlendMode::Alpha, true, false},
        {"Unlit/Transparent", false, BlendMode::Alpha, true, false},
        {"Particles", false, BlendMode::Alpha, true, false},
        {"Particles/Additive", false, BlendMode::Additive, true, false},
        {"Bloom", false, BlendMode::Opaque, false, true},
        {"Custom/Bloom", false, BlendMode::Opaque, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Shader* s = Shader::Find(c.name);
        // Stops here on a missing shader, since the checks below read through the pointer.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->lit, c.lit);
        EXPECT_EQ(s->blend, c.blend);
        EXPECT_EQ(s->post_effect, c.post);
        EXPECT_EQ(Material(c.name).transparent(), c.transparent);
    }
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
}

TEST(Material, ParametersReadAsSetElseTheShadersDefaults) {
    Material bloom("Bloom");
    EXPECT_FLOAT_EQ(bloom.GetFloat("_Threshold"), 0.4f);
    EXPECT_FLOAT_EQ(bloom.GetFloat("_BlurSpread"), 0.6f);
    // A property the shader declares counts as present even though this material never set it.
    EXPECT_TRUE(bloom.HasProperty("_Bloom"));
    EXPECT_FALSE(bloom.HasProperty("_Color"));
    bloom.SetFloat("_Threshold", 0.8f);
    EXPECT_FLOAT_EQ(bloom.GetFloat("_Threshold"), 0.8f);

    Material m("Standard");
    EXPECT_EQ(m.color(), Color::White());
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    // Having a property does not mean having a value: the texture slot is declared but reads as
    // null until one is set.
    EXPECT_EQ(m.mainTexture(), nullptr);
    m.SetColor("_Color", Color(1, 0, 0));
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_MainTex", tex);
    m.SetVector("_Offset", {1, 2, 3, 4});
    EXPECT_EQ(m.color(), Color(1, 0, 0));
    EXPECT_EQ(m.mainTexture(), tex);
    EXPECT_EQ(m.GetVector("_Offset"), Vector4(1, 2, 3, 4));
    EXPECT_TRUE(m.HasProperty("_Offset"));
    EXPECT_FALSE(m.HasProperty("_Missing"));
    // A name that was neither set nor declared reads as zero rather than failing, so HasProperty
    // is the way to tell it from a real zero.
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
}

TEST(Material, RenderQueueOverrideMakesItTransparent) {
    Material m("Standard");
    EXPECT_EQ(m.renderQueue(), RenderQueue::Geometry);
    m.SetRenderQueue(3100);
    EXPECT_TRUE(m.transparent());
    // A queue of -1 removes the override, and the shader's own opaque queue applies again.
    m.SetRenderQueue(-1);
    EXPECT_FALSE(m.transparent());
}

TEST(Material, UnknownShaderKeepsItsNameAndDrawsAsStandard) {
    Material m("Custom/Missing");
    // The shader pointer stays null for an unknown name, so code that reads it directly must
    // check. The material's own queries fall back by themselves.
    EXPECT_EQ(m.shader(), nullptr);
    EXPECT_EQ(m.shaderName(), "Custom/Missing");
    EXPECT_FALSE(m.transparent());
    EXPECT_EQ(m.blend(), BlendMode::Opaque);
}

TEST(MeshRenderer, OwnMaterialIsACopyAndTheSharedOneStaysShared) {
    World world;
    auto shared = std::make_shared<Material>("Standard");
    shared->name = "Stone";
    shared->SetColor(Color(0.5f, 0.5f, 0.5f));
    auto* a = world.CreateObject("a")->AddComponent<MeshRenderer>(Mesh::Cube(), shared);
    auto* b = world.CreateObject("b")->AddComponent<MeshRenderer>(Mesh::Cube(), shared);

    // The first call to material() clones the shared material and puts the clone in its place in
    // this renderer. That is why sharedMaterial() returns the copy from here on.
    a->material()->SetColor(Color(1, 0, 0));
    EXPECT_TRUE(a->hasOwnMaterial());
    EXPECT_NE(a->sharedMaterial(), shared);
    EXPECT_EQ(a->sharedMaterial()->name, "Stone (Instance)");
    EXPECT_EQ(a->material(), a->material()) << "one copy, made once";
    EXPECT_EQ(shared->color(), Color(0.5f, 0.5f, 0.5f));
    // Changing the shared material reaches those that did not ask for their own.
    shared->SetColor(Color(0, 0, 1));
    // Renderer b never called material(), so it still points at the common object and sees the new
    // blue, while a keeps its red.
    EXPECT_EQ(b->sharedMaterial()->color(), Color(0, 0, 1));
    EXPECT_EQ(a->sharedMaterial()->color(), Color(1, 0, 0));
}

TEST(MeshRenderer, CopiesShareUntilTheyAskForTheirOwn) {
    World world;
    GameObject* tmpl = world.CreateTemplate("monster");
    auto* r = tmpl->AddComponent<MeshRenderer>(Mesh::Sphere(), std::make_shared<Material>("Standard"));
    r->material();  // the template has its own
    GameObject* copy = world.Instantiate(tmpl);
    auto* cr = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(cr->sharedMaterial(), r->sharedMaterial());
    EXPECT_EQ(cr->mesh, r->mesh);
    // Instantiating copies the pointer to the template's material but not its ownership. If the
    // copy counted as owner, the next line would paint the template's material green instead of
    // cloning it first.
    EXPECT_FALSE(cr->hasOwnMaterial());
    cr->material()->SetColor(Color(0, 1, 0));
    EXPECT_EQ(r->sharedMaterial()->color(), Color::White());
}

TEST(MeshRenderer, WorldBoundsFollowTheTransform) {
    World world;
    GameObject* obj = world.CreateObject("box");
    obj->transform()->SetPosition({3, 1, 0});
    obj->transform()->SetLocalScale({2, 2, 2});
    obj->transform()->SetRotation(Quat::AngleAxis(90, Vec3::up));
    auto* r = obj->AddComponent<MeshRenderer>(Mesh::Box({1, 1, 4}), nullptr);
    // Scale applies before rotation: the box of 1 by 1 by 4 becomes 2 by 2 by 8, and the quarter
    // turn about Y swaps X and Z. Extents are half sizes, hence 4 on X and 1 on Z. No material is
    // needed for this.
    Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 3, 1e-4f);
    EXPECT_NEAR(b.extents.x, 4, 1e-4f);  // the long side turned onto X and doubled
    EXPECT_NEAR(b.extents.z, 1, 1e-4f);
}
