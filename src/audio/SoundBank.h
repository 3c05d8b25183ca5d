// The game's sounds, all synthesised: one clip for every sound effect id that has one
// (16 to 30, the SoundDef values from CuteChrDie to Coins) and the looping background music.
//
//   soundManager->bomb1 = SoundBank::Clip(18);   // SoundDef::Bomb1
//   music->clip = SoundBank::Music();            // loop it
//
// Clips are made on first use and shared after that; the same every run. Effects are mono,
// 22050 Hz, 0.1 to 1.5 s, peak 0.85, starting and ending at silence.
#pragma once

#include "engine/AudioClip.h"

namespace td {

class SoundBank {
public:
    static constexpr int kFirstClip = 16;
    static constexpr int kLastClip = 30;
    static constexpr int kSampleRate = 22050;

    // The clip of a sound effect id, or null for an id without a clip.
    static AudioClipPtr Clip(int soundDef);
    // That clip's name, rate and length with every sample silent, made without the recipe, for
    // a run nobody hears: sounds still last as long (the game times their emitters by them).
    static AudioClipPtr SilentClip(int soundDef);
    // Hearts lost: a low thud under two falling notes, short and unmistakable.
    static AudioClipPtr HeartLost();
    // The background music: a whole number of bars that loops without a seam.
    static AudioClipPtr Music();
};

}  // namespace td
