// Special monster kinds on the real board: level 1 with its towers and rocks cleared and the
// scheduler held back, so a test places exactly the monsters it looks at.
#pragma once

#include "scene/GameFixture.h"

#include "characters/monsters/ChrP2.h"
#include "characters/towers/ChrP1.h"
#include "engine/GameObject.h"
#include "waves/MakeAnimalManager.h"
#include "waves/MixedWaves.h"

#include <algorithm>
#include <string>

namespace td {

class MonsterKindsFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot(1);
        days().SetEnabled(false);
        std::vector<ChrP1*> towers = board().GetChrP1s();
        for (ChrP1* t : towers) {
            board().DeleteItemP1(t);
            t->Delete();
        }
        Step();
    }

    // A monster of `kind` ("AnimalBase" for the generator's own) on cell (x, y), at round 1's
    // stats, planned on its first frame.
    template <class T = ChrP2>
    T* Spawn(const std::string& kind, float x, float y) {
        GameObject* obj = nullptr;
        if (kind == "AnimalBase") {
            days().MakeAnimal(&cell(static_cast<int>(x), static_cast<int>(y)));
            obj = board().GetChrP2s().back()->gameObject();
        } else {
            GameObject* tmpl = MixedWaves::Instance->kinds.at(kind).get();
            obj = world().Instantiate(tmpl, board().monster_p2_parent->transform(), Vector3(x, 0, y));
            auto* chr = obj->GetComponent<ChrP2>();
            MakeAnimalManager::Instance->DefaultConfig(chr);
            board().AddItemP2(chr);
            chr->is_copy = false;
            chr->SetLevel(1);
        }
        obj->transform()->SetLocalPosition(Vector3(x, 0, y));
        return obj->GetComponent<T>();
    }
    bool Registered(const ChrP2* m) {
        const auto& list = board().GetChrP2s();
        return std::find(list.begin(), list.end(), m) != list.end();
    }
};

}  // namespace td
