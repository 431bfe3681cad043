// Registering the program's resources with the window layer: the menu and accelerator table
// "COMMANDS", the toolbar bitmaps, the icons, the cursor "X_Cursor" and the help document
// "MENU.HLP". The dialog templates are registered with their procedures (dialogs/FORMS.h).
#pragma once

// Registers every resource; calling it again registers the same resources again.
void FRegisterResources();
