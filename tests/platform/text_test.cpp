#include "platform/text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale.h> // newlocale, uselocale
#include <string>
#include <unistd.h>

namespace {
TEST(Text, InstrLeftMidCountFromOne) {
    EXPECT_EQ(Instr("a,b,c", ","), 2);
    EXPECT_EQ(Instr("a,b,c", ",", 3), 4);
    EXPECT_EQ(Instr("a,b,c", ",", 5), 0);
    EXPECT_EQ(Instr("abc", "x"), 0);
    EXPECT_EQ(Instr("abc", ""), 1);    // an empty text is found at once
    EXPECT_EQ(Instr("abc", "", 4), 4); // also just past the end
    EXPECT_EQ(Instr("abc", "", 5), 0); // but not beyond
    EXPECT_EQ(Instr("abc", "bc", -3), 2);

    EXPECT_EQ(Left("abc", 2), "ab");
    EXPECT_EQ(Left("abc", 0), "");
    EXPECT_EQ(Left("abc", 9), "abc");
    EXPECT_EQ(Left("abc", -1), "");

    EXPECT_EQ(Mid("abcdef", 3), "cdef");
    EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Mid("abcdef", 6), "f");
    EXPECT_EQ(Mid("abcdef", 7), "");
    EXPECT_EQ(Mid("abcdef", 100, 2), "");
    EXPECT_EQ(Mid("abcdef", 5, 10), "ef");
    EXPECT_EQ(Mid("abcdef", 0, 3), "ab"); // position 0 holds nothing
    EXPECT_EQ(Mid("abcdef", 2, 0), "");
    EXPECT_EQ(Mid("abc", INT_MAX, INT_MAX), "");
}

TEST(Text, TextToIntIsLenient) {
    struct Case {
        const char* text;
        int want;
    };
    const Case cases[] = {
        {"42", 42},
        {"-45", -45},
        {"+7", 7},
        {"12abc", 12},
        {"  \t 30", 30},
        {"1 2", 1},
        {"", 0},
        {"-", 0},
        {"+", 0},
        {"   ", 0},
        {"abc", 0},
        {"- 5", 0},
        {"$ff", 255},
        {"$FF", 255},
        {"-$10", -16},
        {"$fg", 15},
        {"$", 0},
        {"$FFFFFFFF", -1},
        {"%101", 5},
        {"%102", 2},
        {"%", 0},
        {"-%11", -3},
        {"1.9", 1},
        {"0x10", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToInt(c.text), c.want) << '"' << c.text << '"';
}

TEST(Text, TextToRealIsLenient) {
    struct Case {
        const char* text;
        double want;
    };
    const Case cases[] = {
        {"2.5", 2.5},        {"2", 2.0},
        {"-0.25", -0.25},    {"+1.5", 1.5},
        {" 3.", 3.0},        {".5", 0.5},
        {"1e3", 1000.0},     {"1.5E-2", 0.015},
        {"1e", 1.0},         {"1e+", 1.0},
        {"2.5x", 2.5},       {"7 8", 7.0},
        {"abc", 0.0},        {"", 0.0},
        {"-", 0.0},          {".", 0.0},
        {"e5", 0.0},         {"inf", 0.0},
        {"nan", 0.0},        {"0x1p3", 0.0},
        {"1e999", HUGE_VAL}, {"-1e999", -HUGE_VAL},
        {"1e-999", 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToReal(c.text), c.want) << '"' << c.text << '"';
    EXPECT_EQ(TextToReal("4.9406564584124654e-324"), std::nextafter(0.0, 1.0));
}

TEST(Text, NumbersBecomeText) {
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(-45), "-45");
    EXPECT_EQ(IntToText(LLONG_MIN), "-9223372036854775808");

    struct Case {
        double value;
        const char* want;
    };
    const Case cases[] = {
        {1.0, "1.0000000000000000"},
        {1.5, "1.5000000000000000"},
        {0.5, "0.50000000000000000"},
        {0.1, "0.10000000000000001"},
        {0.0, "0.0000000000000000"},
        {1e20, "1.0000000000000000e+20"},
        {-2.0, "-2.0000000000000000"},
        {1e-5, "1.0000000000000001e-05"},
        {double(0.15f), "0.15000000596046448"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RealToText(c.value), c.want);
}

TEST(Text, SeventeenDigitsReadBackToTheSameDouble) {
    const double values[] = {0.1,     1.0 / 3.0,   -2.5e-300,    123456789.123456789,
                             DBL_MAX, DBL_MIN,     DBL_TRUE_MIN, -0.0,
                             1e16,    double(0.1f)};
    for (double v : values) {
        double back = TextToReal(RealToText(v));
        EXPECT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(v)) << RealToText(v);
    }
}

// A locale with a decimal comma, built once in this build's tree from the machine's locale
// sources (localedef), so that no generated system locale is needed. The tests that need it are
// skipped where it cannot be made.
constexpr const char* kCommaLocale = "de_DE.UTF-8";

std::filesystem::path commaLocaleDir() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(ZEMRIK_BINARY_DIR) / "comma_locale";
    if (!fs::exists(dir / kCommaLocale / "LC_NUMERIC")) {
        // Made aside and moved into place whole: suites run side by side may make it at once.
        const fs::path aside = dir / ("making-" + std::to_string(getpid()));
        fs::create_directories(aside);
        const std::string make =
            "localedef -i de_DE -f UTF-8 '" + (aside / kCommaLocale).string() + "' >/dev/null 2>&1";
        [[maybe_unused]] int status = std::system(make.c_str()); // warnings give status 1
        std::error_code taken;                                   // another made it first
        fs::rename(aside / kCommaLocale, dir / kCommaLocale, taken);
        fs::remove_all(aside);
    }
    return dir;
}

// Sets the comma locale for the whole program; false where it cannot be had.
bool setProgramCommaLocale() {
    setenv("LOCPATH", commaLocaleDir().c_str(), 1);
    const bool set = std::setlocale(LC_ALL, kCommaLocale) != nullptr;
    unsetenv("LOCPATH");
    return set;
}

// The comma locale as an object for uselocale, with the program back in "C"; null where it
// cannot be had. Copied from the program's locale: newlocale would keep a little of LOCPATH for
// good, which the leak check reports.
locale_t newCommaLocale() {
    if (!setProgramCommaLocale()) return locale_t(0);
    locale_t made = duplocale(LC_GLOBAL_LOCALE);
    std::setlocale(LC_ALL, "C");
    return made;
}

// How the host program's own formatting writes one and a half.
std::string hostFormat() {
    char probe[8];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    return probe;
}

// Under a host locale with a decimal comma, numbers are still written and read with a point.
TEST(Text, NumbersIgnoreACommaLocale) {
    if (!setProgramCommaLocale()) GTEST_SKIP() << "no comma locale could be made here";
    const std::string before = hostFormat();

    const std::string written = RealToText(1.5);
    const double read = TextToReal("2.25");
    const double huge = TextToReal("1.5e400"); // beyond a double: read by the slower path
    std::setlocale(LC_ALL, "C");

    ASSERT_EQ(before, "1,5") << "the comma locale is not in force";
    EXPECT_EQ(written, "1.5000000000000000");
    EXPECT_EQ(read, 2.25);
    EXPECT_EQ(huge, HUGE_VAL);
}

// Writing a number leaves the thread in the locale it was in, whether the host set its locale
// for the whole program or for this thread alone: the host's own formatting keeps its comma.
TEST(Text, RealToTextGivesTheThreadBackItsLocale) {
    const locale_t threadLocale = newCommaLocale();
    if (!threadLocale) GTEST_SKIP() << "no comma locale could be made here";
    uselocale(threadLocale);
    const std::string threadWritten = RealToText(1.5);
    const locale_t threadAfter = uselocale(locale_t(0));
    const std::string threadFormat = hostFormat();
    uselocale(LC_GLOBAL_LOCALE);
    freelocale(threadLocale);

    ASSERT_TRUE(setProgramCommaLocale());
    const std::string programWritten = RealToText(1.5);
    const locale_t programAfter = uselocale(locale_t(0));
    const std::string programFormat = hostFormat();
    std::setlocale(LC_ALL, "C");

    EXPECT_EQ(threadWritten, "1.5000000000000000");
    EXPECT_EQ(threadAfter, threadLocale) << "the thread's own locale was not given back";
    EXPECT_EQ(threadFormat, "1,5");
    EXPECT_EQ(programWritten, "1.5000000000000000");
    EXPECT_EQ(programAfter, LC_GLOBAL_LOCALE) << "the thread no longer follows the program";
    EXPECT_EQ(programFormat, "1,5");
}
} // namespace
