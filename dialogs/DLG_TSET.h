// The type setup dialog, in which the user adds, removes and reorders the type names.
#pragma once

#include "platform/WIN.h"

// The type setup dialog (template "TYPE_SETUP_FORM") on a working copy of the type table:
// Add (44445) appends the name typed in 1702, Remove (21092) takes out the selected name,
// Default (1703) exchanges the selected name with row 0, a double click in the list copies
// the name into 1702. Okay (1) writes the copy and its count back into g_types and
// g_types_length, ends with 1 and posts the refresh of every window (6001) to its owner, for
// the charts that total by the table's rows; Cancel and Escape (2) end with 0 and leave the
// table as it was.
BOOL DLGTYPESETUP(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
