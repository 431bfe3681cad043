// The frame window procedure and the frame's command numbers: every menu item, key, toolbar
// button and entry form reaches the program as one of these commands.
#pragma once

#include "WIN.h"

// The frame's commands. The toolbar's buttons send their identifiers 1 to 12, which the frame
// re-sends as entry commands.
enum : UINT {
    CMD_NEW_ACCOUNT = 1100,
    CMD_OPEN = 1101,
    CMD_SAVE_AS = 1102,
    CMD_SAVE = 1103,
    CMD_EXIT = 1104,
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
};

// The frame window procedure (class "ProgName"). It keeps its window in g_hWnd on every message.
LRESULT WNDPROC(HWND hWnd, UINT messg, WPARAM wParam, LPARAM lParam);

// Makes the program's toolbar at the top of the MDI client, every button up, and keeps it in
// hWndToolbar.
void FCreateProgramToolbar();
