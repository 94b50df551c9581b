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

struct Run {
    double toMain = -1;  // spawn to main: loading and linking the program and its libraries
    double toFrame = -1; // spawn to the first shown frame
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
    long long mainAt = 0, frameAt = 0;
    if (std::sscanf(text.c_str(), "%lld %lld", &mainAt, &frameAt) != 2) return {};
    return {static_cast<double>(mainAt - start) / 1e6, static_cast<double>(frameAt - start) / 1e6};
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string program = (self.parent_path() / "zemrik_traced").string();
    std::vector<double> times, mains;
    for (int i = 0; i < runs; ++i) {
        const Run r = oneRun(program);
        if (r.toFrame < 0) {
            std::fprintf(stderr, "run %d: no frame shown (is there a display?)\n", i + 1);
            return 1;
        }
        std::printf("run %d: %.1f ms (main entered at %.1f ms)\n", i + 1, r.toFrame, r.toMain);
        times.push_back(r.toFrame);
        mains.push_back(r.toMain);
    }
    std::sort(times.begin(), times.end());
    std::sort(mains.begin(), mains.end());
    std::printf("start-up to first title frame: median %.1f ms, min %.1f, max %.1f over %d runs; "
                "median spawn to main %.1f ms\n",
                times[times.size() / 2], times.front(), times.back(), runs,
                mains[mains.size() / 2]);
    return 0;
}
