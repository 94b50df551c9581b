#include "tests/e2e/program.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {

// The colour channels of a pixel as ReadPixel gives it (alpha in the top byte).
Rgb rgbOf(uint32_t argb) {
    return {int((argb >> 16) & 255), int((argb >> 8) & 255), int(argb & 255)};
}

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts an Xvfb server of the window's size on a free display and returns its name.
pid_t startXvfb(std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_t pid = fork();
    if (pid == 0) {
        // Ends with the test even when the test itself is killed (a timeout).
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::string fd = std::to_string(fds[1]);
        // -noreset: the server does not reset when its last client leaves, so a client that
        // connects just then (the program after the readiness probe) is never turned away.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "300x500x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    display = ":" + number;
    // The server names its display before it is ready for clients; on a loaded machine a
    // program started at once can fail to connect. Wait until a client gets through.
    std::string probe = "DISPLAY=" + display + " xdotool getdisplaygeometry >/dev/null 2>&1";
    for (int i = 0; i < 200 && std::system(probe.c_str()) != 0; ++i)
        sleepMs(25);
    return pid;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Ends the X server so that it removes its lock file and socket: a stale lock, taken over by
// the next server on this machine, can leave two servers believing they own one display.
void stopXvfb(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i, sleepMs(10))
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    stop(pid);
}

} // namespace

Program::Program(const std::function<void(const fs::path&)>& prepare) {
    char tmpl[] = "/tmp/zemrik-e2e-XXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::create_directories(dir_ / "app");
    fs::create_directories(dir_ / "elsewhere");
    fs::copy_file(fs::path(ZEMRIK_BINARY_DIR) / "zemrik", dir_ / "app" / "zemrik");
    fs::permissions(dir_ / "app" / "zemrik", fs::perms::owner_all);
    fs::copy(fs::path(ZEMRIK_SOURCE_DIR) / "Data", dir_ / "app" / "Data",
             fs::copy_options::recursive);
    if (prepare) prepare(dir_ / "app" / "Data");
    xvfb_ = startXvfb(display_);
}

Program::~Program() {
    stop(program_);
    stopXvfb(xvfb_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void Program::start() {
    launch(display_.c_str());
}

void Program::startWithoutDisplay() {
    launch(nullptr);
}

void Program::startOnDisplay(const std::string& display) {
    launch(display.c_str());
}

void Program::signal(int number) {
    if (program_ > 0) kill(program_, number);
}

void Program::launch(const char* display) {
    program_ = fork();
    if (program_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int number : {SIGINT, SIGTERM, SIGHUP})
            std::signal(number, SIG_DFL);
        // Started from another folder: the program must find Data/ beside itself.
        if (chdir((dir_ / "elsewhere").c_str()) != 0) _exit(126);
        int out = open((dir_ / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open((dir_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        if (display)
            setenv("DISPLAY", display, 1);
        else
            unsetenv("DISPLAY");
        std::string exe = (dir_ / "app" / "zemrik").string();
        execl(exe.c_str(), "zemrik", static_cast<char*>(nullptr));
        _exit(127);
    }
}

void Program::run(const std::string& command) {
    std::string line = "DISPLAY=" + display_ + " " + command + " >/dev/null 2>&1";
    if (std::system(line.c_str()) != 0) {
        // A key sent to a display whose program has just ended may fail; that is not a fault.
    }
}

void Program::keyDown(const std::string& key) {
    run("xdotool keydown " + key);
}
void Program::keyUp(const std::string& key) {
    run("xdotool keyup " + key);
}

void Program::tap(const std::string& key, int holdMs) {
    keyDown(key);
    sleepMs(holdMs);
    keyUp(key);
}

std::optional<int> Program::holdUntilExit(const std::string& key, double seconds) {
    keyDown(key);
    auto status = waitExit(seconds);
    keyUp(key);
    return status;
}

std::shared_ptr<TPixmap> Program::screenshot() {
    fs::path file = dir_ / ("shot" + std::to_string(shots_++) + ".png");
    run("import -silent -window root " + file.string());
    return LoadPixmap(file.string());
}

Rgb Program::at(const TPixmap& shot, int x, int y) {
    return rgbOf(ReadPixel(shot, x, y));
}

bool Program::waitForColour(int x, int y, Rgb colour, double seconds) {
    auto t0 = Clock::now();
    while (since(t0) < seconds) {
        if (!running()) return false;
        auto shot = screenshot();
        if (shot && at(*shot, x, y) == colour) return true;
        sleepMs(100);
    }
    return false;
}

bool Program::running() {
    if (status_ || program_ <= 0) return false;
    int st = 0;
    pid_t r = waitpid(program_, &st, WNOHANG);
    if (r == 0) return true;
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    program_ = -1;
    return false;
}

std::optional<int> Program::waitExit(double seconds) {
    auto t0 = Clock::now();
    while (running() && since(t0) < seconds)
        sleepMs(20);
    running();
    return status_;
}

std::string Program::out() const {
    return slurp(dir_ / "stdout");
}
std::string Program::err() const {
    return slurp(dir_ / "stderr");
}

void startToTitle(Program& p) {
    p.start();
    ASSERT_TRUE(p.waitForColour(2, 2, kField, 60)) << "no title frame; stderr: " << p.err();
}

void startToPlay(Program& p) {
    startToTitle(p);
    p.tap("space");
    ASSERT_TRUE(p.waitForColour(150, 1, kGreen, 30)) << "play did not start";
}

bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Sprite::Sprite(const TPixmap& picture) : width_(picture.width), height_(picture.height) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (const uint32_t c = ReadPixel(picture, x, y); (c >> 24) == 255)
                dots_.push_back({x, y, rgbOf(c)});
}

Sprite Sprite::load(const fs::path& file) {
    auto picture = LoadPixmap(file.string());
    if (!picture) throw std::runtime_error("cannot load " + file.string());
    return Sprite(*picture);
}

int Sprite::shownCentredOn(const TPixmap& shot, double x, double y) const {
    const int left = int(std::floor(x - width_ / 2.0));
    const int top = int(std::floor(y - height_ / 2.0));
    int shown = 0;
    for (const Dot& d : dots_)
        shown += near(Program::at(shot, left + d.x, top + d.y), d.colour, 8);
    return shown;
}

double Sprite::shareShownCentredOn(const TPixmap& shot, double x, double y) const {
    return dots_.empty() ? 0.0 : double(shownCentredOn(shot, x, y)) / pixels();
}

bool showsCentred(const TPixmap& shot, const TPixmap& picture) {
    const Sprite sprite(picture);
    return sprite.pixels() > 50 && sprite.shareShownCentredOn(shot, 150, 250) >= 0.95;
}

Showing look(Program& p) {
    static std::shared_ptr<TPixmap> gameOver;
    if (!gameOver)
        gameOver = LoadPixmap((fs::path(ZEMRIK_SOURCE_DIR) / "Data/ships/gameover.png").string());
    if (!gameOver) throw std::runtime_error("no game-over picture to look for");
    // Play draws every frame (the bubbles rise); a pause or a wait draws nothing. Each screenshot
    // is taken once the one before it is read, so five alike span some 18 frames here, and more
    // on a slower machine, whose frames come slower too.
    auto first = p.screenshot();
    for (int alike = 1; alike < 5; ++alike) {
        auto next = p.screenshot();
        if (!p.running()) return Showing::Ended;
        if (!first || !next || next->pixels != first->pixels) return Showing::Moving;
    }
    return showsCentred(*first, *gameOver) ? Showing::GameOver : Showing::Paused;
}

Showing holdUntilChanged(Program& p, std::initializer_list<const char*> keys, Showing seen,
                         double seconds) {
    for (const char* key : keys)
        p.keyDown(key);
    const auto t0 = Clock::now();
    Showing now;
    do {
        now = look(p);
    } while (now == seen && since(t0) < seconds);
    for (const char* key : keys)
        p.keyUp(key);
    return now;
}

std::optional<int> endFromAnyState(Program& p, double seconds) {
    static const char* const names[] = {"ended", "moving", "paused", "game over"};
    const auto t0 = Clock::now();
    // A press can be lost: the game-over wait throws away what came before it, a press that
    // lands between its picture being shown and the wait starting included. So no state is
    // held out for longer than this before its keys are let go and pressed again.
    constexpr double kPerPress = 20;
    std::string trace;
    Showing seen = look(p);
    while (seen != Showing::Ended && since(t0) < seconds) {
        trace += names[int(seen)];
        const double bound = std::min(kPerPress, seconds - since(t0));
        if (seen == Showing::Moving) {
            // Ends play after the frame, unless that frame ends the game: then the game-over
            // wait throws the press away and waits for another.
            trace += ": Escape; ";
            seen = holdUntilChanged(p, {"Escape"}, seen, bound);
        } else {
            // Paused, Escape is counted and ends play once P lets the frame finish. At a
            // game-over wait, Escape ends the wait and starts a new game, the press used up,
            // and P pauses that game at its first frame, so it cannot be lost while it is
            // looked at; held keys add no more presses.
            trace += ": Escape, P; ";
            seen = holdUntilChanged(p, {"Escape", "p"}, seen, bound);
        }
    }
    trace += names[int(seen)];
    std::printf("ending: %s, after %.1f s\n", trace.c_str(), since(t0));
    return p.waitExit(0);
}
