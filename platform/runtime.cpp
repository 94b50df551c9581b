#include "platform/runtime.h"

#include <cstdio>
#include <cstdlib>

void RuntimeError(const std::string& message) {
    std::fflush(stdout);
    std::fwrite(message.data(), 1, message.size(), stderr);
    // The message ends its line, so a shell's prompt starts on a line of its own.
    if (!message.empty() && message.back() != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
    std::exit(255);
}

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputs("\r\n", stdout);
    std::fflush(stdout);
}

void End() {
    std::fflush(stdout);
    std::exit(0);
}
