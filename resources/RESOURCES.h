// Registering the program's resources with the window layer: the menu and accelerator table
// "COMMANDS", the About box template, the toolbar bitmaps, the icons, the cursor "X_Cursor" and
// the help document "MENU.HLP".
#pragma once

// Registers every resource; calling it again registers the same resources again.
void FRegisterResources();
