/*
 * Gives each Object its own id and a shared liveness token, cleared on destruction so that every
 * Ref reads null.
 */
#include "engine/Object.h"

namespace td {

static uint64_t NextInstanceId() {
    static uint64_t next = 1;
    return next++;
}

Object::Object() : instance_id_(NextInstanceId()), token_(std::allocate_shared<internal::LiveToken>(PoolAllocator<internal::LiveToken>())) {
    token_->object = this;
}

Object::Object(const Object&) : Object() {}

Object::~Object() { token_->object = nullptr; }

}  // namespace td
