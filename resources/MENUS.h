// The program's menu bar and accelerator table "COMMANDS", as constant tables.
#pragma once

#include "platform/WIN.h"
#include "resources/NAMES.h"

#include <iterator>

// The menu "COMMANDS": the File, Report, Banking, Money, Credit Cards, Options and Help popups.
// Options holds two nested popups, Sort and Graph.
inline constexpr MENUITEMTEMPLATE kCommandsMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, CMD_NEW_ACCOUNT, "&New Account..."},
    {MF_STRING, CMD_OPEN, "&Open...\tF3"},
    {MF_STRING, CMD_SAVE_AS, "Save &as..."},
    {MF_STRING, CMD_SAVE, "&Save\tF2"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, CMD_BALANCES_SHOW, "&Balances Show"},
    {MF_STRING, CMD_INITIAL_BALANCES, "&Change Initial Balances..."},
    {MF_STRING, CMD_IMPORT_STATEMENT, "&Import Statement..."},
    {MF_STRING, CMD_RECONCILE, "&Reconcile..."},
    {MF_STRING, CMD_PRINT_CHECKS, "&Print Checks..."},
    {MF_STRING, CMD_PRINT_REGISTER, "Prin&t"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, CMD_EXIT, "E&xit\tAlt+X"},
    {MF_END, 0, nullptr},

    {MF_POPUP, 0, "&Report"},
    {MF_STRING, CMD_REPORT_CHECKING, "&Checking"},
    {MF_STRING, CMD_REPORT_SAVINGS, "&Savings"},
    {MF_STRING, CMD_REPORT_MONEY, "&Money"},
    {MF_STRING, CMD_REPORT_CREDIT_CARDS, "Credit Car&ds"},
    {MF_END, 0, nullptr},

    {MF_POPUP, 0, "&Banking"},
    {MF_STRING, CMD_CHECK, "&Check...\tF5"},
    {MF_STRING, CMD_DEPOSIT, "&Deposit...\tF6"},
    {MF_STRING, CMD_CASH_MACHINE, "Cash &Machine..."},
    {MF_STRING, CMD_INTEREST, "&Interest..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, CMD_WITHDRAWL_SAVINGS, "&Withdrawl Savings..."},
    {MF_STRING, CMD_SAVINGS_DEPOSIT, "&Savings Deposit..."},
    {MF_STRING, CMD_SAVINGS_MACHINE, "C&ash Machine..."},
    {MF_STRING, CMD_EARNED_INTEREST, "&Earned Interest..."},
    {MF_END, 0, nullptr},

    {MF_POPUP, 0, "&Money"},
    {MF_STRING, CMD_SPENDATURE, "&Spendature\tF7"},
    {MF_STRING, CMD_PIGGY_BANK, "&Piggy Bank\tF8"},
    {MF_END, 0, nullptr},

    // The Charge item shows F9, but no key is bound to it.
    {MF_POPUP, 0, "&Credit Cards"},
    {MF_STRING, CMD_CHARGE, "&Charge\tF9"},
    {MF_STRING, CMD_REFUND, "&Refund"},
    {MF_STRING, CMD_CARD_MACHINE, "Cash &Machine"},
    {MF_STRING, CMD_CARD_INTEREST, "&Interest Charges"},
    {MF_END, 0, nullptr},

    {MF_POPUP, 0, "&Options"},
    {MF_STRING, CMD_TYPES_SETUP, "&Types Setup..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_POPUP, 0, "&Sort"},
    {MF_STRING, CMD_SORT_DATE, "by &Date"},
    {MF_STRING, CMD_SORT_NUMBER, "by &Number"},
    {MF_END, 0, nullptr},
    {MF_POPUP, 0, "&Graph"},
    {MF_STRING, CMD_PIE_CHART, "&Pie Chart"},
    {MF_STRING, CMD_BAR_CHART, "&Bar Chart"},
    {MF_END, 0, nullptr},
    {MF_STRING, CMD_SHOW_TYPE, "&Show Type"},
    {MF_END, 0, nullptr},

    {MF_POPUP, 0, "&Help"},
    {MF_STRING, CMD_HELP_INDEX, "&Index\tF1"},
    {MF_STRING, CMD_ABOUT, "&About TWK V0.3"},
    {MF_END, 0, nullptr},
    {MF_END, 0, nullptr},
};

// The accelerator table "COMMANDS", translated against the frame. Alt+x is the character key.
inline constexpr ACCEL kCommandsKeys[] = {
    {FVIRTKEY, VK_F1, CMD_HELP_INDEX},
    {FVIRTKEY, VK_F2, CMD_SAVE},
    {FVIRTKEY, VK_F3, CMD_OPEN},
    {FVIRTKEY, VK_F5, CMD_CHECK},
    {FVIRTKEY, VK_F6, CMD_DEPOSIT},
    {FVIRTKEY, VK_F7, CMD_SPENDATURE},
    {FVIRTKEY, VK_F8, CMD_PIGGY_BANK},
    {FVIRTKEY | FALT, VK_F4, CMD_EXIT},
    {FALT, 'x', CMD_EXIT},
};
