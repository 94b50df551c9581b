// The real program ends on the signals a terminal, `kill`, `timeout` or a closing session send:
// SIGINT, SIGTERM and SIGHUP keep their default action, on the title and in play alike.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <tuple>

#include "tests/e2e/program.h"

namespace {

class Signals : public ::testing::TestWithParam<std::tuple<bool, int>> {};

TEST_P(Signals, EndTheProgramByTheirDefaultAction) {
    const auto [inPlay, number] = GetParam();
    Program p;
    if (inPlay)
        startToPlay(p);
    else
        startToTitle(p);
    ASSERT_TRUE(p.running());
    p.signal(number);
    auto status = p.waitExit(30);
    ASSERT_TRUE(status) << strsignal(number) << " did not end the program";
    EXPECT_EQ(*status, 128 + number) << "not ended by " << strsignal(number);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<bool, int>>& info) {
    return std::string(std::get<0>(info.param) ? "InPlay_" : "OnTitle_") +
           sigabbrev_np(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(TitleAndPlay, Signals,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(SIGINT, SIGTERM, SIGHUP)),
                         caseName);

} // namespace
