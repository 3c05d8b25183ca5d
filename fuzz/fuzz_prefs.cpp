// The preference file on any input: the bytes are written as the store, opened, read and
// written back. A damaged store is set aside as ".bad"; that copy is removed each time.
#include "engine/Log.h"
#include "engine/Prefs.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace td;

namespace {
const std::string& Folder() {
    static std::string dir = [] {
        char tpl[] = "/tmp/td-fuzz-prefs-XXXXXX";
        const char* made = ::mkdtemp(tpl);
        if (!made) std::abort();
        return std::string(made);
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Log::SetQuiet(true), true);
    (void)quiet;
    const std::string file = Folder() + "/prefs.json";
    if (!WriteFileAtomic(file, std::string(reinterpret_cast<const char*>(data), size))) std::abort();
    Prefs::Open(file);
    const std::string one = Prefs::GetString("1");
    Prefs::SetString("localization", one.empty() ? "English" : one);
    Prefs::Open(file);  // what was written must read back
    if (Prefs::GetString("localization") != (one.empty() ? "English" : one)) __builtin_trap();
    std::remove((file + ".bad").c_str());
    Log::Clear();
    return 0;
}
