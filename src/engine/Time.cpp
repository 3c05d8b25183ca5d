/*
 * Defines the pointer through which Time's inline readers find their state.
 */
#include "engine/Time.h"

namespace td::internal {

TimeState* current_time = nullptr;

}  // namespace td::internal
