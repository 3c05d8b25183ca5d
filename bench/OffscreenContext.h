// The GL context the drawing benchmarks share: one window at 1136 x 640 without vsync, opened
// once per process on SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise.
#pragma once

#include "platform/SdlBackend.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace td::bench {

constexpr int kContextWidth = 1136, kContextHeight = 640;

// Opens the context on first use (exits with the reason if it cannot); `who` names the
// benchmark in its messages.
inline SdlBackend* OffscreenContext(const char* who) {
    static SdlBackend* backend = [who] {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto* b = new SdlBackend();
        std::string error;
        WindowOptions w;
        w.width = kContextWidth;
        w.height = kContextHeight;
        w.vsync = false;
        if (!b->Open(w, error)) {
            std::fprintf(stderr, "%s: %s\n", who, error.c_str());
            std::exit(1);
        }
        std::fprintf(stderr, "%s: %s\n", who, b->Description().c_str());
        return b;
    }();
    return backend;
}

}  // namespace td::bench
