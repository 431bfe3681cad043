// The behaviour the fourteen entry forms share: opening on the record `head` points at, the
// checks of "&Okay" and "&Next...", storing, "&Detail...", "&Cancel" and the amount in words.
// Each form is one description of what differs; its procedure hands every message here.
#pragma once

#include "platform/WIN.h"

// The fields a form shows and stores, beyond the reference number, the date and the amount
// that every form has.
enum EntryField : unsigned {
    EF_ORDER = 1u << 0,      // 1702 into `order`: payee, location or rate
    EF_PERCENT = 1u << 1,    // 1713 into `percent`: the savings interest rate
    EF_TYPE = 1u << 2,       // 1705, the type list with its editable field
    EF_MEMO = 1u << 3,       // 2200 "For"
    EF_CLEARED = 1u << 4,    // 1704 "Cleared"
    EF_TAX = 1u << 5,        // 2003 "Tax"
    EF_WORDS = 1u << 6,      // 2001, the amount in words (not stored)
    EF_DEPOSIT = 1u << 7,    // 1730-1742, the cash and six check rows of the breakdown
    EF_PAID_AS = 1u << 8,    // 2100-2102 into `radio`: bank check, money order, cash
    EF_CARD = 1u << 9,       // 3100-3104 into `radio`: the card
    EF_TAX_NO = 1u << 10,    // no "Tax" box, and `tax` is stored as 'n'
    EF_CLEARED_NO = 1u << 11 // no "Cleared" box, and `cleared` is stored as 'n'
};

struct EntryForm {
    // The form's own procedure: its row of the dialogs table gives the kind the form stores (and
    // whose next reference number it shows) and the command that opens it, queued again by
    // "&Next...".
    DLGPROC proc;
    unsigned fields;        // EntryField bits
    const char *fixedOrder; // stored in `order` by a form without 1702, or null
    // The checks after the date's, each only when its message is given: the payee (1702) and
    // the reference number must not be empty. The amount's check comes last on every form:
    // not empty, and a number, as are the deposit's cash and check amounts where they are
    // given. The field that failed has the focus after the message, its text selected.
    const char *orderMessage;
    const char *numberMessage;
    // "Cleared" starts ticked for a record without an amount (a new one), not only for 'y'.
    bool clearedWhenNew;
};

// What follows the name of an amount that is not a number in the message that refuses it
// ("Amount", "Check 2 amount", "Balance"): what an amount is to be. Only a plain decimal number
// is taken: the check's words are made from its characters and the file keeps it as typed, so
// the words, the file and the balances give it one value; an exponent ("1e5"), a comma or a
// currency sign is refused.
inline constexpr char kAmountWrittenAs[] = " must be a number written in digits, as 1234.56";

// The refusal of a date that FDateValidate rejects.
inline constexpr char kDateInvalid[] = "Date Format Invalid";

// The procedure of an entry form described by form: the four arguments of a dialog procedure.
BOOL FEntryFormProc(const EntryForm &form, HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The amount in words line of the forms that show one: the words of the amount text (a "." is
// added when it has none), followed by "-" up to 120 characters. line holds 200 characters.
void FAmountWordsLine(const char *amount, char *line);
