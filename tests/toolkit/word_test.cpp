/*
 * Checks word, which returns the field at a 1-based index of a text split at a separator string. A
 * parameterised table covers single cases, and three plain tests cover long texts and an empty
 * separator. Each table row carries its own name, which the instantiation's lambda turns into the
 * test name, and PrintTo makes a failing row print its text, separator and index rather than raw
 * bytes. The cases expect that an index of 0, a negative index or one past the last field gives an
 * empty string, that an empty field between two adjacent separators still counts, and that only
 * the first 99 fields can be reached.
 */
#include "toolkit/word.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The name becomes part of the test name, so it may hold only letters, digits and underscores, and
// it must differ from every other row's name.
struct WordCase {
    const char* name;
    std::string text;
    std::string sep;
    int index;
    std::string expected;
};

// googletest finds this through argument-dependent lookup, because it sits in the same namespace
// as WordCase.
void PrintTo(const WordCase& c, std::ostream* os) {
    *os << "text '" << c.text << "' sep '" << c.sep << "' index " << c.index;
}

class WordTable : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordTable, ReturnsTheField) {
    const WordCase& c = GetParam();
    EXPECT_EQ(word(c.text, c.sep, c.index), c.expected)
        << "text '" << c.text << "' sep '" << c.sep << "' index " << c.index;
}

// Indexes count from 1: "a,,b" splits into "a", "" and "b", so index 2 gives the empty middle
// field and index 3 gives "b".
INSTANTIATE_TEST_SUITE_P(
    Fields, WordTable,
    ::testing::Values(WordCase{"FirstOfThree", "a,b,c", ",", 1, "a"},
                      WordCase{"SecondOfThree", "a,b,c", ",", 2, "b"},
                      WordCase{"ThirdOfThree", "a,b,c", ",", 3, "c"},
                      WordCase{"PastTheLast", "a,b,c", ",", 4, ""},
                      WordCase{"IndexZero", "a,b,c", ",", 0, ""},
                      WordCase{"EmptyBetweenTwoSeparators", "a,,b", ",", 2, ""},
                      WordCase{"AfterAnEmptyField", "a,,b", ",", 3, "b"},
                      WordCase{"EmptyBeforeALeadingSeparator", ",a", ",", 1, ""},
                      WordCase{"AfterALeadingSeparator", ",a", ",", 2, "a"},
                      WordCase{"EmptyAfterATrailingSeparator", "a,", ",", 2, ""},
                      WordCase{"NoSeparatorGivesTheWhole", "abc", ",", 1, "abc"},
                      WordCase{"EmptyText", "", ",", 1, ""},
                      WordCase{"SeparatorIsCaseSensitive", "A,b", "a", 1, "A,b"},
                      WordCase{"TwoCharacterSeparatorFirst", "a--b", "--", 1, "a"},
                      WordCase{"TwoCharacterSeparatorSecond", "a--b", "--", 2, "-b"},
                      WordCase{"SpacedNumbersFirst", "10 20 0 0 0 0", " ", 1, "10"},
                      WordCase{"SpacedNumbersSecond", "10 20 0 0 0 0", " ", 2, "20"},
                      WordCase{"SpacedNumbersLast", "10 20 0 0 0 0", " ", 6, "0"},
                      WordCase{"NegativeIndex", "a,b,c", ",", -1, ""},
                      WordCase{"FarPastTheLast", "a,b,c", ",", 100, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds "f1,f2,...,fn".
std::string fields(int n) {
    std::string text;
    // A comma goes before every field but the first, so fields(3) gives "f1,f2,f3" with no
    // trailing separator; an n of 0 or less gives an empty text.
    for (int i = 1; i <= n; ++i)
        text += (i > 1 ? "," : "") + ("f" + std::to_string(i));
    return text;
}

TEST(Word, NinetyNineFieldsAllReachable) {
    const std::string text = fields(99);
    EXPECT_EQ(word(text, ",", 1), "f1");
    EXPECT_EQ(word(text, ",", 99), "f99");
}

// With 150 fields, indexes 50 and 99 still find their own fields, so the fields past the 99th do
// not shift the earlier ones; indexes 100 and 150 come back empty.
TEST(Word, FieldsPastTheNinetyNinthAreDropped) {
    const std::string text = fields(150);
    EXPECT_EQ(word(text, ",", 99), "f99");
    EXPECT_EQ(word(text, ",", 50), "f50");
    EXPECT_EQ(word(text, ",", 100), "");
    EXPECT_EQ(word(text, ",", 150), "");
}

// An empty separator is found at the start of every rest: each pass stores an empty field and
// drops one character. Through word that reads the same as a text with no field at all, so what
// shows is that no character ever comes out, also past the 99 fields of the table (a text of
// 250 characters would make 250).
TEST(Word, EmptySeparatorGivesOnlyEmptyFields) {
    for (const std::string& text : {std::string("abc"), std::string(250, 'x') + ",y"})
        for (int index : {0, 1, 2, 3, 4, 99})
            EXPECT_EQ(word(text, "", index), "") << text.size() << " characters, " << index;
}

} // namespace
