// The export as a CSV table (RFC 4180).
#include "cli/EXPORT_PARTS.h"

namespace export_parts {

namespace {

// A field, quoted when it holds a comma, a quote or a line end, or begins or ends with a space
// that a reader could drop.
std::string FCsvField(const std::string &text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos &&
        (text.empty() || (text.front() != ' ' && text.back() != ' ')))
        return text;
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? "\"\"" : std::string(1, c);
    return out + "\"";
}

} // namespace

void FWriteCsv(ExportWalk &walk, std::ostream &out) {
    out << "ledger,kind,number,date,payee,amount,type,memo,cleared,tax,details,note\r\n";
    FForEachEntry(walk, [&](const Entry &e) {
        const MainStruct &r = *e.record;
        const std::string fields[] = {
            FLedger(e.kind->ledger).name,
            e.kind->name,
            FText(r.number),
            e.dateOwn ? FFormat(e.date, true) : "",
            e.payee,
            e.amount,
            FText(r.type, true),
            FText(r.memo, true),
            r.cleared == 'y' ? "y" : "n",
            r.tax == 'y' ? "y" : "n",
            FDetailText(r.detail),
            FNotesText(e),
        };
        const char *comma = "";
        for (const std::string &field : fields) {
            out << comma << FCsvField(field);
            comma = ",";
        }
        out << "\r\n";
    });
}

} // namespace export_parts
