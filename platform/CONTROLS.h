// The layer's controls "EDIT", "BUTTON", "STATIC", "COMBOBOX" and "BorShade" (the list box is in
// LISTBOX.h). Their interface is their messages (WINCONST.h, DIALOG.h); this header holds the
// seam to the window table. Private to platform/.
#pragma once

#include "WINTYPES.h"

class QWidget;

// Keeps a control's size what it must be whatever it is placed with: a combo box's field height
// (its template height is the dropped height), an icon's own size.
void ControlAdjustGeometry(QWidget *widget);
// Sends the control's parent the notification gained / lost when watched gains or loses the
// focus.
void ControlNotifyFocus(QWidget *watched, HWND hwnd, WORD gained, WORD lost);
// The classes "EDIT", "BUTTON", "STATIC", "COMBOBOX" and "BorShade".
void ControlsRegisterClasses();
