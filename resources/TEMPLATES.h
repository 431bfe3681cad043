// The dialog templates: every dialog's caption, size and controls in tab order, in dialog units,
// as constant tables. Each dialog module registers its template with its procedure.
#pragma once

#include "platform/WIN.h"
#include "resources/NAMES.h"

#include <iterator>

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

inline constexpr DLGTEMPLATE kAboutBox = {ABOUT,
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
