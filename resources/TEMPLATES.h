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
// The control numbers the fourteen entry forms share: a number always means the same field.
enum : int {
    IDC_NUMBER = 1700,
    IDC_DATE = 1701,
    IDC_ORDER = 1702,
    IDC_AMOUNT = 1703,
    IDC_CLEARED = 1704,
    IDC_TYPE = 1705,
    IDC_DETAIL = 1706,
    IDC_PERCENT = 1713,
    IDC_CASH = 1730,
    // Deposit check row n (1 to 6): its number at IDC_CHECK1 + 2 (n - 1), its amount one more.
    IDC_CHECK1 = 1731,
    IDC_CHECK_AMOUNT1 = 1732,
    IDC_NEXT = 2000,
    IDC_WORDS = 2001,
    IDC_TAX = 2003,
    // The withdrawal's choice: "Bank Check", "Money Order", "CASH".
    IDC_BANK_CHECK = 2100,
    IDC_MONEY_ORDER = 2101,
    IDC_CASH_PAID = 2102,
    IDC_MEMO = 2200,
    // The card choice: five buttons, one beside each card's icon.
    IDC_CARD1 = 3100,
    IDC_CARD5 = 3104,
};

// The kinds of control of the entry forms. Edits have no border unless a form asks for one;
// nothing in a form scrolls horizontally, so what can be typed is what fits.
constexpr DLGITEMTEMPLATE FEdit(int id, int x, int y, int cx, int cy, DWORD more = 0) {
    return {"EDIT", "", id, x, y, cx, cy, (DWORD)(ES_LEFT | WS_TABSTOP | more)};
}
constexpr DLGITEMTEMPLATE FReadOnlyEdit(int id, int x, int y, int cx, int cy) {
    return {"EDIT", "", id, x, y, cx, cy, ES_LEFT | ES_READONLY};
}
constexpr DLGITEMTEMPLATE FTypeList(int x, int y, int cx, int cy, bool sorted, DWORD more = 0) {
    DWORD style = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP | (sorted ? CBS_SORT : 0) | more;
    return {"COMBOBOX", "", IDC_TYPE, x, y, cx, cy, style};
}
constexpr DLGITEMTEMPLATE FCheckBox(const char *text, int id, int x, int y, int cx, int cy) {
    return {"BUTTON", text, id, x, y, cx, cy, BS_AUTOCHECKBOX | WS_TABSTOP};
}
// The first button of a group, and the control after the group, start a group (WS_GROUP).
constexpr DLGITEMTEMPLATE FRadioButton(const char *text, int id, int x, int y, int cx, int cy,
                                       DWORD more = 0) {
    return {"BUTTON", text, id, x, y, cx, cy, (DWORD)(BS_AUTORADIOBUTTON | WS_TABSTOP | more)};
}
constexpr DLGITEMTEMPLATE FPushButton(const char *text, int id, int x, int y, int cx, int cy) {
    return {"BUTTON", text, id, x, y, cx, cy, BS_PUSHBUTTON | WS_TABSTOP};
}
constexpr DLGITEMTEMPLATE FLabel(const char *text, int x, int y, int cx, int cy) {
    return {"STATIC", text, -1, x, y, cx, cy, SS_LEFT};
}
constexpr DLGITEMTEMPLATE FIcon(const char *icon, int x, int y, int cx, int cy) {
    return {"STATIC", icon, -1, x, y, cx, cy, SS_ICON};
}
// The shaded rules (horizontal when wider than high) and boxes that draw the paper forms' lines.
constexpr DLGITEMTEMPLATE FRule(int id, int x, int y, int cx, int cy) {
    return {"BorShade", "", id, x, y, cx, cy, (DWORD)(cx >= cy ? BSS_HDIP : BSS_VDIP)};
}
constexpr DLGITEMTEMPLATE FShadedBox(int id, int x, int y, int cx, int cy) {
    return {"BorShade", "", id, x, y, cx, cy, BSS_GROUP};
}

// An entry form: a caption with a system menu, a modal frame, no minimise or maximise box,
// Arial 10, placed 30, 50 units from its owner's client area.
template <size_t N>
constexpr DLGTEMPLATE FEntryTemplate(const char *name, const char *caption,
                                     const DLGITEMTEMPLATE (&controls)[N], int cx = 250,
                                     int cy = 90) {
    return {name,     caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
            30,       50,      cx,
            cy,       "Arial", 10,
            controls, N};
}

// The check form: a paper check, with the amount in words under the payee.
inline constexpr DLGITEMTEMPLATE kCheckControls[] = {
    FEdit(IDC_NUMBER, 215, 6, 30, 8),
    FEdit(IDC_DATE, 210, 20, 32, 8),
    FEdit(IDC_ORDER, 42, 35, 151, 8),
    FEdit(IDC_AMOUNT, 205, 35, 38, 8),
    FTypeList(25, 61, 85, 45, true),
    FEdit(IDC_MEMO, 21, 78, 138, 8),
    FCheckBox("Cleared", IDC_CLEARED, 118, 62, 34, 10),
    FCheckBox("Tax", IDC_TAX, 157, 62, 23, 10),
    FPushButton("&Detail...", IDC_DETAIL, 185, 61, 30, 13),
    FPushButton("&Next...", IDC_NEXT, 185, 75, 30, 13),
    FPushButton("&Okay", IDOK, 216, 75, 30, 13),
    FPushButton("&Cancel", IDCANCEL, 216, 61, 30, 13),
    FLabel("Check #", 187, 6, 27, 8),
    FRule(1710, 213, 14, 32, 2),
    FLabel("Type", 5, 64, 17, 8),
    FIcon("ZIB", 3, 3, 16, 16),
    FLabel("Pay to the  Order of", 5, 27, 36, 15),
    FLabel("$", 199, 35, 4, 8),
    FReadOnlyEdit(IDC_WORDS, 5, 47, 211, 8),
    FLabel("Dollars", 221, 47, 26, 8),
    FRule(1711, 5, 55, 216, 3),
    FRule(1712, 35, 43, 163, 1),
    FShadedBox(1713, 203, 33, 42, 12),
    FRule(1714, 207, 28, 38, 2),
    FLabel("Date", 190, 21, 16, 7),
    FLabel("For", 5, 78, 12, 8),
    FRule(1715, 16, 86, 145, 2),
};
inline constexpr DLGTEMPLATE kCheckForm = FEntryTemplate(C_CHK_FORM, "C H E C K", kCheckControls);

// The two deposit forms are twins: the cash and six check rows on the left, the number, date
// and total on the right. Only the first "..." button stands one unit lower on the savings
// form. The "..." buttons do nothing; the last two share the number 122.
template <int FirstDotsTop>
inline constexpr DLGITEMTEMPLATE kDepositControls[] = {
    FEdit(IDC_NUMBER, 211, 8, 30, 8),
    FEdit(IDC_DATE, 208, 22, 32, 8),
    FEdit(IDC_AMOUNT, 200, 40, 41, 8),
    FCheckBox("Cleared", IDC_CLEARED, 139, 76, 36, 9),
    FEdit(IDC_CASH, 74, 4, 42, 12, WS_BORDER | ES_RIGHT),
    FEdit(1731, 29, 16, 44, 11, WS_BORDER),
    FEdit(1732, 74, 16, 42, 11, WS_BORDER | ES_RIGHT),
    FPushButton("...", 118, 117, FirstDotsTop, 10, 10),
    FEdit(1733, 29, 27, 44, 12, WS_BORDER),
    FEdit(1734, 74, 27, 42, 12, WS_BORDER | ES_RIGHT),
    FPushButton("...", 119, 117, 28, 10, 10),
    FEdit(1735, 29, 39, 44, 12, WS_BORDER),
    FEdit(1736, 74, 39, 42, 12, WS_BORDER | ES_RIGHT),
    FPushButton("...", 120, 117, 40, 10, 10),
    FEdit(1737, 29, 51, 44, 12, WS_BORDER),
    FEdit(1738, 74, 51, 42, 12, WS_BORDER | ES_RIGHT),
    FPushButton("...", 121, 117, 52, 10, 10),
    FEdit(1739, 29, 63, 44, 12, WS_BORDER),
    FEdit(1740, 74, 63, 42, 12, WS_BORDER | ES_RIGHT),
    FPushButton("...", 122, 117, 64, 10, 10),
    FEdit(1741, 29, 75, 44, 12, WS_BORDER),
    FEdit(1742, 74, 75, 42, 12, WS_BORDER | ES_RIGHT),
    FPushButton("...", 122, 117, 76, 10, 10),
    FPushButton("&Detail...", IDC_DETAIL, 178, 60, 33, 13),
    FPushButton("&Next...", IDC_NEXT, 178, 74, 33, 13),
    FPushButton("&Okay", IDOK, 212, 74, 33, 13),
    FPushButton("&Cancel", IDCANCEL, 212, 60, 33, 13),
    FLabel("Deposite #", 173, 8, 36, 8),
    FLabel("Total $", 175, 40, 23, 7),
    FRule(1710, 132, -2, 1, 94),
    FLabel("Cash  $", 47, 6, 25, 8),
    FLabel("C h e c k s", 19, 24, 6, 50),
    FRule(1711, 207, 16, 36, 3),
    FRule(1712, 199, 48, 44, 4),
    FIcon("ZIB", 3, 3, 16, 16),
    FRule(1713, 205, 30, 38, 2),
    FLabel("Date", 188, 23, 16, 7),
};
inline constexpr DLGTEMPLATE kCheckDepositForm =
    FEntryTemplate(C_DEP_FORM, "C H E C K   D E P O S I T", kDepositControls<16>);
inline constexpr DLGTEMPLATE kSavingsDepositForm =
    FEntryTemplate(S_DEP_FORM, "S A V I N G S   D E P O S I T", kDepositControls<17>);

// The cash-machine forms of checking and savings. On the savings form the amount comes before
// the location in the tab order and the type list keeps the table's order.
template <bool Savings>
inline constexpr DLGITEMTEMPLATE kMachineControls[] = {
    FEdit(IDC_NUMBER, 209, 6, 30, 8),
    FEdit(IDC_DATE, 204, 21, 32, 8),
    Savings ? FEdit(IDC_AMOUNT, 200, 39, 38, 8) : FEdit(IDC_ORDER, 40, 39, 118, 8),
    Savings ? FEdit(IDC_ORDER, 40, 39, 118, 8) : FEdit(IDC_AMOUNT, 200, 39, 38, 8),
    FTypeList(23, 60, 85, 45, !Savings),
    FCheckBox("Cleared", IDC_CLEARED, 114, 61, 34, 10),
    FCheckBox("Tax", IDC_TAX, 152, 61, 22, 10),
    FEdit(IDC_MEMO, 23, 76, 145, 8),
    FPushButton("&Detail...", IDC_DETAIL, 177, 59, 33, 13),
    FPushButton("&Next...", IDC_NEXT, 177, 73, 33, 13),
    FPushButton("&Okay", IDOK, 211, 73, 33, 13),
    FPushButton("&Cancel", IDCANCEL, 211, 59, 33, 13),
    Savings ? FLabel("Date", 183, 21, 17, 8) : FLabel("Date", 183, 22, 17, 11),
    FLabel("Amount $", 165, 39, 31, 8),
    FLabel("Reference #", 163, 6, 39, 8),
    FLabel("Location", 4, Savings ? 39 : 40, 30, 8),
    FLabel("For", 4, 76, 13, 8),
    FLabel("Type", 4, 62, 17, 8),
    FIcon("ZIB", 3, 3, 16, 16),
    FRule(1710, 204, 14, 39, 2),
    FRule(1711, 196, 47, 47, 2),
    FRule(1712, 201, 29, 41, 3),
    FRule(1713, 35, 47, 128, 2),
    FRule(1714, 19, 84, 153, 2),
};
inline constexpr DLGTEMPLATE kCheckingMachineForm =
    FEntryTemplate(C_MAC_FORM, "C H E C K I N G  C A S H  M A C H I N E", kMachineControls<false>);
inline constexpr DLGTEMPLATE kSavingsMachineForm =
    FEntryTemplate(S_MAC_FORM, "S A V I N G S  C A S H  M A C H I N E", kMachineControls<true>);

// The interest forms of checking and savings: the rate on the left of a dividing rule, the
// number, date and amount on the right. Checking keeps the rate in 1702, savings in 1713.
template <bool Savings>
inline constexpr DLGITEMTEMPLATE kInterestControls[] = {
    FEdit(IDC_NUMBER, 210, 8, 30, 8),
    FEdit(IDC_DATE, 208, 22, 32, 8),
    FEdit(IDC_AMOUNT, 200, 39, 38, 8),
    Savings ? FEdit(IDC_PERCENT, 66, 38, 26, 8) : FEdit(IDC_ORDER, 69, 38, 23, 8),
    FCheckBox("Cleared", IDC_CLEARED, 135, 76, 36, 11),
    FPushButton("&Detail...", IDC_DETAIL, 177, 59, 33, 13),
    FPushButton("&Next...", IDC_NEXT, 177, 73, 33, 13),
    FPushButton("&Okay", IDOK, 211, 73, 33, 13),
    FPushButton("&Cancel", IDCANCEL, 211, 59, 33, 13),
    FLabel("Amount $", 165, 38, 31, 10),
    FLabel("Interest Rate", Savings ? 19 : 20, 38, 43, 8),
    FLabel("%", 96, 37, 6, 8),
    FLabel("Reference #", 167, 8, 39, 8),
    FLabel("Date", 188, 23, 16, 7),
    FIcon("ZIB", 3, 3, 16, 16),
    FRule(1710, 205, 30, 38, 2),
    FRule(1711, 208, 16, 35, 2),
    FRule(1712, 196, 47, 47, 2),
    Savings ? FRule(1714, 62, 46, 33, 2) : FRule(1714, 63, 46, 32, 2),
    FRule(1715, 125, 0, 1, 91),
};
inline constexpr DLGTEMPLATE kCheckingInterestForm =
    FEntryTemplate(C_INT_FORM, "C H E C K   I N T E R E S T", kInterestControls<false>);
inline constexpr DLGTEMPLATE kSavingsInterestForm =
    FEntryTemplate(S_INT_FORM, "S A V I N G S   I N T E R E S T", kInterestControls<true>);

// The savings withdrawal: a check drawn on savings, paid as a bank check, a money order or
// cash. On screen the three buttons read "CASH", "Bank Check", "Money Order" from the left.
inline constexpr DLGITEMTEMPLATE kWithdrawlControls[] = {
    FEdit(IDC_NUMBER, 215, 6, 30, 8),
    FEdit(IDC_DATE, 210, 20, 32, 8),
    FEdit(IDC_ORDER, 42, 35, 151, 8),
    FEdit(IDC_AMOUNT, 205, 35, 38, 8),
    FRadioButton("Bank Check", IDC_BANK_CHECK, 62, 60, 51, 8, WS_GROUP),
    FRadioButton("Money Order", IDC_MONEY_ORDER, 118, 60, 55, 9),
    FRadioButton("CASH", IDC_CASH_PAID, 28, 60, 28, 8),
    FTypeList(24, 74, 85, 45, false, WS_GROUP),
    FCheckBox("Cleared", IDC_CLEARED, 113, 75, 34, 10),
    FCheckBox("Tax", IDC_TAX, 151, 75, 23, 10),
    FPushButton("&Detail...", IDC_DETAIL, 178, 61, 33, 13),
    FPushButton("&Next...", IDC_NEXT, 178, 75, 33, 13),
    FPushButton("&Okay", IDOK, 212, 75, 33, 13),
    FPushButton("&Cancel", IDCANCEL, 212, 61, 33, 13),
    FLabel("Reference #", 170, 6, 42, 8),
    FLabel("Type", 6, 76, 17, 8),
    FLabel("Pay to the  Order of", 5, 27, 36, 15),
    FLabel("$", 199, 35, 4, 8),
    FReadOnlyEdit(IDC_WORDS, 5, 47, 211, 8),
    FLabel("Dollars", 221, 47, 26, 8),
    FLabel("Date", 190, 20, 16, 8),
    FIcon("ZIB", 3, 3, 16, 16),
    FRule(1710, 213, 14, 32, 2),
    FRule(1711, 5, 55, 216, 3),
    FRule(1712, 35, 43, 163, 1),
    FRule(1714, 203, 43, 42, 2),
    FRule(1715, 207, 28, 38, 2),
};
inline constexpr DLGTEMPLATE kWithdrawlForm =
    FEntryTemplate(S_WITH_FORM, "S A V I N G S   W I T H D R A W L", kWithdrawlControls);

// The card choice of the four card forms: five buttons without text, each with its card's
// icon just to its right, in the order MasterCard, Visa, Discover, Express, Diners.
struct CardPlaces {
    int x[5];
    int y[5];
    int cx[5];
    int cy[5];
    int iconX[5];
    int iconCx;
};
#define TWK_CARD_BUTTONS(p)                                                                        \
    FRadioButton("", IDC_CARD1, p.x[0], p.y[0], p.cx[0], p.cy[0], WS_GROUP),                       \
        FRadioButton("", IDC_CARD1 + 1, p.x[1], p.y[1], p.cx[1], p.cy[1]),                         \
        FRadioButton("", IDC_CARD1 + 2, p.x[2], p.y[2], p.cx[2], p.cy[2]),                         \
        FRadioButton("", IDC_CARD1 + 3, p.x[3], p.y[3], p.cx[3], p.cy[3]),                         \
        FRadioButton("", IDC_CARD1 + 4, p.x[4], p.y[4], p.cx[4], p.cy[4])
#define TWK_CARD_ICONS(p)                                                                          \
    FIcon("MASTERCARD_ICON", p.iconX[0], 25, p.iconCx, 16),                                        \
        FIcon("VISA_ICON", p.iconX[1], 25, p.iconCx, 16),                                          \
        FIcon("DISCOVER_ICON", p.iconX[2], 25, p.iconCx, 16),                                      \
        FIcon("XPRESS_ICON", p.iconX[3], 25, p.iconCx, 16),                                        \
        FIcon("DINERS_ICON", p.iconX[4], 25, p.iconCx, 16)

inline constexpr CardPlaces kChargeCards = {{25, 59, 92, 125, 158},  {24, 24, 24, 24, 24},
                                            {9, 9, 9, 9, 9},         {12, 12, 12, 12, 12},
                                            {35, 69, 103, 136, 168}, 16};
inline constexpr DLGITEMTEMPLATE kChargeControls[] = {
    FEdit(IDC_NUMBER, 213, 6, 30, 8),
    FEdit(IDC_DATE, 211, 20, 32, 8),
    TWK_CARD_BUTTONS(kChargeCards),
    FEdit(IDC_ORDER, 46, 47, 149, 8, WS_GROUP),
    FEdit(IDC_AMOUNT, 204, 47, 38, 8),
    FTypeList(23, 61, 85, 50, true),
    FEdit(IDC_MEMO, 22, 77, 150, 9),
    FCheckBox("Cleared", IDC_CLEARED, 113, 62, 34, 10),
    FCheckBox("Tax", IDC_TAX, 151, 62, 22, 10),
    FPushButton("&Detail...", IDC_DETAIL, 178, 61, 33, 13),
    FPushButton("&Next...", IDC_NEXT, 178, 75, 33, 13),
    FPushButton("&Okay", IDOK, 212, 75, 33, 13),
    FPushButton("&Cancel", IDCANCEL, 212, 61, 33, 13),
    FLabel("Reference #", 171, 7, 40, 8),
    FLabel("Type", 4, 63, 17, 8),
    FLabel("Charged by", 4, 47, 38, 9),
    FLabel("$", 198, 47, 4, 8),
    FLabel("Date", 191, 20, 16, 8),
    TWK_CARD_ICONS(kChargeCards),
    FLabel("For", 4, 78, 13, 8),
    FIcon("ZIB", 3, 3, 16, 16),
    FRule(1710, 210, 14, 36, 1),
    FRule(1711, 41, 55, 156, 1),
    FRule(1712, 202, 55, 42, 2),
    FRule(1714, 207, 28, 38, 2),
    FRule(1715, 17, 86, 157, 2),
};
inline constexpr DLGTEMPLATE kChargeForm =
    FEntryTemplate(CR_CHARGE_FORM, "C R E D I T   C A R D   C H A R G E ", kChargeControls);

inline constexpr CardPlaces kRefundCards = {{25, 59, 93, 126, 158},  {24, 25, 26, 26, 26},
                                            {9, 9, 9, 9, 9},         {14, 14, 13, 13, 13},
                                            {35, 69, 103, 136, 168}, 16};
inline constexpr DLGITEMTEMPLATE kRefundControls[] = {
    FEdit(IDC_NUMBER, 207, 7, 38, 7),
    FEdit(IDC_DATE, 210, 20, 32, 8),
    TWK_CARD_BUTTONS(kRefundCards),
    FEdit(IDC_ORDER, 46, 47, 149, 8, WS_GROUP),
    FEdit(IDC_AMOUNT, 204, 47, 38, 8),
    FCheckBox("Cleared", IDC_CLEARED, 138, 77, 34, 10),
    FPushButton("&Detail...", IDC_DETAIL, 178, 61, 33, 13),
    FPushButton("&Next...", IDC_NEXT, 178, 75, 33, 13),
    FPushButton("&Okay", IDOK, 212, 75, 33, 13),
    FPushButton("&Cancel", IDCANCEL, 212, 61, 33, 13),
    TWK_CARD_ICONS(kRefundCards),
    FLabel("Reference #", 163, 7, 40, 8),
    FLabel("Refund by", 4, 47, 38, 9),
    FLabel("$", 198, 47, 4, 8),
    FLabel("Date", 190, 21, 16, 7),
    FIcon("ZIB", 3, 3, 16, 16),
    FRule(1710, 205, 15, 41, 1),
    FRule(1711, 41, 55, 156, 1),
    FRule(1712, 202, 55, 42, 2),
    FRule(1714, 207, 28, 38, 2),
};
inline constexpr DLGTEMPLATE kRefundForm =
    FEntryTemplate(CR_REFUND_FORM, "C R E D I T  C A R D  R E F U N D ", kRefundControls);

inline constexpr CardPlaces kFinanceCards = {{14, 47, 82, 115, 147}, {23, 23, 23, 23, 23},
                                             {8, 8, 8, 8, 8},        {14, 15, 15, 15, 15},
                                             {23, 57, 91, 124, 156}, 16};
inline constexpr DLGITEMTEMPLATE kFinanceControls[] = {
    FEdit(IDC_NUMBER, 212, 7, 30, 8),
    FEdit(IDC_DATE, 210, 20, 32, 8),
    TWK_CARD_BUTTONS(kFinanceCards),
    FEdit(IDC_ORDER, 81, 55, 21, 8, WS_GROUP),
    FEdit(IDC_AMOUNT, 205, 47, 38, 8),
    FCheckBox("Cleared", IDC_CLEARED, 134, 77, 34, 10),
    FPushButton("&Detail...", IDC_DETAIL, 178, 61, 33, 13),
    FPushButton("&Next...", IDC_NEXT, 178, 75, 33, 13),
    FPushButton("&Okay", IDOK, 212, 75, 33, 13),
    FPushButton("&Cancel", IDCANCEL, 212, 61, 33, 13),
    FLabel("Reference #", 169, 6, 40, 8),
    FLabel("Total $", 177, 47, 24, 8),
    FLabel("Date", 190, 21, 16, 7),
    TWK_CARD_ICONS(kFinanceCards),
    FLabel("%", 107, 55, 7, 9),
    FIcon("ZIB", 3, 3, 16, 16),
    FRule(1710, 208, 15, 38, 1),
    FRule(1711, 202, 55, 42, 2),
    FRule(1712, 207, 28, 38, 2),
    FRule(1714, 77, 63, 26, 3),
};
inline constexpr DLGTEMPLATE kFinanceForm = FEntryTemplate(
    CR_INT_FORM, "C R E D I T   C A R D   F I N I A N C E   C H A R G E S", kFinanceControls);

// Its "&Detail" button has no "..." and works like every other; its icons are 18 wide.
inline constexpr CardPlaces kCardMachineCards = {{25, 60, 92, 126, 159},  {22, 22, 22, 22, 23},
                                                 {9, 8, 9, 9, 8},         {16, 15, 15, 14, 14},
                                                 {35, 69, 103, 136, 168}, 18};
inline constexpr DLGITEMTEMPLATE kCardMachineControls[] = {
    FEdit(IDC_NUMBER, 215, 7, 30, 8),
    FEdit(IDC_DATE, 210, 20, 32, 8),
    TWK_CARD_BUTTONS(kCardMachineCards),
    FEdit(IDC_ORDER, 42, 47, 153, 8, WS_GROUP),
    FEdit(IDC_AMOUNT, 204, 47, 38, 8),
    FTypeList(24, 61, 85, 49, true),
    FCheckBox("Cleared", IDC_CLEARED, 112, 62, 34, 9),
    FCheckBox("Tax", IDC_TAX, 151, 62, 22, 9),
    FPushButton("&Detail", IDC_DETAIL, 178, 61, 33, 13),
    FPushButton("&Next...", IDC_NEXT, 178, 75, 33, 13),
    FPushButton("&Okay", IDOK, 212, 75, 33, 13),
    FPushButton("&Cancel", IDCANCEL, 212, 61, 33, 13),
    FLabel("Reference #", 173, 7, 40, 8),
    FLabel("Type", 5, 63, 17, 8),
    FLabel("Location", 4, 47, 32, 9),
    FLabel("$", 198, 47, 4, 8),
    FLabel("Date", 190, 21, 16, 7),
    TWK_CARD_ICONS(kCardMachineCards),
    FEdit(IDC_MEMO, 25, 76, 144, 8),
    FLabel("For", 5, 77, 13, 9),
    FIcon("ZIB", 3, 3, 18, 16),
    FRule(1710, 212, 15, 34, 1),
    FRule(1711, 36, 55, 161, 2),
    FRule(1712, 202, 55, 42, 2),
    FRule(1714, 207, 28, 38, 2),
    FRule(1715, 21, 85, 153, 1),
};
inline constexpr DLGTEMPLATE kCardMachineForm = FEntryTemplate(
    CR_MAC_FORM, "C R E D I T  C A R D   C A S H   M A C H I N C E", kCardMachineControls, 250, 89);
#undef TWK_CARD_BUTTONS
#undef TWK_CARD_ICONS

// Cash spending: like a check without "Cleared". Its first two rules carry the numbers 1704 and
// 1705; the type list, which comes before them, is the first 1705.
inline constexpr DLGITEMTEMPLATE kSpendatureControls[] = {
    FEdit(IDC_NUMBER, 209, 6, 30, 8),
    FEdit(IDC_DATE, 204, 21, 32, 8),
    FEdit(IDC_AMOUNT, 200, 39, 38, 8),
    FEdit(IDC_ORDER, 23, 39, 165, 8),
    FEdit(IDC_MEMO, 25, 78, 144, 8),
    FTypeList(25, 60, 85, 50, true),
    FCheckBox("Tax", IDC_TAX, 116, 61, 24, 9),
    FPushButton("&Detail...", IDC_DETAIL, 177, 59, 33, 13),
    FPushButton("&Next...", IDC_NEXT, 177, 73, 33, 13),
    FPushButton("&Okay", IDOK, 211, 73, 33, 13),
    FPushButton("&Cancel", IDCANCEL, 211, 59, 33, 13),
    FLabel("Date", 183, 22, 17, 11),
    FLabel("$", 192, 38, 4, 10),
    FLabel("Reference #", 163, 6, 39, 8),
    FLabel("Type", 6, 61, 16, 8),
    FLabel("For", 6, 78, 13, 8),
    FLabel("To", 7, 39, 11, 9),
    FIcon("ZIB", 3, 3, 16, 16),
    FRule(IDC_CLEARED, 204, 14, 39, 2),
    FRule(IDC_TYPE, 196, 47, 47, 2),
    FRule(1710, 201, 29, 41, 3),
    FRule(1711, 19, 47, 171, 1),
    FRule(1712, 22, 86, 152, 2),
};
inline constexpr DLGTEMPLATE kSpendatureForm =
    FEntryTemplate(CASH_SPEND_FORM, "C A S H   S P E N D A T U R E", kSpendatureControls, 250, 91);

// The piggy bank: number, date and amount only. Its rules stand between "&Okay" and "&Cancel"
// in the template; like every rule and label they take no tab.
inline constexpr DLGITEMTEMPLATE kPiggyBankControls[] = {
    FEdit(IDC_NUMBER, 210, 8, 30, 8),
    FEdit(IDC_DATE, 208, 22, 32, 8),
    FEdit(IDC_AMOUNT, 200, 39, 38, 8),
    FPushButton("&Detail...", IDC_DETAIL, 177, 59, 33, 13),
    FPushButton("&Next...", IDC_NEXT, 177, 73, 33, 13),
    FPushButton("&Okay", IDOK, 211, 73, 33, 13),
    FRule(1710, 196, 47, 47, 2),
    FRule(1711, 208, 16, 35, 2),
    FRule(1712, 205, 30, 38, 2),
    FPushButton("&Cancel", IDCANCEL, 211, 59, 33, 13),
    FLabel("Amount $", 165, 38, 31, 10),
    FLabel("Reference #", 167, 8, 39, 8),
    FLabel("Date", 188, 23, 16, 7),
    FIcon("ZIB", 3, 3, 16, 16),
};
inline constexpr DLGTEMPLATE kPiggyBankForm = FEntryTemplate(
    CASH_PIGGY_FORM, "C A S H   P I G G Y B A N K   D E P O S I T ", kPiggyBankControls);

// ---- The statement import dialog -----------------------------------------------------------

constexpr int IDC_IMPORT_LIST = 6120;    // one line per bank line, then the reading's notes
constexpr int IDC_IMPORT_SUMMARY = 6121; // the counts, then each ledger's balances
// The ledger of a statement that names none, in the order checking, savings, credit card, cash.
constexpr int IDC_IMPORT_CHECKING = 6100;
constexpr int IDC_IMPORT_SAVINGS = 6101;
constexpr int IDC_IMPORT_CARD = 6102;
constexpr int IDC_IMPORT_CASH = 6103;
// The order of a QIF's dates that read both ways.
constexpr int IDC_IMPORT_MDY = 6110;
constexpr int IDC_IMPORT_DMY = 6111;
// The account of a statement that names two of one ledger.
constexpr int IDC_IMPORT_ACCOUNT = 6130;

// The list of the statement's lines across the top, the summary under it; below them the ledger
// and the dates, each a group of buttons in its box, the statement's account under them, and
// the two buttons at the right. The choices the statement leaves nothing to choose in are greyed.
inline constexpr DLGITEMTEMPLATE kImportControls[] = {
    {"LISTBOX", "", IDC_IMPORT_LIST, 6, 6, 328, 92,
     LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {"STATIC", "", IDC_IMPORT_SUMMARY, 6, 102, 328, 32, SS_LEFT | SS_NOPREFIX},
    {"BUTTON", "Ledger", -1, 6, 136, 136, 40, BS_GROUPBOX},
    {"BUTTON", "Chec&king", IDC_IMPORT_CHECKING, 12, 147, 60, 10,
     BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Savings", IDC_IMPORT_SAVINGS, 76, 147, 60, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "C&redit Card", IDC_IMPORT_CARD, 12, 161, 60, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "Cas&h", IDC_IMPORT_CASH, 76, 161, 60, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "Dates", -1, 148, 136, 96, 40, BS_GROUPBOX | WS_GROUP},
    {"BUTTON", "&Month/Day/Year", IDC_IMPORT_MDY, 154, 147, 86, 10,
     BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Day/Month/Year", IDC_IMPORT_DMY, 154, 161, 86, 10,
     BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"STATIC", "Account", -1, 6, 183, 30, 9, SS_LEFT},
    {"COMBOBOX", "", IDC_IMPORT_ACCOUNT, 40, 181, 204, 60,
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Okay", IDOK, 290, 141, 44, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Cancel", IDCANCEL, 290, 160, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

inline constexpr DLGTEMPLATE kImportForm = {IMPORT_FORM,
                                            "I M P O R T   S T A T E M E N T",
                                            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                            20,
                                            20,
                                            340,
                                            198,
                                            "Arial",
                                            10,
                                            kImportControls,
                                            std::size(kImportControls)};

// ---- The reconcile dialog ------------------------------------------------------------------

// The ledger reconciled, in the order checking, savings, credit card, money.
constexpr int IDC_RECON_CHECKING = 6200;
constexpr int IDC_RECON_SAVINGS = 6201;
constexpr int IDC_RECON_CARD = 6202;
constexpr int IDC_RECON_MONEY = 6203;
// The statement's date and ending balance.
constexpr int IDC_RECON_DATE = 6210;
constexpr int IDC_RECON_BALANCE = 6211;
constexpr int IDC_RECON_LIST = 6220; // the records the statement may show, each with its mark
// The three figures: the cleared balance, the statement's balance, the difference.
constexpr int IDC_RECON_CLEARED = 6230;
constexpr int IDC_RECON_STATEMENT = 6231;
constexpr int IDC_RECON_DIFFERENCE = 6232;
constexpr int IDC_RECON_AUTO = 6240;
constexpr int IDC_RECON_FIRST_RULE = 6250; // 6250-6254: under the two fields and three figures

// The icon "ZIB" top left beside the ledger's buttons in their box; the statement's date and
// balance at the right, each a field on a shaded rule; the list of records across the dialog;
// under it the three figures, each behind its "$" on a shaded rule, and the three buttons. Finish
// (Okay's number) is the default button, greyed while the difference is not zero.
inline constexpr DLGITEMTEMPLATE kReconcileControls[] = {
    {"STATIC", "ZIB", -1, 6, 3, 20, 16, SS_ICON},
    {"BUTTON", "Ledger", -1, 32, 2, 132, 36, BS_GROUPBOX},
    {"BUTTON", "Chec&king", IDC_RECON_CHECKING, 38, 12, 60, 10,
     BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Savings", IDC_RECON_SAVINGS, 100, 12, 60, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "C&redit Card", IDC_RECON_CARD, 38, 24, 60, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "&Money", IDC_RECON_MONEY, 100, 24, 60, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"STATIC", "Statement Date", -1, 170, 8, 62, 8, SS_RIGHT},
    {"EDIT", "", IDC_RECON_DATE, 236, 6, 58, 10,
     ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
    {"BorShade", "", IDC_RECON_FIRST_RULE, 236, 16, 58, 2, BSS_HDIP},
    {"STATIC", "Ending Balance $", -1, 170, 24, 62, 8, SS_RIGHT},
    {"EDIT", "", IDC_RECON_BALANCE, 236, 22, 58, 10, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP},
    {"BorShade", "", IDC_RECON_FIRST_RULE + 1, 236, 32, 58, 2, BSS_HDIP},
    {"LISTBOX", "", IDC_RECON_LIST, 6, 42, 288, 104,
     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {"STATIC", "Cleared Balance $", -1, 6, 152, 76, 8, SS_RIGHT},
    {"STATIC", "", IDC_RECON_CLEARED, 86, 152, 60, 8, SS_RIGHT},
    {"BorShade", "", IDC_RECON_FIRST_RULE + 2, 86, 161, 60, 2, BSS_HDIP},
    {"STATIC", "Statement Balance $", -1, 6, 165, 76, 8, SS_RIGHT},
    {"STATIC", "", IDC_RECON_STATEMENT, 86, 165, 60, 8, SS_RIGHT},
    {"BorShade", "", IDC_RECON_FIRST_RULE + 3, 86, 174, 60, 2, BSS_HDIP},
    {"STATIC", "Difference $", -1, 6, 178, 76, 8, SS_RIGHT},
    {"STATIC", "", IDC_RECON_DIFFERENCE, 86, 178, 60, 8, SS_RIGHT},
    {"BorShade", "", IDC_RECON_FIRST_RULE + 4, 86, 187, 60, 2, BSS_HDIP},
    {"BUTTON", "&Auto", IDC_RECON_AUTO, 158, 174, 42, 14,
     BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Finish", IDOK, 205, 174, 42, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Cancel", IDCANCEL, 252, 174, 42, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

inline constexpr DLGTEMPLATE kReconcileForm = {RECONCILE_FORM,
                                               "R E C O N C I L E",
                                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                               20,
                                               20,
                                               300,
                                               194,
                                               "Arial",
                                               10,
                                               kReconcileControls,
                                               std::size(kReconcileControls)};
// ---- The Print Checks dialog ---------------------------------------------------------------

constexpr int IDC_PRINT_LIST = 6300;     // one line per check, its mark first
constexpr int IDC_PRINT_LAYOUT = 6301;   // the layouts installed, then "Other..."
constexpr int IDC_PRINT_POSITION = 6302; // the layout's positions on a page
constexpr int IDC_PRINT_OFFSET_X = 6303; // points to the right
constexpr int IDC_PRINT_OFFSET_Y = 6304; // points down
constexpr int IDC_PRINT_PDF = 6305;

// The checks across the top, the layout, the first position and the offset under them, and the
// three buttons at the right.
inline constexpr DLGITEMTEMPLATE kPrintControls[] = {
    {"STATIC", "Checks (Space marks and unmarks a check; the marked ones are printed)", -1, 6, 5,
     288, 9, SS_LEFT | SS_NOPREFIX},
    {"LISTBOX", "", IDC_PRINT_LIST, 6, 15, 288, 88,
     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {"STATIC", "Layout", -1, 6, 111, 40, 9, SS_LEFT},
    {"COMBOBOX", "", IDC_PRINT_LAYOUT, 60, 109, 160, 80,
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {"STATIC", "First position", -1, 6, 128, 52, 9, SS_LEFT},
    {"COMBOBOX", "", IDC_PRINT_POSITION, 60, 126, 80, 60,
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {"STATIC", "Offset (points)  X", -1, 6, 145, 62, 9, SS_LEFT},
    {"EDIT", "0", IDC_PRINT_OFFSET_X, 70, 143, 28, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"STATIC", "Y", -1, 104, 145, 8, 9, SS_LEFT},
    {"EDIT", "0", IDC_PRINT_OFFSET_Y, 114, 143, 28, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"BUTTON", "&Print", IDOK, 236, 108, 58, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "PD&F...", IDC_PRINT_PDF, 236, 125, 58, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Cancel", IDCANCEL, 236, 142, 58, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

inline constexpr DLGTEMPLATE kPrintForm = {PRINT_FORM,
                                           "P R I N T   C H E C K S",
                                           WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                           20,
                                           20,
                                           300,
                                           164,
                                           "Arial",
                                           10,
                                           kPrintControls,
                                           std::size(kPrintControls)};
