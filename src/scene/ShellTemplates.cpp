#include "scene/ShellTemplates.h"

#include "characters/monsters/Dust.h"
#include "combat/Arrow.h"
#include "combat/FireShell.h"
#include "combat/GasBom.h"
#include "combat/GatlingShell.h"
#include "combat/Lightning.h"
#include "combat/Missile.h"
#include "combat/MortarShell.h"
#include "combat/PlasmaShell.h"
#include "models/EffectModels.h"

namespace td {

namespace {

template <class T>
T* ShellRoot(World& world, const std::string& name, GameObject*& root) {
    root = world.CreateTemplate(name);
    return root->AddComponent<T>();
}

}  // namespace

ShellTemplates::ShellTemplates(World& world) : world_(world), holder_(world.CreateTemplate("impact_effects")) {
    Transform* h = holder_->transform();
    gas_cloud_ = EffectModels::BuildGasCloud(world, h, 1.5f);
    heavy_blast_ = EffectModels::BuildExplosion(world, h, ExplosionWeight::Heavy);
    light_blast_ = EffectModels::BuildExplosion(world, h, ExplosionWeight::Light);
    tracer_ = EffectModels::BuildTracer(world, h);
    tracer_hit_ = EffectModels::BuildTracerHit(world, h);
    lightning_ = EffectModels::BuildLightning(world, h);
    lightning_hit_ = EffectModels::BuildLightningHit(world, h);
    dust_ = EffectModels::BuildDust(world, h);
    dust_->AddComponent<td::Dust>();  // stops the puff a moment after landing
    level_up_ = EffectModels::BuildLevelUp(world, h);
}

GameObject* ShellTemplates::ShellFor(NodeDef kind, const TowerValues& v) {
    World& world = world_;
    const std::string name = NodeDefName(kind) + "_shell";
    // How far the tower reaches at its first level: the effects are made for that length, and
    // each shot stretches its copy to how far it reached.
    const float reach = v.base_attack_range + 0.5f;
    GameObject* root = nullptr;
    switch (TowerBaseKind(kind)) {
        case NodeDef::AcidTower1:
            ShellRoot<GasBom>(world, name, root)->particle = gas_cloud_;
            EffectModels::BuildGasBomb(world, root->transform());
            break;
        case NodeDef::CrossbowTower1:
            ShellRoot<Arrow>(world, name, root);
            EffectModels::BuildBolt(world, root->transform());
            break;
        case NodeDef::MortarTower1: {
            // The tiers scale the whole shell; the model inside keeps its size at the template's
            // own scale and grows with the tiers' larger ones.
            ShellRoot<MortarShell>(world, name, root)->particle = heavy_blast_;
            root->transform()->SetLocalScale(Vector3(v.shell.scale));
            EffectModels::BuildShell(world, root->transform())->transform()->SetLocalScale(Vector3(1.0f / v.shell.scale));
            break;
        }
        case NodeDef::GatlingTower1: {
            auto* shot = ShellRoot<GatlingShell>(world, name, root);
            shot->start_particle = tracer_;
            shot->finish_particle = tracer_hit_;
            break;
        }
        case NodeDef::GaussTower1:
            ShellRoot<FireShell>(world, name, root)->particle = EffectModels::BuildFireCone(world, holder_->transform(), reach);
            break;
        case NodeDef::PlasmaTower1: {
            auto* beam = ShellRoot<PlasmaShell>(world, name, root);
            beam->attack_range = v.shell.attack_range;
            // Tier 1 fires as far as its range; the higher tiers their shell's own length.
            const float length = TowerTier(kind) == 1 ? reach : v.shell.attack_range;
            beam->particle = EffectModels::BuildPlasmaBeam(world, holder_->transform(), length);
            break;
        }
        case NodeDef::TeslaTower1: {
            auto* bolt = ShellRoot<Lightning>(world, name, root);
            bolt->start_particle = lightning_;
            bolt->finish_particle = lightning_hit_;
            break;
        }
        case NodeDef::Rocket1Tower1: {
            auto* rocket = ShellRoot<Missile>(world, name, root);
            rocket->m_RotSpeed = v.shell.m_RotSpeed;
            rocket->particle = light_blast_;
            EffectModels::BuildRocket(world, root->transform());
            break;
        }
        default: return nullptr;
    }
    return root;
}

}  // namespace td
