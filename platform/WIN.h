// The whole window layer in one include: types, constants, windows, the queue, MDI, menus and
// accelerators, resources, dialogs and controls, message boxes, file dialogs, help and drawing.
#pragma once

#include "COMMDLG.h"
#include "DIALOG.h"
#include "GDI.h"
#include "HELP.h"
#include "MDI.h"
#include "MENU.h"
#include "MSGBOX.h"
#include "QUEUE.h"
#include "RESOURCE.h"
#include "STARTUP.h"
#include "WINCONST.h"
#include "WINDOW.h"
#include "WINTYPES.h"
