// The registry of dialog procedures by template name, through which the frame runs its dialogs,
// and the table of the program's dialogs: each row is a template and its procedure, and for an
// entry form the command that opens it and the kind it stores.
#include "dialogs/FORMS.h"

#include "data/INIT.h"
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
#include "dialogs/IMPORTDLG.h"
#include "dialogs/RECONDLG.h"
#include "dialogs/PRINTDLG.h"
#include "dialogs/S_DEPDLG.h"
#include "dialogs/S_INTDLG.h"
#include "dialogs/S_MACDLG.h"
#include "dialogs/S_WTHDLG.h"
#include "resources/NAMEDTABLE.h"
#include "resources/NAMES.h"
#include "resources/TEMPLATES.h"

namespace {

// Fourteen entry forms and six other dialogs, with room to spare.
FNamedTable<DLGPROC, 40> g_forms;

// Every dialog of the program, the entry forms with the command that opens each and the kind it
// stores. Adding one is its module, its template and a row here.
constexpr FormRow kForms[] = {
    {0, 0, &kAboutBox, FHABOUT},
    {0, 0, &kDetailForm, FDETAIL},
    {0, 0, &kTypeSetupForm, DLGTYPESETUP},
    {0, 0, &kInitBalanceForm, DLGINITBALANCE},
    {0, 0, &kCurrentBalanceForm, DLGCURRENTBALANCE},
    {0, 0, &kImportForm, DLGIMPORT},
    {0, 0, &kReconcileForm, DLGRECONCILE},
    {0, 0, &kPrintForm, DLGPRINTCHECKS},
    {CMD_CHECK, KIND_CHECK, &kCheckForm, FCCHECK},
    {CMD_DEPOSIT, KIND_CHECKING_DEPOSIT, &kCheckDepositForm, FCDEPOSIT},
    {CMD_SAVINGS_DEPOSIT, KIND_SAVINGS_DEPOSIT, &kSavingsDepositForm, FSDEPOSIT},
    {CMD_CASH_MACHINE, KIND_CHECKING_MACHINE, &kCheckingMachineForm, FCMACHINE},
    {CMD_SAVINGS_MACHINE, KIND_SAVINGS_MACHINE, &kSavingsMachineForm, FSMACHINE},
    {CMD_INTEREST, KIND_CHECKING_INTEREST, &kCheckingInterestForm, FCINTEREST},
    {CMD_EARNED_INTEREST, KIND_SAVINGS_INTEREST, &kSavingsInterestForm, FSINTEREST},
    {CMD_WITHDRAWL_SAVINGS, KIND_SAVINGS_WITHDRAWL, &kWithdrawlForm, FSWITHDRAWL},
    {CMD_CHARGE, KIND_CARD_CHARGE, &kChargeForm, FDCHARGE},
    {CMD_REFUND, KIND_CARD_REFUND, &kRefundForm, FDREFUND},
    {CMD_CARD_INTEREST, KIND_CARD_INTEREST, &kFinanceForm, FDINTEREST},
    {CMD_CARD_MACHINE, KIND_CARD_MACHINE, &kCardMachineForm, FDMACHINE},
    {CMD_SPENDATURE, KIND_CASH_SPENDATURE, &kSpendatureForm, FASPENDATURE},
    {CMD_PIGGY_BANK, KIND_CASH_PIGGYBANK, &kPiggyBankForm, FAPIGGYBANK},
};

} // namespace

void FRegisterForm(const char *templateName, DLGPROC proc) {
    g_forms.Set(templateName, proc);
}

DLGPROC FFormProc(const char *templateName) {
    return g_forms.Get(templateName);
}

const FormRow *FFormOfCommand(UINT command) {
    for (const FormRow &row : kForms)
        if (row.command != 0 && row.command == command)
            return &row;
    return nullptr;
}

const char *FFormOfKind(short id) {
    for (const FormRow &row : kForms)
        if (row.kind != 0 && row.kind == id)
            return row.dialog->name;
    return nullptr;
}

const FormRow *FFormOfProc(DLGPROC proc) {
    for (const FormRow &row : kForms)
        if (row.proc == proc)
            return &row;
    return nullptr;
}

void FInstallForms() {
    for (const FormRow &row : kForms) {
        RegisterDialogResource(*row.dialog);
        FRegisterForm(row.dialog->name, row.proc);
    }
}
