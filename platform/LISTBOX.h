// The list box "LISTBOX": a QListView over the layer's own list model, fast with 100,000 lines
// (lines added one by one are handed to the view in one batch), with tab stops. Its interface is
// its messages (WINCONST.h, DIALOG.h). Private to platform/.
#pragma once

#include "WINTYPES.h"

class QWidget;

// The count of lines the view has been told about; the rest wait for the next batch.
int ListBoxShownCount(QWidget *listBox);
// The class "LISTBOX".
void ListBoxRegisterClass();
