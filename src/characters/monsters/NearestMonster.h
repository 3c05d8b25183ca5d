// The neighbour a vampire eats or a mutant throws: the nearest other monster under the monster
// parent, strictly within 1.5. Dying monsters are never picked (a vampire would kill, and pay
// for, a monster twice; a mutant would carry a corpse), nor those `skip` refuses.
#pragma once

#include <functional>

namespace td {

class ChrP2;
class GameObject;

inline constexpr float kNeighbourReach = 1.5f;

// Returns the distance to the monster found and sets `out`, or returns 1.5 and sets null.
float FindNearestMonster(const ChrP2& self, GameObject*& out, const std::function<bool(const ChrP2&)>& skip = {});

}  // namespace td
