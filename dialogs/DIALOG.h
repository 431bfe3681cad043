// The detail dialog and the About box.
#pragma once

#include "platform/WIN.h"

// The detail dialog (template "DETAIL_FORM") on the `detail` of the record `head` points at:
// it shows the six texts (empty fields when the record has none yet); Okay (1) makes the
// detail when there is none, stores what the fields hold and ends with 1; Cancel and Escape
// (2) end with 0 and change nothing.
BOOL FDETAIL(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The About box (template "ABOUT"): its button (1) ends it with 1, Escape (2) with 0.
BOOL FHABOUT(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
