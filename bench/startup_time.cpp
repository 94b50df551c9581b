// Start-up time of the real program: from the moment the process is spawned to the moment its
// first title frame is shown, median of several runs. Runs zemrik_traced (beside this
// program) with ZEMRIK_TRACE_FIRST_FRAME=1, which prints the CLOCK_MONOTONIC time of its first
// shown frame and exits. Needs a display (run under xvfb-run). Usage: startup_time [runs]
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

int64_t nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The steps of a start-up, each timed from the spawn; zemrik_traced prints them in this order
// after the first two.
constexpr const char* kSteps[] = {"SDL video started",
                                  "window made",
                                  "OpenGL context made",
                                  "first Flip (pictures loaded, frame built)",
                                  "first frame's rendering started",
                                  "its rendering ended",
                                  "its swap started"};
constexpr int kStepCount = sizeof kSteps / sizeof kSteps[0];

struct Run {
    double toMain = -1;  // spawn to main: loading and linking the program and its libraries
    double toFrame = -1; // spawn to the first shown frame
    double steps[kStepCount] = {};
};

// One run; toFrame is negative on failure.
Run oneRun(const std::string& program) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env{"ZEMRIK_TRACE_FIRST_FRAME=1"};
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), nullptr};
    pid_t pid = 0;
    const int64_t start = nowNs();
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return {};
    }
    std::string text;
    char buf[64];
    ssize_t n = 0;
    while ((n = read(out[0], buf, sizeof buf)) > 0)
        text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long at[2 + kStepCount] = {};
    if (std::sscanf(text.c_str(), "%lld %lld %lld %lld %lld %lld %lld %lld %lld", &at[0], &at[1],
                    &at[2], &at[3], &at[4], &at[5], &at[6], &at[7], &at[8]) != 2 + kStepCount)
        return {};
    auto sinceSpawn = [start](long long t) { return static_cast<double>(t - start) / 1e6; };
    Run run{sinceSpawn(at[0]), sinceSpawn(at[1])};
    for (int i = 0; i < kStepCount; ++i)
        run.steps[i] = sinceSpawn(at[2 + i]);
    return run;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string program = (self.parent_path() / "zemrik_traced").string();
    std::vector<double> times, mains;
    std::vector<std::vector<double>> steps(kStepCount);
    for (int i = 0; i < runs; ++i) {
        const Run r = oneRun(program);
        if (r.toFrame < 0) {
            std::fprintf(stderr, "run %d: no frame shown (is there a display?)\n", i + 1);
            return 1;
        }
        std::printf("run %d: %.1f ms (main entered at %.1f ms)\n", i + 1, r.toFrame, r.toMain);
        times.push_back(r.toFrame);
        mains.push_back(r.toMain);
        for (int s = 0; s < kStepCount; ++s)
            steps[static_cast<size_t>(s)].push_back(r.steps[s]);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // Where the time goes: the median moment of each step and the median time since the one
    // before it.
    std::printf(
        "median moment of each step after the spawn (ms), and time since the step before\n");
    double previous = median(mains);
    std::printf("  %-44s %7.1f\n", "main entered", previous);
    for (int s = 0; s < kStepCount; ++s) {
        const double at = median(steps[static_cast<size_t>(s)]);
        std::printf("  %-44s %7.1f  (+%.1f)\n", kSteps[s], at, at - previous);
        previous = at;
    }
    std::printf("  %-44s %7.1f  (+%.1f)\n", "first frame shown (swap returned)", median(times),
                median(times) - previous);
    std::sort(times.begin(), times.end());
    std::sort(mains.begin(), mains.end());
    std::printf("start-up to first title frame: median %.1f ms, min %.1f, max %.1f over %d runs; "
                "median spawn to main %.1f ms\n",
                times[times.size() / 2], times.front(), times.back(), runs,
                mains[mains.size() / 2]);
    return 0;
}
