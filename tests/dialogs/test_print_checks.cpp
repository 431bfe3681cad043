// File / Print Checks... and File / Print on the program's own frame, driven as a user would:
// the checks marked with Space and the mouse, the layout drop-down with Other..., the first
// position and the offset, the PDF written through Save As and through the system's Print
// dialog, read back with pdftotext; the refusals, Cancel and Escape, the tab order; and the
// register's Print. Also run at a real X display with a window manager (run_under_x.sh).
#include "../print/pdf_read.h"
#include "dialog_steps.h"
#include "frame_fixture.h"

#include "data/INIT.h"
#include "resources/TEMPLATES.h"
#include "shell/GLOBAL.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTest>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT kPrintChecks = 1107, kPrintRegister = 1108, kReportChecking = 1150;

// One message box as the user met it. Run notes it before answering it, so a test can check
// caption and text afterwards.
struct Box {
    std::string caption, text;
};

// At a real display the window manager activates a window when it gets to it: the keys of a
// test go to the focused control only once its dialog is the active window again (at its
// opening, and after a nested dialog or message). Offscreen it is at once.
void Settle(TestModal &m) {
    // Five seconds is the limit: a window that is never activated lets the test go on to its own
    // expectations instead of hanging. A dialog that has ended stops the wait at once, since it
    // will not become active again.
    QDeadlineTimer deadline(5000);
    while (!m.Ended() && QApplication::activeWindow() != m.Widget() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    m.Pump();
}

// Each test starts with the frame running and two layout files in a temporary folder, enters its
// records at the end of the ledger, and hands Run a function that plays the user. What the dialogs
// showed is gathered in the members and checked after Run returns.
class PrintChecksTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Start();
        std::FILE *bad = std::fopen(folder.Path("bad.chk").c_str(), "w");
        std::fputs("[Top]\nTitle = Bad\n[Check Items]\nType_1 = DATE\nCoords_1 = 1;2;3\n", bad);
        std::fclose(bad);
        // A valid layout with two named positions, so choosing it must leave the position
        // drop-down with two entries, the first shown as "1  Upper half".
        std::FILE *mine = std::fopen(folder.Path("mine.chk").c_str(), "w");
        std::fputs("[Top]\nTitle = My own stock\n[Check Positions]\nHeight = 396\n"
                   "Name_1 = Upper half\nName_2 = Lower half\n[Check Items]\n"
                   "Type_1 = CHECK_NUMBER\nCoords_1 = 100;50\n",
                   mine);
        std::fclose(mine);
    }
    // Fills the blank record at head, then links a new blank one behind it and moves head there.
    // Head is thus the empty record after the last one entered, ready for the next call.
    void Enter(const char *number, const char *payee, const char *amount, char cleared) {
        head->id = KIND_CHECK;
        std::snprintf(head->number, sizeof head->number, "%s", number);
        std::snprintf(head->date, sizeof head->date, "%s", "04/05/24");
        std::snprintf(head->order, sizeof head->order, "%s", payee);
        std::snprintf(head->amount, sizeof head->amount, "%s", amount);
        head->cleared = cleared;
        head->tax = 'n';
        head->next = FInitMainStruct();
        head = head->next;
    }
    // One cleared check, a deposit and two uncleared checks: the print dialog lists three rows,
    // with 102 and 103 marked. From a balance of 1000 the register runs 987.50, then 1087.50 after
    // the deposit, which the last test looks for.
    void EnterThree() {
        Enter("101", "Grocer", "12.50", 'y');
        head->id = KIND_CHECKING_DEPOSIT; // a deposit between them is no check
        std::snprintf(head->amount, sizeof head->amount, "%s", "100");
        head->next = FInitMainStruct();
        head = head->next;
        Enter("102", "Landlord", "700", 'n');
        Enter("103", "Baker", "3.05", 'n');
    }
    // Runs the command; the dialog (and the nested file dialogs, once `files` is set) go to
    // `drive`, message boxes are noted and answered, the Save As and Open dialogs choose the
    // next of `files`.
    void Run(UINT command, const std::function<void(TestModal &)> &drive) {
        // The hook is in place before the command is sent, and it is called for nested modal
        // windows too. The system's Print dialog therefore reaches `drive` a second time while the
        // first call is still running; tests tell it apart by its empty template name.
        TestModalHook hook([&](TestModal &m) {
            if (m.Kind() == TestModalKind::MessageBox) {
                boxes.push_back({m.Caption(), m.Text()});
                m.Answer(IDOK);
                return;
            }
            if (m.Kind() == TestModalKind::FileDialog) {
                dialogs.push_back(m.Caption());
                // `next` runs on through the whole test, so files are used in the order given.
                // Once they are used up, a file dialog is cancelled, which is how a test with no
                // files plays Cancel in Save As.
                if (next < files.size())
                    m.ChooseFile(files[next++]);
                else
                    m.Cancel();
                return;
            }
            Settle(m);
            drive(m);
        });
        Command(command);
        RunLoop();
    }
    // The system's Print dialog: the PDF file chosen in its output field, then its Print.
    static void PrintToFile(TestModal &m, const std::string &path) {
        // The controls are found by the object names Qt gives them inside its own dialog. A failed
        // ASSERT leaves only this function, not the test that called it.
        auto *dialog = qobject_cast<QPrintDialog *>(m.Widget());
        ASSERT_NE(dialog, nullptr) << "the system's Print dialog";
        // The printer list ends with printing to a PDF file; with no CUPS printer it is the
        // only one, and chosen already.
        auto *printers = dialog->findChild<QComboBox *>("printers");
        ASSERT_NE(printers, nullptr);
        // findText returns -1 when no entry begins with these words, hence the check before the
        // index is used.
        int toFile = printers->findText("Print to File", Qt::MatchStartsWith);
        ASSERT_GE(toFile, 0);
        printers->setCurrentIndex(toFile);
        auto *field = dialog->findChild<QLineEdit *>("filename");
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isEnabled()) << "print to a file is the printer chosen";
        QTest::mouseClick(field, Qt::LeftButton);
        // The field may already propose a file name; with all of it selected, the typed path
        // replaces it instead of being added to it.
        field->selectAll();
        QTest::keyClicks(field, QString::fromStdString(path));
        QTest::keyClick(field, Qt::Key_Return);
        m.Pump();
        EXPECT_TRUE(m.Ended());
    }
    // Joins the words with single spaces, so a phrase such as "Seven Hundreds Only" can be found
    // with one search. The bar after each page keeps a phrase from matching across two pages.
    static std::string Words(const std::string &pdf) {
        std::string words;
        for (const PdfPage &page : FPdfWords(pdf)) {
            for (const PdfWord &w : page.words)
                words += w.text + " ";
            words += "| ";
        }
        return words;
    }

    TempFolder folder;
    // Nothing here is cleared between two calls of Run in one test, so counts add up: after a
    // second Run, a size still at 1 means that no further box appeared.
    std::vector<Box> boxes;
    std::vector<std::string> dialogs, files;
    size_t next = 0;
};

TEST_F(PrintChecksTest, TheUnclearedChecksAreMarkedAtFirstAndSpaceOrADoubleClickTogglesAMark) {
    EnterThree();
    // Expectations inside the function are never reached if no dialog opens; the count, checked
    // after Run, catches that.
    int opened = 0;
    Run(kPrintChecks, [&](TestModal &m) {
        opened++;
        EXPECT_EQ(m.TemplateName(), "PRINT_FORM");
        EXPECT_EQ(m.Caption(), "P R I N T   C H E C K S");
        EXPECT_EQ(m.FocusId(), IDC_PRINT_LIST) << "the list has the focus first";
        // Check 101 is cleared and starts without a mark, the other two start with one, and the
        // deposit has no row. The mark is the first character of a row.
        EXPECT_EQ(ListRows(m, IDC_PRINT_LIST),
                  (std::vector<std::string>{
                      "   101      04/05/24  Grocer                              12.50",
                      "x  102      04/05/24  Landlord                              700",
                      "x  103      04/05/24  Baker                                3.05"}));
        m.Key(Qt::Key_Space); // the first line is selected
        m.Key(Qt::Key_Down);
        m.Key(Qt::Key_Space);
        // The last argument makes it a double click. Row 0 went from blank to marked and row 1
        // from marked to blank by Space; this takes the mark off row 2.
        ClickRow(m, IDC_PRINT_LIST, 2, true);
        std::vector<std::string> rows = ListRows(m, IDC_PRINT_LIST);
        // The rows are indexed next, so a wrong count must stop the function here.
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0][0], 'x');
        EXPECT_EQ(rows[1][0], ' ');
        EXPECT_EQ(rows[2][0], ' ');
        EXPECT_EQ(SendMessage(m.Item(IDC_PRINT_LIST), LB_GETCURSEL, 0, 0), 2)
            << "the line toggled stays selected";
        m.Key(Qt::Key_Escape);
        EXPECT_TRUE(m.Ended());
    });
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(PrintChecksTest, TheTabOrderRunsFromTheListThroughTheChoicesToTheButtons) {
    EnterThree();
    Run(kPrintChecks, [&](TestModal &m) {
        // Eight Tabs give nine ids, the starting control included, so the list at the end shows
        // that the order wraps round.
        EXPECT_EQ(TabWalk(m, 8),
                  (std::vector<int>{IDC_PRINT_LIST, IDC_PRINT_LAYOUT, IDC_PRINT_POSITION,
                                    IDC_PRINT_OFFSET_X, IDC_PRINT_OFFSET_Y, IDOK, IDC_PRINT_PDF,
                                    IDCANCEL, IDC_PRINT_LIST}));
        m.Click(IDCANCEL);
        EXPECT_TRUE(m.Ended());
    });
}

TEST_F(PrintChecksTest, OtherOpensALayoutFileARefusedOneIsToldWithItsLineAndTheChoiceStays) {
    EnterThree();
    // Run hands these out in order: the first visit to Other... gets the refused file, the second
    // the good one.
    files = {folder.Path("bad.chk"), folder.Path("mine.chk")};
    Run(kPrintChecks, [&](TestModal &m) {
        HWND layouts = m.Item(IDC_PRINT_LAYOUT);
        // Three layouts and Other... after them, which puts Other... at index 3.
        ASSERT_EQ(SendMessage(layouts, CB_GETCOUNT, 0, 0), 4);
        char text[128];
        SendMessage(layouts, CB_GETLBTEXT, 3, (LPARAM)text);
        EXPECT_STREQ(text, "Other...");
        // From the list to the layout drop-down. Down then changes the choice without opening the
        // drop-down, one entry for each key.
        m.Key(Qt::Key_Tab);
        m.Key(Qt::Key_Down); // Letter, three checks per page
        EXPECT_EQ(m.ItemText(IDC_PRINT_POSITION), "1  Top");
        EXPECT_EQ(SendMessage(m.Item(IDC_PRINT_POSITION), CB_GETCOUNT, 0, 0), 3);
        m.Key(Qt::Key_Down); // Wallet check
        m.Key(Qt::Key_Down); // Other...: bad.chk, refused
        // The file dialog and the warning both opened and were answered during the key press. The
        // checks dialog has to become active again before it gets more keys.
        Settle(m);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "WARNING");
        EXPECT_EQ(boxes[0].text, folder.Path("bad.chk") + "\n\nline 5: Coords_1 is not x;y or "
                                                          "x;y;w;h: 1;2;3");
        EXPECT_EQ(m.ItemText(IDC_PRINT_LAYOUT), "Wallet check") << "the layout before";
        EXPECT_EQ(m.FocusId(), IDC_PRINT_LAYOUT) << "the drop-down keeps the focus";
        // One Down is enough only because the refused choice went back to Wallet check, the entry
        // just above Other...
        m.Key(Qt::Key_Down); // Other... again: mine.chk
        Settle(m);
        EXPECT_EQ(m.ItemText(IDC_PRINT_LAYOUT), "My own stock");
        EXPECT_EQ(SendMessage(layouts, CB_GETCOUNT, 0, 0), 5) << "added before Other...";
        EXPECT_EQ(SendMessage(m.Item(IDC_PRINT_POSITION), CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(m.ItemText(IDC_PRINT_POSITION), "1  Upper half");
        m.Click(IDCANCEL);
    });
    EXPECT_EQ(dialogs, (std::vector<std::string>{"CHECK LAYOUT", "CHECK LAYOUT"}));
}

TEST_F(PrintChecksTest, PdfWritesTheMarkedChecksAtTheFirstPositionMovedByTheOffset) {
    EnterThree();
    std::string pdf = folder.Path("checks.pdf");
    files = {pdf};
    Run(kPrintChecks, [&](TestModal &m) {
        m.Key(Qt::Key_Tab);
        m.Key(Qt::Key_Down); // Letter, three checks per page
        m.Key(Qt::Key_Tab);
        m.Key(Qt::Key_Down); // 2  Middle
        m.Type(IDC_PRINT_OFFSET_X, "ten");
        // The offset is checked before a file is asked for: this click opens no Save As dialog, so
        // the one caption expected at the end comes from the second click.
        m.Click(IDC_PRINT_PDF);
        Settle(m);
        ASSERT_EQ(boxes.size(), 1u) << "an offset that is no number is refused";
        EXPECT_EQ(boxes[0].caption, "INVALID ENTRY");
        EXPECT_EQ(boxes[0].text, "The offset is a number of points from -72 to 72.");
        EXPECT_EQ(m.FocusId(), IDC_PRINT_OFFSET_X);
        EXPECT_TRUE(AllSelected(m, IDC_PRINT_OFFSET_X));
        EXPECT_FALSE(m.Ended());
        // Both offsets lie within -72 to 72, and a negative number with a decimal part is
        // accepted.
        m.Type(IDC_PRINT_OFFSET_X, "3");
        m.Type(IDC_PRINT_OFFSET_Y, "-2.5");
        m.Click(IDC_PRINT_PDF);
        EXPECT_TRUE(m.Ended());
    });
    EXPECT_EQ(dialogs, (std::vector<std::string>{"SAVE CHECKS AS PDF"}));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(FQpdfRefusal(pdf), "");
    std::vector<PdfPage> pages = FPdfWords(pdf);
    ASSERT_EQ(pages.size(), 1u) << "checks 102 and 103, at the middle and bottom positions";
    // The check number's box ends at 584 (the layout's 520 and 64), 264 points lower for the
    // middle position, and the offset moves it by 3 and -2.5.
    std::vector<double> rights, feet;
    for (const PdfWord &w : pages[0].words)
        if (w.text == "102" || w.text == "103") {
            rights.push_back(w.x_max);
            feet.push_back(w.y_max);
        }
    ASSERT_EQ(rights.size(), 2u) << Words(pdf);
    EXPECT_NEAR(rights[0], 584 + 3, 1);
    // The positions grow down the page: 40 + 264 - 2.5 = 301.5 for check 102 and 40 + 528 - 2.5 =
    // 565.5 for check 103. A tolerance of 1 point is still narrow enough to notice a missing
    // offset of 2.5 or 3.
    EXPECT_NEAR(feet[0], 40 + 264 - 2.5, 1);
    EXPECT_NEAR(feet[1], 40 + 2 * 264 - 2.5, 1);
    EXPECT_NE(Words(pdf).find("Seven Hundreds Only"), std::string::npos) << Words(pdf);
    EXPECT_EQ(Words(pdf).find("Grocer"), std::string::npos) << "check 101 is not marked";
}

TEST_F(PrintChecksTest, NothingMarkedIsRefusedAndPrintGoesThroughTheSystemsPrintDialog) {
    EnterThree();
    std::string pdf = folder.Path("printed.pdf");
    int printDialogs = 0;
    Run(kPrintChecks, [&](TestModal &m) {
        // This call is for the system's Print dialog, opened while the outer call is still waiting
        // in its Alt+P key press. That is why the count is already 1 on the line after that key.
        if (m.TemplateName().empty()) {
            printDialogs++;
            PrintToFile(m, pdf);
            return;
        }
        // Down moves to 102 and Space takes its mark off, then the same for 103. Check 101 had no
        // mark from the start, so none is left.
        m.Key(Qt::Key_Down);
        m.Key(Qt::Key_Space);
        m.Key(Qt::Key_Down);
        m.Key(Qt::Key_Space);
        m.Click(IDOK);
        Settle(m);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "INVALID ENTRY");
        EXPECT_EQ(boxes[0].text, "Mark the checks to print: select a check and press Space.");
        EXPECT_EQ(m.FocusId(), IDC_PRINT_LIST);
        EXPECT_EQ(printDialogs, 0);
        // The refusal left the selection on the last row, so Space marks that check again without
        // moving.
        m.Key(Qt::Key_Space); // 103 again
        m.Key(Qt::Key_P, Qt::AltModifier);
        EXPECT_EQ(printDialogs, 1);
        EXPECT_TRUE(m.Ended());
    });
    EXPECT_EQ(FQpdfRefusal(pdf), "");
    std::string words = Words(pdf);
    EXPECT_NE(words.find("Baker"), std::string::npos) << words;
    EXPECT_NE(words.find("Three & 05 Cents"), std::string::npos) << words;
    EXPECT_EQ(words.find("Landlord"), std::string::npos) << words;
}

TEST_F(PrintChecksTest, CancellingThePrintDialogKeepsTheChecksDialogOpen) {
    EnterThree();
    int printDialogs = 0;
    Run(kPrintChecks, [&](TestModal &m) {
        if (m.TemplateName().empty()) {
            printDialogs++;
            // The key is sent to the system dialog's own window.
            QTest::keyClick(m.Widget(), Qt::Key_Escape);
            m.Pump();
            return;
        }
        // Checks 102 and 103 are marked when the dialog opens, so Print gets past the check for
        // marks and reaches the system's dialog.
        m.Click(IDOK);
        Settle(m);
        EXPECT_EQ(printDialogs, 1);
        EXPECT_FALSE(m.Ended());
        // `files` is empty in this test, so Run cancels the Save As dialog it opens.
        m.Click(IDC_PRINT_PDF); // and Cancel in the Save As dialog
        Settle(m);
        EXPECT_FALSE(m.Ended());
        m.Key(Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(m.Ended());
    });
    EXPECT_EQ(dialogs, (std::vector<std::string>{"SAVE CHECKS AS PDF"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PrintChecksTest, AnAccountWithoutChecksIsToldAndNoDialogOpens) {
    int opened = 0;
    // No records were entered, so the command answers with a warning in place of the dialog.
    Run(kPrintChecks, [&](TestModal &) { opened++; });
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "WARNING");
    EXPECT_EQ(boxes[0].text, "There is no check to print.");
}

TEST_F(PrintChecksTest, PrintPrintsTheActiveRegisterOrAsksForOne) {
    EnterThree();
    int opened = 0;
    Run(kPrintRegister, [&](TestModal &) { opened++; });
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "WARNING");
    EXPECT_EQ(boxes[0].text, "Open a register first: Print prints the register window that is "
                             "active.");

    // The printed register shows both the ledger's path and balances that start from this amount;
    // they are set before the register window is opened.
    std::snprintf(filename, sizeof filename, "%s", "/home/me/books.acc");
    std::snprintf(checking_starting_balance, sizeof checking_starting_balance, "%s", "1000");
    // Opens the checking register, which becomes the active window that Print needs.
    Command(kReportChecking);
    RunLoop();
    std::string pdf = folder.Path("register.pdf");
    Run(kPrintRegister, [&](TestModal &m) {
        opened++;
        PrintToFile(m, pdf);
    });
    EXPECT_EQ(opened, 1);
    // Still the one warning from the first Run: with a register active, Print had nothing to tell.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(FQpdfRefusal(pdf), "");
    std::vector<std::string> pages = FPdfLayoutText(pdf);
    ASSERT_EQ(pages.size(), 1u);
    // 1087.50 is the balance after the deposit, 1000 - 12.50 + 100, so finding it shows that the
    // balance runs from the starting amount through the records.
    for (const char *part : {"Checking Register", "Grocer", "Landlord", "Baker", "1087.50",
                             "/home/me/books.acc", "Page 1 of 1"})
        EXPECT_NE(pages[0].find(part), std::string::npos) << part << " in\n" << pages[0];
}

} // namespace
