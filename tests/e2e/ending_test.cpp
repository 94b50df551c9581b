// The shared ending of the end-to-end tests, from the states that one Escape does not end: the
// game-over wait, where any key starts a new game, and the pause, where Escape waits for P.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

#include "tests/e2e/program.h"

namespace {

using Clock = std::chrono::steady_clock;

// Waits until the screen shows `state`; false if it does not within `seconds`.
bool waitUntilShowing(Program& p, Showing state, double seconds) {
    const auto t0 = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - t0).count() < seconds)
        if (Showing now = look(p); now == state)
            return true;
        else if (now == Showing::Ended)
            return false;
    return false;
}

// Standing still in play, the ship is shot down: the game-over picture shows and the game waits.
void standStillUntilGameOver(Program& p) {
    ASSERT_TRUE(waitUntilShowing(p, Showing::GameOver, 90)) << "no game over";
}

// P is held until the screen stands still; a held key counts one press.
void pause(Program& p) {
    p.keyDown("p");
    const bool paused = waitUntilShowing(p, Showing::Paused, 30);
    p.keyUp("p");
    ASSERT_TRUE(paused) << "no pause";
}

// Escape pressed while paused is kept until P; the game stays paused until then. Nothing shows
// the press, so Escape is held while the screen is looked at.
void pauseAndPressEscape(Program& p) {
    pause(p);
    p.keyDown("Escape");
    const Showing now = look(p);
    p.keyUp("Escape");
    ASSERT_EQ(now, Showing::Paused) << "Escape ended the pause";
}

struct StateCase {
    const char* name;
    void (*reach)(Program&);
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class EndFromAnyState : public ::testing::TestWithParam<StateCase> {};

TEST_P(EndFromAnyState, EndsTheProgramWithStatusZero) {
    Program p;
    startToPlay(p);
    GetParam().reach(p);
    if (HasFatalFailure()) return;
    auto status = endFromAnyState(p);
    ASSERT_TRUE(status) << "the program did not end";
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(p.err(), "");
}

INSTANTIATE_TEST_SUITE_P(
    States, EndFromAnyState,
    ::testing::Values(StateCase{"GameOverWait", standStillUntilGameOver}, StateCase{"Pause", pause},
                      StateCase{"PauseWithEscapePressed", pauseAndPressEscape}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
