// Reads the JSON outputs of the benchmarks that scripts/bench runs and prints one table of the
// figures beside their goals:   bench_table out/*.json
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

using Json = nlohmann::json;
// Collects the entries of the benchmark reports named on the command line into one map, then
// prints a Markdown table from it to standard output. The map is filled completely before the
// first row is printed, and the rows then look up their figures by trimmed benchmark name. A
// benchmark that was not run just loses its row, so a partial set of reports still gives a table.
// Goals that are missed show as NO in the last column but do not change the exit code, which stays
// 0.
std::map<std::string, Json> g_runs;  // benchmark name -> its entry

// Null means the benchmark is in none of the reports. The pointer leads into g_runs and stays good
// because nothing is added once the rows are being printed.
const Json* Find(const std::string& name) {
    auto it = g_runs.find(name);
    return it == g_runs.end() ? nullptr : &it->second;
}

// Google Benchmark writes user counters as plain fields of the entry, beside its name and times,
// hence the direct lookup. A missing benchmark or counter gives -1, which callers can tell from a
// real figure because none of those is negative.
double Counter(const std::string& name, const std::string& counter) {
    const Json* r = Find(name);
    if (!r || !r->contains(counter)) return -1;
    return (*r)[counter].get<double>();
}

// `met` has three values: negative leaves the column blank for a figure without a goal, 0 prints
// NO and anything else yes. The column widths must agree with those of the header in main.
void Row(const std::string& what, const std::string& value, const std::string& goal, int met) {
    std::printf("| %-52s | %-56s | %-26s | %-4s |\n", what.c_str(), value.c_str(), goal.c_str(),
                met < 0 ? "" : (met ? "yes" : "NO"));
}

// The format may use from one to three doubles; snprintf ignores the arguments it has no place
// for. A result longer than 127 characters is cut.
std::string Fmt(const char* format, double a, double b = 0, double c = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i]);
        // With exceptions turned off, bad JSON comes back as a discarded value. A file that cannot
        // be opened reads as empty input and ends the same way, so one bad argument costs only its
        // own figures.
        Json j = Json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.contains("benchmarks")) {
            std::fprintf(stderr, "bench_table: %s is not a benchmark report\n", argv[i]);
            continue;
        }
        for (auto& b : j["benchmarks"]) {
            std::string name = b["name"].get<std::string>();
            // "BM_X/300/iterations:1200/manual_time" -> "BM_X/300"
            for (const char* tail : {"/iterations:", "/manual_time", "/min_time:"})
                if (auto at = name.find(tail); at != std::string::npos) name.erase(at);
            // A later entry with the same trimmed name replaces the earlier one, so the order of
            // the arguments decides which of two runs is shown.
            g_runs[name] = b;
        }
    }
    std::printf("| %-52s | %-56s | %-26s | %-4s |\n", "figure", "measured", "goal", "met");
    // Each rule is two dashes wider than its column, 54 for 52, to cover the blanks on both sides
    // of the text.
    std::printf("|%s|%s|%s|%s|\n", std::string(54, '-').c_str(), std::string(58, '-').c_str(),
                std::string(28, '-').c_str(), std::string(6, '-').c_str());
    for (int level : {1, 9, 10}) {
        const std::string n = "BM_HeadlessRun/" + std::to_string(level);
        const Json* r = Find(n);
        if (!r) continue;
        const double x = Counter(n, "x_realtime");
        std::string who = r->contains("label") ? (*r)["label"].get<std::string>() : "";
        // A goal of 0 stands for none: level 10 gets a row with its speed but an empty goal and
        // verdict.
        const double goal = level == 9 ? 2000 : level == 1 ? 3000 : 0;
        Row("headless speed, level " + std::to_string(level) + " to day 30 (" + who + ")",
            Fmt("%.0f x (%.0f x CPU incl. start), day %.0f", x, Counter(n, "x_realtime_cpu"), Counter(n, "day")),
            goal > 0 ? Fmt(">= %.0f x", goal) : "", goal > 0 ? x >= goal : -1);
    }
    for (int m : {100, 300, 1000}) {
        const std::string n = "BM_LogicFrame/" + std::to_string(m);
        if (!Find(n)) continue;
        const double p99 = Counter(n, "p99_us");
        const double goal = m == 300 ? 150 : m == 1000 ? 400 : 0;
        Row("logic frame, " + std::to_string(m) + " monsters, 20 towers (p50 / p99)",
            Fmt("%.0f / %.0f us", Counter(n, "p50_us"), p99), goal > 0 ? Fmt("p99 < %.0f us", goal) : "",
            goal > 0 ? p99 < goal : -1);
    }
    // The comparison with 0 drops the row when the counter is missing, since Counter then gives
    // -1. The goal itself is exact: a single allocation in 1200 frames prints as 0.00 and still
    // counts as NO.
    if (const char* n = "BM_LogicFrame/300"; Find(n) && Counter(n, "allocs_per_frame") >= 0) {
        const double allocs = Counter(n, "allocs_per_frame"), late = Counter(n, "allocs_late");
        Row("allocations per frame, 300 monsters (all / late)", Fmt("%.2f / %.2f", allocs, late), "0",
            allocs == 0);
    }
    // Brings real_time to microseconds from the unit its entry names: 2500 ns becomes 2.5 and 3 ms
    // becomes 3000. Any unit other than ns and ms is taken to be microseconds already.
    auto time_us = [](const std::string& n) {
        const Json* r = Find(n);
        if (!r) return -1.0;
        double t = (*r)["real_time"].get<double>();
        std::string unit = (*r)["time_unit"].get<std::string>();
        return unit == "ns" ? t / 1000 : unit == "ms" ? t * 1000 : t;
    };
    if (Find("BM_FindingPathEmpty")) Row("A* search, empty board, corner to corner", Fmt("%.1f us", time_us("BM_FindingPathEmpty")), "", -1);
    if (const char* n = "BM_FindingPathLevel9/0"; Find(n))
        Row("A* search, level-9 board, entrance to end", Fmt("%.1f us (%.0f cells)", time_us(n), Counter(n, "route_cells")), "", -1);
    if (const char* n = "BM_FindingPathLevel9/1"; Find(n))
        Row("A* search, level-9 board again (remembered)", Fmt("%.1f us", time_us(n)), "", -1);
    if (Find("BM_PlacementReplan300"))
        Row("one placement, 300 monsters re-planning", Fmt("%.0f us", time_us("BM_PlacementReplan300")), "", -1);
    // Window frames: full resolution with 300, 100 and no walkers, the big window, then the 3D
    // scene at 75 % and at the automatic render scale the game uses; each with the draws and
    // triangles of its frame, which are exact where the times are noisy (and the triangles shown
    // from the kept picture of what rests, which that frame did not draw).
    struct WindowRow {
        const char* bench;
        const char* figure;
        // Only printed; the numbers below decide the verdict, so a changed goal has to be changed
        // in both places.
        const char* goal;
        double median_below, p99_below;  // 0: no goal
        double draws_below;
    };
    for (const WindowRow& w :
         {WindowRow{"BM_WindowFrame/300/0/100/1136", "window frame 1136x640, 300 monsters, 20 towers",
                    "median < 16.7, p99 < 33 ms", 16.7, 33, 0},
          WindowRow{"BM_WindowFrame/100/0/100/1136", "window frame, 100 monsters", "", 0, 0, 0},
          WindowRow{"BM_WindowFrame/0/0/100/1136", "window frame, no monsters", "< 8 ms, < 60 draws", 8, 0, 60},
          WindowRow{"BM_WindowFrame/300/0/100/1920", "window frame 1920x1080, 300 monsters", "median < 33 ms", 33, 0, 0},
          WindowRow{"BM_WindowFrame/300/0/75/1136", "window frame, 300 monsters, render scale 0.75", "", 0, 0, 0},
          WindowRow{"BM_WindowFrame/300/0/0/1136", "window frame, 300 monsters, automatic scale", "", 0, 0, 0}}) {
        if (!Find(w.bench)) continue;
        const double med = Counter(w.bench, "median_ms"), p99 = Counter(w.bench, "p99_ms");
        const double draws = Counter(w.bench, "draw_calls");
        std::string measured = Fmt("%.1f / %.1f ms, %.0f draws", med, p99, draws) +
                               Fmt(" + %.0f UI", Counter(w.bench, "ui_draws"));
        measured += Fmt(", %.0fk tris", Counter(w.bench, "triangles") / 1000);
        if (const double kept = Counter(w.bench, "kept_triangles"); kept > 0) measured += Fmt(" (+%.0fk kept)", kept / 1000);
        // The leading slash matters: "/300/0/0/1136" ends this way, but "/300/0/100/1136" does
        // not, because a 1 and not a slash stands before its "00/1136". So only the row with the
        // automatic scale shows the scale it settled on.
        if (std::string(w.bench).ends_with("/0/1136")) measured += Fmt(", scale %.2f", Counter(w.bench, "render_scale"));
        // A limit of 0 is passed over and the others must all hold. The frame without monsters
        // needs a median below 8 ms and fewer than 60 draws, so exactly 60 draws is a miss, while
        // its p99 is not judged.
        bool met = (w.median_below <= 0 || med < w.median_below) && (w.p99_below <= 0 || p99 < w.p99_below) &&
                   (w.draws_below <= 0 || draws < w.draws_below);
        Row(w.figure, measured, w.goal, *w.goal ? met : -1);
    }
    // The counter is the child's peak in kilobytes divided by 1024, so 65536 kB gives 64.0 and
    // just misses the goal.
    if (Find("BM_HeadlessRun/9")) {
        const double mb = Counter("BM_HeadlessRun/9", "max_rss_MB");
        Row("peak memory, headless level-9 run", Fmt("%.1f MB", mb), "< 64 MB", mb < 64);
    }
    if (const char* n = "BM_WindowFrame/300/0/100/1136"; Find(n))
        Row("peak memory, window (the frame run)", Fmt("%.1f MB", Counter(n, "max_rss_MB")), "", -1);
    return 0;
}
