/*
 * Supplies the default effect behaviour: a countdown and a copy.
 */
#include "combat/BuffBase.h"

#include "characters/towers/ChrP1.h"

namespace td {

BuffBase::BuffBase(ChrP1* source_, int buf_level) : buffLevel(buf_level), source(source_) {}

// The copy constructor is protected, so std::make_unique could not call it.
std::unique_ptr<BuffBase> BuffBase::Clone() const { return std::unique_ptr<BuffBase>(new BuffBase(*this)); }

void BuffBase::Update(ChrBase*, float elapsed) { time -= elapsed; }

void BuffBase::Destroy(ChrBase*) {}

}  // namespace td
