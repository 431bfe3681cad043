// The menus' seam with the windows' default processing. Private to platform/.
#pragma once

#include "WINTYPES.h"

// Gives the keyboard to the menu bar of a top-level window with its first menu highlighted (or
// takes it back when the bar has it); answers false when the window has no menu bar.
bool MenuActivateBar(HWND hwnd);
