/*
 * Checks the List container of shared pointers: appending, counting, removing by object identity
 * and clearing. Most cases run while a range-for walk is under way, to pin down which elements
 * that walk still visits. Each test starts with the strings a to d, both in the list and in items.
 */
#include "platform/list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Item = std::shared_ptr<std::string>;

struct ListTest : ::testing::Test {
    List<std::string> list;
    // Holds the fixture's own pointers so a test can remove an element other than the one being
    // visited.
    std::vector<Item> items;
    void SetUp() override {
        for (const char* name : {"a", "b", "c", "d"}) {
            items.push_back(std::make_shared<std::string>(name));
            ListAddLast(list, items.back());
        }
    }
    // Concatenates the elements in walk order, for example "abcd".
    std::string contents() const {
        std::string out;
        for (auto item : list)
            out += *item;
        return out;
    }
};

TEST_F(ListTest, WalksInInsertionOrderAndCounts) {
    EXPECT_EQ(contents(), "abcd");
    EXPECT_EQ(CountList(list), 4);
}

TEST_F(ListTest, RemovingTheVisitedElementKeepsTheWalkGoing) {
    std::string seen;
    for (auto item : list) {
        seen += *item;
        ListRemove(list, item);
        // The loop variable is a shared_ptr copy, so the string outlives its removal from the
        // list.
        EXPECT_FALSE(item->empty()); // the walk still holds it
    }
    EXPECT_EQ(seen, "abcd");
    EXPECT_EQ(CountList(list), 0);
}

TEST_F(ListTest, RemovingTheNextElementSkipsIt) {
    std::string seen;
    for (auto item : list) {
        seen += *item;
        // Removing b while at a means the walk skips b. Removing d while at c ends the walk there,
        // so seen is "ac".
        if (*item == "a") ListRemove(list, items[1]);
        if (*item == "c") ListRemove(list, items[3]); // the last one
    }
    EXPECT_EQ(seen, "ac");
    EXPECT_EQ(contents(), "ac");
}

TEST_F(ListTest, ElementsAppendedDuringTheWalkAreVisited) {
    std::string seen;
    for (auto item : list) {
        seen += *item;
        // Appending e while at d, and f while at e, gives "abcdef", because the walk reaches
        // elements added at its tail.
        if (*item == "d") ListAddLast(list, std::make_shared<std::string>("e"));
        if (*item == "e") ListAddLast(list, std::make_shared<std::string>("f"));
    }
    EXPECT_EQ(seen, "abcdef");
}

TEST_F(ListTest, AppendAfterRemovingTheVisitedLastElementIsVisited) {
    std::string seen;
    for (auto item : list) {
        seen += *item;
        if (*item == "d") {
            ListRemove(list, item);
            ListRemove(list, items[2]);
            // Even though d, the element being visited and the last one, was just removed, the
            // walk still goes on to the appended e.
            ListAddLast(list, std::make_shared<std::string>("e"));
        }
    }
    EXPECT_EQ(seen, "abcde");
    EXPECT_EQ(contents(), "abe");
}

TEST_F(ListTest, RemoveTakesTheFirstOfTheSameObjectAndIgnoresAbsentOnes) {
    ListAddLast(list, items[0]);
    // Removal compares pointers, not text, so an equal string at another address removes nothing.
    // Removing items[0] then drops only its first occurrence, turning "abcda" into "bcda".
    ListRemove(list, std::make_shared<std::string>("b")); // equal text, other object
    EXPECT_EQ(contents(), "abcda");
    ListRemove(list, items[0]);
    EXPECT_EQ(contents(), "bcda");
    EXPECT_EQ(CountList(list), 4);
}

TEST_F(ListTest, ClearDuringTheWalkEndsIt) {
    std::string seen;
    for (auto item : list) {
        seen += *item;
        // After the clear the walk stops at once, and the emptied list still accepts new elements.
        ClearList(list);
    }
    EXPECT_EQ(seen, "a");
    EXPECT_EQ(CountList(list), 0);
    ListAddLast(list, items[2]);
    EXPECT_EQ(contents(), "c");
}

TEST(List, CreateListGivesAnEmptySharedList) {
    auto list = CreateList<int>();
    EXPECT_EQ(CountList(*list), 0);
    EXPECT_EQ(list->begin(), list->end());
}

TEST(List, ALongListIsTornDownWithoutDeepRecursion) {
    List<int> list;
    // Destroying these 300,000 nodes at the end of scope must not take one level of recursion per
    // node.
    for (int i = 0; i < 300'000; ++i)
        ListAddLast(list, std::make_shared<int>(i));
    EXPECT_EQ(CountList(list), 300'000);
}
} // namespace
