/*
 * Assembles the templates for the special monsters and the pumpkin patch and hands them to a new
 * MixedWaves object. MakeKind picks a Look and a component type from the kind's name, and Dress
 * builds the body, tints it, strips unwanted accessories, scales it and adds the component.
 * Vampire, Mutant, Parasite1 and Laygo then get a controller from KindController, which extends a
 * copy of the shared one. The vampire's dead body and the pumpkin's blast live under template
 * holders of their own, outside the objects that refer to them.
 */
#include "scene/SpecialMonsters.h"

#include "characters/monsters/Laygo.h"
#include "characters/monsters/Mutant.h"
#include "characters/monsters/Parasite1.h"
#include "characters/monsters/Pumpkin_Fruit.h"
#include "characters/monsters/PumpkinPatch.h"
#include "characters/monsters/Vampire.h"
#include "characters/monsters/Zombie.h"
#include "engine/Animator.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "models/ArtKit.h"
#include "models/EffectModels.h"
#include "models/MonsterAccessories.h"
#include "models/MonsterModels.h"
#include "presentation/PoseFromRoot.h"
#include "presentation/ProceduralPose.h"
#include "models/Shapes.h"
#include "waves/MixedWaves.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace td {

namespace {

const char* kBodyPoint = "Root_M/Spine1_M/Chest_M/Accessories_locator";
const char* kHeadPoint = "Root_M/Spine1_M/Chest_M/Neck_M/Head_M/Head_Accessories_locator";
const char* kHandPoint = "Root_M/Spine1_M/Chest_M/Scapula_R/Shoulder_R/Elbow_R/Wrist_R/WeaponR_locator";

// The bodies' clips and "animation" values, plus the "anim_state" values a kind's own setters write.
AnimatorControllerPtr KindController(std::initializer_list<std::pair<int, const char*>> anim_state) {
    // A fresh controller is filled from the base one, which the ordinary bodies share; adding
    // anim_state to the base itself would change them too.
    auto ctl = std::make_shared<AnimatorController>();
    const AnimatorControllerPtr& base = MonsterModels::Controller();
    for (const auto& clip : base->clips()) ctl->AddClip(clip->name, clip->length, clip->loop);
    for (const AnimatorState& s : base->states()) ctl->AddState(s.name, s.clip, s.speed);
    // The base gives its default state as an index, but the copy is set by name, so the states
    // have to be added before this. The base must have at least one state.
    ctl->SetDefaultState(base->states()[static_cast<size_t>(base->DefaultStateIndex())].name);
    for (const AnimatorParameter& p : base->parameters()) ctl->AddParameter(p);
    for (const AnimatorTransition& t : base->transitions()) ctl->AddTransition(t);
    ctl->AddParameter({.name = "anim_state", .type = AnimatorParameterType::Int});
    // The numbers belong to each kind's own code and differ between kinds: 3 is "death" for the
    // Mutant but "run" for Parasite1.
    for (const auto& [value, state] : anim_state) ctl->MapInteger("anim_state", value, state);
    return ctl;
}

// Keeps the named choice at an attachment point, shown, and drops the rest.
void Wear(GameObject* body, const char* path, const std::string& choice) {
    // A choice that matches no child leaves the point empty, which is how "none" is used. If the
    // body lacks the point, nothing happens.
    Transform* point = body->transform()->Find(path);
    if (!point) return;
    for (Transform* child : point->children()) {
        GameObject* obj = child->gameObject();
        if (obj->name == choice) {
            obj->SetActive(true);
        } else {
            // Detached first, so the part is out of the body's hierarchy whenever Destroy takes
            // effect.
            child->SetParent(nullptr, false);
            World::Current().Destroy(obj);
        }
    }
}

// Every part drawn in the body's fur (body and limbs) takes the tinted copy.
void Recolour(Transform* t, const Material* from, const MaterialPtr& to) {
    // Materials are compared by address, not by content, so parts drawn with any other material
    // keep it.
    if (auto* r = t->gameObject()->GetComponent<MeshRenderer>(); r && r->sharedMaterial().get() == from) r->SetSharedMaterial(to);
    for (Transform* c : t->children()) Recolour(c, from, to);
}

// Changes the fur and the face separately; if either mesh or its renderer is not found, that half
// is skipped and the other still applies.
void Tint(GameObject* body, const std::string& kindName, Color fur, int face) {
    if (Transform* t = body->transform()->Find("Mesh/" + kindName))
        if (auto* r = t->gameObject()->GetComponent<MeshRenderer>()) {
            // Held as a shared pointer on purpose: Recolour replaces this material on the
            // renderers while still comparing against its address, so it has to stay alive until
            // the walk ends.
            const MaterialPtr original = r->sharedMaterial();
            // Tinted from the palest fur (the first bunny's), so the tint shows as painted.
            auto m = std::make_shared<Material>(*MonsterModels::BodyMaterials(MonsterKind::Bunny).front());
            // The name and colour are set on the copy only, so ordinary bunnies keep their own
            // material.
            m->name += "_special";
            m->SetColor("_Color", fur);
            Recolour(body->transform(), original.get(), m);
        }
    if (Transform* t = body->transform()->Find("Mesh/Face01"))
        if (auto* r = t->gameObject()->GetComponent<MeshRenderer>()) {
            auto faces = MonsterModels::FaceMaterials();
            // The index wraps round the list of faces, so a number past the end still picks one;
            // the list must not be empty.
            r->SetSharedMaterial(faces[static_cast<size_t>(face) % faces.size()]);
        }
}

// What sets one kind apart from another built on the same body. The three accessory strings are
// child names looked up at the chest, head and hand points, and Wear keeps only the matching
// child; scale applies to the whole body.
struct Look {
    MonsterKind body;
    Color fur;
    int face;  // 0 happy, 1 cute, 2 cross, 3 surprised, 4 sleepy, 5 cheeky
    const char* chest;
    const char* head;
    const char* hand;
    float scale;
};

// Kind is the component class that gives the monster its behaviour. It is added last, once the
// body, accessories, shadow and map marker are in place, and is returned so the caller can fill in
// its fields.
template <class Kind>
Kind* Dress(World& world, Transform* parent, const std::string& name, const Look& look) {
    GameObject* body = MonsterModels::BuildBody(world, parent, look.body);
    body->name = name;
    Tint(body, MonsterModels::KindName(look.body), look.fur, look.face);
    Wear(body, kBodyPoint, look.chest);
    Wear(body, kHeadPoint, look.head);
    Wear(body, kHandPoint, look.hand);
    body->transform()->SetLocalScale(Vector3(look.scale));
    // Shadow and marker are children of the scaled body, so they grow with it. The small lift
    // keeps them off the ground plane; at the Mutant's scale of 1.35 it becomes 0.0135.
    MonsterModels::BuildShadow(world, body->transform())->transform()->SetLocalPosition(Vector3(0, 0.01f, 0));
    MonsterModels::BuildMinimapMarker(world, body->transform())->transform()->SetLocalPosition(Vector3(0, 0.01f, 0));
    return body->AddComponent<Kind>();
}

// Null when there is no "model" child or it has no Animator; callers then leave the controller as
// it is.
Animator* ModelAnimator(ChrP2* chr) {
    Transform* model = chr->transform()->Find("model");
    return model ? model->gameObject()->GetComponent<Animator>() : nullptr;
}

// Two flattened balls, a thin pale cylinder laid on its side and a dark red ring near the ground,
// merged into one mesh so the body is a single part.
GameObject* DeadBody(World& world, Transform* parent) {
    MeshBuilder b;
    b.Add(ArtKit::Ball(), Vector3(0, 0.06f, 0), Quat::Identity(), Vector3(0.42f, 0.12f, 0.3f), Color::Hex(0x8a7f76));
    b.Add(ArtKit::Ball(), Vector3(0.16f, 0.08f, 0.05f), Quat::Identity(), Vector3(0.18f, 0.14f, 0.16f), Color::Hex(0x9d928a));
    b.Add(ArtKit::Cylinder(), Vector3(-0.05f, 0.1f, 0.1f), Quat::Euler(0, 30, 90), Vector3(0.04f, 0.22f, 0.04f), Color::Hex(0xf1ead8));
    b.Add(ArtKit::Ring(), Vector3(0, 0.005f, 0), Quat::Identity(), Vector3(0.7f, 0.05f, 0.55f), Color::Hex(0x7a1020));
    return ArtKit::Part(world, parent, "dead_body", b.Build("dead_body"), ArtKit::Lit());
}

// Returns the finished monster under `parent`, or null when the name matches no kind.
GameObject* MakeKind(World& world, Transform* parent, const std::string& kind) {
    // Colours that stand out on the grass: a corpse grey-green, night violet, toxic magenta.
    const Color moss = Color::Hex(0x9ab0a4), moss_dark = Color::Hex(0x7a9088);
    // Accepts exactly "Zombie1" to "Zombie5": the length test turns away "Zombie12" and the digit
    // range "Zombie6". The switch below can therefore treat its default case as 5.
    if (kind.rfind("Zombie", 0) == 0 && kind.size() == 7 && kind[6] >= '1' && kind[6] <= '5') {
        const bool male = kind == "Zombie4";
        // Zombie4 alone is darker, wears a bell instead of a scarf and is 1.15 times the size.
        const Look look{MonsterKind::Bear, male ? moss_dark : moss, 4, male ? "bell" : "scarf", "none", "none", male ? 1.15f : 1.0f};
        ChrP2* z = nullptr;
        switch (kind[6]) {
            case '1': z = Dress<Zombie1>(world, parent, kind, look); break;
            case '2': z = Dress<Zombie2>(world, parent, kind, look); break;
            case '3': z = Dress<Zombie3>(world, parent, kind, look); break;
            case '4': z = Dress<Zombie4>(world, parent, kind, look); break;
            default: z = Dress<Zombie5>(world, parent, kind, look); break;
        }
        return z->gameObject();
    }
    if (kind == "Vampire") {
        auto* v = Dress<Vampire>(world, parent, kind, {MonsterKind::Cat, Color::Hex(0x4a3a66), 2, "cape", "none", "fork", 1.1f});
        if (Animator* a = ModelAnimator(v)) a->SetController(KindController({{2, "run"}}));
        // The dead body gets a separate holder so that it is not part of the vampire's own
        // hierarchy; the vampire only keeps a pointer to it.
        GameObject* templates = world.CreateTemplate("vampire_parts");
        v->dead_body = DeadBody(world, templates->transform());
        // A child of the model, so the spot 0.45 in front moves and turns with it.
        v->dead_body_pos = ArtKit::Node(world, v->transform()->Find("model"), "dead_body_pos", Vector3(0, 0, 0.45f));
        return v->gameObject();
    }
    if (kind == "Mutant") {
        auto* m = Dress<Mutant>(world, parent, kind, {MonsterKind::Bear, Color::Hex(0xc04ec8), 2, "none", "horns", "none", 1.35f});
        GameObject* model = m->transform()->Find("model")->gameObject();
        // The Mutant is animated from its root: the new Animator there plays the states and
        // PoseFromRoot on the model takes it as source. The model's own Animator and
        // ProceduralPose are switched off so they don't drive the same pose.
        if (auto* own = model->GetComponent<Animator>()) own->SetEnabled(false);
        if (auto* pose = model->GetComponent<ProceduralPose>()) pose->SetEnabled(false);
        auto* root = m->gameObject()->AddComponent<Animator>(KindController({{1, "walk"}, {3, "death"}, {4, "throw"}}));
        model->AddComponent<PoseFromRoot>()->source = root;
        Transform* hand = m->transform()->Find(kHandPoint);
        // Wear emptied the hand point but left the point itself, so it can still serve as the arm;
        // the model stands in if the body has none.
        m->RightArm = hand ? hand->gameObject() : model;
        return m->gameObject();
    }
    if (kind == "Parasite1") {
        auto* p = Dress<Parasite1>(world, parent, kind, {MonsterKind::Bunny, Color::Hex(0xc83a3a), 2, "none", "horns", "none", 1.0f});
        if (Animator* a = ModelAnimator(p)) a->SetController(KindController({{1, "walk"}, {3, "run"}, {2, "roar"}}));
        return p->gameObject();
    }
    if (kind == "Laygo") {
        auto* l = Dress<Laygo>(world, parent, kind, {MonsterKind::Cat, Color::Hex(0xf2c230), 5, "bow_tie", "propeller", "flag", 1.05f});
        if (Animator* a = ModelAnimator(l)) a->SetController(KindController({{1, "walk"}}));
        return l->gameObject();
    }
    return nullptr;
}

MeshPtr PumpkinMesh() {
    MeshBuilder b;
    const Color orange = Color::Hex(0xf08a24), rib = Color::Hex(0xd86f14);
    for (int i = 0; i < 8; ++i) {
        // Eight ribs, 45 degrees apart, each pushed 0.1 out from the centre in its own direction.
        // An even count keeps the two colours alternating all the way round.
        const float a = static_cast<float>(i) * 45;
        const Quaternion q = Quat::Euler(0, a, 0);
        b.Add(ArtKit::Ball(), q * Vector3(0, 0, 0.1f) + Vector3(0, 0.17f, 0), q, Vector3(0.2f, 0.3f, 0.26f), i % 2 ? rib : orange);
    }
    b.Add(ArtKit::Cylinder(), Vector3(0, 0.35f, 0), Quat::Euler(0, 0, 12), Vector3(0.04f, 0.1f, 0.04f), Color::Hex(0x4d7a2a));
    b.Add(ArtKit::Ball(), Vector3(0.07f, 0.33f, 0), Quat::Euler(0, 0, -30), Vector3(0.12f, 0.02f, 0.08f), Color::Hex(0x5fa03a));
    return Shapes::Facet(*b.Build("pumpkin"));
}

MeshPtr TrapMesh() {
    MeshBuilder b;
    // Soil, ring and leaves sit at rising heights, 0.015, 0.03 and 0.05, so the layers don't share
    // a plane.
    b.Add(*Shapes::Disc(0.36f, 12), Vector3(0, 0.015f, 0), Quat::Identity(), Vec3::one, Color::Hex(0x5a3e26));
    b.Add(ArtKit::Ring(), Vector3(0, 0.03f, 0), Quat::Identity(), Vector3(0.78f, 0.25f, 0.78f), Color::Hex(0x3f7a2a));
    for (int i = 0; i < 3; ++i) {
        // Three leaves at 20, 140 and 260 degrees, each 0.3 from the centre.
        const Quaternion q = Quat::Euler(0, 120.0f * static_cast<float>(i) + 20, 0);
        b.Add(ArtKit::Ball(), q * Vector3(0.3f, 0.05f, 0), q, Vector3(0.12f, 0.03f, 0.08f), Color::Hex(0x5fa03a));
    }
    return b.Build("pumpkin_trap");
}

}  // namespace

GameObject* SpecialMonsters::BuildKind(World& world, const std::string& kind) {
    // Each call makes a new holder, and the monster returned is a child of it.
    return MakeKind(world, world.CreateTemplate("special_" + kind)->transform(), kind);
}

GameObject* SpecialMonsters::BuildPumpkin(World& world) {
    GameObject* root = world.CreateTemplate("pumpkin");
    // Trap and model are separate children, so the pumpkin can be hidden while the vine ring stays
    // visible.
    ArtKit::Part(world, root->transform(), "trap", TrapMesh(), ArtKit::Lit());
    ArtKit::Part(world, root->transform(), "model", PumpkinMesh(), ArtKit::Lit());
    auto* fruit = root->AddComponent<Pumpkin_Fruit>();
    fruit->bomb_particle = EffectModels::BuildExplosion(world, world.CreateTemplate("pumpkin_parts")->transform(), ExplosionWeight::Light);
    return root;
}

MixedWaves* SpecialMonsters::Build(World& world) {
    auto* mixed = world.CreateObject("MixedWaves")->AddComponent<MixedWaves>();
    mixed->schedule = MixedWavesSchedule::Load();
    GameObject* templates = world.CreateTemplate("special_monsters");
    // The names come from the schedule, so its list and MakeKind have to agree: a name that
    // MakeKind doesn't know is stored with a null template.
    for (const std::string& kind : MixedWavesSchedule::KnownKinds()) mixed->kinds[kind] = MakeKind(world, templates->transform(), kind);
    GameObject* patch = world.CreateTemplate("PumpkinPatch");
    // The patch refers to the pumpkin template through this field; the pumpkin is not its child.
    patch->AddComponent<PumpkinPatch>()->pumpkin = BuildPumpkin(world);
    mixed->pumpkin_patch = patch;
    return mixed;
}

}  // namespace td
