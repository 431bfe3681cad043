// The program's resources as constant tables, and their registries: menus, accelerator tables,
// dialog templates, icons, cursors and help documents, all looked up by name without regard to
// case. Bitmaps are registered through GDI.h (RegisterBitmapResource). A name registered again
// replaces the older entry; the tables must outlive the program (constexpr or static).
#pragma once

#include "WINCONST.h"
#include "WINTYPES.h"

#include <cstddef>

// Menus: one flat table. An MF_POPUP entry opens a popup whose items follow it; an entry with
// MF_END closes the innermost open popup (or, at the top level, ends the menu bar). Separators
// are MF_SEPARATOR entries. Flags may add MF_GRAYED or MF_CHECKED.
//     constexpr MENUITEMTEMPLATE kCommandsMenu[] = {
//         {MF_POPUP, 0, "&File"},
//             {MF_STRING, 1100, "&New Account..."},
//             {MF_STRING, 1101, "&Open...\tF3"},
//             {MF_SEPARATOR, 0, nullptr},
//             {MF_STRING, 1104, "E&xit\tAlt+X"},
//         {MF_END, 0, nullptr},
//         {MF_POPUP, 0, "&Options"},
//             {MF_POPUP, 0, "&Sort"},
//                 {MF_STRING, 1165, "by &Date"},
//             {MF_END, 0, nullptr},
//         {MF_END, 0, nullptr},
//     {MF_END, 0, nullptr}};
//     RegisterMenuResource("COMMANDS", kCommandsMenu);
struct MENUITEMTEMPLATE {
    UINT flags;
    UINT id;
    const char *text;
};
void RegisterMenuResource(const char *name, const MENUITEMTEMPLATE *items, size_t count);
template <size_t N>
void RegisterMenuResource(const char *name, const MENUITEMTEMPLATE (&items)[N]) {
    RegisterMenuResource(name, items, N);
}

// Accelerator tables. One accelerator: key is a virtual key when fVirt has FVIRTKEY (with FALT,
// FSHIFT, FCONTROL for the keys that must be held), else a character ('x' with FALT: Alt and x,
// as WM_SYSCHAR delivers it). cmd is the command sent (TranslateAccelerator, MENU.h).
//     constexpr ACCEL kCommandsKeys[] = {
//         {FVIRTKEY, VK_F1, 1170}, {FVIRTKEY | FALT, VK_F4, 1104}, {FALT, 'x', 1104}};
//     RegisterAcceleratorResource("COMMANDS", kCommandsKeys);
struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
void RegisterAcceleratorResource(const char *name, const ACCEL *entries, size_t count);
template <size_t N> void RegisterAcceleratorResource(const char *name, const ACCEL (&entries)[N]) {
    RegisterAcceleratorResource(name, entries, N);
}

// Dialog templates. Positions and sizes are dialog units: a horizontal unit is a quarter of the
// template font's average character width, a vertical unit an eighth of its height. The dialog's
// x, y are measured from the top-left corner of its owner's client area (from the screen's with
// DS_ABSALIGN); cx, cy are its client size. Controls are listed in tab order; className is one
// of "EDIT", "BUTTON", "STATIC", "COMBOBOX", "LISTBOX", "BorShade" or a registered class; WS_CHILD
// and WS_VISIBLE are implied. An SS_ICON static names its icon resource in text. id -1 (or any
// number) may repeat; GetDlgItem finds the first.
//     constexpr DLGITEMTEMPLATE kCheckControls[] = {
//         {"EDIT", "", 1700, 215, 6, 30, 8, ES_LEFT | WS_TABSTOP},
//         {"COMBOBOX", "", 1705, 25, 61, 85, 45, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL |
//         WS_TABSTOP},
//         {"BUTTON", "Cleared", 1704, 118, 62, 34, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
//         {"BUTTON", "&Okay", IDOK, 216, 75, 30, 13, BS_PUSHBUTTON | WS_TABSTOP},
//         {"STATIC", "Check #", -1, 187, 6, 27, 8, SS_LEFT},
//         {"STATIC", "ZIB", -1, 3, 3, 16, 16, SS_ICON},
//         {"BorShade", "", 1710, 213, 14, 32, 2, BSS_HDIP}};
//     constexpr DLGTEMPLATE kCheckForm = {"C_CHK_FORM", "C H E C K",
//         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 30, 50, 250, 90, "Arial", 10,
//         kCheckControls, std::size(kCheckControls)};
//     RegisterDialogResource(kCheckForm);
struct DLGITEMTEMPLATE {
    const char *className;
    const char *text;
    int id;
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
};
struct DLGTEMPLATE {
    const char *name;
    const char *caption;
    DWORD style;
    int x;
    int y;
    int cx;
    int cy;
    const char *fontFace; // null: the system font
    int pointSize;
    const DLGITEMTEMPLATE *items;
    size_t count;
};
void RegisterDialogResource(const DLGTEMPLATE &dialog);
const DLGTEMPLATE *FindDialogResource(const char *name); // null when none is registered

// Icons and cursors from XPM text arrays (as the files in resources/ hold them); a cursor has
// its hot spot.
//     RegisterIconResource("ZIB", zib_xpm);
//     RegisterCursorResource("X_Cursor", x_cursor_xpm, 15, 15);
void RegisterIconResource(const char *name, const char *const *xpm);
void RegisterCursorResource(const char *name, const char *const *xpm, int hotX, int hotY);

// Help documents for WinHelp, by help file name ("MENU.HLP"), in Markdown or HTML.
enum class HelpFormat { Markdown, Html };
void RegisterHelpDocument(const char *helpFile, const char *text, HelpFormat format);
