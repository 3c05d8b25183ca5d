// Turns touch points into pinches: while exactly two fingers are down, each move reports how
// much the distance between them changed (new over old), which the game reads as a zoom.
//
//   PinchTracker pinch;
//   pinch.Down(id, p);  ...  float r = pinch.Move(id, p);  if (r != 1) Input::AddPinch(r);
//   pinch.Up(id);
#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <map>

namespace td {

class PinchTracker {
public:
    void Down(int64_t finger, Vector2 p);
    // 1 unless exactly two fingers are down and they are apart.
    float Move(int64_t finger, Vector2 p);
    void Up(int64_t finger);
    void Clear() { fingers_.clear(); }

private:
    float Spread() const;
    std::map<int64_t, Vector2> fingers_;
};

}  // namespace td
