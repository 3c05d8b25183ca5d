// The script driver's parser on any input (the lines are only checked, not played).
#include "app/Script.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace td;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScriptRun run([] {});
    std::string error;
    run.Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
