// towerdefense: parse the command line, pick the headless or the windowed platform, run.
#include "app/Options.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace td;

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

int RunHeadless(const Options& opt) {
    World world;
    world.random.Seed(opt.seed);
    world.RegisterScene("empty", [](World&) {});
    world.LoadSceneNow("empty");
    int64_t frames = opt.frames < 0 ? 600 : opt.frames;
    for (int64_t i = 0; i < frames; ++i) world.Step(kHeadlessFrame);
    std::printf("{\"frames\": %lld, \"time\": %.3f}\n", static_cast<long long>(frames), world.time.time);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opt = ParseOptions(args, error);
    if (!opt) {
        std::fprintf(stderr, "towerdefense: %s\n\n%s", error.c_str(), Usage());
        return 2;
    }
    if (opt->help) {
        std::printf("%s", Usage());
        return 0;
    }
    if (opt->version) {
        std::printf("towerdefense %s\n", TD_VERSION);
        return 0;
    }
    if (opt->headless) return RunHeadless(*opt);
    std::fprintf(stderr, "towerdefense: the window is not built yet; run with --headless\n");
    return 1;
}
