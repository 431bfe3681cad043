// The program's dialogs, one row each, and the registry of dialog procedures by template name,
// through which the frame runs its dialogs.
#pragma once

#include "platform/WIN.h"

// A dialog of the program: its template and procedure, and for an entry form the command that
// opens it (queued again by its "&Next...") and the kind of record it stores; 0 for the others.
struct FormRow {
    UINT command;
    short kind;
    const DLGTEMPLATE *dialog;
    DLGPROC proc;
};

// The entry form the command opens, or null.
const FormRow *FFormOfCommand(UINT command);
// The template name of the entry form of kind id, or null for anything that is not a kind.
const char *FFormOfKind(short id);
// The row of the dialog whose procedure is proc, or null.
const FormRow *FFormOfProc(DLGPROC proc);

// Registers proc for the template name (matched without regard to case), replacing an earlier
// procedure of that name; a null proc removes the entry.
void FRegisterForm(const char *templateName, DLGPROC proc);
// The procedure registered for the template name, or null.
DLGPROC FFormProc(const char *templateName);
// Registers the template and the procedure of every dialog the program has.
void FInstallForms();
