// The replay reader on any input, strict and as a resumed run reads it (last line may be cut).
#include "replay/ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace td;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    ParseReplay(text, error, false);
    if (auto r = ParseReplay(text, error, true)) {
        // What was read writes out again and reads back.
        std::string again = ReplayHeaderText(r->start);
        for (const ReplayAction& a : r->actions) again += ReplayActionLine(a);
        if (r->end) again += ReplayEndLine(*r->end);
        if (!ParseReplay(again, error)) __builtin_trap();
    }
    return 0;
}
