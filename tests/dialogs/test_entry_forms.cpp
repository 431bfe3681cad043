// The check form and the two deposit forms on the program's own frame, driven as a user would:
// opening on the pending record or a stored one, the checks and their messages, storing,
// "&Next...", "&Detail...", the amount in words and the keyboard.
#include "dialog_steps.h"
#include "entry_fixture.h"

#include "data/INIT.h"
#include "dialogs/ENTRY.h"
#include "reports/REPORTS.h"
#include "resources/NAMES.h"
#include "resources/TEMPLATES.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Fills the check form's fields with a valid check.
void FillCheck(TestModal &m) {
    // Number, date and both tick boxes stay as the form proposed them. A test that needs another
    // value there, or a failing one, sets it itself.
    m.Type(IDC_ORDER, "Grocer");
    m.Type(IDC_AMOUNT, "12.50");
    m.Type(IDC_TYPE, "Food");
    m.Type(IDC_MEMO, "week");
}

TEST_F(EntryFormTest, ANewCheckStoresExactlyItsFieldsIntoThePendingRecord) {
    // Storing moves `head` on to a fresh pending record, so the pointer is taken first. Afterwards
    // `pending` is the stored check and its `next` is the new `head`.
    MainStruct *pending = head;
    // Fields the check form does not own keep what they hold.
    FCopyField(pending->percent, "keep");
    FCopyField(pending->radio, "2");
    Enter(CMD_CHECK, [](TestModal &m) {
        EXPECT_EQ(m.Caption(), "C H E C K");
        // With no check stored yet, a check's proposed number is 101, while the deposit forms
        // begin at 1.
        EXPECT_EQ(m.ItemText(IDC_NUMBER), "101");
        EXPECT_EQ(m.ItemText(IDC_DATE), Today());
        EXPECT_FALSE(m.IsChecked(IDC_CLEARED));
        EXPECT_FALSE(m.IsChecked(IDC_TAX));
        EXPECT_EQ(m.ItemText(IDC_TYPE), g_types[0]) << "row 0 of the table, not the sorted first";
        FillCheck(m);
        // Tax is ticked and Cleared is left alone, so the two flags must come out different ('y'
        // and 'n') and a mix-up between them would show.
        m.Click(IDC_TAX);
        m.Click(IDOK);
    });
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(RecordCount(), 1);
    EXPECT_EQ(pending->id, KIND_CHECK);
    EXPECT_STREQ(pending->number, "101");
    EXPECT_EQ(pending->date, Today());
    EXPECT_STREQ(pending->order, "Grocer");
    EXPECT_STREQ(pending->amount, "12.50");
    EXPECT_STREQ(pending->type, "Food");
    EXPECT_STREQ(pending->memo, "week");
    EXPECT_EQ(pending->cleared, 'n');
    EXPECT_EQ(pending->tax, 'y');
    EXPECT_STREQ(pending->percent, "keep");
    EXPECT_STREQ(pending->radio, "2");
    EXPECT_EQ(pending->deposit, nullptr);
    EXPECT_EQ(pending->next, head);
}

// What sets one deposit form apart from the other. The fields, their ids and the steps of the test
// are the same for both.
struct DepositCase {
    const char *name;
    UINT command;
    const char *caption;
    short kind;
    // The text the form itself puts into `order`; the test types nothing there.
    const char *order;
};

constexpr DepositCase kDeposits[] = {
    {"checking", CMD_DEPOSIT, "C H E C K   D E P O S I T", KIND_CHECKING_DEPOSIT,
     "CHECKING_DEPOSIT"},
    {"savings", CMD_SAVINGS_DEPOSIT, "S A V I N G S   D E P O S I T", KIND_SAVINGS_DEPOSIT,
     "SAVINGS_DEPOSIT"},
};

// Both kinds run in one test without clearing the records between them. The savings pass therefore
// finds a checking deposit already stored, and the step after the loop relies on both.
TEST_F(EntryFormTest, ANewDepositStoresItsTotalAndBreakdownRowByRow) {
    for (const DepositCase &c : kDeposits) {
        SCOPED_TRACE(c.name);
        MainStruct *pending = head;
        Enter(c.command, [&](TestModal &m) {
            EXPECT_EQ(m.Caption(), c.caption);
            EXPECT_EQ(m.ItemText(IDC_NUMBER), "1") << "deposits count apart from checks";
            EXPECT_TRUE(m.IsChecked(IDC_CLEARED)) << "a new deposit starts cleared";
            EXPECT_EQ(m.ItemText(IDC_CASH), "");
            // The rows come to 10 + 5 + 7.25 = 22.25, so a total of 99 that is accepted and stored
            // shows that the form neither computes nor compares the sum.
            m.Type(IDC_AMOUNT, "99");
            m.Type(IDC_CASH, "10");
            m.Type(IDC_CHECK1, "Aunt");
            m.Type(IDC_CHECK_AMOUNT1, "5");
            // The ids of names and of amounts both go up by two for each row, so row n is at + 2 *
            // (n - 1): + 10 is row 6, index 5 in the stored arrays.
            m.Type(IDC_CHECK1 + 10, "Bank"); // row 6
            m.Type(IDC_CHECK_AMOUNT1 + 10, "7.25");
            m.Click(IDOK);
        });
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(pending->id, c.kind);
        EXPECT_STREQ(pending->order, c.order);
        EXPECT_STREQ(pending->amount, "99") << "the total is stored as typed, not added up";
        EXPECT_EQ(pending->cleared, 'y');
        EXPECT_STREQ(pending->type, "");
        EXPECT_EQ(pending->tax, 'n');
        // An ASSERT, because the lines below read through this pointer.
        ASSERT_NE(pending->deposit, nullptr);
        EXPECT_STREQ(pending->deposit->cash, "10");
        EXPECT_STREQ(pending->deposit->checks[0], "Aunt");
        EXPECT_STREQ(pending->deposit->amounts[0], "5");
        // The rows between the two filled ones must be empty strings; a value that landed one row
        // off would be found here.
        for (int row = 1; row < 5; row++) {
            EXPECT_STREQ(pending->deposit->checks[row], "");
            EXPECT_STREQ(pending->deposit->amounts[row], "");
        }
        EXPECT_STREQ(pending->deposit->checks[5], "Bank");
        EXPECT_STREQ(pending->deposit->amounts[5], "7.25");
    }
    // The second checking deposit is 2, the first savings deposit still 1: kinds count apart.
    Enter(CMD_DEPOSIT, [](TestModal &m) {
        EXPECT_EQ(m.ItemText(IDC_NUMBER), "2");
        m.Click(IDCANCEL);
    });
}

// One failing entry. Where `fill` breaks more than one field, the expected message tells which
// check runs first.
struct CheckCase {
    const char *name;
    UINT command;
    std::function<void(TestModal &)> fill; // valid entries but for one
    const char *message;
    int field; // the field that failed, which has the focus after the message
};

TEST_F(EntryFormTest, EachCheckFailsInOrderWithItsMessageOnItsFieldAndStoresNothing) {
    // The order these cases fix for the check form is date, payee, number, amount present, amount
    // a number. For the deposits it is date, total present, total a number, cash, then the check
    // amounts from row 1 to row 6.
    const CheckCase cases[] = {
        {"check, date", CMD_CHECK,
         [](TestModal &m) {
             FillCheck(m);
             // Dates are read month first, and 13 is no month. Read day first, this would be a
             // good date.
             m.Type(IDC_DATE, "13/01/24");
             Clear(m, IDC_ORDER); // a later check would fail too: the date comes first
         },
         "Date Format Invalid", IDC_DATE},
        {"check, payee", CMD_CHECK,
         [](TestModal &m) {
             FillCheck(m);
             // Payee and number are both empty, and just the payee is reported. The next case does
             // the same with number and amount.
             Clear(m, IDC_ORDER);
             Clear(m, IDC_NUMBER);
         },
         "Order must be entered", IDC_ORDER},
        {"check, number", CMD_CHECK,
         [](TestModal &m) {
             FillCheck(m);
             Clear(m, IDC_NUMBER);
             Clear(m, IDC_AMOUNT);
         },
         "Check # must be entered", IDC_NUMBER},
        {"check, amount", CMD_CHECK,
         [](TestModal &m) {
             FillCheck(m);
             Clear(m, IDC_AMOUNT);
         },
         "Amount must be entered", IDC_AMOUNT},
        {"check, amount not a number", CMD_CHECK,
         [](TestModal &m) {
             FillCheck(m);
             // A decimal comma is refused; the point is the separator the message asks for.
             m.Type(IDC_AMOUNT, "12,50");
         },
         "Amount must be a number written in digits, as 1234.56", IDC_AMOUNT},
        // The check's words would read "1e5" as one hundred and five.
        {"check, amount with an exponent", CMD_CHECK,
         [](TestModal &m) {
             FillCheck(m);
             m.Type(IDC_AMOUNT, "1e5");
         },
         "Amount must be a number written in digits, as 1234.56", IDC_AMOUNT},
        {"deposit, date", CMD_DEPOSIT,
         [](TestModal &m) {
             // An empty date gets the same message as a malformed one.
             Clear(m, IDC_DATE);
             Clear(m, IDC_AMOUNT);
         },
         "Date Format Invalid", IDC_DATE},
        {"deposit, total", CMD_DEPOSIT, [](TestModal &m) { m.Type(IDC_CASH, "5"); },
         "Amount must be entered", IDC_AMOUNT},
        {"deposit, total not a number", CMD_SAVINGS_DEPOSIT,
         [](TestModal &m) {
             // A capital E is refused just as the small one is.
             m.Type(IDC_AMOUNT, "2E3");
             m.Type(IDC_CASH, "5$"); // a later amount would fail too: the total comes first
         },
         "Total amount must be a number written in digits, as 1234.56", IDC_AMOUNT},
        {"deposit, cash not a number", CMD_SAVINGS_DEPOSIT,
         [](TestModal &m) {
             m.Type(IDC_AMOUNT, "5");
             // Cash and the first check amount are both wrong here, and the cash is reported.
             m.Type(IDC_CASH, "5$");
             m.Type(IDC_CHECK_AMOUNT1, "x");
         },
         "Cash amount must be a number written in digits, as 1234.56", IDC_CASH},
        {"deposit, check amount not a number", CMD_DEPOSIT,
         [](TestModal &m) {
             m.Type(IDC_AMOUNT, "5");
             m.Type(IDC_CHECK1 + 4, "Sue");
             // + 4 is row 3, which the message calls "Check 3". The middle character is the letter
             // O, not a zero.
             m.Type(IDC_CHECK_AMOUNT1 + 4, "1O0");
         },
         "Check 3 amount must be a number written in digits, as 1234.56", IDC_CHECK_AMOUNT1 + 4},
        {"deposit, first and last check amounts not numbers", CMD_DEPOSIT,
         [](TestModal &m) {
             m.Type(IDC_AMOUNT, "5");
             // Rows 1 and 6 are both wrong, so the expected message shows that the rows are gone
             // through from the top.
             m.Type(IDC_CHECK_AMOUNT1, "1e2");
             m.Type(IDC_CHECK_AMOUNT1 + 10, "n/a");
         },
         "Check 1 amount must be a number written in digits, as 1234.56", IDC_CHECK_AMOUNT1},
        {"deposit, last check amount not a number", CMD_SAVINGS_DEPOSIT,
         [](TestModal &m) {
             m.Type(IDC_AMOUNT, "5");
             // A blank inside the number makes it invalid; the form does not close the gap.
             m.Type(IDC_CHECK_AMOUNT1 + 10, "7 .50");
         },
         "Check 6 amount must be a number written in digits, as 1234.56", IDC_CHECK_AMOUNT1 + 10},
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the count of one message below belongs to this case
        // alone.
        messages.clear();
        // Copied before the form opens, so the comparison at the end catches a write made on
        // opening, on the failed Okay or on Cancel.
        MainStruct before = *head;
        std::string typedDate;
        int opened = Enter(c.command, [&](TestModal &m) {
            c.fill(m);
            // Read back from the form instead of being part of the table, since most cases leave
            // the date the form proposed.
            typedDate = m.ItemText(IDC_DATE);
            m.Click(IDOK);
            m.Pump();
            EXPECT_FALSE(m.Ended()) << "the form stays open";
            EXPECT_EQ(m.ItemText(IDC_DATE), typedDate) << "with everything as typed";
            EXPECT_EQ(m.FocusId(), c.field) << "on the field that failed";
            EXPECT_TRUE(AllSelected(m, c.field)) << "its text selected";
            // Cancel after a failed check leaves the record as it was.
            m.Click(IDCANCEL);
        });
        // The form was opened once: a failed check keeps the same form up and does not close and
        // reopen it.
        EXPECT_EQ(opened, 1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "INVALID ENTRY");
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].icon, (UINT)MB_ICONSTOP);
        EXPECT_EQ(RecordCount(), 0);
        EXPECT_EQ(std::memcmp(&before, head, sizeof before), 0) << "the record is unchanged";
        // The comparison above would also pass if a breakdown had been there from the start, so
        // the pointer is tested by itself.
        EXPECT_EQ(head->deposit, nullptr) << "no breakdown without a store";
    }
}

TEST_F(EntryFormTest, AStoredRecordReopensAsItWasStored) {
    Enter(CMD_CHECK, [](TestModal &m) {
        FillCheck(m);
        m.Type(IDC_NUMBER, "4711");
        // Written without leading zeros, so reopening also shows that the date is kept as typed
        // and not put into another format.
        m.Type(IDC_DATE, "2/3/24");
        // A new check starts uncleared and a new deposit cleared. This click and the one on the
        // deposit below turn both round, so a form that reopened with its defaults instead of the
        // stored flag would fail.
        m.Click(IDC_CLEARED);
        m.Click(IDOK);
    });
    Enter(CMD_DEPOSIT, [](TestModal &m) {
        m.Type(IDC_AMOUNT, "50");
        m.Type(IDC_CHECK1 + 2, "Joe");
        m.Type(IDC_CHECK_AMOUNT1 + 2, "50");
        m.Click(IDC_CLEARED);
        m.Click(IDOK);
    });
    // Stored records follow each other from `tail` in the order of entry: the check first, then
    // the deposit.
    MainStruct *check = tail;
    MainStruct *deposit = tail->next;
    // Edit gives 0 when the form is cancelled and 1 when it is stored, as this call and the next
    // one show.
    EXPECT_EQ(Edit(check, C_CHK_FORM,
                   [](TestModal &m) {
                       EXPECT_EQ(m.ItemText(IDC_NUMBER), "4711");
                       EXPECT_EQ(m.ItemText(IDC_DATE), "2/3/24");
                       EXPECT_EQ(m.ItemText(IDC_ORDER), "Grocer");
                       EXPECT_EQ(m.ItemText(IDC_AMOUNT), "12.50");
                       EXPECT_EQ(m.ItemText(IDC_TYPE), "Food");
                       EXPECT_EQ(m.ItemText(IDC_MEMO), "week");
                       EXPECT_TRUE(m.IsChecked(IDC_CLEARED));
                       // Nothing is typed here: the words for the stored 12.50 must be there as
                       // soon as the form opens.
                       EXPECT_EQ(m.ItemText(IDC_WORDS).substr(0, 6), "Twelve");
                       m.Click(IDCANCEL);
                   }),
              0);
    EXPECT_EQ(Edit(deposit, C_DEP_FORM,
                   [](TestModal &m) {
                       EXPECT_EQ(m.ItemText(IDC_NUMBER), "1");
                       EXPECT_EQ(m.ItemText(IDC_AMOUNT), "50");
                       EXPECT_FALSE(m.IsChecked(IDC_CLEARED)) << "its own flag, not new";
                       EXPECT_EQ(m.ItemText(IDC_CHECK1), "");
                       EXPECT_EQ(m.ItemText(IDC_CHECK1 + 2), "Joe");
                       EXPECT_EQ(m.ItemText(IDC_CHECK_AMOUNT1 + 2), "50");
                       // The total becomes 60 while the one row still says 50, and the form stores
                       // it all the same.
                       m.Type(IDC_AMOUNT, "60");
                       m.Click(IDOK);
                   }),
              1);
    // Read through the pointer taken before the edit: the record is changed in place, not
    // replaced.
    EXPECT_STREQ(deposit->amount, "60");
    EXPECT_EQ(RecordCount(), 2) << "editing adds no record";
}

TEST_F(EntryFormTest, AStoredDateThatIsNotADateOpensAsTodayAndCancelKeepsIt) {
    // 31 is no month, so this stored text cannot be shown as a date. Today's date stands in the
    // form alone, and the record changes only if the form is stored.
    MainStruct *check = Stored(KIND_CHECK, "150", "31/31/99");
    Edit(check, C_CHK_FORM, [](TestModal &m) {
        EXPECT_EQ(m.ItemText(IDC_NUMBER), "150");
        EXPECT_EQ(m.ItemText(IDC_DATE), Today());
        m.Click(IDCANCEL);
    });
    EXPECT_STREQ(check->date, "31/31/99");
}

TEST_F(EntryFormTest, ProposedNumbersCountEachKindApart) {
    // All three kinds are stored before a form is opened. With one count for all of them, each
    // form would propose 141.
    Stored(KIND_CHECK, "140");
    Stored(KIND_CHECKING_DEPOSIT, "7");
    Stored(KIND_SAVINGS_DEPOSIT, "3");
    struct Case {
        UINT command;
        const char *number;
    };
    for (Case c :
         {Case{CMD_CHECK, "141"}, Case{CMD_DEPOSIT, "8"}, Case{CMD_SAVINGS_DEPOSIT, "4"}}) {
        Enter(c.command, [&](TestModal &m) {
            EXPECT_EQ(m.ItemText(IDC_NUMBER), c.number) << m.Caption();
            // Cancelled, so that looking at the number adds no record that the next case could
            // count.
            m.Click(IDCANCEL);
        });
    }
}

TEST_F(EntryFormTest, NextByKeyboardChainsTwoEntriesWithTheNextNumber) {
    std::vector<std::string> numbers;
    // "&Next..." stores and opens the form again within this one call, so the callback runs three
    // times: it stores 101 and 102, then leaves 103 with Escape. That gives three openings but two
    // records.
    int opened = Enter(CMD_CHECK, [&](TestModal &m) {
        numbers.push_back(m.ItemText(IDC_NUMBER));
        if (numbers.size() == 3) {
            m.Key(Qt::Key_Escape);
            return;
        }
        // Typing replaces the selected number; Tab moves in template order.
        m.Key(Qt::Key_Tab);
        // The first Tab goes from the number to the date, this one to the payee.
        m.Key(Qt::Key_Tab);
        TypeKeys(m, "Payee");
        m.Key(Qt::Key_Tab);
        TypeKeys(m, "3");
        // The condition says when the key has done its work: this form has ended, and the
        // following one gets its own callback.
        AltKey(m, Qt::Key_N, [&] { return m.Ended(); });
    });
    EXPECT_EQ(opened, 3);
    // The text after << is evaluated only when the expectation fails, and then there is a first
    // message to take.
    EXPECT_TRUE(messages.empty()) << messages.front().text;
    ASSERT_EQ(RecordCount(), 2);
    EXPECT_EQ(numbers, (std::vector<std::string>{"101", "102", "103"}));
    // The first record is checked by its payee and the second by its amount, which shows that
    // neither entry lost what was typed.
    EXPECT_STREQ(tail->order, "Payee");
    EXPECT_STREQ(tail->next->amount, "3");
}

TEST_F(EntryFormTest, TheKeyboardAloneEntersACheck) {
    Enter(CMD_CHECK, [](TestModal &m) {
        EXPECT_EQ(m.FocusId(), IDC_NUMBER) << "the first field has the focus";
        TypeKeys(m, "555");
        EXPECT_EQ(m.ItemText(IDC_NUMBER), "555") << "its text was selected, typing replaced it";
        m.Key(Qt::Key_Tab);
        EXPECT_EQ(m.FocusId(), IDC_DATE);
        m.Key(Qt::Key_Tab);
        TypeKeys(m, "Rent");
        m.Key(Qt::Key_Tab);
        TypeKeys(m, "700");
        m.Key(Qt::Key_Tab);
        EXPECT_EQ(m.FocusId(), IDC_TYPE);
        // Tab has gone on to the type field. Going back puts the focus on the amount, so Return is
        // pressed in a plain text field.
        m.Key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(m.FocusId(), IDC_AMOUNT) << "Shift+Tab goes back";
        m.Key(Qt::Key_Return); // Enter in a field is "&Okay"
    });
    ASSERT_EQ(RecordCount(), 1);
    EXPECT_STREQ(tail->number, "555");
    EXPECT_STREQ(tail->order, "Rent");
    EXPECT_STREQ(tail->amount, "700");
    // The frame has the focus again, so the next F5 opens the next form at once.
    int opened = 0;
    // The hook has to be there before F5 is sent, because it is what answers the form that the key
    // opens.
    TestModalHook next([&](TestModal &m) {
        opened++;
        m.Key(Qt::Key_Escape);
    });
    TestKey(hWndFrame, Qt::Key_F5);
    RunLoop();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(RecordCount(), 1) << "Escape stored nothing";
}

TEST_F(EntryFormTest, TheTypeFieldTakesATypedNameAndAChoiceFromItsList) {
    Enter(CMD_CHECK, [](TestModal &m) {
        FillCheck(m);
        m.Type(IDC_TYPE, "My own type");
        m.Click(IDOK);
    });
    EXPECT_STREQ(tail->type, "My own type") << "stored as typed; the table is unchanged";
    // The start of a name in the list is not completed to that name: "Fo" stays "Fo".
    Enter(CMD_CHECK, [](TestModal &m) {
        FillCheck(m);
        m.Type(IDC_TYPE, "Fo");
        m.Key(Qt::Key_Return);
    });
    ASSERT_EQ(RecordCount(), 2);
    EXPECT_STREQ(tail->next->type, "Fo");
    // The keyboard chooses from the list: Down in the field shows the list's next entry.
    std::string before, chosen;
    std::vector<std::string> listed;
    Enter(CMD_CHECK, [&](TestModal &m) {
        FillCheck(m);
        Clear(m, IDC_TYPE);
        // The memo comes right after the type field, so Shift+Tab from here enters the type field
        // by keyboard, as a user would before pressing Down.
        m.Click(IDC_MEMO);
        m.Key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(m.FocusId(), IDC_TYPE);
        // Taken before the key is pressed, so that an empty field here proves that the chosen text
        // came from Down.
        before = m.ItemText(IDC_TYPE);
        m.Key(Qt::Key_Down);
        chosen = m.ItemText(IDC_TYPE);
        // CB_GETLBTEXT is not told how large the buffer is, so this must be longer than the
        // longest name in the list.
        char text[64];
        // Past the last entry the message returns CB_ERR, which is negative and ends the loop.
        for (int i = 0;
             SendDlgItemMessage(m.Window(), IDC_TYPE, CB_GETLBTEXT, i, (LPARAM)text) >= 0; i++)
            listed.push_back(text);
        m.Click(IDOK);
    });
    EXPECT_EQ(before, "");
    // The test does not fix which entry Down selects, just that the text is one from the list and
    // is then stored unchanged.
    EXPECT_NE(std::find(listed.begin(), listed.end(), chosen), listed.end()) << chosen;
    EXPECT_STREQ(tail->next->next->type, chosen.c_str());
}

TEST_F(EntryFormTest, TheCheckFormsTypeListIsSortedAndStopsAtTheFirstEmptyRow) {
    // The type table is global, so it is saved here and put back at the end. Use EXPECT in
    // between: a failing ASSERT would return early and leave the altered table to later tests.
    char saved[kTypeRows][kTypeNameSize];
    std::memcpy(saved, g_types, sizeof saved);
    std::memset(g_types, 0, sizeof g_types);
    // Rent is in row 0 but comes last when sorted, so the proposed name and the head of the list
    // cannot be confused.
    std::strcpy(g_types[0], "Rent");
    std::strcpy(g_types[1], "Auto");
    std::strcpy(g_types[2], "Mail");
    std::strcpy(g_types[4], "Hidden"); // after the empty row 3
    std::vector<std::string> listed;
    std::string field;
    auto list = [&](TestModal &m) {
        // The lambda serves two openings, so the names from the first must go before the second is
        // read.
        listed.clear();
        HWND dialog = m.Window();
        int count = (int)SendDlgItemMessage(dialog, IDC_TYPE, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; i++) {
            char text[64];
            SendDlgItemMessage(dialog, IDC_TYPE, CB_GETLBTEXT, i, (LPARAM)text);
            listed.push_back(text);
        }
        field = m.ItemText(IDC_TYPE);
        m.Click(IDCANCEL);
    };
    Enter(CMD_CHECK, list);
    EXPECT_EQ(listed, (std::vector<std::string>{"Auto", "Mail", "Rent"}));
    EXPECT_EQ(field, "Rent") << "row 0 is proposed";
    // Auto and Mail are still in rows 1 and 2, but the list ends at the first empty row. With row
    // 0 empty there is neither an entry nor a proposal.
    g_types[0][0] = '\0';
    Enter(CMD_CHECK, list);
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(field, "");
    std::memcpy(g_types, saved, sizeof saved);
}

TEST_F(EntryFormTest, TheAmountInWordsFollowsEveryChangeAndFillsTheLineWithDashes) {
    struct Case {
        const char *amount;
        std::string words;
    };
    const Case cases[] = {
        {"", ""},
        {"12", "Twelve"},
        {"12.", "Twelve"},
    };
    std::vector<std::string> shown;
    int caret = -1;
    Enter(CMD_CHECK, [&](TestModal &m) {
        EXPECT_EQ(m.ItemText(IDC_WORDS), std::string(120, '-')) << "an empty amount: all dashes";
        for (const Case &c : cases) {
            m.Type(IDC_AMOUNT, c.amount);
            shown.push_back(m.ItemText(IDC_WORDS));
        }
        // Nine characters, as many as the amount field stores, and an amount whose words are long.
        m.Type(IDC_AMOUNT, "777777.77");
        shown.push_back(m.ItemText(IDC_WORDS));
        // The low word of EM_GETSEL is the start of the selection, which here gives the caret's
        // position.
        caret = LOWORD(SendDlgItemMessage(m.Window(), IDC_WORDS, EM_GETSEL, 0, 0));
        m.Click(IDCANCEL);
    });
    // An ASSERT, since the lines below index `shown` up to 3: three cases and the long amount.
    ASSERT_EQ(shown.size(), 4u);
    for (size_t i = 0; i < 3; i++) {
        SCOPED_TRACE(cases[i].amount);
        EXPECT_EQ(shown[i].size(), 120u);
        // For the empty amount the expected beginning is empty too and matches anything; the
        // length and the dash at the end are what count there.
        EXPECT_EQ(shown[i].substr(0, cases[i].words.size()), cases[i].words);
        EXPECT_EQ(shown[i].back(), '-');
    }
    EXPECT_EQ(shown[1], shown[2]) << "12 and 12. read alike";
    EXPECT_EQ(caret, 0) << "the line is shown from its start, not scrolled to its dashes";
    char line[200];
    // The expected line comes from the same function that other code can call, so the form is
    // compared with it in full, dashes included.
    FAmountWordsLine("777777.77", line);
    EXPECT_EQ(shown[3], line);
    // 120 is the least length, not the greatest: words that need more room may make the line
    // longer.
    EXPECT_GE(std::strlen(line), 120u);
}

TEST_F(EntryFormTest, EveryFieldTakesOnlyWhatItsRecordFieldStores) {
    struct Limit {
        // The control, and below it the longest text its record field holds, without the closing
        // null.
        int id;
        size_t stored;
    };
    const Limit checkLimits[] = {{IDC_NUMBER, 14}, {IDC_DATE, 9},  {IDC_ORDER, 49},
                                 {IDC_AMOUNT, 9},  {IDC_TYPE, 29}, {IDC_MEMO, 255}};
    Enter(CMD_CHECK, [&](TestModal &m) {
        for (const Limit &limit : checkLimits) {
            SCOPED_TRACE(limit.id);
            SetDlgItemText(m.Window(), limit.id, "");
            SetFocus(m.Item(limit.id));
            // Five characters more than fit: the date, for example, gets 14 and may keep 9 at
            // most.
            TestType(m.Item(limit.id), std::string(limit.stored + 5, '1'));
            TestPumpUntilIdle();
            // At most, not exactly: a field may stop sooner than its record would.
            EXPECT_LE(m.ItemText(limit.id).size(), limit.stored);
        }
        m.Click(IDCANCEL);
    });
    Enter(CMD_DEPOSIT, [&](TestModal &m) {
        // This walk needs consecutive ids: the cash, then the name and amount of the six rows,
        // twelve controls up to IDC_CHECK1 + 11.
        for (int id = IDC_CASH; id <= IDC_CHECK1 + 11; id++) {
            m.Type(id, std::string(20, '2'));
            EXPECT_EQ(m.ItemText(id), std::string(9, '2')) << id;
        }
        m.Click(IDCANCEL);
    });
}

TEST_F(EntryFormTest, DetailDisablesTheFourButtonsWhileTheFrameRunsIt) {
    InstallForm(DETAIL_FORM); // a stand-in for the detail dialog, which the frame runs on 1706
    std::vector<bool> enabledDuring;
    HWND form = 0;
    Enter(CMD_CHECK, [&](TestModal &m) {
        // The detail form opens while the check form's callback is still waiting in AltKey, so the
        // same callback is entered a second time, and the template name tells the two apart.
        if (m.TemplateName() == DETAIL_FORM) {
            for (int id : {(int)IDOK, (int)IDCANCEL, (int)IDC_NEXT, (int)IDC_DETAIL})
                enabledDuring.push_back(IsWindowEnabled(GetDlgItem(form, id)));
            m.Key(Qt::Key_Escape);
            return;
        }
        // Kept for the inner call, where `m` is the detail form and the check form's buttons can
        // be reached just through this handle.
        form = m.Window();
        m.Type(IDC_ORDER, "Before");
        AltKey(m, Qt::Key_D, [&] { return !enabledDuring.empty(); });
        for (int id : {(int)IDOK, (int)IDCANCEL, (int)IDC_NEXT, (int)IDC_DETAIL})
            EXPECT_TRUE(m.IsEnabled(id)) << id;
        EXPECT_EQ(m.FocusId(), IDC_ORDER) << "the focus is back where it was";
        EXPECT_EQ(m.ItemText(IDC_ORDER), "Before");
        m.Click(IDCANCEL);
    });
    // Comparing whole vectors also fixes their length: four answers mean that the detail form ran
    // exactly once.
    EXPECT_EQ(enabledDuring, std::vector<bool>(4, false));
    EXPECT_EQ(RecordCount(), 0);
}

TEST_F(EntryFormTest, GrabsOfTheForms) {
    for (UINT command :
         {CMD_CHECK, CMD_DEPOSIT, CMD_SAVINGS_DEPOSIT, CMD_CASH_MACHINE, CMD_SAVINGS_MACHINE,
          CMD_INTEREST, CMD_EARNED_INTEREST, CMD_WITHDRAWL_SAVINGS, CMD_CHARGE, CMD_REFUND,
          CMD_CARD_INTEREST, CMD_CARD_MACHINE, CMD_SPENDATURE, CMD_PIGGY_BANK}) {
        Enter(command, [&](TestModal &m) {
            EXPECT_TRUE(TestGrab(
                m.Window(), std::string(TWK_GRAB_DIR) + "/" + m.TemplateName() + ".png", true));
            m.Click(IDCANCEL);
        });
    }
}

} // namespace

namespace {

// The program's own register windows in place of the fixture's stand-ins.
class RegisterEditTest : public EntryFormTest {
  protected:
    // The test below opens a check from the register's own list, control 1001, so it needs the
    // real window.
    void BeforeStart() override { FInstallReports(); }
};

TEST_F(RegisterEditTest, NextInACheckOpenedFromTheRegisterStoresTheEditAndOpensANewCheck) {
    Enter(CMD_CHECK, [](TestModal &m) {
        FillCheck(m);
        m.Click(IDOK);
    });
    MainStruct *check = tail;
    Command(CMD_REPORT_CHECKING);
    HWND reg = ChildrenOfClass("Child2Name").at(0);
    HWND list = GetDlgItem(reg, 1001);
    ASSERT_NE(list, 0);
    // The register lists the one stored check in row 0; Return then opens the selected row.
    SendMessage(list, LB_SETCURSEL, 0, 0);
    std::vector<std::string> numbers;
    std::vector<MainStruct *> editing;
    TestModalHook hook(Answering([&](TestModal &m) {
        numbers.push_back(m.ItemText(IDC_NUMBER));
        // While a stored record is edited, `head` points to that record and not to the pending
        // one. Noting it at each opening shows which record the form works on.
        editing.push_back(head);
        if (editing.size() == 1) {
            m.Type(IDC_ORDER, "Changed");
            AltKey(m, Qt::Key_N, [&] { return m.Ended(); });
        } else {
            m.Key(Qt::Key_Escape);
        }
    }));
    TestKey(list, Qt::Key_Return);
    RunLoop();
    ASSERT_EQ(editing.size(), 2u);
    EXPECT_EQ(editing[0], check);
    EXPECT_STREQ(check->order, "Changed") << "the edit was stored";
    // `head` is back on the pending record by now, so the second form must have seen the same
    // pointer.
    EXPECT_EQ(editing[1], head) << "the fresh form works on the pending record";
    EXPECT_EQ(numbers, (std::vector<std::string>{"101", "102"}));
    EXPECT_EQ(RecordCount(), 1) << "the new check was cancelled";
}

} // namespace

namespace {

// The next number a form proposes follows every change the user makes: a new entry, an edit
// that lowers a number, a new account.
TEST_F(EntryFormTest, TheProposedNumberFollowsEntriesEditsAndANewAccount) {
    // The number may be typed before FillCheck because FillCheck does not touch that field.
    auto enterCheck = [&](const char *number) {
        Enter(CMD_CHECK, [&](TestModal &m) {
            m.Type(IDC_NUMBER, number);
            FillCheck(m);
            m.Click(IDOK);
        });
    };
    // Opens a check form just to read its number and cancels it, so asking does not change the
    // answer.
    auto proposed = [&] {
        std::string number;
        Enter(CMD_CHECK, [&](TestModal &m) {
            number = m.ItemText(IDC_NUMBER);
            m.Click(IDCANCEL);
        });
        return number;
    };
    enterCheck("150");
    // The lower number is entered last, so 151 shows that the highest stored number counts, not
    // the latest.
    enterCheck("130");
    EXPECT_EQ(proposed(), "151");
    // The 150 check corrected to 120 through its form: 131 comes next.
    Edit(tail, C_CHK_FORM, [](TestModal &m) {
        // `tail` is the check entered first, the one with 150. Once it is 120, the other check's
        // 130 is the highest.
        m.Type(IDC_NUMBER, "120");
        m.Click(IDOK);
    });
    EXPECT_EQ(proposed(), "131");
    TestModalHook clear([](TestModal &m) { m.Answer(IDOK); }); // "Clear Current Account?"
    Command(CMD_NEW_ACCOUNT);
    RunLoop();
    EXPECT_EQ(RecordCount(), 0);
    // With no check left, the count starts at 101 again and does not go on from the old account.
    EXPECT_EQ(proposed(), "101");
}

} // namespace
