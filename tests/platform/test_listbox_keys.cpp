// Tests of the list box's moving keys as a user presses them (through the queue, as the program's
// loop takes them): Home, End, Up, Down, PageUp and PageDown select the line they move to, from no
// selection too, with one, two and many lines, and tell the parent (LBN_SELCHANGE) as a click
// does, with the new line already selected.
#include "listbox_frame.h"

#include <Qt>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

std::vector<int> &g_changes = g_listbox_changes;

class ListBoxKeys : public ListBoxInFrame {
  protected:
    static int Press(HWND list, int key) {
        TestKey(list, key);
        TestPumpUntilIdle();
        return (int)SendMessage(list, LB_GETCURSEL, 0, 0);
    }

    // The lines the list box shows whole, as a user counts them.
    static int LinesShown(HWND list) { return TestListLinesShown(list); }
};

struct FirstKey {
    const char *name;
    int key;
    int lines;
    int selects; // -2: the last line shown whole
};

// The first key pressed in a list with no line selected.
const FirstKey kFirstKeys[] = {
    {"HomeOfOne", Qt::Key_Home, 1, 0},         {"DownOfOne", Qt::Key_Down, 1, 0},
    {"UpOfOne", Qt::Key_Up, 1, 0},             {"EndOfOne", Qt::Key_End, 1, 0},
    {"PageDownOfOne", Qt::Key_PageDown, 1, 0}, {"PageUpOfOne", Qt::Key_PageUp, 1, 0},
    {"HomeOfTwo", Qt::Key_Home, 2, 0},         {"DownOfTwo", Qt::Key_Down, 2, 0},
    {"UpOfTwo", Qt::Key_Up, 2, 0},             {"EndOfTwo", Qt::Key_End, 2, 1},
    {"HomeOfMany", Qt::Key_Home, 100, 0},      {"DownOfMany", Qt::Key_Down, 100, 0},
    {"UpOfMany", Qt::Key_Up, 100, 0},          {"EndOfMany", Qt::Key_End, 100, 99},
    {"PageUpOfMany", Qt::Key_PageUp, 100, 0},  {"PageDownOfMany", Qt::Key_PageDown, 100, -2},
};

void PrintTo(const FirstKey &c, std::ostream *out) {
    *out << c.name;
}

class FirstKeys : public ListBoxKeys, public testing::WithParamInterface<FirstKey> {};

TEST_P(FirstKeys, SelectALineWhereNoneWasAndTellTheParent) {
    const FirstKey &c = GetParam();
    HWND list = List(c.lines);
    ASSERT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    int wanted = c.selects == -2 ? LinesShown(list) - 1 : c.selects;
    EXPECT_EQ(Press(list, c.key), wanted);
    EXPECT_EQ(g_changes, std::vector<int>{wanted}) << "one LBN_SELCHANGE, after the selection";
}

INSTANTIATE_TEST_SUITE_P(ListBox, FirstKeys, testing::ValuesIn(kFirstKeys),
                         [](const auto &info) { return std::string(info.param.name); });

struct Step {
    int key;
    int selects;
};

// Presses the keys in turn; each that moves the selection tells the parent once, one that moves
// nothing tells nothing.
void Walk(HWND list, const std::vector<Step> &steps) {
    int before = (int)SendMessage(list, LB_GETCURSEL, 0, 0);
    std::vector<int> told = g_changes;
    for (size_t i = 0; i < steps.size(); i++) {
        SCOPED_TRACE("step " + std::to_string(i));
        TestKey(list, steps[i].key);
        TestPumpUntilIdle();
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), steps[i].selects);
        if (steps[i].selects != before)
            told.push_back(steps[i].selects);
        EXPECT_EQ(g_changes, told);
        before = steps[i].selects;
    }
}

TEST_F(ListBoxKeys, OneLineStaysSelectedWhateverKeyMoves) {
    HWND list = List(1);
    Walk(list, {{Qt::Key_Down, 0},
                {Qt::Key_Down, 0},
                {Qt::Key_Up, 0},
                {Qt::Key_End, 0},
                {Qt::Key_Home, 0},
                {Qt::Key_PageDown, 0}});
}

TEST_F(ListBoxKeys, TwoLinesAreReachedByDownUpHomeAndEnd) {
    HWND list = List(2);
    Walk(list, {{Qt::Key_Down, 0},
                {Qt::Key_Down, 1},
                {Qt::Key_Down, 1},
                {Qt::Key_Up, 0},
                {Qt::Key_Up, 0},
                {Qt::Key_End, 1},
                {Qt::Key_Home, 0},
                {Qt::Key_PageDown, 1},
                {Qt::Key_PageUp, 0}});
}

TEST_F(ListBoxKeys, ManyLinesArePagedKeepingALineOfThePageBeforeAndTheSelectionInView) {
    HWND list = List(100);
    int page = LinesShown(list) - 1;
    ASSERT_GT(page, 2);
    Walk(list, {{Qt::Key_Down, 0},
                {Qt::Key_PageDown, page},
                {Qt::Key_PageDown, 2 * page},
                {Qt::Key_Up, 2 * page - 1},
                {Qt::Key_PageUp, page - 1},
                {Qt::Key_PageUp, 0},
                {Qt::Key_End, 99},
                {Qt::Key_PageDown, 99},
                {Qt::Key_Home, 0}});
    Press(list, Qt::Key_End);
    int top = (int)SendMessage(list, LB_GETTOPINDEX, 0, 0);
    EXPECT_GT(top, 99 - page - 1) << "the last line is scrolled into view";
    EXPECT_LE(top, 99);
}

TEST_F(ListBoxKeys, AnEmptyListTakesTheKeysAndSelectsNothing) {
    HWND list = List(0);
    for (int key : {Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown})
        EXPECT_EQ(Press(list, key), LB_ERR);
    EXPECT_TRUE(g_changes.empty());
}

} // namespace
