// The program's menu bar and accelerator table "COMMANDS", and the About box template "ABOUT",
// as constant tables.
#pragma once

#include "WIN.h"

#include <iterator>

// The menu "COMMANDS": the File, Report, Banking, Money, Credit Cards, Options and Help popups.
// Options holds two nested popups, Sort and Graph.
inline constexpr MENUITEMTEMPLATE kCommandsMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, 1100, "&New Account..."},
    {MF_STRING, 1101, "&Open...\tF3"},
    {MF_STRING, 1102, "Save &as..."},
    {MF_STRING, 1103, "&Save\tF2"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 5550, "&Balances Show"},
    {MF_STRING, 5551, "&Change Initial Balances..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 1104, "E&xit\tAlt+X"},
    {MF_END, 0, nullptr},

    {MF_POPUP, 0, "&Report"},
    {MF_STRING, 1150, "&Checking"},
    {MF_STRING, 1151, "&Savings"},
    {MF_STRING, 1158, "&Money"},
    {MF_STRING, 1157, "Credit Car&ds"},
    {MF_END, 0, nullptr},

    {MF_POPUP, 0, "&Banking"},
    {MF_STRING, 1110, "&Check...\tF5"},
    {MF_STRING, 1111, "&Deposit...\tF6"},
    {MF_STRING, 1112, "Cash &Machine..."},
    {MF_STRING, 1113, "&Interest..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 1140, "&Withdrawl Savings..."},
    {MF_STRING, 1141, "&Savings Deposit..."},
    {MF_STRING, 1142, "C&ash Machine..."},
    {MF_STRING, 1143, "&Earned Interest..."},
    {MF_END, 0, nullptr},

    {MF_POPUP, 0, "&Money"},
    {MF_STRING, 1120, "&Spendature\tF7"},
    {MF_STRING, 1121, "&Piggy Bank\tF8"},
    {MF_END, 0, nullptr},

    // The Charge item shows F9, but no key is bound to it.
    {MF_POPUP, 0, "&Credit Cards"},
    {MF_STRING, 1130, "&Charge\tF9"},
    {MF_STRING, 1131, "&Refund"},
    {MF_STRING, 1132, "Cash &Machine"},
    {MF_STRING, 1133, "&Interest Charges"},
    {MF_END, 0, nullptr},

    {MF_POPUP, 0, "&Options"},
    {MF_STRING, 3444, "&Types Setup..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_POPUP, 0, "&Sort"},
    {MF_STRING, 1165, "by &Date"},
    {MF_STRING, 1166, "by &Number"},
    {MF_END, 0, nullptr},
    {MF_POPUP, 0, "&Graph"},
    {MF_STRING, 1162, "&Pie Chart"},
    {MF_STRING, 1163, "&Bar Chart"},
    {MF_END, 0, nullptr},
    {MF_STRING, 5553, "&Show Type"},
    {MF_END, 0, nullptr},

    {MF_POPUP, 0, "&Help"},
    {MF_STRING, 1170, "&Index\tF1"},
    {MF_STRING, 1172, "&About TWK V0.3"},
    {MF_END, 0, nullptr},
    {MF_END, 0, nullptr},
};

// The accelerator table "COMMANDS", translated against the frame. Alt+x is the character key.
inline constexpr ACCEL kCommandsKeys[] = {
    {FVIRTKEY, VK_F1, 1170}, {FVIRTKEY, VK_F2, 1103},        {FVIRTKEY, VK_F3, 1101},
    {FVIRTKEY, VK_F5, 1110}, {FVIRTKEY, VK_F6, 1111},        {FVIRTKEY, VK_F7, 1120},
    {FVIRTKEY, VK_F8, 1121}, {FVIRTKEY | FALT, VK_F4, 1104}, {FALT, 'x', 1104},
};

// The About box's shaded rules.
constexpr int IDC_ABOUT_VRULE = 101;
constexpr int IDC_ABOUT_HRULE = 103;

// The About box: the program icon "ZIB" top left, a vertical rule beside it, the name and
// version at the top, the dollar sign "TWK_ICON" top right, a rule under the name, and one push
// button centred at the bottom.
inline constexpr DLGITEMTEMPLATE kAboutControls[] = {
    {"STATIC", "ZIB", -1, 8, 8, 20, 16, SS_ICON},
    {"BorShade", "", IDC_ABOUT_VRULE, 36, 6, 2, 90, BSS_VDIP},
    {"STATIC", "Tallowick V0.3 ", -1, 48, 12, 160, 10, SS_CENTER},
    {"STATIC", "TWK_ICON", -1, 228, 8, 20, 16, SS_ICON},
    {"BorShade", "", IDC_ABOUT_HRULE, 44, 32, 204, 2, BSS_HDIP},
    {"BUTTON", "&Okay", IDOK, 108, 102, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

inline constexpr DLGTEMPLATE kAboutBox = {"ABOUT",
                                          "ABOUT  Tallowick V0.3",
                                          WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                          20,
                                          20,
                                          256,
                                          124,
                                          "Arial",
                                          10,
                                          kAboutControls,
                                          std::size(kAboutControls)};
