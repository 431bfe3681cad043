// The cash-machine, interest, withdrawal, credit-card and cash forms on the program's own frame,
// driven as a user would: each form's own fields, its checks in their order, re-opening a stored
// entry, the card and payment buttons by keyboard, and the type lists' order.
#include "dialog_steps.h"
#include "entry_fixture.h"

#include "data/INIT.h"
#include "dialogs/ENTRY.h"
#include "resources/NAMES.h"
#include "resources/TEMPLATES.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// What a form shows and stores, as its Part's tables give it.
enum Shows : unsigned {
    // The bits are joined with | in FormCase::shows. A missing bit matters as well: it tells a
    // test to expect the kept mark or the fixed value in that record field.
    ORDER = 1u << 0,   // 1702
    PERCENT = 1u << 1, // 1713
    TYPE = 1u << 2,    // 1705
    MEMO = 1u << 3,    // 2200
    CLEARED = 1u << 4, // 1704, ticked for a new entry
    TAX = 1u << 5,     // 2003
    WORDS = 1u << 6,   // 2001
    PAID_AS = 1u << 7, // 2100-2102
    CARD = 1u << 8,    // 3100-3104
    SORTED = 1u << 9,  // the type list is sorted
};

// What a form stores in a field it does not show: kept as it was, or a fixed value.
constexpr char kKept = 0;

// One form as the tests see it. The tests loop over these rows, so a new form is covered by adding
// a row.
struct FormCase {
    const char *name;
    UINT command;
    const char *templateName;
    const char *caption;
    short kind;
    unsigned shows;
    // Null together with no ORDER bit means that `order` is left as it was, as with the piggy
    // bank.
    const char *fixedOrder;             // stored in `order` by a form without 1702
    // kKept is 0, so the tests can use this and the next field directly as a condition: a nonzero
    // value is the character to expect.
    char taxStored;                     // without a Tax box: 'n' or kKept
    char clearedStored;                 // without a Cleared box: 'n' or kKept
    // The check that the amount is a number is common to the forms and comes last, so the test
    // adds it and it is not listed here.
    std::vector<const char *> messages; // the checks' messages in their order
};

// These three are named because a test finds the failing field by its message. The two wordings
// for a missing number differ from form to form and are what remains.
const char kDate[] = "Date Format Invalid";
const char kOrder[] = "Order must be entered";
const char kAmount[] = "Amount must be entered";

const std::vector<FormCase> &Forms() {
    // The captions are compared letter by letter, so their spelling, double blanks and blanks at
    // the end have to match the templates and must not be tidied here.
    static const std::vector<FormCase> forms = {
        {"checking cash machine",
         CMD_CASH_MACHINE,
         C_MAC_FORM,
         "C H E C K I N G  C A S H  M A C H I N E",
         KIND_CHECKING_MACHINE,
         ORDER | TYPE | MEMO | CLEARED | TAX | SORTED,
         nullptr,
         kKept,
         kKept,
         {kDate, kAmount}},
        {"savings cash machine",
         CMD_SAVINGS_MACHINE,
         S_MAC_FORM,
         "S A V I N G S  C A S H  M A C H I N E",
         KIND_SAVINGS_MACHINE,
         ORDER | TYPE | MEMO | CLEARED | TAX,
         nullptr,
         kKept,
         kKept,
         {kDate, kAmount}},
        {"checking interest",
         CMD_INTEREST,
         C_INT_FORM,
         "C H E C K   I N T E R E S T",
         KIND_CHECKING_INTEREST,
         ORDER | CLEARED,
         nullptr,
         'n',
         kKept,
         {kDate, kAmount}},
        {"savings interest",
         CMD_EARNED_INTEREST,
         S_INT_FORM,
         "S A V I N G S   I N T E R E S T",
         KIND_SAVINGS_INTEREST,
         PERCENT | CLEARED,
         "SAVINGS_INTEREST",
         'n',
         kKept,
         {kDate, kAmount}},
        {"savings withdrawl",
         CMD_WITHDRAWL_SAVINGS,
         S_WITH_FORM,
         "S A V I N G S   W I T H D R A W L",
         KIND_SAVINGS_WITHDRAWL,
         ORDER | TYPE | CLEARED | TAX | WORDS | PAID_AS,
         nullptr,
         kKept,
         kKept,
         {kDate, kOrder, "Reference # must be entered", kAmount}},
        {"card charge",
         CMD_CHARGE,
         CR_CHARGE_FORM,
         "C R E D I T   C A R D   C H A R G E ",
         KIND_CARD_CHARGE,
         ORDER | TYPE | MEMO | CLEARED | TAX | CARD | SORTED,
         nullptr,
         kKept,
         kKept,
         {kDate, kOrder, kAmount}},
        {"card refund",
         CMD_REFUND,
         CR_REFUND_FORM,
         "C R E D I T  C A R D  R E F U N D ",
         KIND_CARD_REFUND,
         ORDER | CLEARED | CARD,
         nullptr,
         kKept,
         kKept,
         {kDate, kAmount}},
        {"card finance charges",
         CMD_CARD_INTEREST,
         CR_INT_FORM,
         "C R E D I T   C A R D   F I N I A N C E   C H A R G E S",
         KIND_CARD_INTEREST,
         ORDER | CLEARED | CARD,
         nullptr,
         'n',
         kKept,
         {kDate, kAmount}},
        {"card cash machine",
         CMD_CARD_MACHINE,
         CR_MAC_FORM,
         "C R E D I T  C A R D   C A S H   M A C H I N C E",
         KIND_CARD_MACHINE,
         ORDER | TYPE | MEMO | CLEARED | TAX | CARD | SORTED,
         nullptr,
         kKept,
         kKept,
         {kDate, kAmount}},
        {"cash spendature",
         CMD_SPENDATURE,
         CASH_SPEND_FORM,
         "C A S H   S P E N D A T U R E",
         KIND_CASH_SPENDATURE,
         ORDER | TYPE | MEMO | TAX | SORTED,
         nullptr,
         kKept,
         'n',
         {kDate, kOrder, "Check # must be entered", kAmount}},
        {"cash piggy bank",
         CMD_PIGGY_BANK,
         CASH_PIGGY_FORM,
         "C A S H   P I G G Y B A N K   D E P O S I T ",
         KIND_CASH_PIGGYBANK,
         0,
         nullptr,
         kKept,
         kKept,
         {kDate, kAmount}},
    };
    return forms;
}

bool Has(const FormCase &c, unsigned what) {
    return (c.shows & what) != 0;
}

// Marks in every field of the pending record that no form may touch unless it owns the field.
void MarkPending() {
    // The texts differ from field to field, so a failed comparison also tells which field a wrong
    // value came from.
    FCopyField(head->order, "mark-order");
    FCopyField(head->type, "mark-type");
    FCopyField(head->memo, "mark-memo");
    FCopyField(head->percent, "mark-pct");
    FCopyField(head->percent2, "mark-pct2");
    FCopyField(head->radio, "x");
    // Neither 'y' nor 'n', so a flag written by a form can be told from one left alone.
    head->cleared = 'x';
    head->tax = 'x';
}

// Types a valid entry into every field the form shows.
void FillValid(const FormCase &c, TestModal &m) {
    // The number is left as proposed, and so are the tick boxes, cards and payment buttons; the
    // tests set those themselves.
    m.Type(IDC_DATE, "3/4/24");
    m.Type(IDC_AMOUNT, "12.5");
    if (Has(c, ORDER))
        m.Type(IDC_ORDER, "Payee");
    if (Has(c, PERCENT))
        m.Type(IDC_PERCENT, "2.5");
    if (Has(c, TYPE))
        m.Type(IDC_TYPE, "Typed");
    if (Has(c, MEMO))
        m.Type(IDC_MEMO, "For this");
}

TEST_F(EntryFormTest, ANewEntryOfEachFormStoresExactlyItsColumn) {
    for (const FormCase &c : Forms()) {
        SCOPED_TRACE(c.name);
        // Each pass stores its entry and gets a new pending record, so the marks have to be made
        // again.
        MarkPending();
        MainStruct *pending = head;
        Enter(c.command, [&](TestModal &m) {
            EXPECT_EQ(m.Caption(), c.caption);
            // The entries of the earlier forms are still stored at this point, and yet each form
            // begins at 1.
            EXPECT_EQ(m.ItemText(IDC_NUMBER), "1") << "each kind counts on its own";
            EXPECT_EQ(m.ItemText(IDC_DATE), Today());
            if (Has(c, CLEARED)) {
                EXPECT_TRUE(m.IsChecked(IDC_CLEARED)) << "a new entry starts cleared";
            }
            if (Has(c, TAX)) {
                EXPECT_FALSE(m.IsChecked(IDC_TAX));
            }
            if (Has(c, CARD))
                for (int i = 0; i < 5; i++) {
                    EXPECT_EQ(m.IsChecked(IDC_CARD1 + i), i == 0) << "the first card";
                }
            if (Has(c, PAID_AS))
                for (int id : {IDC_BANK_CHECK, IDC_MONEY_ORDER, IDC_CASH_PAID}) {
                    EXPECT_FALSE(m.IsChecked(id)) << "no payment chosen";
                }
            FillValid(c, m);
            // This click and the three below move each control off its starting state: cleared
            // becomes 'n', tax 'y', the card the fourth and the payment the third.
            if (Has(c, CLEARED))
                m.Click(IDC_CLEARED);
            if (Has(c, TAX))
                m.Click(IDC_TAX);
            if (Has(c, CARD))
                m.Click(IDC_CARD1 + 3);
            if (Has(c, PAID_AS))
                m.Click(IDC_CASH_PAID);
            m.Click(IDOK);
        });
        EXPECT_TRUE(messages.empty()) << messages.front().text;
        // `head` has moved on by one. The test stops here if nothing was stored, as the rest would
        // then describe the pending record.
        ASSERT_EQ(pending->next, head) << "stored, with a fresh pending record after it";
        EXPECT_EQ(pending->id, c.kind);
        EXPECT_STREQ(pending->number, "1");
        EXPECT_STREQ(pending->date, "3/4/24");
        EXPECT_STREQ(pending->amount, "12.5");
        // Three outcomes: the typed payee, the form's fixed text (savings interest stores
        // "SAVINGS_INTEREST"), or the untouched mark (piggy bank).
        EXPECT_STREQ(pending->order, Has(c, ORDER)  ? "Payee"
                                     : c.fixedOrder ? c.fixedOrder
                                                    : "mark-order");
        EXPECT_STREQ(pending->percent, Has(c, PERCENT) ? "2.5" : "mark-pct");
        EXPECT_STREQ(pending->percent2, "mark-pct2");
        EXPECT_STREQ(pending->type, Has(c, TYPE) ? "Typed" : "mark-type");
        EXPECT_STREQ(pending->memo, Has(c, MEMO) ? "For this" : "mark-memo");
        // The cash spendature has no Cleared box and stores 'n'; the piggy bank has none either
        // and leaves the mark.
        EXPECT_EQ(pending->cleared, Has(c, CLEARED)   ? 'n'
                                    : c.clearedStored ? c.clearedStored
                                                      : 'x');
        // The interest forms and the finance charges store 'n' without a Tax box, while the card
        // refund and the piggy bank keep the mark.
        EXPECT_EQ(pending->tax, Has(c, TAX) ? 'y' : c.taxStored ? c.taxStored : 'x');
        // Cards and payments share this field, which holds the button's place counted from 1: card
        // 4 gives "4", cash as the third payment "3". No form in the table has both groups.
        EXPECT_STREQ(pending->radio, Has(c, CARD) ? "4" : Has(c, PAID_AS) ? "3" : "x");
        EXPECT_EQ(pending->deposit, nullptr);
    }
}

TEST_F(EntryFormTest, EachFormsChecksFailInTheirOrderAndStoreNothing) {
    for (const FormCase &c : Forms()) {
        SCOPED_TRACE(c.name);
        messages.clear();
        MainStruct before = *head;
        bool stored = false;
        Enter(c.command, [&](TestModal &m) {
            // Everything wrong at once; each press reports only the first, then it is mended.
            FillValid(c, m);
            m.Type(IDC_DATE, "2/30/24");
            // Cleared on each form, though just the withdrawl and the spendature ask for it. The
            // others must go on to store with an empty number.
            Clear(m, IDC_NUMBER);
            if (Has(c, ORDER))
                Clear(m, IDC_ORDER);
            Clear(m, IDC_AMOUNT);
            // One press for each expected message. The field is then mended, so the next press
            // gets as far as the next check.
            for (size_t press = 0; press < c.messages.size(); press++) {
                m.Click(IDOK);
                m.Pump();
                ASSERT_FALSE(m.Ended());
                EXPECT_EQ(std::memcmp(&before, head, sizeof before), 0) << "nothing stored";
                std::string shown = messages.empty() ? "" : messages.back().text;
                // What is neither date, payee nor amount is one of the two messages for a missing
                // number.
                int field = shown == kDate     ? IDC_DATE
                            : shown == kOrder  ? IDC_ORDER
                            : shown == kAmount ? IDC_AMOUNT
                                               : IDC_NUMBER;
                EXPECT_EQ(m.FocusId(), field) << "the field of " << shown << " has the focus";
                EXPECT_TRUE(AllSelected(m, field));
                // 2024 is a leap year, so 2/29 is good where 2/30 was not. The amount is mended
                // with "1e5" on purpose: it is no longer empty but still not a number, which
                // leaves the last check to fail.
                const char *mended = field == IDC_DATE     ? "2/29/24"
                                     : field == IDC_ORDER  ? "Payee"
                                     : field == IDC_AMOUNT ? "1e5"
                                                           : "9";
                // No field is named: the keys go to the focused one and replace its selected text,
                // which the two expectations above have just confirmed.
                TypeKeys(m, mended);
            }
            // The amount that is not a number comes last.
            m.Click(IDOK);
            m.Pump();
            ASSERT_FALSE(m.Ended());
            EXPECT_EQ(m.FocusId(), IDC_AMOUNT);
            EXPECT_TRUE(AllSelected(m, IDC_AMOUNT));
            TypeKeys(m, "1.5");
            m.Click(IDOK);
            // Noted here because the form can be asked only inside the callback.
            stored = m.Ended();
        });
        std::vector<std::string> shown;
        for (const Message &message : messages) {
            shown.push_back(message.text);
            EXPECT_EQ(message.caption, "INVALID ENTRY");
            EXPECT_EQ(message.icon, (UINT)MB_ICONSTOP);
        }
        std::vector<std::string> expected(c.messages.begin(), c.messages.end());
        expected.push_back("Amount must be a number written in digits, as 1234.56");
        EXPECT_EQ(shown, expected);
        EXPECT_TRUE(stored);
        EXPECT_STREQ(tail->amount, "1.5");
        // Takes the stored entry out again and leaves the list empty, so that in the next pass
        // `tail` is that form's own entry.
        FClearAllStruct(tail);
        tail = head;
    }
}

TEST_F(EntryFormTest, AStoredEntryOfEachFormReopensAsItWasStored) {
    for (const FormCase &c : Forms()) {
        SCOPED_TRACE(c.name);
        Enter(c.command, [&](TestModal &m) {
            FillValid(c, m);
            // Typed over the proposed 1, so a form that proposed a number on reopening instead of
            // reading the record would be found out.
            m.Type(IDC_NUMBER, "42");
            if (Has(c, TAX))
                m.Click(IDC_TAX);
            if (Has(c, CLEARED))
                m.Click(IDC_CLEARED);
            if (Has(c, CARD))
                m.Click(IDC_CARD1 + 4);
            if (Has(c, PAID_AS))
                m.Click(IDC_MONEY_ORDER);
            m.Click(IDOK);
        });
        // The entries of earlier forms stay stored, so the new one is the last before the pending
        // record. The walk goes from the oldest until `next` is `head`.
        MainStruct *record = tail;
        while (record->next != head)
            record = record->next;
        // The whole record, links and fields the form does not show included. An unchanged Okay
        // has to leave all of it as it was.
        MainStruct kept = *record;
        EXPECT_EQ(Edit(record, c.templateName,
                       [&](TestModal &m) {
                           EXPECT_EQ(m.ItemText(IDC_NUMBER), "42");
                           EXPECT_EQ(m.ItemText(IDC_DATE), "3/4/24");
                           EXPECT_EQ(m.ItemText(IDC_AMOUNT), "12.5");
                           if (Has(c, ORDER)) {
                               EXPECT_EQ(m.ItemText(IDC_ORDER), "Payee");
                           }
                           if (Has(c, PERCENT)) {
                               EXPECT_EQ(m.ItemText(IDC_PERCENT), "2.5");
                           }
                           if (Has(c, TYPE)) {
                               EXPECT_EQ(m.ItemText(IDC_TYPE), "Typed");
                           }
                           if (Has(c, MEMO)) {
                               EXPECT_EQ(m.ItemText(IDC_MEMO), "For this");
                           }
                           if (Has(c, TAX)) {
                               EXPECT_TRUE(m.IsChecked(IDC_TAX));
                           }
                           if (Has(c, CLEARED)) {
                               EXPECT_FALSE(m.IsChecked(IDC_CLEARED)) << "its own flag";
                           }
                           if (Has(c, CARD)) {
                               EXPECT_TRUE(m.IsChecked(IDC_CARD1 + 4));
                           }
                           if (Has(c, PAID_AS)) {
                               EXPECT_TRUE(m.IsChecked(IDC_MONEY_ORDER));
                           }
                           m.Click(IDOK); // unchanged entries store the same record
                       }),
                  1);
        EXPECT_EQ(std::memcmp(&kept, record, sizeof kept), 0);
    }
}

TEST_F(EntryFormTest, NextOnAFormOfEachKindOpensItAgainWithTheNextNumber) {
    // One form each for the bank, the cards and cash; their numbers count apart, so each starts at
    // 1.
    for (UINT command : {CMD_CASH_MACHINE, CMD_CHARGE, CMD_SPENDATURE}) {
        std::vector<std::string> numbers;
        Enter(command, [&](TestModal &m) {
            numbers.push_back(m.ItemText(IDC_NUMBER));
            if (numbers.size() == 2) {
                m.Key(Qt::Key_Escape);
                return;
            }
            // The charge and the spendature refuse an entry without a payee, and a refused entry
            // would not open the next form.
            m.Type(IDC_ORDER, "Somewhere");
            m.Type(IDC_AMOUNT, "5");
            AltKey(m, Qt::Key_N, [&] { return m.Ended(); });
        });
        EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2"})) << command;
    }
}

TEST_F(EntryFormTest, TheWithdrawlShowsItsAmountInWordsAsTheCheckDoes) {
    std::vector<std::string> shown;
    Enter(CMD_WITHDRAWL_SAVINGS, [&](TestModal &m) {
        shown.push_back(m.ItemText(IDC_WORDS));
        m.Type(IDC_AMOUNT, "12");
        shown.push_back(m.ItemText(IDC_WORDS));
        m.Click(IDCANCEL);
    });
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::string(120, '-'));
    char line[200];
    FAmountWordsLine("12", line);
    EXPECT_EQ(shown[1], line);
    // The line above is compared with the function that makes it; this looks at the words
    // themselves, in case both were wrong alike.
    EXPECT_EQ(shown[1].substr(0, 6), "Twelve");
}

TEST_F(EntryFormTest, TheCardAndPaymentButtonsAreChosenByKeyboard) {
    Enter(CMD_CHARGE, [](TestModal &m) {
        m.Key(Qt::Key_Tab); // the date
        m.Key(Qt::Key_Tab);
        EXPECT_EQ(m.FocusId(), IDC_CARD1) << "Tab reaches the chosen card";
        // An arrow key moves the focus and the choice together, so the next card is ticked and the
        // first one is not.
        m.Key(Qt::Key_Right);
        EXPECT_EQ(m.FocusId(), IDC_CARD1 + 1);
        EXPECT_TRUE(m.IsChecked(IDC_CARD1 + 1));
        EXPECT_FALSE(m.IsChecked(IDC_CARD1));
        m.Key(Qt::Key_Left);
        // From card 2 the first Left leads to card 1, and this one goes round to card 5.
        m.Key(Qt::Key_Left); // round to the last
        EXPECT_EQ(m.FocusId(), IDC_CARD5);
        EXPECT_TRUE(m.IsChecked(IDC_CARD5));
        m.Key(Qt::Key_Tab);
        EXPECT_EQ(m.FocusId(), IDC_ORDER) << "one Tab leaves the group";
        m.Key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(m.FocusId(), IDC_CARD5) << "and Shift+Tab comes back to the chosen card";
        m.Click(IDCANCEL);
    });
    Enter(CMD_WITHDRAWL_SAVINGS, [](TestModal &m) {
        // Four Tabs lead from the first field to the payment buttons.
        for (int i = 0; i < 4; i++)
            m.Key(Qt::Key_Tab);
        EXPECT_EQ(m.FocusId(), IDC_BANK_CHECK) << "none chosen: Tab reaches the first";
        EXPECT_FALSE(m.IsChecked(IDC_BANK_CHECK));
        // With none chosen, reaching the group ticks nothing. Space makes the first choice, and
        // from then on the arrows move it.
        m.Key(Qt::Key_Space);
        EXPECT_TRUE(m.IsChecked(IDC_BANK_CHECK));
        m.Key(Qt::Key_Down);
        EXPECT_TRUE(m.IsChecked(IDC_MONEY_ORDER));
        EXPECT_FALSE(m.IsChecked(IDC_BANK_CHECK));
        m.Key(Qt::Key_Tab);
        EXPECT_EQ(m.FocusId(), IDC_TYPE);
        m.Click(IDCANCEL);
    });
}

TEST_F(EntryFormTest, TypeListsAreSortedOrInTheTablesOrder) {
    std::vector<std::string> table;
    // Ends at the first empty row or at the end of the table, as the lists themselves stop at an
    // empty row.
    for (int row = 0; row < kTypeRows && g_types[row][0] != '\0'; row++)
        table.push_back(g_types[row]);
    std::vector<std::string> sorted = table;
    std::sort(sorted.begin(), sorted.end(), [](const std::string &a, const std::string &b) {
        // Compared without regard to case, as a sorted combo box orders its entries.
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    });
    ASSERT_NE(table, sorted) << "the start-up table is not in order already";
    for (const FormCase &c : Forms()) {
        if (!Has(c, TYPE))
            continue;
        SCOPED_TRACE(c.name);
        std::vector<std::string> listed;
        Enter(c.command, [&](TestModal &m) {
            char text[64];
            for (int i = 0;
                 SendDlgItemMessage(m.Window(), IDC_TYPE, CB_GETLBTEXT, i, (LPARAM)text) >= 0; i++)
                listed.push_back(text);
            // The same proposal for both kinds of list: sorting changes the order of the entries
            // but not the name the form starts with.
            EXPECT_EQ(m.ItemText(IDC_TYPE), table[0]) << "row 0 proposed";
            m.Click(IDCANCEL);
        });
        EXPECT_EQ(listed, Has(c, SORTED) ? sorted : table);
    }
}

// The rate field takes no more than fits in it, and never more than `percent` stores, so what
// is shown is what is stored.
TEST_F(EntryFormTest, TheSavingsRateStoresAllThatWasTyped) {
    std::string shown;
    Enter(CMD_EARNED_INTEREST, [&](TestModal &m) {
        // More than the field can take. What it did accept is read back before storing and is the
        // measure for the stored text.
        m.Type(IDC_PERCENT, std::string(20, '3'));
        shown = m.ItemText(IDC_PERCENT);
        m.Type(IDC_AMOUNT, "1");
        m.Click(IDOK);
    });
    EXPECT_FALSE(shown.empty());
    // The field may stop sooner than this; 14 is the most that `percent` may be given.
    EXPECT_LE(shown.size(), 14u);
    EXPECT_EQ(tail->percent, shown);
}

} // namespace
