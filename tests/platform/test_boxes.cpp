// Tests of message boxes, the Open and Save As dialogs with their extended error codes, and the
// help window.
#include "platform/TESTSUPPORT.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Message boxes, the file dialogs and the help window are driven here through the same calls a
// program makes, and both what the user sees and what the caller gets back are checked. A
// TestModalHook is set up before each modal call, since that call does not return while the modal
// is up; the hook's lambda runs meanwhile, inspects the modal and answers it. Results are checked
// after the call has returned. The message box tests take their cases from tables, with one
// parameterised test for each table.
struct BoxCase {
    const char *name;
    UINT type;
    UINT buttons;
    UINT icon;
    int press;
};
// type is what the caller passes; buttons and icon are the two parts the box must report
// separately. YesNoYes passes MB_YESNO | MB_ICONINFORMATION, so Buttons() must give MB_YESNO
// without the icon bits and Icon() must give MB_ICONINFORMATION without the button bits.
const BoxCase kBoxes[] = {
    {"OkInformation", MB_OK | MB_ICONINFORMATION, MB_OK, MB_ICONINFORMATION, IDOK},
    {"OkCancelCancelled", MB_OKCANCEL | MB_ICONINFORMATION, MB_OKCANCEL, MB_ICONINFORMATION,
     IDCANCEL},
    {"OkCancelConfirmed", MB_OKCANCEL | MB_ICONINFORMATION, MB_OKCANCEL, MB_ICONINFORMATION, IDOK},
    {"YesNoYes", MB_YESNO | MB_ICONINFORMATION, MB_YESNO, MB_ICONINFORMATION, IDYES},
    {"YesNoNo", MB_YESNO | MB_ICONINFORMATION, MB_YESNO, MB_ICONINFORMATION, IDNO},
    {"StopIcon", MB_OK | MB_ICONSTOP, MB_OK, MB_ICONSTOP, IDOK},
    {"ExclamationIcon", MB_OK | MB_ICONEXCLAMATION, MB_OK, MB_ICONEXCLAMATION, IDOK},
};
class MessageBoxes : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxes, ShowTheExactTextsAndAnswerTheButtonPressed) {
    const BoxCase &c = GetParam();
    // The lambda runs inside the MessageBox call below, so capturing c by reference is sound: it
    // outlives the call.
    TestModalHook hook([&](TestModal &m) {
        EXPECT_EQ(m.Kind(), TestModalKind::MessageBox);
        EXPECT_EQ(m.Caption(), "WARNING");
        EXPECT_EQ(m.Text(), "Only one checking report can be opened.");
        EXPECT_EQ(m.Buttons(), c.buttons);
        EXPECT_EQ(m.Icon(), c.icon);
        m.Answer(c.press);
    });
    // The value given to Answer has to come back unchanged as the result of the call.
    EXPECT_EQ(MessageBox(0, "Only one checking report can be opened.", "WARNING", c.type), c.press);
    EXPECT_EQ(hook.Opened(), 1);
}
// GoogleTest accepts letters, digits and underscores in these generated names and needs them
// unique, which is why the name fields are single words.
INSTANTIATE_TEST_SUITE_P(Kinds, MessageBoxes, testing::ValuesIn(kBoxes),
                         [](const auto &info) { return std::string(info.param.name); });

// Escape and the close box answer Cancel, or OK in a box that has only OK; a Yes/No box has
// no close box and ignores Escape, so that a question is always answered.
struct EscapeCase {
    const char *name;
    UINT type;
    int escape; // 0: the box stays open
};
const EscapeCase kEscapes[] = {
    {"OkIsOk", MB_OK | MB_ICONINFORMATION, IDOK},
    {"OkCancelIsCancel", MB_OKCANCEL | MB_ICONINFORMATION, IDCANCEL},
    {"YesNoStaysOpen", MB_YESNO | MB_ICONINFORMATION, 0},
};
class BoxEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(BoxEscape, AnswersAsTheBoxAllows) {
    const EscapeCase &c = GetParam();
    // Each pass gets its own hook, which ends with the pass, so that a failure can be told apart
    // as close box or Escape.
    for (bool closeBox : {false, true}) {
        TestModalHook hook([&](TestModal &m) {
            EXPECT_TRUE(m.Widget()->windowFlags() & Qt::FramelessWindowHint)
                << "the layer's caption, without minimise or maximise boxes";
            if (closeBox)
                m.Close();
            else
                m.Key(Qt::Key_Escape);
            // escape doubles as a flag: the real answers IDOK and IDCANCEL are not 0, so a nonzero
            // value means the box must have ended.
            EXPECT_EQ(m.Ended(), c.escape != 0);
            // A box that rightly stayed open still has to be answered, or MessageBox would not
            // return.
            if (!m.Ended())
                m.Answer(IDNO);
        });
        // For YesNoStaysOpen escape is 0, so the expected result is the IDNO given by hand above;
        // for the others it is the answer Escape itself produced.
        EXPECT_EQ(MessageBox(0, "Save Current Account?", "WARNING", c.type),
                  c.escape ? c.escape : IDNO)
            << (closeBox ? "close box" : "Escape");
    }
}
INSTANTIATE_TEST_SUITE_P(Kinds, BoxEscape, testing::ValuesIn(kEscapes),
                         [](const auto &info) { return std::string(info.param.name); });

// A long text wraps at the box's width, a path (which has no spaces) after its slashes, and the
// box stays on the screen (800 by 600 under the offscreen platform).
struct LongTextCase {
    const char *name;
    std::string text;
};
// A path whose folders are numbers (no break before a digit) and whose name has no break.
std::string LongPath() {
    // Six folders follow, from /2020-0 to /2025-5, each starting with a digit straight after its
    // slash.
    std::string path = "/home/someone/Accounts";
    for (int i = 0; i < 6; ++i)
        path += "/" + std::to_string(2020 + i) + "-" + std::to_string(i);
    path += "/";
    // Eight times 18 letters make a run of 144 with nowhere to break but the slash before it.
    for (int i = 0; i < 8; ++i)
        path += "HouseholdCheckbook";
    return path + ".acc";
}
std::string LongWords() {
    std::string words;
    // Forty times 25 characters give 1000, ending in a space, which m.Text() must keep too.
    for (int i = 0; i < 40; ++i)
        words += "Balance must be a number ";
    return words;
}
const LongTextCase kLongTexts[] = {
    {"PathBreaksAtItsSlashes", "The folder of this file does not exist:\n" + LongPath()},
    {"WordsWrap", LongWords()},
};
// GoogleTest finds this by the argument's type and prints the case by its name; otherwise it would
// dump the bytes of the struct. The overlong cases use it too.
void PrintTo(const LongTextCase &c, std::ostream *os) {
    *os << c.name;
}
class LongTexts : public testing::TestWithParam<LongTextCase> {};

TEST_P(LongTexts, WrapAndKeepTheBoxOnTheScreen) {
    const LongTextCase &c = GetParam();
    TestModalHook hook([&](TestModal &m) {
        QWidget *box = m.Widget();
        // The available geometry leaves out space reserved by the desktop, so it is the stricter
        // limit.
        QRect screen = box->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(box->frameGeometry()))
            << "box " << box->frameGeometry().width() << "x" << box->frameGeometry().height()
            << " at " << box->frameGeometry().x() << "," << box->frameGeometry().y();
        // On a screen 800 wide this allows 600.
        EXPECT_LE(box->frameGeometry().width(), screen.width() * 3 / 4)
            << "well inside the screen: no line is wider than the box";
        // QMessageBox gives its text label this object name; the label shows the wrapping, which
        // m.Text() does not.
        auto *label = box->findChild<QLabel *>("qt_msgbox_label");
        // ASSERT_NE leaves just the lambda, not the test, so the checks after MessageBox still
        // run.
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->height(), 3 * label->fontMetrics().height()) << "several lines";
        // Whatever is done to make a path break must not show up in the text reported.
        EXPECT_EQ(m.Text(), c.text) << "the whole text, as the program gave it";
        m.Answer(IDOK);
    });
    EXPECT_EQ(MessageBox(0, c.text.c_str(), "WARNING", MB_OK | MB_ICONEXCLAMATION), IDOK);
}
INSTANTIATE_TEST_SUITE_P(Boxes, LongTexts, testing::ValuesIn(kLongTexts),
                         [](const auto &info) { return std::string(info.param.name); });

// A text of any length, or one that wraps into more lines than the screen holds, comes up with
// its middle taken out: the box lays out a bounded text, shows the text's start and its end with
// "..." between them, and stays on the screen.
std::string OneMegabyteRun() {
    // There is no space in the million letters, so the text cannot be wrapped between words.
    return "Start of the text:" + std::string(1 << 20, 'x') + "end of the text.";
}
std::string AHundredThousandLines() {
    std::string lines = "Start of the text:";
    // With the start and the end this makes 100,002 lines.
    for (int i = 0; i < 100000; ++i)
        lines += "\nline " + std::to_string(i);
    return lines + "\nend of the text.";
}
// Under a thousand characters, but words of wide letters that take a line each.
std::string WideWords() {
    std::string words = "Start of the text:";
    // The text comes to 935 characters (18 + 60 * 15 + 17), below the 1200 the test allows the
    // label. The test still expects it to be cut, so a limit on length alone, set at 1200, would
    // not do: the lines it wraps into count as well.
    for (int i = 0; i < 60; ++i)
        words += " " + std::string(14, 'W');
    return words + " end of the text.";
}
const LongTextCase kOverlongTexts[] = {
    {"OneMegabyteRun", OneMegabyteRun()},
    {"AHundredThousandLines", AHundredThousandLines()},
    {"WideWordsThatWrapEarly", WideWords()},
};
class OverlongTexts : public testing::TestWithParam<LongTextCase> {};

TEST_P(OverlongTexts, AreCutInTheMiddleAndTheBoxStaysOnTheScreen) {
    const LongTextCase &c = GetParam();
    // Kept outside the lambda because the box is gone when the checks at the end run.
    std::string shown;
    TestModalHook hook([&](TestModal &m) {
        QWidget *box = m.Widget();
        QRect screen = box->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(box->frameGeometry()))
            << "box " << box->frameGeometry().width() << "x" << box->frameGeometry().height();
        auto *label = box->findChild<QLabel *>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        // Bounding the label's own text matters for time as well as for size: Qt lays out what the
        // label holds.
        EXPECT_LE(label->text().size(), 1200) << "what the box lays out is bounded";
        shown = m.Text();
        m.Answer(IDOK);
    });
    EXPECT_EQ(MessageBox(0, c.text.c_str(), "WARNING", MB_OK | MB_ICONEXCLAMATION), IDOK);
    // Proves that something was taken out; the checks below prove that it was the middle.
    EXPECT_LT(shown.size(), c.text.size());
    // rfind from position 0 can match at the very start only, so it serves as a starts-with test.
    EXPECT_EQ(shown.rfind("Start of the text:", 0), 0u) << shown;
    EXPECT_TRUE(shown.ends_with("end of the text.")) << shown;
    EXPECT_NE(shown.find("..."), std::string::npos);
}
INSTANTIATE_TEST_SUITE_P(Boxes, OverlongTexts, testing::ValuesIn(kOverlongTexts),
                         [](const auto &info) { return std::string(info.param.name); });

// The request of the program's file commands.
struct FileRequest {
    // ofn points into this buffer, so a FileRequest must stay where it was made: a copy would
    // still point at the first one's buffer.
    char file[256] = "";
    OPENFILENAME ofn{};
    // size is what the dialog is told, not what the buffer holds; it may be smaller than 256 to
    // provoke the error, but must not be larger.
    explicit FileRequest(const char *title, DWORD flags, DWORD size = 256) {
        ofn.lStructSize = 72;
        // Pairs of shown name and pattern, each ended by a NUL. The literal's own terminator adds
        // the second NUL that closes the list.
        ofn.lpstrFilter = "Accounts (*.acc)\0*.acc\0All Files (*.*)\0*.*\0";
        // Counted from 1, so this is the accounts pattern.
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = size;
        ofn.lpstrTitle = title;
        ofn.Flags = flags;
        ofn.lpstrDefExt = "*";
    }
};

class FileDialogs : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(folder.isValid());
        // The QFile closes when SetUp returns, so the account is on disk before a dialog opens.
        QFile account(folder.filePath("home.acc"));
        ASSERT_TRUE(account.open(QIODevice::WriteOnly));
        account.write("TYPE_BEGIN\n");
    }
    QTemporaryDir folder;
};

TEST_F(FileDialogs, CancelAnswersZeroWithNoErrorAndLeavesTheBuffer) {
    FileRequest r("ACCOUNT OPEN", OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    TestModalHook hook([](TestModal &m) {
        EXPECT_EQ(m.Kind(), TestModalKind::FileDialog);
        EXPECT_EQ(m.Caption(), "ACCOUNT OPEN");
        EXPECT_FALSE(m.IsSave());
        // Just the shown halves of the filter pairs, without the patterns.
        EXPECT_EQ(m.NameFilters(),
                  (std::vector<std::string>{"Accounts (*.acc)", "All Files (*.*)"}));
        // The request names no starting folder, so the dialog opens in the current one, not in the
        // fixture's.
        EXPECT_EQ(m.Directory(), QDir::currentPath().toStdString());
        m.Cancel();
    });
    EXPECT_FALSE(GetOpenFileName(&r.ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_STREQ(r.file, "");
}

TEST_F(FileDialogs, APathLongerThanTheBufferIsRefusedWithBufferTooSmall) {
    // The dialog is told of 8 bytes, fewer than the path needs with its terminator.
    FileRequest r("ACCOUNT OPEN", OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, 8);
    std::string path = folder.filePath("home.acc").toStdString();
    TestModalHook hook([&](TestModal &m) { m.ChooseFile(path); });
    EXPECT_FALSE(GetOpenFileName(&r.ofn));
    EXPECT_EQ(CommDlgExtendedError(), (DWORD)FNERR_BUFFERTOOSMALL);
    EXPECT_STREQ(r.file, "") << "the caller sees no name";
}

TEST_F(FileDialogs, ANameTypedWithoutExtensionGetsTheChosenFiltersExtension) {
    // OFN_FILEMUSTEXIST is left out because budget.acc is a new file.
    FileRequest r("ACCOUNT SAVE AS", OFN_HIDEREADONLY | OFN_PATHMUSTEXIST);
    std::string typed = folder.filePath("budget").toStdString();
    TestModalHook hook([&](TestModal &m) {
        EXPECT_TRUE(m.IsSave());
        m.ChooseFile(typed);
    });
    ASSERT_TRUE(GetSaveFileName(&r.ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(std::string(r.file), typed + ".acc");
    EXPECT_EQ(r.ofn.nFilterIndex, 1u);
    // nFileOffset is the index of the name after the last slash, and nFileExtension that of the
    // first character after the dot.
    EXPECT_STREQ(r.file + r.ofn.nFileOffset, "budget.acc");
    EXPECT_STREQ(r.file + r.ofn.nFileExtension, "acc");
}

TEST_F(FileDialogs, OpenRefusesAFileThatDoesNotExistAndStaysOpen) {
    FileRequest r("ACCOUNT OPEN", OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    std::string missing = folder.filePath("missing.acc").toStdString();
    std::string present = folder.filePath("home").toStdString();
    int refusals = 0;
    // One lambda serves both modals: it is called for the dialog, and again, while
    // ChooseFile(missing) is at work, for the message box that refuses the name.
    TestModalHook hook([&](TestModal &m) {
        if (m.Kind() == TestModalKind::MessageBox) {
            ++refusals;
            m.Answer(IDOK);
            return;
        }
        m.ChooseFile(missing);
        EXPECT_FALSE(m.Ended());
        m.ChooseFile(present); // "home" finds home.acc through the extension
    });
    ASSERT_TRUE(GetOpenFileName(&r.ofn));
    // Exactly one refusal also shows that "home" was accepted without a message.
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(std::string(r.file), folder.filePath("home.acc").toStdString());
}

TEST(Help, WinHelpShowsTheRegisteredDocumentAndTellsOfAMissingOne) {
    RegisterHelpDocument("MENU.HLP", "# Tallowick help\n\nPress **F5** for a new check.",
                         HelpFormat::Markdown);
    // Registered in capitals and asked for in small letters: the lookup must ignore case. WinHelp
    // does not wait for the window to close, so no hook is needed and the viewer is looked for
    // among the top-level widgets.
    ASSERT_TRUE(WinHelp(0, "menu.hlp", HELP_INDEX, 0));
    QTextBrowser *viewer = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<QTextBrowser *>(w); b && b->isVisible())
            viewer = b;
    ASSERT_NE(viewer, nullptr);
    // The asterisks are gone from the plain text, so the Markdown was rendered rather than shown
    // raw.
    EXPECT_TRUE(viewer->toPlainText().contains("Press F5 for a new check."));

    std::string message;
    TestModalHook hook([&](TestModal &m) {
        message = m.Text();
        m.Answer(IDOK);
    });
    EXPECT_FALSE(WinHelp(0, "OTHER.HLP", HELP_INDEX, 0));
    EXPECT_NE(message.find("OTHER.HLP"), std::string::npos);

    WinHelp(0, "MENU.HLP", HELP_QUIT, 0);
    // Lets the closing take effect before the windows are counted.
    TestPumpUntilIdle();
    EXPECT_EQ(TestVisibleTopLevelCount(), 0);
}

} // namespace
