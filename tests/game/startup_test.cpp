// Start-up: the key-name table and preparing everything from a data folder.
#include "game_fixture.h"

#include "game/startup.h"
#include "tests/platform/picture_fixture.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

// AddressSanitizer reserves terabytes of address space for its shadow memory, so a cap on the
// address space stops it before the test starts.
#if defined(__SANITIZE_ADDRESS__)
#define ZEMRIK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEMRIK_ADDRESS_SANITIZER 1
#endif
#endif

namespace fs = std::filesystem;

TEST(KeyNamesTest, LaterRowsWinAndUnnamedSlotsStayEmpty) {
    readKeyNames();
    EXPECT_EQ(keyNames[13], "Enter");
    EXPECT_EQ(keyNames[107], "Minus");
    EXPECT_EQ(keyNames[109], "Equals");
    EXPECT_EQ(keyNames[108], "Numpad /");
    EXPECT_EQ(keyNames[111], "Numpad /");
    EXPECT_EQ(keyNames[1], "Mouse button (Left)");
    EXPECT_EQ(keyNames[27], "Escape");
    EXPECT_EQ(keyNames[191], "Slash");
    EXPECT_EQ(keyNames[226], "Backslash");
    EXPECT_EQ(keyNames[0], "");
    EXPECT_EQ(keyNames[299], "");
    int named = 0;
    for (const auto& name : keyNames)
        if (!name.empty()) ++named;
    EXPECT_EQ(named, 112);
}

class StartUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseRecordingBackend();
        UseScriptedInput();
        UseManualClock(4321, 1);
        ClearRecording();
        dir = fs::temp_directory_path() / ("zemrik-startup-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "ships");
    }
    void TearDown() override {
        UseRealClock();
        fs::remove_all(dir);
    }

    // The repository's pictures, copied into the test's own data folder.
    static void copyShipsTo(const fs::path& to) {
        for (const auto& entry : fs::directory_iterator(fs::path(ZEMRIK_SOURCE_DIR) / "Data/ships"))
            fs::copy(entry.path(), to / entry.path().filename());
    }
    void copyShips() { copyShipsTo(dir / "ships"); }

    fs::path dir;
};

TEST_F(StartUpTest, PreparesTheGameFromTheDataFolder) {
    copyShips();
    fs::copy(fs::path(ZEMRIK_SOURCE_DIR) / "Data/p1.png", dir / "p1.png");
    startUp(dir.string());
    ASSERT_NE(zemrik, nullptr);
    EXPECT_EQ(zemrik->eh, 4);
    EXPECT_EQ(CountList(*zemrik->minions), 0);
    EXPECT_EQ(CountList(*particleList), 0);
    EXPECT_NE(p1, nullptr);
    EXPECT_EQ(GetBlend(), 3);
    EXPECT_EQ(keyNames[13], "Enter");
    for (const char* name : {"intro", "gameover", "banana", "greenship", "eye", "pie", "purpleship",
                             "purpleship2", "redship"})
        EXPECT_GE(gfx->getIndex(name), 0) << name;
    // Pile pictures are centred on their position; the sprite keeps its top-left handle.
    auto banana = gfx->named("banana");
    EXPECT_EQ(banana->handleX, banana->width / 2.0);
    EXPECT_EQ(p1->handleX, 0.0);
}

TEST_F(StartUpTest, RunsWithoutTheParticleSprite) {
    copyShips();
    startUp(dir.string());
    EXPECT_EQ(p1, nullptr);
    ASSERT_NE(zemrik, nullptr);
    zemrik->populate();
    zemrik->run();
    EXPECT_EQ(zemrik->frame, 1);
}

TEST_F(StartUpTest, UndecodablePictureEndsStartUpWithThePilesMessage) {
    copyShips();
    std::ofstream(dir / "ships" / "broken.png") << "not a picture";
    EXPECT_EXIT(startUp(dir.string()), ::testing::ExitedWithCode(255),
                "^Couldnt load image! might not exist!\n$");
}

namespace {
// Caps this process's address space at what it uses now and `extraBytes` more.
void capAddressSpace(long long extraBytes) {
    long long pages = 0;
    std::ifstream("/proc/self/statm") >> pages; // the size of the address space, in pages
    const auto cap = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + extraBytes);
    const rlimit limit{cap, cap};
    setrlimit(RLIMIT_AS, &limit);
}

struct ChildEnd {
    int status = -1; // as waitpid gives it
    std::string err; // what it wrote to standard error
};

// Runs `body` in a forked child, which then ends with status 0. An exception that escapes it
// ends the child as it would end the program (std::terminate), not as a test failure.
ChildEnd runInChild(const std::function<void()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDERR_FILENO);
        [&]() noexcept { body(); }();
        _exit(0);
    }
    close(fds[1]);
    ChildEnd end;
    char buf[512];
    for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;)
        end.err.append(buf, static_cast<size_t>(got));
    close(fds[0]);
    waitpid(pid, &end.status, 0);
    return end;
}
} // namespace

// No memory for a picture's pixels: the pile's message and status 255, as for any picture that
// cannot be loaded. In a child whose address space leaves 32 MB to spare, the 64 MB of a valid
// 4096 x 4096 picture cannot be had.
TEST_F(StartUpTest, NoMemoryForAPictureEndsStartUpWithThePilesMessage) {
#ifdef ZEMRIK_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under a cap on the address "
                    "space, and its operator new ends the program instead of throwing";
#endif
    copyShips();
    fs::copy(fs::path(ZEMRIK_SOURCE_DIR) / "Data/p1.png", dir / "p1.png");
    const uint8_t colour[4] = {200, 40, 90, 128};
    const fs::path huge = dir / "ships" / "huge.png";
    picture_fixture::writeBytes(huge, picture_fixture::pngOfOneColour(4096, 4096, colour));
    ASSERT_NE(LoadImage(huge.string()), nullptr) << "the picture does not load even with memory";

    const ChildEnd end = runInChild([&] {
        capAddressSpace(32 * 1024 * 1024);
        startUp(dir.string());
    });
    ASSERT_TRUE(WIFEXITED(end.status))
        << "ended by signal " << WTERMSIG(end.status) << "; " << end.err;
    EXPECT_EQ(WEXITSTATUS(end.status), 255);
    EXPECT_EQ(end.err, "Couldnt load image! might not exist!\n");
}

namespace {
// The first draws of the generator.
std::string firstDraws() {
    std::string out;
    for (int i = 0; i < 8; ++i)
        out += std::to_string(Rand(1000, 1)) + " ";
    return out;
}
} // namespace

TEST_F(StartUpTest, SeedComesFromTheClock) {
    copyShips();
    // The seed is the clock's value, and it replaces whatever came before.
    for (int clock : {1000, 2000}) {
        SeedRnd(clock);
        const auto expected = firstDraws();
        SeedRnd(7);
        UseManualClock(clock);
        startUp(dir.string());
        EXPECT_EQ(firstDraws(), expected) << "clock " << clock;
    }

    // Two launches a few milliseconds apart, each in a process of its own started afresh (the
    // "threadsafe" style executes the test program again), seed from the real clock and so
    // draw differently. Each run writes its draws to a file of its own. (A child runs this test
    // again up to its statement, so nothing before the statements may remove a file.)
    const auto style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path runs = fs::path(ZEMRIK_BINARY_DIR) / "startup_seed_runs";
    fs::create_directories(runs);
    for (const char* run : {"first", "second"}) {
        EXPECT_EXIT(
            {
                UseRealClock();
                startUp(dir.string());
                std::ofstream(runs / run) << firstDraws();
                fs::remove_all(dir);
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    GTEST_FLAG_SET(death_test_style, style);
    auto drawsOf = [&](const char* run) {
        std::ifstream in(runs / run);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ASSERT_FALSE(drawsOf("first").empty());
    EXPECT_NE(drawsOf("first"), drawsOf("second"));
    fs::remove_all(runs);
}

TEST_F(StartUpTest, ProgramPlaysUntilEscapeIsHitAfterAFrameAndRunsOnce) {
    fs::create_directories(dir / "Data");
    fs::rename(dir / "ships", dir / "Data" / "ships");
    copyShipsTo(dir / "Data" / "ships");
    fs::current_path(dir);
    ScriptKeyPress(32); // leaves the title after its first frame
    ScriptKeyPress(27); // hit before the first frame of play: that frame is still played
    EXPECT_EQ(zemrikMain(), 0);
    EXPECT_EQ(RecordedFlips(), 2);
    EXPECT_EQ(zemrik->frame, 1);
    EXPECT_EQ(RecordedWidth(), 300);
    EXPECT_EQ(RecordedHeight(), 500);

    // A second call does nothing.
    ScriptKeyPress(32);
    EXPECT_EQ(zemrikMain(), 0);
    EXPECT_EQ(zemrik->frame, 1);
}
