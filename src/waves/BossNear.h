// The boss warning, played on the evening before a boss day.
#pragma once

#include "engine/Singleton.h"

namespace td {

class Animator;

class BossNear : public Singleton<BossNear> {
    COMPONENT(BossNear)
public:
    Ref<Animator> animator;

    void Remap(const Remapper& r) override;
    void Show();
};

}  // namespace td
