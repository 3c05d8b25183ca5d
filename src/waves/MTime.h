// The clock's time of day: a day number from 1 and an hour from 0 to 23, passed by value.
#pragma once

#include <cstdint>

namespace td {

struct MTime {
    uint16_t day = 1;
    uint8_t hour = 8;

    MTime() = default;
    MTime(uint16_t day_, uint8_t hour_) : day(day_), hour(hour_) {}
    bool operator==(const MTime&) const = default;
};

}  // namespace td
