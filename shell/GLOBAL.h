// The shell's shared globals: the instance, the frame's windows, the one-window flags of the
// registers, the class names, the four starting balances, the current file name and the window
// positions. The list and the type table are the account data's own (data/INIT.h).
#pragma once

#include "data/KINDS.h"
#include "platform/WIN.h"

// Set first thing at start.
extern HINSTANCE hInst;
// The frame, its MDI client, the MDI child last created or found active by a command, and the
// window for which the frame procedure last ran (always the frame).
extern HWND hWndFrame;
extern HWND hWndClient;
extern HWND hWndChild;
extern HWND g_hWnd;
// The toolbar at the top of the MDI client (made again by close all).
extern HWND hWndToolbar;
// The accelerator table "COMMANDS", loaded at start and used by the message loop.
extern HACCEL hAccel;

// 1 while that register window is open, else 0. Set by the frame when it creates the window,
// cleared by the register window when it is destroyed.
extern short g_report_checking;
extern short g_report_savings;
extern short g_report_money;
extern short g_report_creditcard;

// The class names of the frame and of the savings and checking registers, and the name of the
// menu and accelerator resources.
extern const char szProgName[];
extern const char szChildName[];
extern const char szChild2Name[];
extern const char *const szApplName;

// The starting balances as typed: at most 19 characters and the terminator, empty at start.
extern char checking_starting_balance[20];
extern char savings_starting_balance[20];
extern char money_starting_balance[20];
extern char creditcard_starting_balance[20];

// The current account file; empty (first character NUL) when the account has no file yet.
extern char filename[256];

// Window positions, set by FLoadWinPos at start: the top-left corner in the parent's client
// area, then width and height, in pixels.
extern short g_main_x, g_main_y, g_main_cx, g_main_cy;
extern short g_check_x, g_check_y, g_check_cx, g_check_cy;
extern short g_money_x, g_money_y, g_money_cx, g_money_cy;
extern short g_credit_x, g_credit_y, g_credit_cx, g_credit_cy;
extern short g_savings_x, g_savings_y, g_savings_cx, g_savings_cy;
extern short g_pie_x, g_pie_y, g_pie_cx, g_pie_cy;
extern short g_types_x, g_types_y, g_types_cx, g_types_cy;
extern short g_bar_x, g_bar_y, g_bar_cx, g_bar_cy;

// The last statement imported for each ledger since the program started, in the ledgers' order
// (FLedgerIndex): its closing date as the forms write it and its closing balance, both empty
// while none has been imported. The reconcile dialog starts from them.
struct LastStatement {
    char date[10];
    char balance[20];
};
extern LastStatement g_last_statements[kLedgerCount];
