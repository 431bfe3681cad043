// A register opened afresh and used from the keyboard alone: the moving keys select its first
// line where none is selected, so that Down (or Home) and Enter open the first record's form,
// with one, two and many lines.
#include "report_fixture.h"

#include "data/INIT.h"
#include "shell/GLOBAL.h"

#include <Qt>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct KeyCase {
    const char *name;
    int lines;
    std::vector<int> keys; // pressed in the fresh register, then Enter
    int record;            // the record whose form Enter opens, by its place in the list
};

void PrintTo(const KeyCase &c, std::ostream *out) {
    *out << c.name;
}

const KeyCase kCases[] = {
    {"OneLineDown", 1, {Qt::Key_Down}, 0},
    {"OneLineHome", 1, {Qt::Key_Home}, 0},
    {"OneLineEnd", 1, {Qt::Key_End}, 0},
    {"OneLineUp", 1, {Qt::Key_Up}, 0},
    {"TwoLinesDown", 2, {Qt::Key_Down}, 0},
    {"TwoLinesDownDown", 2, {Qt::Key_Down, Qt::Key_Down}, 1},
    {"TwoLinesEndUp", 2, {Qt::Key_End, Qt::Key_Up}, 0},
    {"ManyLinesDown", 40, {Qt::Key_Down}, 0},
    {"ManyLinesHome", 40, {Qt::Key_Home}, 0},
    {"ManyLinesEndHome", 40, {Qt::Key_End, Qt::Key_Home}, 0},
    {"ManyLinesEnd", 40, {Qt::Key_End}, 39},
};

class RegisterKeys : public ReportTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(RegisterKeys, EnterOpensTheRecordTheKeysSelected) {
    const KeyCase &c = GetParam();
    Start();
    InstallForm("C_CHK_FORM", KIND_CHECK);
    std::vector<MainStruct *> records;
    for (int i = 0; i < c.lines; i++)
        records.push_back(Add(KIND_CHECK, (std::to_string(i + 1) + ".00").c_str()));
    HWND reg = Open(1150);
    ASSERT_NE(reg, 0);
    SetClientSize(reg, 600, 200);
    HWND list = ListOf(reg);
    RunLoop();
    ASSERT_EQ(GetFocus(), list) << "the register opens with its list focused";
    ASSERT_EQ(Selected(list), -1) << "a fresh register has no line selected";
    for (int key : c.keys) {
        TestKey(list, key);
        RunLoop();
    }
    EXPECT_EQ(Selected(list), c.record);
    // Enter opens the selected line's form, cancelled here: the record it edits is head while
    // it runs.
    std::vector<MainStruct *> edited;
    TestModalHook hook([&](TestModal &m) {
        edited.push_back(head);
        m.Click(kCancelButton);
    });
    TestKey(list, Qt::Key_Return);
    RunLoop();
    EXPECT_EQ(edited, std::vector<MainStruct *>{records[c.record]});
}

INSTANTIATE_TEST_SUITE_P(Keys, RegisterKeys, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
