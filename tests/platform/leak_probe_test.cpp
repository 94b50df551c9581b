// The sanitizer stage's leak suppressions hide only the libraries' own leaks: a leak of ours
// made inside an SDL callback (an event watch, as the pause test uses) is still reported. The
// probe leaks on purpose in a child process and reads LeakSanitizer's report of it.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

void* volatile lastBlock = nullptr;

// Lost at once: nothing refers to a block once the next one, or null, takes its place.
int leakingWatch(void*, SDL_Event*) {
    for (int i = 0; i < 8; ++i)
        lastBlock = std::malloc(4096);
    lastBlock = nullptr;
    return 0;
}

[[noreturn]] void leakInsideAnEventWatch() {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) std::_Exit(3);
    SDL_AddEventWatch(leakingWatch, nullptr);
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e); // the watch runs here, called by SDL
    SDL_DelEventWatch(leakingWatch, nullptr);
    SDL_Quit();
    std::exit(0); // LeakSanitizer checks at exit and reports with its own exit status
}

TEST(LeakProbe, OurLeakInsideAnSdlEventWatchIsReported) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only the sanitizer build looks for leaks";
#endif
    // The child starts afresh and so reads these options: the committed suppressions.
    const std::string supp = std::string(ZEMRIK_SOURCE_DIR) + "/tests/lsan.supp";
    setenv("LSAN_OPTIONS", ("suppressions=" + supp + ":print_suppressions=0:exitcode=23").c_str(),
           1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(leakInsideAnEventWatch(), testing::ExitedWithCode(23),
                testing::AllOf(testing::HasSubstr("LeakSanitizer: detected memory leaks"),
                               testing::HasSubstr("leakingWatch")));
}

} // namespace
