// The definitions of the shell's shared globals (see GLOBAL.h).
#include "shell/GLOBAL.h"

#include "resources/NAMES.h"

// Gives the shell's shared globals their storage and start values: no windows, no open registers,
// no balances and no file name.
HINSTANCE hInst = 0;
HWND hWndFrame = 0;
HWND hWndClient = 0;
HWND hWndChild = 0;
HWND g_hWnd = 0;
HWND hWndToolbar = 0;
HACCEL hAccel = 0;

short g_report_checking = 0;
short g_report_savings = 0;
short g_report_money = 0;
short g_report_creditcard = 0;

// A const at namespace scope is private to its source file by default; the extern declarations in
// GLOBAL.h make these names visible to the others.
const char szProgName[] = "ProgName";
const char szChildName[] = "ChildName";
const char szChild2Name[] = "Child2Name";
const char *const szApplName = kCommandsResource;

char checking_starting_balance[20] = "";
char savings_starting_balance[20] = "";
char money_starting_balance[20] = "";
char creditcard_starting_balance[20] = "";

char filename[256] = "";

// Static storage starts these at zero, so they hold 0 until FLoadWinPos sets them.
short g_main_x, g_main_y, g_main_cx, g_main_cy;
short g_check_x, g_check_y, g_check_cx, g_check_cy;
short g_money_x, g_money_y, g_money_cx, g_money_cy;
short g_credit_x, g_credit_y, g_credit_cx, g_credit_cy;
short g_savings_x, g_savings_y, g_savings_cx, g_savings_cy;
short g_pie_x, g_pie_y, g_pie_cx, g_pie_cy;
short g_types_x, g_types_y, g_types_cx, g_types_cy;
short g_bar_x, g_bar_y, g_bar_cx, g_bar_cy;

LastStatement g_last_statements[kLedgerCount] = {};
