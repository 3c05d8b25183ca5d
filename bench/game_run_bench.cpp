// Headless simulation speed and memory of whole runs of the game: `towerdefense --headless
// --level N --days 30` (played by the bot when the executable has one, else with nobody at the
// controls) for levels 1, 9 and the endless 10, single-threaded, in a child process of its own.
// Figures: game seconds per wall second ("x_realtime") and per second of processor time, the
// day reached, the child's peak memory (max RSS) and its start-up (wall time before the first
// frame and after the last: building the scene, booting the level, tearing down).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Child {
    std::string out;
    int status = -1;
    long max_rss_kb = 0;
    double cpu_s = 0;  // user + system time of the child
    double wall_s = 0;
};

Child Run(const std::vector<std::string>& args) {
    Child c;
    const auto start = std::chrono::steady_clock::now();
    int pipe_fd[2];
    if (::pipe(pipe_fd) != 0) return c;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipe_fd[1], 1);
        ::close(pipe_fd[0]);
        ::close(pipe_fd[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipe_fd[1]);
    char buf[4096];
    ssize_t n;
    while ((n = ::read(pipe_fd[0], buf, sizeof buf)) > 0) c.out.append(buf, static_cast<size_t>(n));
    ::close(pipe_fd[0]);
    struct rusage ru {};
    ::wait4(pid, &c.status, 0, &ru);
    c.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    c.max_rss_kb = ru.ru_maxrss;
    c.cpu_s = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
              static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
    return c;
}

// An executable without the bot refuses the option.
bool HasBot() {
    static bool has = Run({TD_TOWERDEFENSE_EXE, "--headless", "--level", "1", "--days", "0", "--bot"}).status == 0;
    return has;
}

void BM_HeadlessRun(benchmark::State& state) {
    const std::string level = std::to_string(state.range(0));
    std::vector<std::string> args = {TD_TOWERDEFENSE_EXE, "--headless", "--level", level, "--days", "30", "--seed", "1"};
    if (HasBot()) args.push_back("--bot");
    nlohmann::json report;
    long rss = 0;
    double cpu_s = 0, wall_s = 0;
    for (auto _ : state) {
        Child c = Run(args);
        if (c.status != 0) {
            state.SkipWithError("the run failed");
            return;
        }
        report = nlohmann::json::parse(c.out.substr(c.out.find('{')), nullptr, false);
        if (report.is_discarded()) {
            state.SkipWithError("no report");
            return;
        }
        state.SetIterationTime(report["wall_ms"].get<double>() / 1000.0);
        rss = c.max_rss_kb;
        cpu_s = c.cpu_s;
        wall_s = c.wall_s;
    }
    const double game_s = report["frames"].get<double>() / 60.0;
    state.counters["x_realtime"] = game_s / (report["wall_ms"].get<double>() / 1000.0);
    // The same on the processor time the run got, which a busy machine does not inflate (it
    // includes start-up, so it is a little low).
    state.counters["x_realtime_cpu"] = game_s / cpu_s;
    state.counters["game_s"] = game_s;
    state.counters["day"] = report["day"].get<double>();
    state.counters["max_rss_MB"] = static_cast<double>(rss) / 1024.0;
    state.counters["startup_ms"] = wall_s * 1000.0 - report["wall_ms"].get<double>();
    state.counters["frame_p50_us"] = report["frame_us"]["p50"].get<double>();
    state.counters["frame_p99_us"] = report["frame_us"]["p99"].get<double>();
    state.SetLabel(std::string(HasBot() ? "bot, " : "no action, ") + report["result"].get<std::string>());
}
BENCHMARK(BM_HeadlessRun)->Arg(1)->Arg(9)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
