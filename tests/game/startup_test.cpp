// Start-up: the key-name table and preparing everything from a data folder.
#include "game_fixture.h"

#include "game/startup.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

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
                "^Couldnt load image! might not exist!$");
}

TEST_F(StartUpTest, SeedComesFromTheClock) {
    copyShips();
    // The sequence a generator seeded with `seed` gives.
    auto sequence = [](int seed) {
        SeedRnd(seed);
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            out.push_back(Rand(1000, 1));
        return out;
    };
    for (int clock : {1000, 2000}) {
        const auto expected = sequence(clock);
        SeedRnd(7); // whatever came before is replaced by the seed from the clock
        UseManualClock(clock);
        startUp(dir.string());
        std::vector<int> drawn;
        for (int i = 0; i < 8; ++i)
            drawn.push_back(Rand(1000, 1));
        EXPECT_EQ(drawn, expected) << "clock " << clock;
    }
    EXPECT_NE(sequence(1000), sequence(2000));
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
