// The behaviour the fourteen entry forms share: opening on the record `head` points at, the
// checks of "&Okay" and "&Next...", storing, "&Detail...", "&Cancel" and the amount in words.
#include "dialogs/ENTRY.h"

#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "data/TAMOUNT2.h"
#include "data/VAILDATE.h"
#include "dialogs/FORMS.h"
#include "resources/NAMES.h"
#include "resources/TEMPLATES.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

namespace {

// The kind of record the form stores, from its row of the dialogs table.
short FFormKind(const EntryForm &form) {
    const FormRow *row = FFormOfProc(form.proc);
    return row != nullptr ? row->kind : 0;
}

constexpr int kDepositRows = 6;
constexpr int kWordsLength = 120;

constexpr char kAmountMissing[] = "Amount must be entered";

bool FHas(const EntryForm &form, unsigned field) {
    return (form.fields & field) != 0;
}

int FCheckNumberId(int row) {
    return IDC_CHECK1 + 2 * row;
}

int FCheckAmountId(int row) {
    return IDC_CHECK_AMOUNT1 + 2 * row;
}

// The text fields of a record that forms show and store as typed, by the bit that says a form
// has them (0: every form has it).
struct TextField {
    unsigned field;
    int id;
    size_t offset;
    size_t capacity;
};

#define TWK_TEXT_FIELD(bit, id, member)                                                            \
    TextField {                                                                                    \
        bit, id, offsetof(MainStruct, member), sizeof(MainStruct::member)                          \
    }
constexpr TextField kTextFields[] = {
    TWK_TEXT_FIELD(0, IDC_NUMBER, number),
    TWK_TEXT_FIELD(0, IDC_DATE, date),
    TWK_TEXT_FIELD(0, IDC_AMOUNT, amount),
    TWK_TEXT_FIELD(EF_ORDER, IDC_ORDER, order),
    TWK_TEXT_FIELD(EF_PERCENT, IDC_PERCENT, percent),
    TWK_TEXT_FIELD(EF_TYPE, IDC_TYPE, type),
    TWK_TEXT_FIELD(EF_MEMO, IDC_MEMO, memo),
};
#undef TWK_TEXT_FIELD

char *FTextOf(MainStruct &r, const TextField &f) {
    return reinterpret_cast<char *>(&r) + f.offset;
}

bool FHasText(const EntryForm &form, const TextField &f) {
    return f.field == 0 || FHas(form, f.field);
}

// Every field takes at most what its record field stores, so nothing typed is cut when it is
// stored.
void FLimit(HWND hDlg, int id, size_t capacity) {
    SendDlgItemMessage(hDlg, id, id == IDC_TYPE ? CB_LIMITTEXT : EM_LIMITTEXT, capacity - 1, 0);
}

void FSetLimits(const EntryForm &form, HWND hDlg) {
    for (const TextField &f : kTextFields)
        if (FHasText(form, f))
            FLimit(hDlg, f.id, f.capacity);
    if (FHas(form, EF_DEPOSIT)) {
        FLimit(hDlg, IDC_CASH, sizeof CDepositStruct::cash);
        for (int row = 0; row < kDepositRows; row++) {
            FLimit(hDlg, FCheckNumberId(row), sizeof CDepositStruct::checks[row]);
            FLimit(hDlg, FCheckAmountId(row), sizeof CDepositStruct::amounts[row]);
        }
    }
}

template <size_t N> void FRead(HWND hDlg, int id, char (&field)[N]) {
    GetDlgItemText(hDlg, id, field, (int)N);
}

char FReadBox(HWND hDlg, int id) {
    return IsDlgButtonChecked(hDlg, id) ? 'y' : 'n';
}

void FShowBox(HWND hDlg, int id, bool ticked) {
    CheckDlgButton(hDlg, id, ticked ? BST_CHECKED : BST_UNCHECKED);
}

// The choice (first to last) that a one-digit `radio` text names, or 0.
int FChoiceOf(const char *radio, int count) {
    if (radio[0] < '1' || radio[0] >= '1' + count || radio[1] != '\0')
        return 0;
    return radio[0] - '0';
}

// The checked button from first, counted from 1, or 0 when none is.
int FCheckedChoice(HWND hDlg, int first, int count) {
    for (int i = 0; i < count; i++)
        if (IsDlgButtonChecked(hDlg, first + i))
            return i + 1;
    return 0;
}

// The type list holds the table's rows up to the first empty one (a sorted list sorts them
// itself); the field shows the record's type, or row 0 of the table for a record without one.
void FShowTypes(HWND hDlg, const char *type) {
    for (int row = 0; row < kTypeRows && g_types[row][0] != '\0'; row++)
        SendDlgItemMessage(hDlg, IDC_TYPE, CB_ADDSTRING, 0, (LPARAM)g_types[row]);
    SetDlgItemText(hDlg, IDC_TYPE, type[0] != '\0' ? type : g_types[0]);
}

void FShowDeposit(HWND hDlg, const CDepositStruct *deposit) {
    if (deposit == nullptr)
        return;
    SetDlgItemText(hDlg, IDC_CASH, deposit->cash);
    for (int row = 0; row < kDepositRows; row++) {
        SetDlgItemText(hDlg, FCheckNumberId(row), deposit->checks[row]);
        SetDlgItemText(hDlg, FCheckAmountId(row), deposit->amounts[row]);
    }
}

void FShowRecord(const EntryForm &form, HWND hDlg, const MainStruct &r) {
    char today[16];
    char next[16];
    FDateStamp(today);
    FNextNumber(tail, next, FFormKind(form));
    // A stored record keeps its own number and date; a new one, or one whose date is not a
    // date, is offered the defaults.
    MainStruct shown = r;
    if (shown.number[0] == '\0')
        FCopyField(shown.number, next);
    if (!FDateValidate(shown.date))
        FCopyField(shown.date, today);
    for (const TextField &f : kTextFields)
        if (FHasText(form, f) && f.id != IDC_TYPE)
            SetDlgItemText(hDlg, f.id, FTextOf(shown, f));
    if (FHas(form, EF_CLEARED))
        FShowBox(hDlg, IDC_CLEARED, r.cleared == 'y' || (form.clearedWhenNew && !r.amount[0]));
    if (FHas(form, EF_TAX))
        FShowBox(hDlg, IDC_TAX, r.tax == 'y');
    if (FHas(form, EF_TYPE))
        FShowTypes(hDlg, r.type);
    if (FHas(form, EF_DEPOSIT))
        FShowDeposit(hDlg, r.deposit);
    if (int choice = FChoiceOf(r.radio, 3); FHas(form, EF_PAID_AS) && choice != 0)
        CheckRadioButton(hDlg, IDC_BANK_CHECK, IDC_CASH_PAID, IDC_BANK_CHECK + choice - 1);
    // One card is always chosen: a record without a card gets the first.
    if (FHas(form, EF_CARD)) {
        int card = FChoiceOf(r.radio, 5);
        CheckRadioButton(hDlg, IDC_CARD1, IDC_CARD5, IDC_CARD1 + (card != 0 ? card - 1 : 0));
    }
}

void FShowWords(HWND hDlg) {
    char amount[sizeof MainStruct::amount];
    char line[200];
    FRead(hDlg, IDC_AMOUNT, amount);
    FAmountWordsLine(amount, line);
    SetDlgItemText(hDlg, IDC_WORDS, line);
}

BOOL FOnInitDialog(const EntryForm &form, HWND hDlg) {
    FSetLimits(form, hDlg);
    FShowRecord(form, hDlg, *head);
    // Setting a field to the text it already has (an empty amount) tells nobody; the words are
    // shown from the start all the same.
    if (FHas(form, EF_WORDS))
        FShowWords(hDlg);
    // The reference number has the focus with its text selected, so typing replaces it.
    SetFocus(GetDlgItem(hDlg, IDC_NUMBER));
    SendDlgItemMessage(hDlg, IDC_NUMBER, EM_SETSEL, 0, -1);
    return FALSE;
}

// The form's entries over a copy of the record, so that nothing is stored before every check
// has passed.
void FReadEntries(const EntryForm &form, HWND hDlg, MainStruct &r, CDepositStruct &deposit) {
    for (const TextField &f : kTextFields)
        if (FHasText(form, f))
            GetDlgItemText(hDlg, f.id, FTextOf(r, f), (int)f.capacity);
    if (!FHas(form, EF_ORDER) && form.fixedOrder != nullptr)
        FCopyField(r.order, form.fixedOrder);
    if (FHas(form, EF_CLEARED))
        r.cleared = FReadBox(hDlg, IDC_CLEARED);
    else if (FHas(form, EF_CLEARED_NO))
        r.cleared = 'n';
    if (FHas(form, EF_TAX))
        r.tax = FReadBox(hDlg, IDC_TAX);
    else if (FHas(form, EF_TAX_NO))
        r.tax = 'n';
    // A withdrawal without a choice keeps the one it had; a card form always has one.
    int choice = FHas(form, EF_PAID_AS) ? FCheckedChoice(hDlg, IDC_BANK_CHECK, 3)
                 : FHas(form, EF_CARD)  ? FCheckedChoice(hDlg, IDC_CARD1, 5)
                                        : 0;
    if (choice != 0)
        std::snprintf(r.radio, sizeof r.radio, "%d", choice);
    r.id = FFormKind(form);
    if (FHas(form, EF_DEPOSIT)) {
        FRead(hDlg, IDC_CASH, deposit.cash);
        for (int row = 0; row < kDepositRows; row++) {
            FRead(hDlg, FCheckNumberId(row), deposit.checks[row]);
            FRead(hDlg, FCheckAmountId(row), deposit.amounts[row]);
        }
    }
}

bool FIsAmountOrEmpty(const char *text) {
    return text[0] == '\0' || FAmountValidate(text);
}

// A check that failed: its message, and the field to mend, which gets the focus afterwards.
struct Problem {
    std::string message;
    int id;
};

// An amount that is not a number. The deposit forms have eight amounts, so theirs are named.
Problem FNotANumber(const std::string &name, int id) {
    return Problem{name + kAmountWrittenAs, id};
}

// The first check that fails, or nothing. Only the first is reported.
std::optional<Problem> FFirstProblem(const EntryForm &form, const MainStruct &r,
                                     const CDepositStruct &deposit) {
    if (!FDateValidate(r.date))
        return Problem{kDateInvalid, IDC_DATE};
    if (form.orderMessage != nullptr && r.order[0] == '\0')
        return Problem{form.orderMessage, IDC_ORDER};
    if (form.numberMessage != nullptr && r.number[0] == '\0')
        return Problem{form.numberMessage, IDC_NUMBER};
    if (r.amount[0] == '\0')
        return Problem{kAmountMissing, IDC_AMOUNT};
    // Every balance would read "12,50" as 12 without a word to the user.
    bool depositForm = FHas(form, EF_DEPOSIT);
    if (!FAmountValidate(r.amount))
        return FNotANumber(depositForm ? "Total amount" : "Amount", IDC_AMOUNT);
    if (depositForm) {
        if (!FIsAmountOrEmpty(deposit.cash))
            return FNotANumber("Cash amount", IDC_CASH);
        for (int row = 0; row < kDepositRows; row++)
            if (!FIsAmountOrEmpty(deposit.amounts[row]))
                return FNotANumber("Check " + std::to_string(row + 1) + " amount",
                                   FCheckAmountId(row));
    }
    return std::nullopt;
}

void FStoreDeposit(CDepositStruct &to, const CDepositStruct &from) {
    FCopyField(to.cash, from.cash);
    for (int row = 0; row < kDepositRows; row++) {
        FCopyField(to.checks[row], from.checks[row]);
        FCopyField(to.amounts[row], from.amounts[row]);
    }
}

// "&Okay" and "&Next...": check, store into the record and end with 1. "&Next..." then queues
// the form's own entry command, which the frame handles once it has linked a fresh record.
void FOnStore(const EntryForm &form, HWND hDlg, bool next) {
    MainStruct r = *head;
    CDepositStruct deposit{};
    FReadEntries(form, hDlg, r, deposit);
    if (std::optional<Problem> problem = FFirstProblem(form, r, deposit)) {
        MessageBox(hDlg, problem->message.c_str(), kInvalidEntry, MB_ICONSTOP | MB_OK);
        SetFocus(GetDlgItem(hDlg, problem->id));
        SendDlgItemMessage(hDlg, problem->id, EM_SETSEL, 0, -1);
        return;
    }
    if (FHas(form, EF_DEPOSIT)) {
        // The breakdown is made on the first store only.
        if (r.deposit == nullptr && (r.deposit = FInitCDepositStruct()) == nullptr) {
            MessageBox(hDlg, kOutOfMemory, kWarning, MB_ICONSTOP | MB_OK);
            return;
        }
        FStoreDeposit(*r.deposit, deposit);
    }
    *head = r;
    FEntryStored(head);
    EndDialog(hDlg, 1);
    if (next)
        if (const FormRow *row = FFormOfProc(form.proc))
            PostMessage(GetParent(hDlg), WM_COMMAND, row->command, 0);
}

// "&Detail...": the frame runs the detail form on the same record while this form's buttons
// cannot be pressed; then the form goes on where it was.
void FOnDetail(HWND hDlg) {
    constexpr int kButtons[] = {IDOK, IDCANCEL, IDC_NEXT, IDC_DETAIL};
    HWND focus = GetFocus();
    for (int id : kButtons)
        EnableWindow(GetDlgItem(hDlg, id), FALSE);
    SendMessage(GetParent(hDlg), WM_COMMAND, CMD_DETAIL, 0);
    for (int id : kButtons)
        EnableWindow(GetDlgItem(hDlg, id), TRUE);
    SetFocus(focus != 0 && IsWindow(focus) ? focus : GetDlgItem(hDlg, IDC_DETAIL));
}

BOOL FOnCommand(const EntryForm &form, HWND hDlg, int id) {
    switch (id) {
    case IDOK: FOnStore(form, hDlg, false); return TRUE;
    case IDC_NEXT: FOnStore(form, hDlg, true); return TRUE;
    case IDC_DETAIL: FOnDetail(hDlg); return TRUE;
    case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
    case IDC_AMOUNT:
        if (!FHas(form, EF_WORDS))
            return FALSE;
        FShowWords(hDlg);
        return TRUE;
    }
    return FALSE;
}

} // namespace

void FAmountWordsLine(const char *amount, char *line) {
    FAmountWords(amount, line);
    size_t length = std::strlen(line);
    while (length < (size_t)kWordsLength)
        line[length++] = '-';
    line[length] = '\0';
}

BOOL FEntryFormProc(const EntryForm &form, HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: return FOnInitDialog(form, hDlg);
    case WM_COMMAND: return FOnCommand(form, hDlg, LOWORD(wParam));
    }
    return FALSE;
}
