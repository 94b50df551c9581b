/*
 * Checks the calls that end the process, and Print. EXPECT_EXIT runs each call in a child process
 * and matches its stderr. Print is checked by redirecting stdout into a temporary file.
 */
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {
TEST(RuntimeDeathTest, RuntimeErrorWritesTheMessageAsOneLineAndExits255) {
    EXPECT_EXIT(RuntimeError("Couldnt load image! might not exist!"),
                ::testing::ExitedWithCode(255), "^Couldnt load image! might not exist!\n$");
    // A message that already ends in a newline gets no second one.
    EXPECT_EXIT(RuntimeError("Cannot open a window: x\n"), ::testing::ExitedWithCode(255),
                "^Cannot open a window: x\n$");
    EXPECT_EXIT(RuntimeError(""), ::testing::ExitedWithCode(255), "^$");
}

TEST(RuntimeDeathTest, EndExitsWithZero) {
    EXPECT_EXIT(End(), ::testing::ExitedWithCode(0), "^$");
}

// Print must reach the file descriptor at once, without the caller flushing.
TEST(Runtime, PrintWritesTheLineWithCrLfAndFlushes) {
    // Anything still buffered would otherwise land in the temporary file.
    std::fflush(stdout);
    char path[] = "/tmp/zemrik_print_XXXXXX";
    int file = mkstemp(path);
    ASSERT_GE(file, 0);
    int saved = dup(STDOUT_FILENO);
    dup2(file, STDOUT_FILENO);
    Print("shapes/ship.txt");
    Print("");
    dup2(saved, STDOUT_FILENO);
    close(saved);

    char buf[64] = {};
    // The file's own offset has moved past the writes, so reading starts explicitly at 0.
    ssize_t n = pread(file, buf, sizeof buf, 0);
    close(file);
    unlink(path);
    EXPECT_EQ(std::string(buf, n > 0 ? size_t(n) : 0), "shapes/ship.txt\r\n\r\n");
}
} // namespace
