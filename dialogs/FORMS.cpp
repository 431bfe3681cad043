// The registry of dialog procedures by template name, through which the frame runs its dialogs,
// and the table of the program's dialogs: each row is a template and its procedure.
#include "dialogs/FORMS.h"

#include "dialogs/A_PIGDLG.h"
#include "dialogs/A_SPDDLG.h"
#include "dialogs/C_CHKDLG.h"
#include "dialogs/C_DEPDLG.h"
#include "dialogs/C_INTDLG.h"
#include "dialogs/C_MACDLG.h"
#include "dialogs/DIALOG.h"
#include "dialogs/DLG_CBAL.h"
#include "dialogs/DLG_IBAL.h"
#include "dialogs/DLG_TSET.h"
#include "dialogs/D_CHGDLG.h"
#include "dialogs/D_INTDLG.h"
#include "dialogs/D_MACDLG.h"
#include "dialogs/D_REFDLG.h"
#include "dialogs/S_DEPDLG.h"
#include "dialogs/S_INTDLG.h"
#include "dialogs/S_MACDLG.h"
#include "dialogs/S_WTHDLG.h"
#include "resources/NAMEDTABLE.h"
#include "resources/TEMPLATES.h"

namespace {

// Fourteen entry forms and five other dialogs, with room to spare.
FNamedTable<DLGPROC, 40> g_forms;

struct FormRow {
    const DLGTEMPLATE *dialog;
    DLGPROC proc;
};

// Every dialog of the program. Adding one is its module, its template and a row here.
constexpr FormRow kForms[] = {
    {&kAboutBox, FHABOUT},
    {&kDetailForm, FDETAIL},
    {&kTypeSetupForm, DLGTYPESETUP},
    {&kInitBalanceForm, DLGINITBALANCE},
    {&kCurrentBalanceForm, DLGCURRENTBALANCE},
    {&kCheckForm, FCCHECK},
    {&kCheckDepositForm, FCDEPOSIT},
    {&kSavingsDepositForm, FSDEPOSIT},
    {&kCheckingMachineForm, FCMACHINE},
    {&kSavingsMachineForm, FSMACHINE},
    {&kCheckingInterestForm, FCINTEREST},
    {&kSavingsInterestForm, FSINTEREST},
    {&kWithdrawlForm, FSWITHDRAWL},
    {&kChargeForm, FDCHARGE},
    {&kRefundForm, FDREFUND},
    {&kFinanceForm, FDINTEREST},
    {&kCardMachineForm, FDMACHINE},
    {&kSpendatureForm, FASPENDATURE},
    {&kPiggyBankForm, FAPIGGYBANK},
};

} // namespace

void FRegisterForm(const char *templateName, DLGPROC proc) {
    g_forms.Set(templateName, proc);
}

DLGPROC FFormProc(const char *templateName) {
    return g_forms.Get(templateName);
}

void FInstallForms() {
    for (const FormRow &row : kForms) {
        RegisterDialogResource(*row.dialog);
        FRegisterForm(row.dialog->name, row.proc);
    }
}
