// The browser build's <AL/alext.h>: Emscripten's OpenAL ships al.h and alc.h only, but its
// sources understand these two extension values (per-source distance models and the
// spatialize switch), which the audio output asks for by name before using.
#pragma once

#include <AL/al.h>

#ifndef AL_SOURCE_DISTANCE_MODEL
#define AL_SOURCE_DISTANCE_MODEL 0x200
#endif
#ifndef AL_SOURCE_SPATIALIZE_SOFT
#define AL_SOURCE_SPATIALIZE_SOFT 0x1214
#endif
