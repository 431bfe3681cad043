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

// ---- The detail dialog ---------------------------------------------------------------------

// The detail dialog's fields: the "For" line at the top, then name, three address lines and
// phone.
constexpr int IDC_DETAIL_NAME = 1707;
constexpr int IDC_DETAIL_ADDRESS1 = 1708;
constexpr int IDC_DETAIL_ADDRESS2 = 1709;
constexpr int IDC_DETAIL_ADDRESS3 = 1710;
constexpr int IDC_DETAIL_FOR = 1711;
constexpr int IDC_DETAIL_PHONE = 1712;
// The shaded rules under the six fields.
constexpr int IDC_DETAIL_FOR_RULE = 106;
constexpr int IDC_DETAIL_NAME_RULE = 107;
constexpr int IDC_DETAIL_ADDRESS1_RULE = 109;
constexpr int IDC_DETAIL_ADDRESS2_RULE = 110;
constexpr int IDC_DETAIL_ADDRESS3_RULE = 111;
constexpr int IDC_DETAIL_PHONE_RULE = 113;

// The icon "ZIB" top left beside the "For" line; below them the name and the three address
// lines; the phone at the bottom left beside the two buttons. Each field is a borderless edit
// on a shaded rule; it scrolls, so that it takes all that its record field stores.
inline constexpr DLGITEMTEMPLATE kDetailControls[] = {
    {"STATIC", "ZIB", -1, 6, 3, 20, 16, SS_ICON},
    {"STATIC", "For", -1, 32, 8, 16, 8, SS_LEFT},
    {"EDIT", "", IDC_DETAIL_FOR, 50, 6, 192, 10, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP},
    {"BorShade", "", IDC_DETAIL_FOR_RULE, 50, 16, 192, 2, BSS_HDIP},
    {"STATIC", "Name", -1, 8, 25, 30, 8, SS_LEFT},
    {"EDIT", "", IDC_DETAIL_NAME, 40, 23, 202, 10, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP},
    {"BorShade", "", IDC_DETAIL_NAME_RULE, 40, 33, 202, 2, BSS_HDIP},
    {"STATIC", "Address", -1, 8, 38, 30, 8, SS_LEFT},
    {"EDIT", "", IDC_DETAIL_ADDRESS1, 40, 36, 202, 10, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP},
    {"BorShade", "", IDC_DETAIL_ADDRESS1_RULE, 40, 46, 202, 2, BSS_HDIP},
    {"EDIT", "", IDC_DETAIL_ADDRESS2, 40, 48, 202, 10, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP},
    {"BorShade", "", IDC_DETAIL_ADDRESS2_RULE, 40, 58, 202, 2, BSS_HDIP},
    {"EDIT", "", IDC_DETAIL_ADDRESS3, 40, 60, 202, 10, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP},
    {"BorShade", "", IDC_DETAIL_ADDRESS3_RULE, 40, 70, 202, 2, BSS_HDIP},
    {"STATIC", "Phone", -1, 8, 78, 30, 8, SS_LEFT},
    {"EDIT", "", IDC_DETAIL_PHONE, 40, 76, 90, 10, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP},
    {"BorShade", "", IDC_DETAIL_PHONE_RULE, 40, 86, 90, 2, BSS_HDIP},
    {"BUTTON", "&Okay", IDOK, 148, 74, 44, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Cancel", IDCANCEL, 198, 74, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

inline constexpr DLGTEMPLATE kDetailForm = {DETAIL_FORM,
                                            "D E T A I L   I N F O R M A T I O N ",
                                            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                            30,
                                            30,
                                            250,
                                            90,
                                            "Arial",
                                            10,
                                            kDetailControls,
                                            std::size(kDetailControls)};

// ---- The type setup dialog -----------------------------------------------------------------

constexpr int IDC_TYPE_DEFAULT_SHOWN = 111; // row 0 of the working copy, read only
constexpr int IDC_TYPE_NAME = 1702;         // the name to add
constexpr int IDC_TYPE_DEFAULT = 1703;
constexpr int IDC_TYPE_LIST = 1705;
constexpr int IDC_TYPE_REMOVE = 21092;
constexpr int IDC_TYPE_ADD = 44445;

// The default type and its button at the top; the name field above the list of names at the
// left, the buttons at the right. The name field scrolls, so that it takes a whole type name.
inline constexpr DLGITEMTEMPLATE kTypeSetupControls[] = {
    {"STATIC", "Default Type", -1, 8, 5, 80, 8, SS_LEFT},
    {"EDIT", "", IDC_TYPE_DEFAULT_SHOWN, 8, 15, 80, 12,
     ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER},
    {"BUTTON", "&Default", IDC_TYPE_DEFAULT, 98, 14, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"EDIT", "", IDC_TYPE_NAME, 8, 34, 80, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {"LISTBOX", "", IDC_TYPE_LIST, 8, 48, 80, 56,
     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {"BUTTON", "&Add", IDC_TYPE_ADD, 98, 33, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Remove", IDC_TYPE_REMOVE, 98, 50, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Cancel", IDCANCEL, 98, 73, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Okay", IDOK, 98, 90, 44, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

inline constexpr DLGTEMPLATE kTypeSetupForm = {TYPE_SETUP_FORM,
                                               "T Y P E   S E T U P",
                                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                               40,
                                               30,
                                               150,
                                               110,
                                               "Arial",
                                               10,
                                               kTypeSetupControls,
                                               std::size(kTypeSetupControls)};

// ---- The starting balance dialog -----------------------------------------------------------

// The four starting balances, in the order checking, savings, credit card, money.
constexpr int IDC_INIT_BAL_CHECKING = 5000;
constexpr int IDC_INIT_BAL_SAVINGS = 5001;
constexpr int IDC_INIT_BAL_CREDITCARD = 5002;
constexpr int IDC_INIT_BAL_MONEY = 5003;
constexpr int IDC_INIT_BAL_FIRST_RULE = 105; // 105-108, under the four fields

// The icon "ZIB" top left; four labelled fields on shaded rules; the buttons below them. The
// fields scroll, so that they take a whole starting balance.
inline constexpr DLGITEMTEMPLATE kInitBalanceControls[] = {
    {"STATIC", "ZIB", -1, 6, 3, 20, 16, SS_ICON},
    {"STATIC", "Checking Account $", -1, 30, 7, 84, 8, SS_RIGHT},
    {"EDIT", "", IDC_INIT_BAL_CHECKING, 118, 5, 70, 10, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP},
    {"BorShade", "", IDC_INIT_BAL_FIRST_RULE, 118, 15, 70, 2, BSS_HDIP},
    {"STATIC", "Savings Account $", -1, 30, 19, 84, 8, SS_RIGHT},
    {"EDIT", "", IDC_INIT_BAL_SAVINGS, 118, 17, 70, 10, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP},
    {"BorShade", "", IDC_INIT_BAL_FIRST_RULE + 1, 118, 27, 70, 2, BSS_HDIP},
    {"STATIC", "Credit Card Account $", -1, 30, 31, 84, 8, SS_RIGHT},
    {"EDIT", "", IDC_INIT_BAL_CREDITCARD, 118, 29, 70, 10, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP},
    {"BorShade", "", IDC_INIT_BAL_FIRST_RULE + 2, 118, 39, 70, 2, BSS_HDIP},
    {"STATIC", "Money $", -1, 30, 43, 84, 8, SS_RIGHT},
    {"EDIT", "", IDC_INIT_BAL_MONEY, 118, 41, 70, 10, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP},
    {"BorShade", "", IDC_INIT_BAL_FIRST_RULE + 3, 118, 51, 70, 2, BSS_HDIP},
    {"BUTTON", "&Okay", IDOK, 52, 54, 44, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Cancel", IDCANCEL, 104, 54, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

inline constexpr DLGTEMPLATE kInitBalanceForm = {
    INIT_BAL_FORM,
    "I N I T I A L   S T A R T I N G   B A L A N C E S",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    40,
    40,
    200,
    70,
    "Arial",
    10,
    kInitBalanceControls,
    std::size(kInitBalanceControls)};

// ---- The current balance dialog ------------------------------------------------------------

// The seven balances: slot i (BalanceSlot) in control IDC_CUR_BAL_FIRST + i.
constexpr int IDC_CUR_BAL_FIRST = 5000;
constexpr int IDC_CUR_BAL_FIRST_RULE = 105; // 105-111, under the seven figures

// The icon "ZIB" top left; the column heads "Your Balance" and "Bank's Balance"; one row per
// ledger, each figure behind a "$" on a shaded rule (money has no bank's balance); the one
// button at the bottom.
inline constexpr DLGITEMTEMPLATE kCurrentBalanceControls[] = {
    {"STATIC", "ZIB", -1, 6, 3, 20, 16, SS_ICON},
    {"STATIC", "Your Balance", -1, 112, 8, 50, 8, SS_CENTER},
    {"STATIC", "Bank's Balance", -1, 170, 8, 54, 8, SS_CENTER},
    {"STATIC", "Checking Account $", -1, 26, 24, 84, 8, SS_RIGHT},
    {"STATIC", "", IDC_CUR_BAL_FIRST + 0, 112, 24, 50, 8, SS_RIGHT},
    {"BorShade", "", IDC_CUR_BAL_FIRST_RULE + 0, 112, 33, 50, 2, BSS_HDIP},
    {"STATIC", "$", -1, 166, 24, 6, 8, SS_LEFT},
    {"STATIC", "", IDC_CUR_BAL_FIRST + 4, 174, 24, 50, 8, SS_RIGHT},
    {"BorShade", "", IDC_CUR_BAL_FIRST_RULE + 4, 174, 33, 50, 2, BSS_HDIP},
    {"STATIC", "Savings Account $", -1, 26, 38, 84, 8, SS_RIGHT},
    {"STATIC", "", IDC_CUR_BAL_FIRST + 1, 112, 38, 50, 8, SS_RIGHT},
    {"BorShade", "", IDC_CUR_BAL_FIRST_RULE + 1, 112, 47, 50, 2, BSS_HDIP},
    {"STATIC", "$", -1, 166, 38, 6, 8, SS_LEFT},
    {"STATIC", "", IDC_CUR_BAL_FIRST + 5, 174, 38, 50, 8, SS_RIGHT},
    {"BorShade", "", IDC_CUR_BAL_FIRST_RULE + 5, 174, 47, 50, 2, BSS_HDIP},
    {"STATIC", "Credit Card Account $", -1, 26, 52, 84, 8, SS_RIGHT},
    {"STATIC", "", IDC_CUR_BAL_FIRST + 2, 112, 52, 50, 8, SS_RIGHT},
    {"BorShade", "", IDC_CUR_BAL_FIRST_RULE + 2, 112, 61, 50, 2, BSS_HDIP},
    {"STATIC", "$", -1, 166, 52, 6, 8, SS_LEFT},
    {"STATIC", "", IDC_CUR_BAL_FIRST + 6, 174, 52, 50, 8, SS_RIGHT},
    {"BorShade", "", IDC_CUR_BAL_FIRST_RULE + 6, 174, 61, 50, 2, BSS_HDIP},
    {"STATIC", "Money $", -1, 26, 66, 84, 8, SS_RIGHT},
    {"STATIC", "", IDC_CUR_BAL_FIRST + 3, 112, 66, 50, 8, SS_RIGHT},
    {"BorShade", "", IDC_CUR_BAL_FIRST_RULE + 3, 112, 75, 50, 2, BSS_HDIP},
    {"BUTTON", "&Okay", IDOK, 93, 84, 44, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

inline constexpr DLGTEMPLATE kCurrentBalanceForm = {CUR_BAL_FORM,
                                                    "C U R R E N T   B A L A N C E S",
                                                    WS_POPUP | WS_CAPTION | WS_SYSMENU |
                                                        DS_MODALFRAME,
                                                    40,
                                                    40,
                                                    230,
                                                    103,
                                                    "Arial",
                                                    10,
                                                    kCurrentBalanceControls,
                                                    std::size(kCurrentBalanceControls)};
