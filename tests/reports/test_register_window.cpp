// The four register windows as a user meets them: the header strip and the list box, the lines
// and running balances, the rebuild on the refresh message with the selection kept, the keys of
// the list, and the edit of a line's record through its form by double click and by Enter.
#include "report_fixture.h"

#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "dialogs/FORMS.h"
#include "reports/REGISTER.h"
#include "resources/NAMES.h"
#include "shell/GLOBAL.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <Qt>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Counts the Enter keys that reach the widget it watches.
class EnterCounter : public QObject {
  public:
    int count = 0;
    // Only Qt::Key_Return is counted; the keypad's Enter is Qt::Key_Enter in Qt and would not be.
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return)
            count++;
        // Returning false passes the event on to the watched widget, so counting a key does not
        // swallow it.
        return false;
    }
};

// The parameters of one register. The balance and flag members point at the program's own globals,
// so a test sets and reads live state through them, not a copy.
struct RegisterRow {
    const char *name;
    UINT command;
    const char *className;
    char *startingBalance;
    short *flag;
    short out, in; // a money-out and a money-in kind it lists
    short other;   // a kind of another ledger
    const char *outForm, *inForm;
};

// The kinds fall into consecutive runs, one run for each ledger. Each row's other kind is the
// money-out kind of the next row, and the last row wraps round to 1, so every ledger is tested
// against a neighbour's entry.
const RegisterRow kRegisters[] = {
    {"Checking", 1150, "Child2Name", checking_starting_balance, &g_report_checking, 1, 2, 5,
     "C_CHK_FORM", "C_DEP_FORM"},
    {"Savings", 1151, "ChildName", savings_starting_balance, &g_report_savings, 5, 6, 9,
     "S_WITH_FORM", "S_DEP_FORM"},
    {"CreditCard", 1157, "Credit Card", creditcard_starting_balance, &g_report_creditcard, 9, 10,
     13, "CR_CHARGE_FORM", "CR_REFUND_FORM"},
    {"Money", 1158, "Money", money_starting_balance, &g_report_money, 13, 14, 1, "CASH_SPEND_FORM",
     "CASH_PIGGY_FORM"},
};

// GoogleTest finds this overload by argument lookup and prints the row's name in failures in place
// of the raw bytes of the struct.
void PrintTo(const RegisterRow &row, std::ostream *out) {
    *out << row.name;
}

class EachRegister : public ReportTest, public ::testing::WithParamInterface<RegisterRow> {};

// The length test is needed because substr throws when the start lies past the end. A line that is
// too short gives an empty string, and the comparison then fails with a readable message.
std::string Tail(const std::string &line, size_t from) {
    return line.size() > from ? line.substr(from) : "";
}

// The balance starts at 100 and is carried from line to line: 100 - 12.50 = 87.50, then 87.50 +
// 20.00 = 107.50. The 999.00 of the other ledger must neither appear as a line nor move the
// balance.
TEST_P(EachRegister, ListsItsLedgerWithRunningBalancesFromItsStartingBalance) {
    const RegisterRow &row = GetParam();
    Start();
    // Set before the window is opened, since the lines are read below with no refresh in between.
    FCopyText(row.startingBalance, 20, "100");
    Add(row.out, "12.50", "Grocer");
    Add(row.other, "999.00", "Not this ledger");
    Add(row.in, "20.00");
    HWND reg = Open(row.command);
    ASSERT_NE(reg, 0);
    char cls[32];
    GetClassName(reg, cls, sizeof cls);
    EXPECT_STREQ(cls, row.className);
    EXPECT_EQ(*row.flag, 1);
    std::vector<std::string> lines = Lines(ListOf(reg));
    ASSERT_EQ(lines.size(), 2u);
    // From column 47 a line holds 29 characters. Money out takes the first 9, money in takes 9
    // more after a one-character gap, and the balance is right-aligned in the last 10. The side
    // that is not used stays blank, so the balance ends in the same column on both lines.
    EXPECT_EQ(Tail(lines[0], 47), "    12.50" + std::string(10, ' ') + "     87.50");
    EXPECT_EQ(Tail(lines[1], 47), std::string(10, ' ') + "    20.00" + "    107.50");
    SendMessage(reg, WM_CLOSE, 0, 0);
    // Pumping to idle lets work still queued by the close run before the window and its flag are
    // looked at.
    TestPumpUntilIdle();
    EXPECT_FALSE(IsWindow(reg));
    EXPECT_EQ(*row.flag, 0) << "the one-window flag follows the window";
    EXPECT_NE(Open(row.command), 0) << "and it can be opened again";
}

// The same line is double-clicked twice, first cancelling the form and then storing it. The paints
// of the chart in the cancelled run are the baseline for the stored run, so repaints caused merely
// by the form covering the chart do not count against the edit.
TEST_P(EachRegister, AnEditThroughItKeepsItsLineSelectedAndLeavesAPieChartUnpainted) {
    const RegisterRow &row = GetParam();
    Start();
    InstallForm(row.outForm, row.out);
    InstallForm(row.inForm, row.in);
    Add(row.in, "50.00");
    MainStruct *edited = Add(row.out, "10.00", "Payee", "01/03/93", "7");
    Add(row.in, "1.00");
    HWND pie = Open(1162);
    HWND reg = Open(row.command);
    HWND list = ListOf(reg);
    TestPumpUntilIdle();
    // Outside a form, head is the pending record that the next entry will fill. It is kept here to
    // check that the edit puts it back, because head points at the edited record while the form
    // runs.
    MainStruct *pending = head;
    POINT at = LineCentre(list, 1);
    // The window system repaints the chart as the form opens over it and closes; an edit that
    // stores asks for no more paints of it than one that is cancelled.
    int button = kCancelButton;
    MainStruct *editing = nullptr;
    std::string opened;
    // The hook captures button by reference, so this one hook cancels the first form and stores
    // the second once button is changed. That is why it has counted two forms by the end.
    TestModalHook hook([&](TestModal &m) {
        opened = m.TemplateName();
        editing = head;
        m.Click(button); // Store puts "101" as the number of the record it edits
    });
    int paintsCancelled = 0;
    {
        // The block ends the life of this counter before the storing run begins, so the two runs
        // are counted apart.
        PaintCounter pieces(pie);
        TestDoubleClick(list, at.x, at.y);
        TestPumpUntilIdle();
        paintsCancelled = pieces.Paints();
    }
    button = kStoreButton;
    PaintCounter pieces(pie);
    TestDoubleClick(list, at.x, at.y);
    TestPumpUntilIdle();
    EXPECT_EQ(hook.Opened(), 2);
    EXPECT_EQ(opened, row.outForm) << "the form of the record's kind";
    EXPECT_EQ(editing, edited) << "the form works on the line's record";
    EXPECT_EQ(head, pending) << "head is the pending record again";
    EXPECT_STREQ(edited->number, "101");
    std::vector<std::string> lines = Lines(list);
    ASSERT_EQ(lines.size(), 3u);
    // The date 01/03/93 is shown as month and day, then a space, then the number padded with
    // blanks. The record was added with number 7, so 101 can only come from a line built after the
    // store.
    EXPECT_EQ(lines[1].substr(0, 13), "01/03 101    ") << "the register was rebuilt";
    EXPECT_EQ(Selected(list), 1);
    EXPECT_EQ(pieces.Paints(), paintsCancelled) << "only the register is told about the edit";
}

// The ledger has two lines, and End selects the last one, at index 1, which is the deposit. That
// is the only record opened, so only the money-in form is installed.
TEST_P(EachRegister, EnterOnALineActsAsADoubleClickAndTheListStillGetsTheKey) {
    const RegisterRow &row = GetParam();
    Start();
    InstallForm(row.inForm, row.in);
    Add(row.out, "10.00");
    MainStruct *deposit = Add(row.in, "30.00");
    HWND reg = Open(row.command);
    HWND list = ListOf(reg);
    EnterCounter enters;
    // The filter sits on the list box's own widget, so it sees the key only if the key gets as far
    // as the list. Qt removes the filter by itself when the counter is destroyed at the end of the
    // test.
    TestWidget(list)->installEventFilter(&enters);
    TestKey(list, Qt::Key_End);
    RunLoop();
    ASSERT_EQ(Selected(list), 1);
    MainStruct *editing = nullptr;
    TestModalHook hook([&](TestModal &m) {
        editing = head;
        m.Click(kCancelButton);
    });
    TestKey(list, Qt::Key_Return);
    RunLoop();
    EXPECT_EQ(hook.Opened(), 1);
    EXPECT_EQ(editing, deposit);
    EXPECT_EQ(enters.count, 1) << "the list box had the Enter key after the register";
    // The pending record is the end of the chain and so has no next. The deposit that was edited
    // is followed by the pending record, so a head left on it would fail here.
    EXPECT_EQ(head->next, nullptr) << "head is the pending record again after a cancel";
}

// GoogleTest allows only letters, digits and underscores in these suffixes and needs them to be
// unique, which is why a row has a name apart from its class name: "Credit Card" with its space
// could not serve.
INSTANTIATE_TEST_SUITE_P(Registers, EachRegister, ::testing::ValuesIn(kRegisters),
                         [](const auto &info) { return std::string(info.param.name); });

class RegisterTest : public ReportTest {
  protected:
    // A register of count records of kind, too many to show at once: answers its list box.
    HWND LongRegister(UINT command, short kind, int count) {
        // Start is called here, so a test that uses this helper does not call it again.
        Start();
        for (int i = 0; i < count; i++)
            Add(kind, "1.00");
        HWND reg = Open(command);
        SetClientSize(reg, 600, 200);
        return ListOf(reg);
    }
};

TEST_F(RegisterTest, TheListBoxIsTheRegistersChildBelowTheHeaderStrip) {
    Start();
    HWND reg = Open(1150);
    SetClientSize(reg, 500, 300);
    HWND list = ListOf(reg);
    ASSERT_NE(list, 0);
    char cls[32], text[32];
    GetClassName(list, cls, sizeof cls);
    GetWindowText(list, text, sizeof text);
    EXPECT_STREQ(cls, "LISTBOX");
    EXPECT_STREQ(text, "List Window");
    LONG style = GetWindowLong(list, GWL_STYLE);
    // The style is masked and compared with the whole set, so a single missing bit fails.
    // LBS_NOTIFY makes a list box report double clicks to its parent, and LBS_NOINTEGRALHEIGHT
    // stops it from shrinking to a whole number of lines, which the exact height of 284 below
    // depends on.
    const LONG wanted = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                        LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;
    EXPECT_EQ(style & wanted, wanted);
    // A sorted list box would order the lines by their text, and a line's index would no longer
    // follow the order of the records.
    EXPECT_EQ(style & (WS_HSCROLL | LBS_SORT), 0);
    EXPECT_EQ((HGDIOBJ)SendMessage(list, WM_GETFONT, 0, 0), GetStockObject(OEM_FIXED_FONT));
    RECT r;
    GetWindowRect(list, &r);
    POINT topLeft{r.left, r.top};
    // GetWindowRect answers in screen coordinates, so the corner is converted to the register's
    // client area. The strip takes the top 16 pixels, leaving 300 - 16 = 284 for the list.
    ScreenToClient(reg, &topLeft);
    EXPECT_EQ(topLeft.x, 0);
    EXPECT_EQ(topLeft.y, 16);
    EXPECT_EQ(r.right - r.left, 500);
    EXPECT_EQ(r.bottom - r.top, 284);
}

TEST_F(RegisterTest, TheHeaderStripIsWhiteOnBlueAcrossTheWholeWidth) {
    Start();
    HWND reg = Open(1150);
    SetClientSize(reg, 400, 200);
    QImage image = Grab(reg);
    EXPECT_EQ(PixelAt(image, 399, 2), RGB(0, 0, 255)) << "the blanks run the strip to the edge";
    EXPECT_EQ(PixelAt(image, 1, 1), RGB(0, 0, 255));
    // The glyphs' exact places depend on the font, so the scan takes any white pixel in the first
    // 200 columns of the 16-pixel strip and stops at the first one found.
    bool white = false;
    for (int x = 0; x < 200 && !white; x++)
        for (int y = 0; y < 16 && !white; y++)
            white = PixelAt(image, x, y) == RGB(255, 255, 255);
    EXPECT_TRUE(white) << "the header text";
}

TEST_F(RegisterTest, AnEmptyRegisterShowsOnlyItsHeaderAndEnterOrADoubleClickDoNothing) {
    Start();
    InstallForm("C_CHK_FORM", 1);
    HWND reg = Open(1150);
    HWND list = ListOf(reg);
    EXPECT_TRUE(Lines(list).empty());
    TestModalHook hook([](TestModal &m) { m.Click(kCancelButton); });
    TestKey(list, Qt::Key_Return);
    RunLoop();
    TestDoubleClick(list, 20, 20);
    RunLoop();
    EXPECT_EQ(hook.Opened(), 0);
    // With no records entered, the pending record is both ends of the list; a stray entry would
    // part the two pointers.
    EXPECT_EQ(head, tail);
}

TEST_F(RegisterTest, ALineThatNoLongerMapsToARecordOpensNothing) {
    Start();
    InstallForm("C_CHK_FORM", 1);
    Add(1, "1.00");
    MainStruct *second = Add(1, "2.00");
    HWND reg = Open(1150);
    HWND list = ListOf(reg);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    // Changing the kind without a refresh leaves two lines on the screen while the checking ledger
    // has one record, so the selected index 1 has no record behind it.
    second->id = KIND_SAVINGS_WITHDRAWL; // not shown until the next rebuild
    MainStruct *pending = head;
    TestModalHook hook([](TestModal &m) { m.Click(kCancelButton); });
    TestKey(list, Qt::Key_Return);
    RunLoop();
    EXPECT_EQ(hook.Opened(), 0);
    EXPECT_EQ(head, pending);
}

// The amount is changed behind the window's back, so the line on the screen is stale. If it is
// still the same after the cancel, no rebuild took place; the refresh at the end proves that a
// rebuild would have shown the new amount.
TEST_F(RegisterTest, ACancelledEditDoesNotRebuild) {
    Start();
    InstallForm("C_CHK_FORM", 1);
    MainStruct *check = Add(1, "1.00");
    HWND reg = Open(1150);
    HWND list = ListOf(reg);
    std::string before = Lines(list).at(0);
    FCopyField(check->amount, "5.00"); // shown only by a rebuild
    SendMessage(list, LB_SETCURSEL, 0, 0);
    TestModalHook hook([](TestModal &m) { m.Click(kCancelButton); });
    TestKey(list, Qt::Key_Return);
    RunLoop();
    EXPECT_EQ(hook.Opened(), 1);
    EXPECT_EQ(Lines(list).at(0), before);
    SendMessage(reg, 6000, 0, 0);
    EXPECT_NE(Lines(list).at(0), before);
}

TEST_F(RegisterTest, TheRefreshMessageRebuildsKeepingTheSelectionInView) {
    HWND list = LongRegister(1150, KIND_CHECK, 300);
    HWND reg = GetParent(list);
    SendMessage(list, LB_SETCURSEL, 250, 0);
    SendMessage(list, LB_SETTOPINDEX, 0, 0);
    Add(2, "10.00");
    EXPECT_EQ(SendMessage(reg, 6000, 0, 0), 0);
    TestPumpUntilIdle();
    EXPECT_EQ(Lines(list).size(), 301u);
    EXPECT_EQ(Selected(list), 250);
    int top = (int)SendMessage(list, LB_GETTOPINDEX, 0, 0);
    EXPECT_GT(top, 200) << "the selected line is scrolled into view";
    EXPECT_LE(top, 250);
    // With no line selected the list shows its top.
    SendMessage(list, LB_SETCURSEL, (WPARAM)-1, 0);
    SendMessage(reg, 6000, 0, 0);
    TestPumpUntilIdle();
    EXPECT_EQ(Selected(list), -1);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
}

TEST_F(RegisterTest, TheFramesRefreshAfterAStoredEntryShowsTheNewLine) {
    Start();
    InstallForm("C_CHK_FORM", 1);
    HWND reg = Open(1150);
    TestModalHook hook([](TestModal &m) { m.Click(kStoreButton); });
    Command(1110);
    RunLoop();
    std::vector<std::string> lines = Lines(ListOf(reg));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 8), " 101    ") << "an empty date, its space, the number";
}

// What a register shows: its lines, the selected line and the line at the top.
struct RegisterView {
    std::vector<std::string> lines;
    int selected, top;
    // The defaulted comparison covers the lines, the selection and the top line, so a difference
    // in any of them fails an EXPECT_EQ on two views.
    bool operator==(const RegisterView &) const = default;
};

void PrintTo(const RegisterView &v, std::ostream *out) {
    *out << v.lines.size() << " lines, selected " << v.selected << ", top " << v.top;
    for (const std::string &line : v.lines)
        *out << "\n  " << line;
}

// After entries of each register's kinds stored through their forms, an edit through a register,
// a sort and New, each open register shows what a rebuild of all its lines shows, with the same
// line selected and the same line at the top.
TEST_F(RegisterTest, AfterEntriesAnEditASortAndNewEachRegisterShowsWhatARebuildShows) {
    Start();
    struct Form {
        const char *name;
        short kind;
        UINT command;
    };
    const Form forms[] = {{"C_CHK_FORM", KIND_CHECK, 1110},
                          {"C_DEP_FORM", KIND_CHECKING_DEPOSIT, 1111},
                          {"S_WITH_FORM", KIND_SAVINGS_WITHDRAWL, 1140},
                          {"CR_CHARGE_FORM", KIND_CARD_CHARGE, 1130},
                          {"CASH_PIGGY_FORM", KIND_CASH_PIGGYBANK, 1121}};
    for (const Form &f : forms)
        InstallForm(f.name, f.kind);
    AddGenerated(60);
    std::vector<HWND> registers;
    // The same order as the ledgers table below, since registers[i] is checked against ledgers[i].
    // The reopening after New has to keep this order too.
    for (UINT command : {1150u, 1151u, 1157u, 1158u}) {
        registers.push_back(Open(command));
        ASSERT_NE(registers.back(), 0);
        SetClientSize(registers.back(), 600, 120);
    }
    SendMessage(ListOf(registers[0]), LB_SETCURSEL, 3, 0); // one with a line selected
    SendMessage(ListOf(registers[1]), LB_SETTOPINDEX, 5, 0); // one scrolled, none selected
    auto seen = [](HWND reg) {
        HWND list = ListOf(reg);
        return RegisterView{Lines(list), Selected(list),
                            (int)SendMessage(list, LB_GETTOPINDEX, 0, 0)};
    };
    // The lines the list gives each register, looked at without a refresh of the windows.
    const struct {
        Ledger ledger;
        const char *start;
    } ledgers[] = {{Ledger::checking, checking_starting_balance},
                   {Ledger::savings, savings_starting_balance},
                   {Ledger::card, creditcard_starting_balance},
                   {Ledger::cash, money_starting_balance}};
    auto expectTheListsLines = [&](const std::string &after) {
        SCOPED_TRACE(after);
        for (size_t i = 0; i < registers.size(); i++) {
            // Every record of the list in turn, not the ledger's table that a rebuild reads.
            std::vector<std::string> lines;
            RegisterLineBuilder build = FRegisterLineBuilder(ledgers[i].ledger);
            // The starting balance is read afresh from the program's global at every check, and
            // the one variable is handed to build for record after record, so that the balance
            // runs on down the list.
            double balance = FAmountValue(ledgers[i].start);
            char line[kRegisterLineCapacity];
            // The walk goes from tail towards head and stops at the record without a next, so the
            // pending record is never listed. On an empty list tail is that record, and no line is
            // expected.
            for (MainStruct *r = tail; r->next != nullptr; r = r->next) {
                if (FRegisterLists(ledgers[i].ledger, r->id)) {
                    build(r, balance, line);
                    lines.push_back(line);
                }
            }
            EXPECT_EQ(Lines(ListOf(registers[i])), lines) << "register " << i;
        }
    };
    auto expectRebuildShowsTheSame = [&](const std::string &after) {
        // This has to come before the refresh messages below, since a rebuild would cover up a
        // line that an entry had failed to add or had added wrongly.
        expectTheListsLines(after);
        SCOPED_TRACE(after);
        for (HWND reg : registers) {
            RegisterView shown = seen(reg);
            SendMessage(reg, WM_TWK_REFRESH, 0, 0);
            TestPumpUntilIdle();
            EXPECT_EQ(shown, seen(reg));
        }
    };
    // An entry as a form stores it: the user's fields in the pending record, then Store.
    int serial = 0;
    // The serial number makes the entries differ: the first gets 17.01 and 'y', the second 34.02
    // and 'n'. A failed ASSERT in here leaves only this lambda, and the test itself goes on.
    auto store = [&](const Form &f) {
        serial++;
        TestModalHook hook([&](TestModal &m) {
            std::snprintf(head->amount, sizeof head->amount, "%d.%02d", serial * 17, serial % 100);
            FCopyField(head->order, "Entered_payee");
            FCopyField(head->date, "12/24/93");
            head->cleared = serial % 2 ? 'y' : 'n';
            m.Click(kStoreButton);
        });
        Command(f.command);
        RunLoop();
        ASSERT_EQ(hook.Opened(), 1);
    };
    for (const Form &f : forms) {
        store(f);
        expectRebuildShowsTheSame(std::string("an entry by ") + f.name);
    }
    store(forms[0]);
    store(forms[0]);
    expectRebuildShowsTheSame("two checks in a row");

    // An edit through the checking register of its first line, to another amount.
    HWND checking = ListOf(registers[0]);
    // The first line is chosen because its amount runs through the balance of every line after it,
    // so the edit has to show on all of them.
    POINT first = LineCentre(checking, 0);
    {
        TestModalHook hook([](TestModal &m) {
            FCopyField(head->amount, "999.99");
            m.Click(kStoreButton);
        });
        TestDoubleClick(checking, first.x, first.y);
        RunLoop();
        ASSERT_EQ(hook.Opened(), 1);
    }
    // Only the lines are checked here and no refresh is sent, so the next two entries meet the
    // register just as the edit left it. The comparison with a rebuild waits until after them.
    expectTheListsLines("an edit through the checking register");
    store(forms[1]);
    store(forms[0]);
    expectRebuildShowsTheSame("entries after the edit");

    Command(CMD_SORT_DATE);
    RunLoop();
    expectRebuildShowsTheSame("a sort by date");
    store(forms[2]);
    expectRebuildShowsTheSame("an entry after the sort");

    {
        TestModalHook hook([](TestModal &m) { m.Answer(IDOK); });
        Command(CMD_NEW_ACCOUNT);
        RunLoop();
    }
    // The old handles are dropped and the registers are opened again, so the entries that follow
    // are checked in windows opened after New.
    registers.clear();
    for (UINT command : {1150u, 1151u, 1157u, 1158u})
        registers.push_back(Open(command));
    store(forms[0]);
    store(forms[4]);
    expectRebuildShowsTheSame("entries after New");
    // One check and one cash entry were stored since New, and only the check belongs to this
    // ledger. A record surviving from before would make a second line.
    EXPECT_EQ(Lines(ListOf(registers[0])).size(), 1u);
}

TEST_F(RegisterTest, TheKeysMoveTheSelectionThroughTheList) {
    HWND list = LongRegister(1158, KIND_CASH_SPENDATURE, 100);
    SetFocus(GetParent(list)); // the register hands the focus to its list
    EXPECT_EQ(GetFocus(), list);
    POINT first = LineCentre(list, 0);
    TestClick(list, first.x, first.y);
    RunLoop();
    ASSERT_EQ(Selected(list), 0);
    struct Step {
        const char *name;
        int key;
        bool (*ok)(int before, int after);
    };
    const Step steps[] = {
        {"Down", Qt::Key_Down, [](int before, int after) { return after == before + 1; }},
        {"PageDown", Qt::Key_PageDown, [](int before, int after) { return after > before + 2; }},
        {"Up", Qt::Key_Up, [](int before, int after) { return after == before - 1; }},
        {"End", Qt::Key_End, [](int, int after) { return after == 99; }},
        {"PageUp", Qt::Key_PageUp, [](int before, int after) { return after < before - 2; }},
        {"Home", Qt::Key_Home, [](int, int after) { return after == 0; }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        int before = Selected(list);
        TestKey(list, step.key);
        RunLoop();
        EXPECT_TRUE(step.ok(before, Selected(list))) << before << " -> " << Selected(list);
    }
}

TEST(FormOfKind, EachKindHasTheFormThatEntersIt) {
    // The index is the kind itself. The null entries at 0 and 15 are the values just outside the
    // kinds 1 to 14, for which there must be no form.
    const char *expected[] = {nullptr,       "C_CHK_FORM",      "C_DEP_FORM",      "C_INT_FORM",
                              "C_MAC_FORM",  "S_WITH_FORM",     "S_DEP_FORM",      "S_INT_FORM",
                              "S_MAC_FORM",  "CR_CHARGE_FORM",  "CR_REFUND_FORM",  "CR_INT_FORM",
                              "CR_MAC_FORM", "CASH_SPEND_FORM", "CASH_PIGGY_FORM", nullptr};
    for (short id = 0; id <= 15; id++) {
        const char *form = FFormOfKind(id);
        if (expected[id] == nullptr)
            EXPECT_EQ(form, nullptr) << id;
        else
            EXPECT_STREQ(form, expected[id]) << id;
    }
}

} // namespace
