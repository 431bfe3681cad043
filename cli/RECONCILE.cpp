// twk reconcile: a ledger against the bank's statement, listed, and with --auto cleared.
#include "cli/RECONCILE.h"

#include "cli/ACCOUNT.h"
#include "cli/SHOW.h"
#include "data/RECONCILE.h"
#include "data/SAVE.h"

#include <new>
#include <sstream>

namespace {

// The candidates up to the statement's date, with their marks, and the three figures.
void FListing(const Reconciliation &r, int64_t statement, std::ostream &out) {
    // Stops at r.listed, not at the end of the items, so candidates beyond the statement's date
    // are not shown.
    for (size_t i = 0; i < r.listed; i++)
        out << FReconcileLine(r.items[i]) << "\n";
    char cleared[20];
    int64_t cents = 0;
    out << "cleared balance ";
    // The difference is the statement less the cleared balance: 712.33 against 700.00 gives 12.33,
    // and a negative figure means more is cleared than the bank states.
    if (FReconcileCleared(r, cleared, cents))
        out << cleared << ", statement balance " << FReconcileCentsText(statement)
            << ", difference " << FReconcileCentsText(statement - cents) << "\n";
    else
        out << "cannot be shown, statement balance " << FReconcileCentsText(statement) << "\n";
}

} // namespace

// Checks the three arguments, reads the account, then either lists the ledger or, with --auto,
// marks records, finishes them and saves. The file is written in the one save at the end, so each
// earlier return leaves it alone.
int FCliReconcile(const CliReconcileArguments &a, std::ostream &out, std::ostream &err) {
    Ledger named;
    int32_t date = FReconcileDate(a.date.c_str());
    int64_t statement = 0;
    if (!FCliLedger(a.ledger, named)) {
        err << "twk: --ledger " << a.ledger << ": is not checking, savings, card or money\n";
        return kExitUnreadable;
    }
    if (date < 0) {
        err << "twk: --date " << a.date
            << ": is not a date as the forms take it (month/day/year, as 12/31/93)\n";
        return kExitUnreadable;
    }
    if (!FReconcileCents(a.balance.c_str(), statement)) {
        err << "twk: --balance " << a.balance
            << ": is not an amount written in digits with at most two decimals, as 1234.56\n";
        return kExitUnreadable;
    }
    CliAccount account;
    std::string error;
    if (!account.Read(a.account, error)) {
        err << "twk: " << error << "\n";
        return kExitUnreadable;
    }
    Reconciliation r;
    if (!FReconcileBegin(r, account.first, named, account.Starts()[named]))
        throw std::bad_alloc();
    // The date has to be set before the listing and before FReconcileAuto, as both work on the
    // candidates up to it.
    FReconcileSetDate(r, date);
    std::string damage = FCliDamageNote(a.account, account.damage);
    // Listing alone saves nothing, so a damaged account is still listed; the damage is told after
    // it and makes the status 1.
    if (!a.auto_clear) {
        FListing(r, statement, out);
        if (damage.empty())
            return kExitOk;
        err << "twk: " << damage << "\n";
        return kExitReported;
    }
    ReconcileAuto answer = FReconcileAuto(r, statement);
    // Without a marking the ledger is still listed, so that the difference can be seen beside the
    // reason.
    if (answer != ReconcileAuto::marked) {
        FListing(r, statement, out);
        err << "twk: " << FReconcileAutoMessage(answer) << "; " << a.account << " is as it was\n";
        return kExitReported;
    }
    // A dry run may go on with a damaged account, because it never reaches the save.
    if (!damage.empty() && !a.dry_run) {
        err << "twk: " << damage << "\n"
            << "twk: " << a.account
            << ": nothing is cleared: the save would drop what was left out (twk check tells "
               "what it is)\n";
        return kExitReported;
    }
    // What is cleared is told once it is saved.
    std::ostringstream report;
    // Listed before FReconcileFinish, so the lines show the marks as FReconcileAuto left them.
    FListing(r, statement, report);
    long cleared = FReconcileFinish(r);
    report << cleared << (cleared == 1 ? " record" : " records") << " cleared\n";
    if (a.dry_run)
        report << "(a dry run: " << a.account << " is not written)\n";
    else if (save(account.pending, account.first, a.account.c_str(), account.checking,
                  account.savings, account.money, account.creditcard, account.types,
                  account.types_length) != 0) {
        err << "twk: " << a.account << ": cannot be saved: " << FSaveFailure()
            << " (it is as it was)\n";
        return kExitUnreadable;
    }
    // Reached after a save that worked or a dry run; when the save fails, the report is dropped
    // and only the error is told.
    out << report.str();
    return kExitOk;
}
