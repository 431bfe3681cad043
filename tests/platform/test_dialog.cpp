// Tests of dialogs from templates: placement in dialog units, the text capacity, tab order and
// the first focus, Escape, Enter and the close box, the owner disabled while it runs, and the
// controls' own behaviour (limits, sorted combo boxes, radio groups).
#include "platform/TESTSUPPORT.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>

#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The form most tests run. Each entry gives class, text, id, then x, y, width and height in dialog
// units, then style. The order of entries is the tab order, so moving one changes what the Tab
// test expects. No button here has BS_DEFPUSHBUTTON, which the Enter case relies on, and WS_GROUP
// on 2100 makes it and 2101 one radio group.
constexpr DLGITEMTEMPLATE kFormItems[] = {
    {"EDIT", "", 1700, 10, 20, 40, 8, WS_TABSTOP},
    {"STATIC", "Check #", -1, 60, 20, 27, 8, SS_LEFT},
    {"COMBOBOX", "", 1705, 10, 40, 85, 45, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
    {"BUTTON", "Cleared", 1704, 100, 40, 34, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"BUTTON", "A", 2100, 10, 60, 20, 8, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", "B", 2101, 40, 60, 20, 8, BS_AUTORADIOBUTTON},
    {"BUTTON", "&Okay", IDOK, 150, 60, 30, 13, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Cancel", IDCANCEL, 190, 60, 30, 13, BS_PUSHBUTTON | WS_TABSTOP},
    {"BorShade", "", 1710, 10, 30, 40, 2, BSS_HDIP},
    {"STATIC", "ZIB", -1, 3, 3, 16, 16, SS_ICON},
    {"EDIT", "", 2001, 10, 80, 100, 8, ES_READONLY},
};
constexpr DLGTEMPLATE kForm = {"TEST_FORM",
                               "T E S T",
                               WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               30,
                               50,
                               250,
                               90,
                               "Arial",
                               10,
                               kFormItems,
                               std::size(kFormItems)};

// A second form that differs in having a default button, whose id 7 is neither IDOK nor IDCANCEL.
// A result of 7 can therefore come only from that button and not from a fallback.
constexpr DLGITEMTEMPLATE kDefaultItems[] = {
    {"EDIT", "", 100, 4, 4, 60, 10, WS_BORDER | WS_TABSTOP},
    {"BUTTON", "Go", 7, 4, 20, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kDefaultForm = {"DEFAULT_FORM",
                                      "Default",
                                      WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                      0,
                                      0,
                                      100,
                                      40,
                                      "Arial",
                                      10,
                                      kDefaultItems,
                                      std::size(kDefaultItems)};

// FormProc is a plain function and captures nothing, so it shares its record and its two switches
// with the tests through these globals. SetUp resets them before each test.
std::vector<WPARAM> g_commands; // the buttons' commands
BOOL g_init_answer = TRUE;
bool g_end_on_cancel = true;

// The procedure of every dialog run here. It records each click and ends the dialog with the
// button's id for IDOK, 7 and, unless switched off, IDCANCEL, so the result of DialogBox names the
// button that closed it.
BOOL FormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // Ten characters, so a capacity of 11 is the smallest that takes them with the closing
        // null. DEFAULT_FORM has no control 1700, so this matters only to TEST_FORM.
        SetDlgItemText(dialog, 1700, "0123456789");
        // Answering zero means that the procedure has set the focus itself. It goes to Cancel, far
        // from the first control, so that the two outcomes can be told apart.
        if (!g_init_answer)
            SetFocus(GetDlgItem(dialog, IDCANCEL));
        return g_init_answer;
    case WM_COMMAND:
        // The notification code is in the high word of lParam and the control's id in wParam.
        // Without this test, text changes in the fields would be recorded as commands.
        if (HIWORD(lParam) != BN_CLICKED)
            return FALSE; // the fields' notifications
        // Recorded before deciding whether to end, so that a Cancel the dialog declines still
        // shows in the list.
        g_commands.push_back(wParam);
        if (wParam == IDOK || wParam == 7 || (wParam == IDCANCEL && g_end_on_cancel)) {
            EndDialog(dialog, (int)wParam);
            return TRUE;
        }
        // Reached by IDCANCEL only when g_end_on_cancel is false: the command is answered as
        // handled, yet the dialog stays open. Radio buttons and the check box get FALSE and also
        // leave it running.
        return wParam == IDCANCEL;
    }
    return FALSE;
}

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Gives each test the two templates, the icon and a fresh visible owner window. Tests pass their
// actions to Run, which carries them out while the dialog is modal.
class DialogTest : public testing::Test {
  protected:
    void SetUp() override {
        g_commands.clear();
        g_init_answer = TRUE;
        g_end_on_cancel = true;
        // Templates, icon and window class are registered before any dialog is run, since
        // DialogBox finds the form by name and the form's SS_ICON control names ZIB.
        RegisterDialogResource(kForm);
        RegisterDialogResource(kDefaultForm);
        // An XPM picture: two by two pixels, one colour, one character for each pixel.
        static const char *const icon[] = {"2 2 1 1", "k c #000000", "kk", "kk"};
        RegisterIconResource("ZIB", icon);
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "TestOwner";
        RegisterClass(&wc);
        // The owner stands away from the screen's corner, so a dialog placed from the screen's
        // origin would miss the position the placement test expects.
        owner = CreateWindow("TestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 500,
                             400, 0, 0, PlatformInstance(), nullptr);
        TestPumpUntilIdle();
    }
    void TearDown() override {
        DestroyWindow(owner);
        TestPumpUntilIdle();
    }
    // Runs the named form and returns the value given to EndDialog. DialogBox blocks until the
    // dialog ends, so the hook must exist before the call, and act has to finish with something
    // that closes the dialog. Checks on what holds after closing belong after Run.
    int Run(const char *name, std::function<void(TestModal &)> act) {
        TestModalHook hook(act);
        return DialogBox(PlatformInstance(), name, owner, FormProc);
    }
    HWND owner = 0;
};

TEST_F(DialogTest, ControlsArePlacedInDialogUnitsOfTheTemplateFont) {
    QFontMetrics metrics(QFont("Arial", 10));
    int ax = metrics.averageCharWidth(), ay = metrics.height();
    // A horizontal unit is a quarter of the average character width and a vertical one an eighth
    // of the height. Adding half the divisor rounds to the nearest pixel: with a width of 7, 10
    // units give (70 + 2) / 4 = 18, and with a height of 15, 20 units give (300 + 4) / 8 = 38.
    auto px = [&](int units) { return (units * ax + 2) / 4; };
    auto py = [&](int units) { return (units * ay + 4) / 8; };
    Run("test_form", [&](TestModal &m) {
        // QFontInfo tells the font actually found, whereas the widget's own font() would only
        // repeat the name asked for.
        EXPECT_EQ(QFontInfo(m.Widget()->font()).family(), "Liberation Sans") << "Arial's stand-in";
        QWidget *edit = TestWidget(m.Item(1700));
        EXPECT_EQ(edit->geometry(), QRect(px(10), py(20), px(40), py(8)));
        QWidget *okay = TestWidget(m.Item(IDOK));
        EXPECT_EQ(okay->geometry(), QRect(px(150), py(60), px(30), py(13)));
        // m.Window() is the client area, while m.Widget() is the outer frame that also holds the
        // caption. The template's size is compared with the former.
        QWidget *client = TestWidget(m.Window());
        EXPECT_EQ(client->size(), QSize(px(250), py(90))) << "the template gives the client size";
        RECT r;
        GetClientRect(m.Window(), &r);
        EXPECT_EQ(QSize(r.right, r.bottom), client->size());
        QPoint origin = TestWidget(owner)->mapToGlobal(QPoint(0, 0));
        EXPECT_EQ(client->mapToGlobal(QPoint(0, 0)), origin + QPoint(px(30), py(50)))
            << "placed from the owner's client area";
        EXPECT_EQ(GetParent(m.Window()), owner);
        EXPECT_FALSE(IsWindowEnabled(owner)) << "the owner is disabled while the dialog runs";
        m.Click(IDCANCEL);
    });
    EXPECT_TRUE(IsWindowEnabled(owner));
}

struct CapacityCase {
    const char *name;
    int id;
    // Counts the closing null, as GetDlgItemText does: 5 gives "0123" and the null, 1 gives the
    // null alone. It must stay below the test's buffer size of 64, because the byte at this index
    // is read afterwards.
    int capacity;
    const char *expected;
};
const CapacityCase kCapacity[] = {
    {"EditFits", 1700, 11, "0123456789"}, {"EditCutToCapacityLessOne", 1700, 5, "0123"},
    {"EditCapacityOne", 1700, 1, ""},     {"ComboFieldCut", 1705, 4, "Foo"},
    {"ComboFieldFits", 1705, 30, "Food"},
};
class Capacity : public DialogTest, public testing::WithParamInterface<CapacityCase> {};

TEST_P(Capacity, GetDlgItemTextCopiesAtMostTheCapacityLessOne) {
    const CapacityCase &c = GetParam();
    Run("TEST_FORM", [&](TestModal &m) {
        // FormProc fills only 1700, so the combo box's field gets its text here.
        SetDlgItemText(m.Window(), 1705, "Food");
        char buffer[64];
        // The filler makes a stray write visible: the byte just after the capacity must still be
        // 'x'.
        std::memset(buffer, 'x', sizeof buffer);
        UINT n = GetDlgItemText(m.Window(), c.id, buffer, c.capacity);
        EXPECT_STREQ(buffer, c.expected);
        // The returned count is of the characters copied, without the null, so a cut text reports
        // its cut length.
        EXPECT_EQ(n, std::strlen(c.expected));
        EXPECT_EQ(buffer[c.capacity], 'x') << "nothing written past the capacity";
        m.Key(Qt::Key_Escape);
    });
}
INSTANTIATE_TEST_SUITE_P(Texts, Capacity, testing::ValuesIn(kCapacity),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DialogTest, TabFollowsTheTemplateOrderAndTheFirstControlTakesTheFocus) {
    Run("TEST_FORM", [&](TestModal &m) {
        EXPECT_EQ(m.FocusId(), 1700) << "WM_INITDIALOG answered nonzero";
        std::vector<int> order;
        // The form has six tab stops, so six steps go once round and come back to 1700. Radio
        // button 2101 and the read-only field 2001 lack WS_TABSTOP.
        for (int i = 0; i < 6; ++i) {
            m.Key(Qt::Key_Tab);
            order.push_back(m.FocusId());
        }
        // Labels, the shade, the icon and controls without WS_TABSTOP are passed over.
        EXPECT_EQ(order, (std::vector<int>{1705, 1704, 2100, IDOK, IDCANCEL, 1700}));
        // Qt reports Shift+Tab as a key of its own, Key_Backtab. From the first stop it wraps
        // round to the last.
        m.Key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(m.FocusId(), IDCANCEL);
        m.Click(IDCANCEL);
    });
}

TEST_F(DialogTest, AZeroAnswerToInitDialogKeepsTheFocusTheProcedureChose) {
    // Set before Run, because WM_INITDIALOG is answered inside DialogBox, before the actions
    // start.
    g_init_answer = FALSE;
    Run("TEST_FORM", [&](TestModal &m) {
        EXPECT_EQ(m.FocusId(), IDCANCEL);
        m.Click(IDCANCEL);
    });
}

// One key press, or the close box, with the control focused beforehand. The expected id serves
// both as the dialog's result and as the single command received.
struct KeyCase {
    const char *name;
    const char *form;
    int key; // 0: the close box
    int modifiers;
    int focusId;
    int expected;
};
// The focus decides several cases: Enter gives IDOK from field 1700 but IDCANCEL when Cancel has
// the focus. The letters O and C come from the marks in "&Okay" and "&Cancel"; they need Alt in a
// field but not on a button or check box.
const KeyCase kKeys[] = {
    {"EscapeIsCancel", "TEST_FORM", Qt::Key_Escape, 0, 1700, IDCANCEL},
    {"EnterWithoutDefaultButtonIsOkay", "TEST_FORM", Qt::Key_Return, 0, 1700, IDOK},
    {"EnterOnAFocusedButtonIsThatButton", "TEST_FORM", Qt::Key_Return, 0, IDCANCEL, IDCANCEL},
    {"EnterGivesTheDefaultButton", "DEFAULT_FORM", Qt::Key_Return, 0, 100, 7},
    {"CloseBoxIsCancel", "TEST_FORM", 0, 0, 1700, IDCANCEL},
    {"AltF4InAFieldIsCancel", "TEST_FORM", Qt::Key_F4, Qt::AltModifier, 1700, IDCANCEL},
    {"AltLetterClicksItsButton", "TEST_FORM", Qt::Key_O, Qt::AltModifier, 1700, IDOK},
    {"LetterAloneOnAButtonClicksItsButton", "TEST_FORM", Qt::Key_O, 0, IDCANCEL, IDOK},
    {"LetterAloneOnACheckBoxClicksItsButton", "TEST_FORM", Qt::Key_C, 0, 1704, IDCANCEL},
};
class DialogKeys : public DialogTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, BecomeTheirCommands) {
    const KeyCase &c = GetParam();
    int result = Run(c.form, [&](TestModal &m) {
        SetFocus(m.Item(c.focusId));
        if (c.key)
            m.Key(c.key, c.modifiers);
        else
            m.Close();
    });
    EXPECT_EQ(result, c.expected);
    // Comparing the whole list also catches a key that sends its command twice, which the result
    // alone would hide.
    EXPECT_EQ(g_commands, std::vector<WPARAM>{(WPARAM)c.expected});
}
INSTANTIATE_TEST_SUITE_P(Keys, DialogKeys, testing::ValuesIn(kKeys),
                         [](const auto &info) { return std::string(info.param.name); });

// In a field a letter is typed, not taken for a button's mark.
TEST_F(DialogTest, ALetterAloneInAFieldIsTyped) {
    int result = Run("TEST_FORM", [&](TestModal &m) {
        SetFocus(m.Item(1700));
        // Ctrl+A selects the ten digits put there by FormProc, so the typed letter replaces them
        // and the field holds just "o".
        m.Key(Qt::Key_A, Qt::ControlModifier);
        m.Key(Qt::Key_O);
        EXPECT_FALSE(m.Ended());
        EXPECT_EQ(m.ItemText(1700), "o");
        m.Key(Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// The window manager is given a frameless window, so that it adds no minimise or maximise box;
// the layer's caption carries the title, the system-menu box and the close box.
TEST_F(DialogTest, TheCaptionIsTheLayersOwnWithTitleAndCloseBoxOnly) {
    Run("TEST_FORM", [&](TestModal &m) {
        Qt::WindowFlags flags = m.Widget()->windowFlags();
        EXPECT_TRUE(flags & Qt::FramelessWindowHint);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // The caption is looked up by its object name, so the name given to that widget must stay
        // the same.
        QWidget *caption = m.Widget()->findChild<QWidget *>("twkCaption");
        ASSERT_NE(caption, nullptr);
        QImage bar = caption->grab().toImage();
        COLORREF face = GetSysColor(COLOR_BTNFACE), title = GetSysColor(COLOR_ACTIVECAPTION);
        // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the colour is
        // rebuilt channel by channel before comparing it with a pixel.
        QRgb faceRgb = qRgb(GetRValue(face), GetGValue(face), GetBValue(face));
        QRgb titleRgb = qRgb(GetRValue(title), GetGValue(title), GetBValue(title));
        // The samples lie near the bar's left and right ends for the two boxes. The third is taken
        // a little more than the bar's height from the left, beyond a square box: in a bar 20
        // high, at x = 24.
        EXPECT_EQ(bar.pixel(2, bar.height() - 3), faceRgb) << "the system-menu box";
        EXPECT_EQ(bar.pixel(bar.width() - 3, bar.height() - 3), faceRgb) << "the close box";
        EXPECT_EQ(bar.pixel(bar.height() + 4, 2), titleRgb) << "the title bar between them";
        // The client area is mapped into the frame's coordinates so that it can be compared with
        // the caption's geometry.
        QRect client(TestWidget(m.Window())->mapTo(m.Widget(), QPoint(0, 0)),
                     TestWidget(m.Window())->size());
        EXPECT_GE(client.top(), caption->geometry().bottom()) << "the caption is above the client";
        m.Close();
    });
    EXPECT_EQ(g_commands, std::vector<WPARAM>{IDCANCEL});
}

TEST_F(DialogTest, ADialogThatDoesNotHandleCancelStaysOpen) {
    // FormProc now answers Cancel as handled without calling EndDialog, so Escape leaves the
    // dialog open and IDOK is needed to close it.
    g_end_on_cancel = false;
    int result = Run("TEST_FORM", [&](TestModal &m) {
        m.Key(Qt::Key_Escape);
        EXPECT_FALSE(m.Ended());
        m.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(g_commands, (std::vector<WPARAM>{IDCANCEL, IDOK}));
}

TEST_F(DialogTest, TypingGoesThroughTheQueueIntoTheFieldUpToItsLimit) {
    Run("TEST_FORM", [&](TestModal &m) {
        // The limit counts characters, the point included, so "12.505" stops at "12.5". The ten
        // digits set at the start are longer than the limit and must not remain in the result.
        SendDlgItemMessage(m.Window(), 1700, EM_LIMITTEXT, 4, 0);
        m.Type(1700, "12.505");
        EXPECT_EQ(m.ItemText(1700), "12.5");
        auto *readOnly = qobject_cast<QLineEdit *>(TestWidget(m.Item(2001)));
        ASSERT_NE(readOnly, nullptr);
        EXPECT_TRUE(readOnly->isReadOnly());
        m.Click(IDCANCEL);
    });
}

TEST_F(DialogTest, ASortedComboBoxOrdersWithoutRegardToCaseAndKeepsItsField) {
    Run("TEST_FORM", [&](TestModal &m) {
        HWND combo = m.Item(1705);
        // The field's text is set before the list is filled, so that adding and sorting items can
        // be seen to leave it alone.
        SetWindowText(combo, "typed");
        // Added out of order and in mixed case: a plain byte comparison would put "auto" last,
        // since capitals come before small letters.
        for (const char *t : {"Gas", "auto", "Food"})
            SendMessage(combo, CB_ADDSTRING, 0, (LPARAM)t);
        EXPECT_EQ(m.ItemText(1705), "typed");
        // CB_GETLBTEXT is given no capacity, so the buffer must hold the longest item and its
        // null; here that is five bytes.
        char item[16];
        std::vector<std::string> items;
        for (int i = 0; i < SendMessage(combo, CB_GETCOUNT, 0, 0); ++i) {
            SendMessage(combo, CB_GETLBTEXT, i, (LPARAM)item);
            items.push_back(item);
        }
        EXPECT_EQ(items, (std::vector<std::string>{"auto", "Food", "Gas"}));
        SendMessage(combo, CB_RESETCONTENT, 0, 0);
        EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
        m.Click(IDCANCEL);
    });
}

TEST_F(DialogTest, RadioButtonsOfAGroupClearEachOtherAndCheckRadioButtonSetsOne) {
    Run("TEST_FORM", [&](TestModal &m) {
        EXPECT_FALSE(m.IsChecked(2100) || m.IsChecked(2101)) << "none selected at first";
        // Clicks on the radio buttons and the check box do not end the dialog, so one run can go
        // through all the states in turn.
        m.Click(2101);
        EXPECT_TRUE(m.IsChecked(2101));
        m.Click(2100);
        EXPECT_TRUE(m.IsChecked(2100));
        EXPECT_FALSE(m.IsChecked(2101));
        m.Click(2100);
        EXPECT_TRUE(m.IsChecked(2100)) << "a second click leaves it selected";
        // The arguments are the first and last id of the range and the one to select: 2100 is
        // cleared and 2101 set, without a click.
        CheckRadioButton(m.Window(), 2100, 2101, 2101);
        EXPECT_FALSE(m.IsChecked(2100));
        EXPECT_TRUE(m.IsChecked(2101));
        // BS_AUTOCHECKBOX changes its own state on a click; FormProc does nothing to it.
        // CheckDlgButton then clears it directly.
        m.Click(1704);
        EXPECT_TRUE(m.IsChecked(1704));
        CheckDlgButton(m.Window(), 1704, BST_UNCHECKED);
        EXPECT_FALSE(m.IsChecked(1704));
        m.Click(IDCANCEL);
    });
}

TEST_F(DialogTest, TemplateNamesMatchWithoutRegardToCaseAndAnUnknownOneFails) {
    // An unknown name gives -1 at once. No dialog is started, so no hook is needed to close one.
    EXPECT_EQ(DialogBox(PlatformInstance(), "NO_SUCH_FORM", owner, FormProc), -1);
    EXPECT_NE(BWCCGetVersion(), 0);
    // Run calls DialogBox, so the hook is set up by hand here to go through BWCCDialogBox instead.
    TestModalHook hook([](TestModal &m) {
        // The name reported is the template's registered spelling, not the "Test_Form" used in the
        // call.
        EXPECT_EQ(m.TemplateName(), "TEST_FORM");
        EXPECT_EQ(m.Caption(), "T E S T");
        m.Click(IDOK);
    });
    EXPECT_EQ(BWCCDialogBox(PlatformInstance(), "Test_Form", owner, FormProc), IDOK);
}

} // namespace
