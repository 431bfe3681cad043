// The type setup dialog through command 3444: the working copy and its list, Add with its limit
// and its silent refusals, Remove, Default, the double click, Okay and Cancel, the field's
// limit and the keyboard.
#include "dialog_steps.h"
#include "frame_fixture.h"

#include "data/INIT.h"
#include "shell/GLOBAL.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The ids of TYPE_SETUP_FORM's controls. kShownDefault is the field showing the default name,
// kDefault the button that sets it.
constexpr int kShownDefault = 111, kName = 1702, kDefault = 1703, kList = 1705, kAdd = 44445,
              kRemove = 21092;

// The seven names a fresh start gives, in row order. The tests click rows by these positions: 0 is
// the default, 2 Auto, 3 Credit Card, 5 Gas.
const std::vector<std::string> kStartup = {"Personal", "Food", "Auto",          "Credit Card",
                                           "Loan",     "Gas",  "Telephone Bill"};

// Each test gets a fresh fixture, so boxes starts empty and the startup table is in place before
// the first Setup. One test may call Setup several times; boxes then keeps collecting.
class TypeSetupTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Start();
    }
    // Runs the dialog; every message box inside it is kept and answered.
    void Setup(const std::function<void(TestModal &)> &drive) {
        TestModalHook hook([&](TestModal &m) {
            // A message box opens while drive is still inside its click on Add, so this lambda is
            // entered a second time. The box has to be answered and left here, or drive would
            // start again on the box.
            if (m.Kind() == TestModalKind::MessageBox) {
                boxes.push_back({m.Caption(), m.Text(), m.Icon()});
                m.Answer(IDOK);
                return;
            }
            EXPECT_EQ(m.TemplateName(), "TYPE_SETUP_FORM");
            drive(m);
            // Every drive has to close the dialog itself, by a button, a key or the close box.
            EXPECT_TRUE(m.Ended());
        });
        Command(3444);
        TestPumpUntilIdle();
    }
    void AddName(TestModal &m, const std::string &name) {
        m.Type(kName, name);
        m.Click(kAdd);
    }
    // The table's rows up to the first empty one, and the count beside it.
    static std::vector<std::string> Table() {
        std::vector<std::string> rows;
        // The bound on i comes first: with all thirty rows filled there is no empty row to stop
        // at, and g_types[kTypeRows] must not be read.
        for (int i = 0; i < kTypeRows && g_types[i][0] != '\0'; i++)
            rows.push_back(g_types[i]);
        return rows;
    }
    // A copy of what a message box showed, so a test can check it after the dialog has closed.
    struct Box {
        std::string caption, text;
        UINT icon;
    };
    std::vector<Box> boxes;
};

TEST_F(TypeSetupTest, OpensOnTheTableWithTheDefaultShownAndAnEmptyNameField) {
    Setup([](TestModal &m) {
        EXPECT_EQ(ListRows(m, kList), kStartup);
        EXPECT_EQ(m.ItemText(kShownDefault), "Personal");
        EXPECT_EQ(m.ItemText(kName), "");
        EXPECT_EQ(m.FocusId(), kName) << "the name field takes the first keys";
        m.Click(IDOK);
    });
    // Okay without a change must leave the names and their count as they were.
    EXPECT_EQ(Table(), kStartup);
    EXPECT_EQ(g_types_length, 7);
}

// The list shows the exchange: each position names the row it stands for, and the name made
// the default stays selected at the top.
TEST_F(TypeSetupTest, DefaultOnGasExchangesItWithTheFirstRow) {
    Setup([](TestModal &m) {
        // Row 5 is Gas. Default swaps it with row 0, so Personal lands in row 5 and the five other
        // names keep their places.
        ClickRow(m, kList, 5);
        m.Click(kDefault);
        EXPECT_EQ(m.ItemText(kShownDefault), "Gas");
        EXPECT_EQ(ListRows(m, kList),
                  (std::vector<std::string>{"Gas", "Food", "Auto", "Credit Card", "Loan",
                                            "Personal", "Telephone Bill"}));
        EXPECT_EQ(SendMessage(m.Item(kList), LB_GETCURSEL, 0, 0), 0);
        // The selection has moved to row 0, so this press acts on the default itself.
        m.Click(kDefault);
        EXPECT_EQ(ListRows(m, kList)[0], "Gas") << "Default on the default changes nothing";
        // Remove and the double click act on the row the position shows.
        ClickRow(m, kList, 5, true);
        EXPECT_EQ(m.ItemText(kName), "Personal");
        // The double click also selected row 5, so Remove takes Personal and six names remain.
        m.Click(kRemove);
        EXPECT_EQ(ListRows(m, kList),
                  (std::vector<std::string>{"Gas", "Food", "Auto", "Credit Card", "Loan",
                                            "Telephone Bill"}));
        m.Click(IDOK);
    });
    EXPECT_EQ(Table(), (std::vector<std::string>{"Gas", "Food", "Auto", "Credit Card", "Loan",
                                                 "Telephone Bill"}));
    EXPECT_EQ(g_types_length, 6);
}

TEST_F(TypeSetupTest, AfterDefaultOnGasTheCheckFormProposesGas) {
    Setup([](TestModal &m) {
        ClickRow(m, kList, 5);
        m.Click(kDefault);
        m.Click(IDOK);
    });
    std::string proposed;
    TestModalHook hook([&](TestModal &m) {
        // 1705 is a control of the check form here, although the type setup dialog uses the same
        // number for its list.
        proposed = m.ItemText(1705);
        m.Click(IDCANCEL);
    });
    Command(1110);
    // If no dialog had opened, proposed would still be empty and this would fail.
    EXPECT_EQ(proposed, "Gas");
}

TEST_F(TypeSetupTest, AnExactDuplicateAndAnEmptyNameAreIgnoredSilentlyOtherSpellingsAreNew) {
    Setup([&](TestModal &m) {
        AddName(m, "Food");
        AddName(m, "");
        // Checked before the next two names are added, so it speaks for the two refusals alone.
        EXPECT_EQ(ListRows(m, kList), kStartup);
        // Names are compared exactly: a different case or a trailing space makes a new name, which
        // takes the count from 7 to 9.
        AddName(m, "food");
        AddName(m, "Food ");
        m.Click(IDOK);
    });
    EXPECT_TRUE(boxes.empty());
    std::vector<std::string> expected = kStartup;
    expected.insert(expected.end(), {"food", "Food "});
    EXPECT_EQ(Table(), expected);
    EXPECT_EQ(g_types_length, 9);
}

TEST_F(TypeSetupTest, RemoveThenAddKeepsTheRowsContiguous) {
    Setup([&](TestModal &m) {
        // Removing Auto closes the gap and leaves six names. Rent then goes into row 6, so the
        // count is 7 again and row 7 must be empty.
        ClickRow(m, kList, 2);
        m.Click(kRemove);
        m.Click(kRemove); // nothing is selected any more
        AddName(m, "Rent");
        m.Click(IDOK);
    });
    EXPECT_EQ(Table(), (std::vector<std::string>{"Personal", "Food", "Credit Card", "Loan", "Gas",
                                                 "Telephone Bill", "Rent"}));
    EXPECT_EQ(g_types_length, 7);
    EXPECT_EQ(g_types[7][0], '\0');
}

// The shown default follows the first row when the default itself is removed.
TEST_F(TypeSetupTest, RemovingTheDefaultShowsTheNextOne) {
    Setup([&](TestModal &m) {
        ClickRow(m, kList, 0);
        m.Click(kRemove);
        EXPECT_EQ(m.ItemText(kShownDefault), "Food");
        m.Click(IDOK);
    });
    EXPECT_STREQ(g_types[0], "Food");
}

TEST_F(TypeSetupTest, ThirtyNamesAreTheLimitEvenWithAnEmptyField) {
    Setup([&](TestModal &m) {
        // Seven names are there already; i runs from 7 to 29 and adds 23, which fills all thirty
        // rows without a warning.
        for (int i = 7; i < kTypeRows; i++)
            AddName(m, "Type " + std::to_string(i));
        EXPECT_TRUE(boxes.empty());
        AddName(m, "One too many");
        // An empty name is otherwise refused silently. The second warning shows that the limit is
        // tested before the name.
        m.Type(kName, "");
        m.Key(Qt::Key_Delete);
        m.Click(kAdd);
        m.Click(IDOK);
    });
    ASSERT_EQ(boxes.size(), 2u);
    for (const Box &box : boxes) {
        EXPECT_EQ(box.caption, "WARNING");
        EXPECT_EQ(box.text, "Limit has been reached");
        EXPECT_EQ(box.icon, (UINT)MB_ICONINFORMATION);
    }
    EXPECT_EQ(g_types_length, kTypeRows);
    EXPECT_STREQ(g_types[29], "Type 29");
}

// All thirty names the dialog lets the user have are kept by the account file.
TEST_F(TypeSetupTest, ThirtyNamesAreKeptBySavingAndOpeningTheAccount) {
    Setup([&](TestModal &m) {
        for (int i = 7; i < kTypeRows; i++)
            AddName(m, "Type " + std::to_string(i));
        m.Click(IDOK);
    });
    // Taken before the table is changed again, to compare with what the file gives back.
    const std::vector<std::string> thirty = Table();
    ASSERT_EQ(thirty.size(), 30u);
    TempFolder folder;
    std::string path = folder.Path("types.acc");
    {
        // The block ends this hook's life before Setup puts in its own. The folder is declared
        // outside it, because the file is needed again for opening.
        TestModalHook save([&](TestModal &m) { m.ChooseFile(path); });
        Command(1102);
        EXPECT_EQ(save.Opened(), 1);
    }
    Setup([&](TestModal &m) {
        // Row 0 is removed 25 times as the rest move up, leaving five names. Opening the file then
        // has to bring back both the names and the count.
        for (int i = 0; i < 25; i++) {
            ClickRow(m, kList, 0);
            m.Click(kRemove);
        }
        m.Click(IDOK);
    });
    ASSERT_EQ(g_types_length, 5);
    {
        TestModalHook open([&](TestModal &m) { m.ChooseFile(path); });
        Command(1101);
        EXPECT_EQ(open.Opened(), 1);
    }
    EXPECT_EQ(Table(), thirty);
    EXPECT_EQ(g_types_length, kTypeRows);
}

TEST_F(TypeSetupTest, ANameTakesNoMoreThanARowStores) {
    Setup([&](TestModal &m) {
        // 32 characters are typed, 29 times n and then xyz; the field keeps the first 29, and
        // these are what Add stores in row 7.
        AddName(m, std::string(29, 'n') + "xyz");
        EXPECT_EQ(m.ItemText(kName), std::string(29, 'n')) << "the field refuses more";
        m.Click(IDOK);
    });
    EXPECT_EQ(std::string(g_types[7]), std::string(29, 'n'));
}

// One way to leave the dialog without keeping the changes; name labels it in a failure's trace.
struct CancelRow {
    const char *name;
    std::function<void(TestModal &)> close;
};

TEST_F(TypeSetupTest, CancelAfterManyChangesLeavesTheTableAsItWas) {
    const CancelRow rows[] = {
        {"Cancel", [](TestModal &m) { m.Click(IDCANCEL); }},
        {"Escape", [](TestModal &m) { m.Key(Qt::Key_Escape); }},
        {"Alt+C", [](TestModal &m) { m.Key(Qt::Key_C, Qt::AltModifier); }},
        {"close box", [](TestModal &m) { m.Close(); }},
    };
    // The whole table byte by byte, which is stricter than Table(): it also covers the bytes after
    // each name's end and the unused rows.
    char before[kTypeRows][kTypeNameSize];
    std::memcpy(before, g_types, sizeof before);
    for (const CancelRow &row : rows) {
        SCOPED_TRACE(row.name);
        // In the dialog Rent makes eight names, Credit Card goes, Gas in row 4 becomes the
        // default, Books is added and Gas is removed. Seven names are left there, as many as at
        // the start, so it is the byte comparison that tells the tables apart.
        Setup([&](TestModal &m) {
            AddName(m, "Rent");
            ClickRow(m, kList, 3);
            m.Click(kRemove);
            ClickRow(m, kList, 4);
            m.Click(kDefault);
            AddName(m, "Books");
            ClickRow(m, kList, 0);
            m.Click(kRemove);
            row.close(m);
        });
        EXPECT_EQ(std::memcmp(before, g_types, sizeof before), 0);
        EXPECT_EQ(g_types_length, 7);
    }
}

TEST_F(TypeSetupTest, KeyboardTabInTemplateOrderEnterIsOkay) {
    Setup([&](TestModal &m) {
        // Seven steps give eight ids, the start included. The walk begins in the name field, wraps
        // from Okay to Default and ends where it began; the field with the shown default is no
        // stop.
        EXPECT_EQ(TabWalk(m, 7),
                  (std::vector<int>{kName, kList, kAdd, kRemove, IDCANCEL, IDOK, kDefault, kName}));
        m.Key(Qt::Key_Tab); // the list
        // Home selects row 0 and Down row 1, which is Food, so the keyboard alone chooses what
        // Remove takes.
        m.Key(Qt::Key_Home);
        m.Key(Qt::Key_Down);
        m.Key(Qt::Key_Tab); // Add
        m.Key(Qt::Key_Tab); // Remove
        m.Key(Qt::Key_Space);
        EXPECT_EQ(ListRows(m, kList).size(), 6u) << "Space on Remove removed Food";
        // Three steps back, from Remove over Add and the list to the name field, so that Enter is
        // pressed in an edit field and not on a button.
        m.Key(Qt::Key_Tab, Qt::ShiftModifier);
        m.Key(Qt::Key_Tab, Qt::ShiftModifier);
        m.Key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(m.FocusId(), kName);
        m.Key(Qt::Key_Return);
    });
    EXPECT_EQ(g_types_length, 6) << "Enter in the name field is Okay";
    EXPECT_STREQ(g_types[1], "Auto");
}

// Alt and a button's marked letter press it, wherever the focus is.
TEST_F(TypeSetupTest, AltLettersPressTheButtons) {
    Setup([&](TestModal &m) {
        m.Type(kName, "Rent");
        m.Key(Qt::Key_A, Qt::AltModifier);
        EXPECT_EQ(ListRows(m, kList).back(), "Rent") << "Alt+A";
        ClickRow(m, kList, 1);
        m.Key(Qt::Key_R, Qt::AltModifier);
        EXPECT_EQ(ListRows(m, kList)[1], "Auto") << "Alt+R";
        // Gas has moved from row 5 to row 4 because Food was removed above it. Default then swaps
        // it with Personal in row 0.
        ClickRow(m, kList, 4);
        m.Key(Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(m.ItemText(kShownDefault), "Gas") << "Alt+D";
        // Alt+O is Okay; that the changes reach the table below shows it was pressed.
        m.Key(Qt::Key_O, Qt::AltModifier);
    });
    EXPECT_EQ(Table(), (std::vector<std::string>{"Gas", "Auto", "Credit Card", "Loan", "Personal",
                                                 "Telephone Bill", "Rent"}));
}

} // namespace
