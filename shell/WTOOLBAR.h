// The program's toolbar: its twelve buttons, one per entry form that has a picture, and the
// start-up values they are rebuilt from after the frame closes all its windows.
#pragma once

#include "shell/TOOLBAR.h"

constexpr int TOOLBAR_BUTTONS = 12;

// A push button of the program's toolbar at x, 50 by 35 pixels, up.
constexpr TOOLBARICON FToolbarButton(int16_t id, int16_t x, const char *undepressed,
                                     const char *depressed, const char *grayed) {
    return TOOLBARICON{id,      x,           0,         50,     35,        TBS_UP, 1,
                       nullptr, undepressed, depressed, grayed, depressed, 0,      0};
}

// Buttons 9, 11 and 12 reuse the checking pictures.
inline constexpr TOOLBARICON kToolbarStartup[TOOLBAR_BUTTONS] = {
    FToolbarButton(1, 0, "TWK_C_CHK_UP", "TWK_C_CHK_DOWN", nullptr),
    FToolbarButton(2, 50, "TWK_C_DEP_UP", "TWK_C_DEP_DOWN", "TWK_C_DEP_DOWN"),
    FToolbarButton(3, 100, "TWK_C_INT_UP", "TWK_C_INT_DOWN", "TWK_C_INT_DOWN"),
    FToolbarButton(4, 150, "TWK_C_MAC_UP", "TWK_C_MAC_DOWN", "TWK_C_MAC_DOWN"),
    FToolbarButton(5, 200, "TWK_A_SPEND_UP", "TWK_A_SPEND_DOWN", "TWK_A_SPEND_DOWN"),
    FToolbarButton(6, 250, "TWK_A_PIGGY_UP", "TWK_A_PIGGY_DOWN", "TWK_A_PIGGY_DOWN"),
    FToolbarButton(7, 300, "TWK_CR_CHRG_UP", "TWK_CR_CHG_DOWN", "TWK_CR_CHG_DOWN"),
    FToolbarButton(8, 350, "TWK_CR_REF_UP", "TWK_CR_REF_DOWN", "TWK_CR_REF_DOWN"),
    FToolbarButton(9, 400, "TWK_C_MAC_UP", "TWK_C_MAC_DOWN", "TWK_C_MAC_DOWN"),
    FToolbarButton(10, 450, "TWK_S_SAV_UP", "TWK_S_SAV_DOWN", nullptr),
    FToolbarButton(11, 500, "TWK_C_DEP_UP", "TWK_C_DEP_DOWN", "TWK_C_DEP_DOWN"),
    FToolbarButton(12, 550, "TWK_C_INT_UP", "TWK_C_INT_DOWN", "TWK_C_INT_DOWN"),
};

// The table the program's toolbar is made from; its buttons change state and hwnd in place.
extern TOOLBARICON tbar1[TOOLBAR_BUTTONS];

// Puts every button of tbar1 back to its start-up values (all up, no windows), for a new
// toolbar after the old one was destroyed.
void FResetToolbarTable();
