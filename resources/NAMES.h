// The numbers and texts the program's folders share, each written once: the frame's command
// numbers, the private refresh message, the message box captions, the resource names and the
// dialog template names. The menu table, the accelerator table, the frame's command table and
// the dialogs all use these names.
#pragma once

#include "platform/WINTYPES.h"

// The frame's commands. The toolbar's buttons send their identifiers 1 to 12, which the frame
// re-sends as entry commands.
enum : UINT {
    CMD_NEW_ACCOUNT = 1100,
    CMD_OPEN = 1101,
    CMD_SAVE_AS = 1102,
    CMD_SAVE = 1103,
    CMD_EXIT = 1104,
    CMD_IMPORT_STATEMENT = 1105,
    CMD_RECONCILE = 1106,
    CMD_PRINT_CHECKS = 1107,
    CMD_PRINT_REGISTER = 1108,
    CMD_CHECK = 1110,
    CMD_DEPOSIT = 1111,
    CMD_CASH_MACHINE = 1112,
    CMD_INTEREST = 1113,
    CMD_SPENDATURE = 1120,
    CMD_PIGGY_BANK = 1121,
    CMD_CHARGE = 1130,
    CMD_REFUND = 1131,
    CMD_CARD_MACHINE = 1132,
    CMD_CARD_INTEREST = 1133,
    CMD_WITHDRAWL_SAVINGS = 1140,
    CMD_SAVINGS_DEPOSIT = 1141,
    CMD_SAVINGS_MACHINE = 1142,
    CMD_EARNED_INTEREST = 1143,
    CMD_REPORT_CHECKING = 1150,
    CMD_REPORT_SAVINGS = 1151,
    CMD_REPORT_CREDIT_CARDS = 1157,
    CMD_REPORT_MONEY = 1158,
    CMD_PIE_CHART = 1162,
    CMD_BAR_CHART = 1163,
    CMD_SORT_DATE = 1165,
    CMD_SORT_NUMBER = 1166,
    CMD_HELP_INDEX = 1170,
    CMD_ABOUT = 1172,
    CMD_TILE = 1200,
    CMD_CASCADE = 1201,
    CMD_CLOSE_ALL = 1202,
    CMD_ARRANGE_ICONS = 1203,
    CMD_CLOSE_ACTIVE = 1204,
    CMD_DETAIL = 1706,
    CMD_TYPES_SETUP = 3444,
    CMD_BALANCES_SHOW = 5550,
    CMD_INITIAL_BALANCES = 5551,
    CMD_SHOW_TYPE = 5553,
    // Every window below the MDI client gets WM_TWK_REFRESH.
    CMD_REFRESH_ALL = 6001,
};

// The private message every register answers by rebuilding its lines from the list.
constexpr UINT WM_TWK_REFRESH = 6000;
// The lParam of CMD_REFRESH_ALL and of the WM_TWK_REFRESH it sends when the one change since the
// last refresh is an entry stored in the pending record, with a fresh pending record after it: a
// register may add that record's line to the lines it has.
constexpr LPARAM kRefreshEntryStored = 1;

// Message box captions.
inline constexpr char kWarning[] = "WARNING";
inline constexpr char kInvalidEntry[] = "INVALID ENTRY";
inline constexpr char kIoError[] = "I/O ERROR";

// The refusal when a record cannot be made.
inline constexpr char kOutOfMemory[] = "Out of memory.";

// The menu and accelerator table, the help file, the toolbar's cursor.
inline constexpr char kCommandsResource[] = "COMMANDS";
inline constexpr char kHelpFile[] = "MENU.HLP";
inline constexpr char kToolbarCursor[] = "X_Cursor";

// The dialog templates, by the names the frame runs them with.
inline constexpr char ABOUT[] = "ABOUT";
inline constexpr char C_CHK_FORM[] = "C_CHK_FORM";
inline constexpr char C_DEP_FORM[] = "C_DEP_FORM";
inline constexpr char C_MAC_FORM[] = "C_MAC_FORM";
inline constexpr char C_INT_FORM[] = "C_INT_FORM";
inline constexpr char CASH_SPEND_FORM[] = "CASH_SPEND_FORM";
inline constexpr char CASH_PIGGY_FORM[] = "CASH_PIGGY_FORM";
inline constexpr char CR_CHARGE_FORM[] = "CR_CHARGE_FORM";
inline constexpr char CR_REFUND_FORM[] = "CR_REFUND_FORM";
inline constexpr char CR_MAC_FORM[] = "CR_MAC_FORM";
inline constexpr char CR_INT_FORM[] = "CR_INT_FORM";
inline constexpr char S_WITH_FORM[] = "S_WITH_FORM";
inline constexpr char S_DEP_FORM[] = "S_DEP_FORM";
inline constexpr char S_MAC_FORM[] = "S_MAC_FORM";
inline constexpr char S_INT_FORM[] = "S_INT_FORM";
inline constexpr char DETAIL_FORM[] = "DETAIL_FORM";
inline constexpr char TYPE_SETUP_FORM[] = "TYPE_SETUP_FORM";
inline constexpr char INIT_BAL_FORM[] = "INIT_BAL_FORM";
inline constexpr char CUR_BAL_FORM[] = "CUR_BAL_FORM";
inline constexpr char IMPORT_FORM[] = "IMPORT_FORM";
inline constexpr char RECONCILE_FORM[] = "RECONCILE_FORM";
inline constexpr char PRINT_FORM[] = "PRINT_FORM";
