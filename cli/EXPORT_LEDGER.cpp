// The export as a plain-text accounting journal, for ledger and hledger.
#include "cli/EXPORT_PARTS.h"

namespace export_parts {

namespace {

// Square brackets in a note would be read as a date: they become parentheses from `from` on.
void FNoBrackets(std::string &out, size_t from) {
    for (size_t i = from; i < out.size(); i++)
        if (out[i] == '[' || out[i] == ']')
            out[i] = out[i] == '[' ? '(' : ')';
}

// A comment of what `put` appends after the label, left out when it appends nothing.
template <typename Put> void FJournalNote(std::string &out, const char *label, Put put) {
    size_t at = out.size();
    out += "    ; ";
    out += label;
    size_t from = out.size();
    if (!put()) {
        out.resize(at);
        return;
    }
    FNoBrackets(out, from);
    out += '\n';
}

void FJournalComment(std::string &out, const char *label, const std::string &text) {
    FJournalNote(out, label, [&] {
        out += text;
        return true;
    });
}

void FPosting(std::string &out, const char *account, const std::string &amount) {
    out += "    ";
    out += account;
    if (!amount.empty()) {
        out += "  $";
        out += amount;
    }
    out += '\n';
}

void FLedgerOpening(const ExportWalk &walk, std::string &out) {
    const LedgerStarts<const char> starts = walk.Starts();
    out += FFormat(walk.opening, true) + " * Opening balances\n";
    for (Ledger l : kAllLedgers) {
        bool asWritten;
        FPosting(out, FLedger(l).account, FDecimal(starts[l], asWritten));
        if (!asWritten && starts[l][0] != '\0')
            FJournalComment(out, "starting balance as written: ", FUtf8(starts[l]));
    }
    out += "    Equity:Opening Balances\n\n";
}

void FLedgerEntry(const Entry &e, const Date &, TypeNames &types, std::string &out) {
    const MainStruct &r = *e.record;
    FPutDate(out, e.date, true);
    if (r.cleared == 'y')
        out += " *";
    size_t at = out.size();
    out += " (";
    bool code = FPutClean(out, r.number, sizeof r.number, true);
    if (code)
        out += ')';
    else
        out.resize(at);
    out += ' ';
    // A payee that begins like a cleared or pending mark or a code follows an empty code, which
    // tells both tools where the payee begins.
    std::string payee = FPayee(e);
    if (!code && (payee[0] == '(' || payee[0] == '*' || payee[0] == '!'))
        out += "() ";
    // hledger ends a payee at a ";": it gets a "," there, and ledger the payee whole from its
    // Payee tag.
    size_t from = out.size();
    out += payee;
    FReplaceFrom(out, from, ';', ',');
    out += '\n';
    if (payee.find(';') != std::string::npos)
        FJournalComment(out, "Payee: ", payee);
    FJournalNote(out, "memo: ", [&] { return FPutClean(out, r.memo); });
    if (r.tax == 'y')
        FJournalComment(out, "tax: yes", "");
    FForEachNote(e, [&](const char *label, const std::string &text) {
        FJournalComment(out, (std::string(label) + ": ").c_str(), text);
    });
    FJournalNote(out, "detail: ", [&] { return FPutDetail(out, r.detail); });
    FForEachBreakdown(r, [&](int, const std::string &label, const std::string &amount) {
        FJournalComment(out, "", label + ": " + amount);
    });
    if (r.deposit != nullptr)
        for (int i = 0; i < 6; i++)
            FJournalNote(out, "check ", [&] {
                size_t from = out.size();
                FPutClean(out, r.deposit->checks[i]);
                out += " detail: ";
                if (FPutDetail(out, r.deposit->details[i]))
                    return true;
                out.resize(from);
                return false;
            });
    FPosting(out, FLedger(e.kind->ledger).account, e.amount);
    out += "    ";
    out += types.Name(e.kind->sign < 0 ? "Expenses:" : "Income:", e.type);
    out += "\n\n";
}

} // namespace

void FWriteLedger(ExportWalk &walk, std::ostream &out) {
    FExportJournal(walk, out, FLedgerTypeName, FLedgerOpening, FLedgerEntry);
}

} // namespace export_parts
