/*
 * Keeps each finger's last position by id and compares the two-finger spread before and after a
 * move; 1 stands for no pinch.
 */
#include "platform/PinchTracker.h"

#include <cmath>

namespace td {

namespace {

// Fingers closer than this (pixels) are one blurred touch, not a pinch.
constexpr float kMinSpread = 8;

}  // namespace

float PinchTracker::Spread() const {
    if (fingers_.size() != 2) return 0;
    const Vector2 a = fingers_.begin()->second, b = std::next(fingers_.begin())->second;
    return std::hypot(a.x - b.x, a.y - b.y);
}

void PinchTracker::Down(int64_t finger, Vector2 p) { fingers_[finger] = p; }

float PinchTracker::Move(int64_t finger, Vector2 p) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return 1;
    const float before = Spread();
    it->second = p;
    const float after = Spread();
    if (before < kMinSpread || after < kMinSpread) return 1;
    // Fingers going from 100 to 150 pixels apart give 1.5, from 100 to 50 give 0.5.
    return after / before;
}

void PinchTracker::Up(int64_t finger) { fingers_.erase(finger); }

}  // namespace td
