// The three kinds of modal window for the modal tests (headless and at a real X display): a
// small dialog whose "&Warn" button shows a box over it, a message box and the Open dialog, each
// run for an owner and ended as a user would.
#pragma once

#include "platform/TESTSUPPORT.h"

#include <Qt>

#include <ostream>

namespace modal_kinds {

enum class Kind { Dialog, MessageBox, FileDialog };

struct KindCase {
    const char *name;
    Kind kind;
};
inline void PrintTo(const KindCase &c, std::ostream *os) {
    *os << c.name;
}
inline const KindCase kKinds[] = {
    {"Dialog", Kind::Dialog}, {"MessageBox", Kind::MessageBox}, {"FileDialog", Kind::FileDialog}};

constexpr int kWarnButton = 300;
constexpr DLGITEMTEMPLATE kAboutItems[] = {
    {"STATIC", "Tallowick V0.3", -1, 4, 4, 80, 8, SS_LEFT},
    {"BUTTON", "&Okay", IDOK, 4, 20, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Warn", kWarnButton, 50, 20, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kAbout = {"MODAL_ABOUT",
                                "ABOUT  Tallowick V0.3",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                20,
                                20,
                                100,
                                40,
                                "Arial",
                                10,
                                kAboutItems,
                                std::size(kAboutItems)};

inline BOOL AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message != WM_COMMAND)
        return FALSE;
    if (wParam == kWarnButton) {
        MessageBox(dialog, "A warning over the dialog", "WARNING", MB_OK | MB_ICONEXCLAMATION);
        return TRUE;
    }
    EndDialog(dialog, (int)wParam);
    return TRUE;
}

// Runs the modal window of kind for owner.
inline void RunModal(Kind kind, HWND owner) {
    RegisterDialogResource(kAbout);
    switch (kind) {
    case Kind::Dialog: DialogBox(PlatformInstance(), "modal_about", owner, AboutProc); break;
    case Kind::MessageBox:
        MessageBox(owner, "Save Current Account?", "WARNING", MB_OK | MB_ICONINFORMATION);
        break;
    case Kind::FileDialog: {
        char file[256] = "";
        OPENFILENAME ofn{};
        ofn.lStructSize = 72;
        ofn.hwndOwner = owner;
        ofn.lpstrFilter = "Accounts (*.acc)\0*.acc\0";
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrTitle = "ACCOUNT OPEN";
        ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
        GetOpenFileName(&ofn);
        break;
    }
    }
}

// Ends the modal window of any kind as a user would.
inline void EndAsUser(TestModal &m) {
    switch (m.Kind()) {
    case TestModalKind::Dialog: m.Key(Qt::Key_Escape); break;
    case TestModalKind::MessageBox: m.Answer(IDOK); break;
    case TestModalKind::FileDialog: m.Cancel(); break;
    }
}

} // namespace modal_kinds
