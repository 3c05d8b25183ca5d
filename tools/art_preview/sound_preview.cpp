// sound_preview: writes every synthesised sound effect and the music as 16-bit mono WAV files,
// so they can be listened to or measured (sox stat) without running the game.
//
//   sound_preview OUT_DIR
#include "audio/SoundBank.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace td;

namespace {

bool WriteWav(const std::string& path, const AudioClip& clip) {
    const auto pcm = clip.ToPcm16();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const uint32_t data = static_cast<uint32_t>(pcm.size() * 2), rate = static_cast<uint32_t>(clip.frequency());
    auto w32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto w16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    w32(36 + data);
    std::fwrite("WAVEfmt ", 1, 8, f);
    w32(16);      // format chunk size
    w16(1);       // PCM
    w16(1);       // mono
    w32(rate);
    w32(rate * 2);  // bytes per second
    w16(2);       // bytes per frame
    w16(16);      // bits per sample
    std::fwrite("data", 1, 4, f);
    w32(data);
    std::fwrite(pcm.data(), 2, pcm.size(), f);
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    auto write = [&dir](const std::string& name, const AudioClip& clip) {
        const std::string path = dir + "/" + name + ".wav";
        if (!WriteWav(path, clip)) {
            std::fprintf(stderr, "sound_preview: cannot write %s\n", path.c_str());
            return false;
        }
        std::printf("%-24s %.3f s\n", name.c_str(), clip.length());
        return true;
    };
    // The sound effects' numbers run from 16 to 30.
    for (int i = 16; i <= 30; ++i) {
        auto clip = SoundBank::Clip(i);
        if (clip && !write(clip->name, *clip)) return 1;
    }
    auto music = SoundBank::Music();
    return music && write("music", *music) ? 0 : 1;
}
