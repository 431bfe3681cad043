// The registry of dialog procedures by template name, through which the frame runs its dialogs:
// each dialog module registers its procedure under its template's name.
#include "FORMS.h"

#include "DIALOG.h"
#include "shell/NAMEDTABLE.h"

namespace {

// Fourteen entry forms and five other dialogs, with room to spare.
FNamedTable<DLGPROC, 40> g_forms;

} // namespace

void FRegisterForm(const char *templateName, DLGPROC proc) {
    g_forms.Set(templateName, proc);
}

DLGPROC FFormProc(const char *templateName) {
    return g_forms.Get(templateName);
}

void FInstallForms() {
    FRegisterForm("ABOUT", FHABOUT);
}
