// The About box's dialog procedure.
#pragma once

#include "platform/WIN.h"

// The About box (template "ABOUT"): its button (1) ends it with 1, Escape (2) with 0.
BOOL FHABOUT(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
