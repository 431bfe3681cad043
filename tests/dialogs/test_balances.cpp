// The starting balance dialog (command 5551) and the current balance dialog (command 5550):
// what they show and store, Cancel, the field limit, the refresh after the starting balances,
// the figures of the balance computation, and the keys that do and do not close them.
#include "dialog_steps.h"
#include "frame_fixture.h"

#include "data/INIT.h"
#include "shell/GLOBAL.h"

#include <string>
#include <vector>

namespace {

// Drives the starting and current balance dialogs as a user would and compares what they show with
// what the program holds. A test first sets the starting balance texts and, where needed, adds
// records, then calls Run with a command and a function that acts on the open dialog. What is
// shown has to be checked inside that function, while the dialog exists; what was stored is
// checked after Run returns. Starts reads the four stored texts back, and Figures reads the
// current balances off the dialog.
constexpr int kChecking = 5000, kSavings = 5001, kCreditCard = 5002, kMoney = 5003;
// Same ledger order as the texts that Starts returns, so a position means the same ledger in both.
constexpr int kStartFields[] = {kChecking, kSavings, kCreditCard, kMoney};

class BalanceTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Start();
    }
    // Runs the dialog of command; message boxes inside it are kept and answered.
    int Run(UINT command, const std::function<void(TestModal &)> &drive) {
        // The hook has to exist before the command is sent, because it answers the dialog which
        // that command opens. It is entered again for a message box raised while drive is still at
        // work, so drive finds the box already answered when it goes on to look at the fields.
        TestModalHook hook([&](TestModal &m) {
            if (m.Kind() == TestModalKind::MessageBox) {
                boxes.push_back(m.Caption() + ": " + m.Text());
                icons.push_back(m.Icon());
                m.Answer(IDOK);
                return;
            }
            drive(m);
        });
        Command(command);
        TestPumpUntilIdle();
        // Opened counts message boxes too, which is why Enter in entry_fixture.h subtracts them.
        // Here they stay in, so 1 means one dialog and no box.
        return hook.Opened();
    }
    // Copies the texts into strings, so comparisons go by content and not by the address of the
    // program's buffers.
    static std::vector<std::string> Starts() {
        return {checking_starting_balance, savings_starting_balance, creditcard_starting_balance,
                money_starting_balance};
    }
    // The seven figures, "Your Balance" column first.
    static std::vector<std::string> Figures(TestModal &m) {
        std::vector<std::string> figures;
        // 5000 to 5003 are your balance for checking, savings, credit card and money; 5004 to 5006
        // are the bank's for the first three. The first four ids are also those of the starting
        // balance fields, but in the other dialog.
        for (int id = 5000; id <= 5006; id++)
            figures.push_back(m.ItemText(id));
        return figures;
    }
    // Run adds one entry to each list per message box and never clears them, so a test that
    // compares them over several runs has to clear them itself.
    std::vector<std::string> boxes;
    std::vector<UINT> icons;
};

TEST_F(BalanceTest, StartingBalancesAreEmptyAtStartUpAndOkayStoresWhatIsTyped) {
    Run(5551, [](TestModal &m) {
        EXPECT_EQ(m.TemplateName(), "INIT_BAL_FORM");
        for (int id : kStartFields)
            EXPECT_EQ(m.ItemText(id), "") << id;
        m.Type(kChecking, "100");
        m.Type(kSavings, "2500.75");
        m.Type(kMoney, "-20");
        m.Click(IDOK);
        EXPECT_TRUE(m.Ended());
    });
    EXPECT_EQ(Starts(), (std::vector<std::string>{"100", "2500.75", "", "-20"}));
    Run(5551, [](TestModal &m) {
        EXPECT_EQ(m.ItemText(kChecking), "100");
        EXPECT_EQ(m.ItemText(kSavings), "2500.75");
        EXPECT_EQ(m.ItemText(kCreditCard), "");
        EXPECT_EQ(m.ItemText(kMoney), "-20");
        // Typing an empty text only selects what is there; the Delete that follows empties the
        // field.
        m.Type(kSavings, "");
        m.Key(Qt::Key_Delete);
        m.Click(IDOK);
    });
    EXPECT_EQ(Starts(), (std::vector<std::string>{"100", "", "", "-20"})) << "empty stays empty";
}

// A starting balance that is not a number would count as 0 or as its leading number in every
// running balance of its ledger without a word, so Okay refuses it and the dialog stays open
// with what was typed; the first refused field, in field order, takes the focus.
TEST_F(BalanceTest, AStartingBalanceThatIsNotANumberIsRefusedAndTheDialogStaysOpen) {
    // A stored value that differs from everything typed below, so an overwritten savings balance
    // would show.
    FCopyField(savings_starting_balance, "10");
    const char *refused[] = {"12x", "$100", "1,50", " 100", "abc", "-", ".", "1e3", "1.2.3"};
    for (const char *text : refused) {
        SCOPED_TRACE(text);
        boxes.clear();
        Run(5551, [&](TestModal &m) {
            m.Type(kChecking, "100");
            m.Type(kSavings, text);
            // Money is wrong as well, yet one box is expected and the focus goes to savings:
            // checking stops at the first refused field.
            m.Type(kMoney, "zz");
            m.Click(IDOK);
            m.Pump();
            EXPECT_FALSE(m.Ended());
            EXPECT_EQ(m.ItemText(kSavings), text) << "what was typed stays";
            EXPECT_EQ(m.FocusId(), kSavings);
            EXPECT_TRUE(AllSelected(m, kSavings));
            // The refused dialog is still open, so it has to be cancelled here for Run to return.
            m.Key(Qt::Key_Escape);
        });
        EXPECT_EQ(boxes,
                  (std::vector<std::string>{
                      "INVALID ENTRY: Balance must be a number written in digits, as 1234.56"}));
        EXPECT_EQ(icons, std::vector<UINT>(boxes.size(), (UINT)MB_ICONSTOP));
        icons.clear();
        // Checking held a valid 100 and comes before the refused field, yet it is still empty
        // here. All fields must therefore pass before the first one is stored.
        EXPECT_EQ(Starts(), (std::vector<std::string>{"", "10", "", ""})) << "nothing stored";
    }
    // From here a single box is expected: Enter on "12x" raises it, and the corrected texts pass
    // in the same dialog. Money is left empty and is accepted, although FAmountValidate answers 0
    // for an empty text.
    boxes.clear();
    Run(5551, [&](TestModal &m) {
        m.Type(kChecking, "12x");
        m.Key(Qt::Key_Return);
        EXPECT_FALSE(m.Ended()) << "Enter is refused as Okay is";
        m.Type(kChecking, ".5");
        m.Type(kSavings, "+7");
        m.Type(kCreditCard, "-0.25");
        m.Click(IDOK);
        EXPECT_TRUE(m.Ended());
    });
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Starts(), (std::vector<std::string>{".5", "+7", "-0.25", ""}));
}

TEST_F(BalanceTest, CancelEscapeAndTheCloseBoxKeepTheStartingBalances) {
    FCopyField(checking_starting_balance, "10");
    FCopyField(money_starting_balance, "5");
    const std::pair<const char *, std::function<void(TestModal &)>> rows[] = {
        {"Cancel", [](TestModal &m) { m.Click(IDCANCEL); }},
        {"Escape", [](TestModal &m) { m.Key(Qt::Key_Escape); }},
        {"Alt+C", [](TestModal &m) { m.Key(Qt::Key_C, Qt::AltModifier); }},
        {"close box", [](TestModal &m) { m.Close(); }},
    };
    for (const auto &[name, close] : rows) {
        SCOPED_TRACE(name);
        Run(5551, [&](TestModal &m) {
            // Every field gets a value that differs from its stored one, so a store of any single
            // field would be seen.
            for (int id : kStartFields)
                m.Type(id, "99");
            close(m);
            EXPECT_TRUE(m.Ended());
        });
        EXPECT_EQ(Starts(), (std::vector<std::string>{"10", "", "", "5"}));
    }
}

TEST_F(BalanceTest, AStartingBalanceTakesNoMoreThanItsNineteenCharacters) {
    Run(5551, [](TestModal &m) {
        // 22 characters are typed and the last three, "012", are refused. The rest is kept as
        // text, so all 19 digits come back exactly, which a double could not promise.
        m.Type(kCreditCard, "1234567890123456789012");
        EXPECT_EQ(m.ItemText(kCreditCard), "1234567890123456789") << "the field refuses more";
        m.Click(IDOK);
    });
    EXPECT_STREQ(creditcard_starting_balance, "1234567890123456789");
}

TEST_F(BalanceTest, EveryOpenRegisterIsRefreshedAfterTheStartingBalancesWhicheverButton) {
    Command(1150);
    HWND checking = ChildrenOfClass("Child2Name").at(0);
    // Read after the register has opened, so a refresh caused by opening it is not counted as one
    // of the dialog's.
    int before = refreshes[checking];
    Run(5551, [](TestModal &m) {
        m.Type(kChecking, "75");
        m.Click(IDOK);
    });
    EXPECT_EQ(refreshes[checking], before + 1);
    Run(5551, [](TestModal &m) { m.Key(Qt::Key_Escape); });
    EXPECT_EQ(refreshes[checking], before + 2);
}

TEST_F(BalanceTest, StartingBalancesKeyboardFirstFieldSelectedTabOrderEnterAndAltOAreOkay) {
    FCopyField(checking_starting_balance, "250");
    Run(5551, [](TestModal &m) {
        EXPECT_EQ(m.FocusId(), kChecking);
        EXPECT_TRUE(AllSelected(m, kChecking)) << "typing replaces the shown balance";
        // Six presses give seven entries, the first being the focus at opening; the last shows
        // that Tab wraps from Cancel to the first field.
        EXPECT_EQ(TabWalk(m, 6), (std::vector<int>{kChecking, kSavings, kCreditCard, kMoney, IDOK,
                                                   IDCANCEL, kChecking}));
        // Coming back by Tab selects the field again, so the 3 replaces "250" and does not give
        // "2503".
        m.Key(Qt::Key_3);
        m.Key(Qt::Key_Return);
        EXPECT_TRUE(m.Ended()) << "Enter in a field is Okay";
    });
    EXPECT_STREQ(checking_starting_balance, "3");
    Run(5551, [](TestModal &m) {
        m.Key(Qt::Key_4);
        m.Key(Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(m.Ended()) << "Alt+O is Okay";
    });
    EXPECT_STREQ(checking_starting_balance, "4");
}

TEST_F(BalanceTest, CurrentBalancesAreZeroEverywhereOnAnEmptyAccount) {
    Run(5550, [&](TestModal &m) {
        EXPECT_EQ(m.TemplateName(), "CUR_BAL_FORM");
        // The starting balances are empty texts here, and they count as zero.
        EXPECT_EQ(Figures(m), std::vector<std::string>(7, "0.00"));
        m.Click(IDOK);
        EXPECT_TRUE(m.Ended());
    });
}

// A start of 100 with a cleared check of 30 and an uncleared one of 20; the other ledgers
// start from their own balances, and money has no bank's figure.
TEST_F(BalanceTest, CurrentBalancesShowYourBalanceAndTheBanksFromTheStartingBalances) {
    FCopyField(checking_starting_balance, "100");
    FCopyField(savings_starting_balance, "1000");
    FCopyField(money_starting_balance, "40");
    // Checking is 100 - 30 - 20 = 50 for you, but 100 - 30 = 70 for the bank, which has not seen
    // the uncleared 20. Savings adds 12.5 to 1000 for you only, as it is uncleared. The credit
    // card starts from nothing and falls to -15 in both columns, and money is 40 - 5 = 35.
    AppendRecord(1, "30", 'y');
    AppendRecord(1, "20", 'n');
    AppendRecord(6, "12.5", 'n');
    AppendRecord(9, "15", 'y');
    AppendRecord(13, "5", 'y');
    // If it counted, checking would show 50 - 1000 = -950.
    head->id = 1; // the pending record never counts, whatever it holds
    FCopyField(head->amount, "1000");
    Run(5550, [&](TestModal &m) {
        EXPECT_EQ(Figures(m), (std::vector<std::string>{"50.00", "1012.50", "-15.00", "35.00",
                                                        "70.00", "1000.00", "-15.00"}));
        m.Click(IDOK);
    });
    EXPECT_STREQ(checking_starting_balance, "100") << "nothing is stored";
}

// A figure wider than its field would show its end only, which reads as another number: it is
// the field's width of '#' instead, whether it fits the figure's 19 characters or not.
TEST_F(BalanceTest, AFigureWiderThanItsFieldIsShownAsHashMarksNeverCut) {
    // With ".00" this is exactly 19 characters, while 123e18 on the next line needs 21 digits
    // before the point and does not fit. The texts are set directly because the dialog refuses a
    // number with an exponent.
    FCopyField(checking_starting_balance, "1234567890123456");
    FCopyField(savings_starting_balance, "123e18");
    FCopyField(creditcard_starting_balance, "5");
    FCopyField(money_starting_balance, "-12345.5");
    Run(5550, [&](TestModal &m) {
        std::vector<std::string> figures = Figures(m);
        // Checking and savings in both columns; without records the bank's figures equal yours.
        for (int slot : {0, 1, 4, 5}) {
            SCOPED_TRACE("slot " + std::to_string(slot));
            // Needed because an empty text would pass the next check too, having no character
            // other than '#'.
            EXPECT_FALSE(figures[slot].empty());
            EXPECT_EQ(figures[slot].find_first_not_of('#'), std::string::npos) << figures[slot];
            EXPECT_LT(figures[slot].size(), 19u) << "no wider than the field";
        }
        EXPECT_EQ(figures[2], "5.00");
        EXPECT_EQ(figures[3], "-12345.50");
        m.Click(IDOK);
    });
}

TEST_F(BalanceTest, OnlyOkayEnterAndAltOCloseTheCurrentBalances) {
    Run(5550, [&](TestModal &m) {
        // This dialog opens on its button, so the Enter below presses Okay.
        EXPECT_EQ(m.FocusId(), IDOK);
        m.Key(Qt::Key_Escape);
        EXPECT_FALSE(m.Ended()) << "Escape";
        m.Close();
        EXPECT_FALSE(m.Ended()) << "the close box";
        m.Key(Qt::Key_F4, Qt::AltModifier);
        EXPECT_FALSE(m.Ended()) << "Alt+F4";
        m.Key(Qt::Key_C, Qt::AltModifier);
        EXPECT_FALSE(m.Ended()) << "Alt+C: there is no Cancel";
        m.Key(Qt::Key_Return);
        EXPECT_TRUE(m.Ended()) << "Enter";
    });
    Run(5550, [&](TestModal &m) {
        m.Key(Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(m.Ended()) << "Alt+O";
    });
    EXPECT_EQ(Run(5550,
                  [&](TestModal &m) {
                      m.Click(IDOK);
                      EXPECT_TRUE(m.Ended());
                  }),
              1);
}

} // namespace
