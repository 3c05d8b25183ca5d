// Timed status effects held in a character's `buffs` list.
//
// The character runs each held effect once per frame after resetting its current stats, so an
// effect changes those stats only for as long as it stays in the list. This file holds the base
// every effect kind derives from; the kinds themselves (slowing, poison, burning, auras...) live
// beside it, one per file.
#pragma once

#include "engine/Object.h"
#include "engine/Pool.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace td {

class ChrBase;
class ChrP1;

enum class BuffType : int32_t {
    Bleeding = 0,
    LowerArmor = 1,
    LowerMoveSpeed = 2,
    Poisoning = 3,
    ArmourPiercingDamage = 4,
    AoeDamage = 5,
    FireBurn = 6,
    LowAttackSpeed = 7,
    RaiseAttackSpeed = 8,
    Vertigo = 9,
    RaiseAttackRange = 10,
};

class BuffBase {
public:
    BuffType buffType = BuffType::Bleeding;
    int buffLevel = 0;
    float time = 0;  // seconds of life left; the creator sets it before handing the effect over
    bool is_only = false;
    Ref<ChrP1> source;

    BuffBase(ChrP1* source_, int buf_level);
    virtual ~BuffBase() = default;
    // Every monster a shell hits gets its own copy of the shell's effects: recycled memory.
    static void* operator new(std::size_t bytes) { return pool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { pool::Free(block, bytes); }

    // Member-wise copy: same source, same remaining time and parameters.
    virtual std::unique_ptr<BuffBase> Clone() const;
    virtual void Start() {}
    virtual void Update(ChrBase* target, float elapsed);
    virtual void Destroy(ChrBase* target);

protected:
    BuffBase(const BuffBase&) = default;
};

}  // namespace td
