// The export as QIF, for the finance programs that read it: one account per ledger.
#include "cli/EXPORT_PARTS.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace export_parts {

namespace {

// A type as a QIF category: as in the journal, and QIF reads a "/" as the start of a class, a
// ":" as a subcategory's and a category in brackets as a transfer.
std::string FQifTypeName(const std::string &type) {
    std::string name = FLedgerTypeName(type);
    for (char &c : name)
        c = c == '/' ? '-' : c == '[' ? '(' : c == ']' ? ')' : c;
    return name;
}

void FQifEntry(const Entry &e, TypeNames &types, std::ostream &out) {
    const MainStruct &r = *e.record;
    out << "D" << FFormat(e.date, false) << "\n";
    out << "T" << e.amount << "\n";
    if (std::string number = FCleanText(r.number); !number.empty())
        out << "N" << number << "\n";
    out << "P" << FPayee(e) << "\n";
    std::string memo = FCleanText(r.memo);
    if (std::string notes = FNotesText(e); !notes.empty())
        memo += (memo.empty() ? "" : "; ") + notes;
    if (!memo.empty())
        out << "M" << memo << "\n";
    const std::string &category = types.Name("", e.type);
    out << "L" << category << "\n";
    if (r.cleared == 'y')
        out << "C*\n";
    // A deposit's breakdown as splits; whatever the breakdown does not account for is a split
    // of its own, so that the splits add up to the amount.
    std::vector<std::pair<std::string, std::string>> parts;
    FForEachBreakdown(r, [&](int, const std::string &label, const std::string &amount) {
        parts.emplace_back(label, amount);
    });
    if (!parts.empty()) {
        long double rest = FAmountValue(r.amount);
        for (const auto &[label, amount] : parts) {
            bool ignored;
            out << "S" << category << "\nE" << label << "\n$" << FDecimal(amount.c_str(), ignored)
                << "\n";
            rest -= FAmountValue(amount.c_str());
        }
        if (std::fabs((double)rest) >= 0.005) {
            char text[64];
            std::snprintf(text, sizeof text, "%.2f", (double)rest);
            out << "S" << category << "\nErest\n$" << text << "\n";
        }
    }
    out << "^\n";
}

} // namespace

void FWriteQif(ExportWalk &walk, std::ostream &out) {
    const Date &opening = walk.opening;
    TypeNames types(FQifTypeName);
    const LedgerStarts<const char> starts = walk.Starts();
    for (Ledger l : kAllLedgers) {
        const LedgerFacts &ledger = FLedger(l);
        out << "!Account\nN" << ledger.qifName << "\nT" << ledger.qifType << "\n^\n";
        out << "!Type:" << ledger.qifType << "\n";
        if (FAmountValue(starts[l]) != 0) {
            bool ignored;
            out << "D" << FFormat(opening, false) << "\nT" << FDecimal(starts[l], ignored)
                << "\nPOpening Balance\nL[" << ledger.qifName << "]\nC*\n^\n";
        }
        // Each ledger's records, walked anew.
        FForEachEntry(
            walk, [&](const Entry &e) { FQifEntry(e, types, out); }, l);
    }
}

} // namespace export_parts
