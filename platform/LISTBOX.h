// The list box "LISTBOX": its lines kept compactly as the program's bytes, drawn a visible line
// at a time by a scroll area of the layer's own, with tab stops; as fast with a million lines as
// with ten. Its interface is its messages (WINCONST.h, DIALOG.h). Private to platform/.
#pragma once

#include "WINTYPES.h"

#include <QString>

class QWidget;

// The class "LISTBOX".
void ListBoxRegisterClass();
// For the test support: the height of a line in pixels (0 for a widget that is no list box), and
// the characters line n shows (its tabs as they are).
int ListBoxLineHeight(QWidget *listBox);
QString ListBoxLineShown(QWidget *listBox, int line);
