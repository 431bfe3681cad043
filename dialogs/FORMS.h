// The registry of dialog procedures by template name, through which the frame runs its dialogs:
// each dialog module registers its procedure under its template's name.
#pragma once

#include "platform/WIN.h"

// Registers proc for the template name (matched without regard to case), replacing an earlier
// procedure of that name; a null proc removes the entry.
void FRegisterForm(const char *templateName, DLGPROC proc);
// The procedure registered for the template name, or null.
DLGPROC FFormProc(const char *templateName);
// Registers the template and the procedure of every dialog the program has.
void FInstallForms();
