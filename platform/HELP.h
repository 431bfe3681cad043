// The help viewer: WinHelp shows a help document registered under the help file's name.
#pragma once

#include "WINCONST.h"
#include "WINTYPES.h"

// HELP_INDEX (HELP_CONTENTS) opens the help window on the document registered under helpFile
// (RegisterHelpDocument, matched without regard to case) at its start, or brings it forward;
// a name with no document registered gets a message box saying so, and the call answers 0.
// HELP_QUIT closes the window. The window is not modal and is not one of the program's windows.
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);
