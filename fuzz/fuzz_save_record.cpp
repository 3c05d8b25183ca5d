// The save record's load path on any input: the stored text goes through Base64, AES and the
// JSON reader into a record. Inputs starting with 0 are stored as they are (mostly rejected
// by Base64 or the padding check); any other first byte encrypts the rest with the device key
// first, so the JSON reader and the record's member checks see every kind of text.
#include "core/GameState.h"
#include "core/SaveCipher.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "language/LocalizationService.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace td;

namespace {
GameState* Service() {
    static World* world = [] {
        Log::SetQuiet(true);
        Prefs::OpenInMemory();
        auto* w = new World();
        w->CreateObject("LocalizationService")->AddComponent<LocalizationService>();
        w->CreateObject("GameState")->AddComponent<GameState>();
        return w;
    }();
    (void)world;
    return GameState::Instance.get();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameState* gs = Service();
    if (size == 0) return 0;
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string stored = data[0] == 0 ? rest : GameState::Encrypt(rest);
    Prefs::SetString("1", stored);
    SaveJson out;
    if (gs->load(out)) {
        // A record that loads must store and load back as itself.
        Prefs::SetString("1", GameState::Encrypt(out.ToJson()));
        SaveJson again;
        if (!gs->load(again) || !(again == out)) __builtin_trap();
    }
    Log::Clear();
    return 0;
}
