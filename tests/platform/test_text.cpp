// Tests of the program's text encoding, Windows-1252, at every crossing with the toolkit: a typed
// "é" or "€" is stored as its one byte, captions, fields, list lines and boxes show a byte as the
// same character before and after SetWindowText, and a character the encoding cannot hold is
// refused at the edit, whose capacity stays a count of characters.
#include "platform/TESTSUPPORT.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr DLGITEMTEMPLATE kItems[] = {
    {"EDIT", "", 100, 4, 4, 80, 10, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"COMBOBOX", "", 101, 4, 18, 80, 40, CBS_DROPDOWN | WS_TABSTOP},
    {"EDIT", "", 102, 4, 32, 80, 10, WS_BORDER | WS_TABSTOP},
    {"BUTTON", "&Okay", IDOK, 90, 4, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kForm = {
    "TEXT_FORM", "Caf\xE9 \x80",   WS_POPUP | WS_CAPTION | WS_SYSMENU, 10, 10, 140, 50, "Arial", 10,
    kItems,      std::size(kItems)};

BOOL FormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SendDlgItemMessage(dialog, 102, EM_LIMITTEXT, 3, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(dialog, (int)wParam);
        return TRUE;
    }
    return FALSE;
}

std::string Bytes(HWND dialog, int id, int capacity = 64) {
    char text[64] = "";
    GetDlgItemText(dialog, id, text, capacity);
    return text;
}

// What a field or a combo box's field shows.
QString Shown(TestModal &m, int id) {
    QWidget *w = TestWidget(m.Item(id));
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    return qobject_cast<QLineEdit *>(w)->text();
}

HWND MakeFrame(const char *caption) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "TextFrame";
    RegisterClass(&wc); // a second registration is refused, which is fine here
    return CreateWindow("TextFrame", caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0,
                        0, PlatformInstance(), nullptr);
}

struct TypedCase {
    const char *name;
    int id;
    const char *typed; // UTF-8, as a user's keys give it
    const char *bytes; // what the program reads back
};
const TypedCase kTyped[] = {
    {"AccentInAnEdit", 100, "Caf\xC3\xA9", "Caf\xE9"},
    {"EuroInAnEdit", 100,
     "\xE2\x82\xAC"
     "12",
     "\x80"
     "12"},
    {"LigatureAndQuotes", 100, "\xC5\x93uvre \xE2\x80\x9Cx\xE2\x80\x9D", "\x9Cuvre \x93x\x94"},
    {"EuroInAComboField", 101, "\xE2\x82\xAC", "\x80"},
    {"OmegaIsRefused", 100,
     "a\xCE\xA9"
     "b",
     "ab"},
    {"CyrillicIsRefusedInAComboField", 101,
     "\xD0\x96"
     "x",
     "x"},
    {"CapacityCountsCharacters", 102,
     "\xC3\xA9\xE2\x82\xAC"
     "ab",
     "\xE9\x80"
     "a"},
};
void PrintTo(const TypedCase &c, std::ostream *os) {
    *os << c.name;
}
class Typed : public testing::TestWithParam<TypedCase> {};

TEST_P(Typed, IsStoredAsOneBytePerCharacterOrRefused) {
    const TypedCase &c = GetParam();
    RegisterDialogResource(kForm);
    TestModalHook hook([&](TestModal &m) {
        m.Type(c.id, c.typed);
        EXPECT_EQ(m.ItemText(c.id), c.bytes);
        // Set back, the bytes show the same characters and read back the same.
        std::string bytes = m.ItemText(c.id);
        QString shown = Shown(m, c.id);
        SetDlgItemText(m.Window(), c.id, bytes.c_str());
        EXPECT_EQ(Bytes(m.Window(), c.id), bytes);
        QString again = Shown(m, c.id);
        EXPECT_EQ(again, shown);
        m.Click(IDOK);
    });
    EXPECT_EQ(DialogBox(PlatformInstance(), "TEXT_FORM", 0, FormProc), IDOK);
}
INSTANTIATE_TEST_SUITE_P(Characters, Typed, testing::ValuesIn(kTyped),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TextCrossings, ACaptionShowsTheSameCharactersWhenMadeAndWhenSetAgain) {
    HWND frame = MakeFrame("Caf\xE9 \x80 5");
    QWidget *window = TestOuterWidget(frame);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Café € 5"));
    SetWindowText(frame, "Caf\xE9 \x80 5");
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Café € 5"));
    char text[32];
    GetWindowText(frame, text, sizeof text);
    EXPECT_STREQ(text, "Caf\xE9 \x80 5");
    DestroyWindow(frame);
    TestPumpUntilIdle();
}

TEST(TextCrossings, ListLinesAndMessageBoxesShowTheBytesAsTheirCharacters) {
    HWND frame = MakeFrame("");
    HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, frame, (HMENU)1,
                             PlatformInstance(), nullptr);
    SendMessage(list, LB_ADDSTRING, 0, (LPARAM) "Caf\xE9\t\x80 5.00");
    char line[32] = "";
    SendMessage(list, LB_GETTEXT, 0, (LPARAM)line);
    EXPECT_STREQ(line, "Caf\xE9\t\x80 5.00");
    TestPumpUntilIdle();
    EXPECT_EQ(TestListLineShown(list, 0), "Café\t€ 5.00");

    std::string text, caption;
    TestModalHook hook([&](TestModal &m) {
        text = m.Text();
        caption = m.Caption();
        m.Answer(IDOK);
    });
    MessageBox(frame, "Caf\xE9 \x80", "\x80 WARNING", MB_OK);
    EXPECT_EQ(text, "Café €");
    EXPECT_EQ(caption, "€ WARNING");
    DestroyWindow(frame);
    TestPumpUntilIdle();
}

} // namespace
