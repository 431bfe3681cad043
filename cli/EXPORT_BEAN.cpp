// The export as a beancount ledger, for bean-check.
#include "cli/EXPORT_PARTS.h"

namespace export_parts {

namespace {

// Whether a byte of the account's text is a letter or a digit, as beancount reads the character
// it stands for in an account name.
bool FIsNameCharacter(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    switch (c) {
    case 0x83: // f with hook
    case 0x8A: // S, O E, Z with caron, their small letters, Y with diaeresis
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xB5: return true; // micro sign
    default: return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    }
}

// The capital of a letter or digit byte, as UTF-8: a beancount name begins with one.
void FPutCapital(std::string &out, unsigned char c) {
    switch (c) {
    case 0x83: out += "\xC6\x91"; return; // F with hook
    case 0xB5: out += "\xCE\x9C"; return; // Greek capital mu
    case 0xDF: out += "Ss"; return;       // beancount takes no capital sharp s
    case 0x9A:
    case 0x9C:
    case 0x9E: c = static_cast<unsigned char>(c - 0x10); break;
    case 0xFF: c = 0x9F; break;
    default:
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c != 0xF7))
            c = static_cast<unsigned char>(c - 0x20);
    }
    char bytes[3];
    out.append(bytes, FCharUtf8(bytes, c));
}

// A type as the last part of a beancount account: its letters and digits, each run of anything
// else between them a "-", and a capital to begin; "Other" when it has no letter or digit.
std::string FBeanTypeName(const std::string &type) {
    std::string name;
    bool gap = false;
    for (char c : type) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (!FIsNameCharacter(byte)) {
            gap = !name.empty();
            continue;
        }
        if (gap)
            name += '-';
        gap = false;
        if (name.empty()) {
            FPutCapital(name, byte);
        } else {
            char bytes[3];
            name.append(bytes, FCharUtf8(bytes, byte));
        }
    }
    return name.empty() ? "Other" : name;
}

// A string as beancount reads it: in quotes, a quote or a backslash after a backslash.
void FBeanString(std::string &out, const std::string &text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
}

// A metadata line: the key (a label, its spaces made "-") and a string or, when `amount`, an
// amount in dollars.
void FBeanMeta(std::string &out, const char *indent, const std::string &label,
               const std::string &value, bool amount = false) {
    out += indent;
    size_t key = out.size();
    out += label;
    FReplaceFrom(out, key, ' ', '-');
    out += ": ";
    if (amount)
        out += value + " USD";
    else
        FBeanString(out, value);
    out += '\n';
}

// An amount of a breakdown: in dollars when it is a number, else its text.
void FBeanBreakdownMeta(std::string &out, const std::string &label, const std::string &amount) {
    bool number;
    std::string decimal = FDecimal(amount.c_str(), number);
    FBeanMeta(out, "  ", label, number ? decimal : amount, number);
}

void FBeanPosting(std::string &out, const char *account, const std::string &amount) {
    out += "  ";
    out += account;
    if (!amount.empty())
        out += "  " + amount + " USD";
    out += '\n';
}

void FBeanOpen(std::string &out, const Date &opening, const std::string &account) {
    FPutDate(out, opening, true);
    out += " open " + account + " USD\n";
}

void FBeanOpening(const ExportWalk &walk, std::string &out) {
    const Date &opening = walk.opening;
    out += "option \"title\" \"Tallowick account\"\noption \"operating_currency\" \"USD\"\n\n";
    for (const LedgerFacts &ledger : kLedgers)
        FBeanOpen(out, opening, ledger.beancount);
    FBeanOpen(out, opening, "Equity:Opening-Balances");
    out += '\n';
    const LedgerStarts<const char> starts = walk.Starts();
    FPutDate(out, opening, true);
    out += " * \"Opening balances\"\n";
    for (Ledger l : kAllLedgers) {
        bool asWritten;
        FBeanPosting(out, FLedger(l).beancount, FDecimal(starts[l], asWritten));
        if (!asWritten && starts[l][0] != '\0')
            FBeanMeta(out, "    ", "starting balance as written", FUtf8(starts[l]));
    }
    out += "  Equity:Opening-Balances\n\n";
}

void FBeanEntry(const Entry &e, const Date &opening, TypeNames &types, std::string &out) {
    const MainStruct &r = *e.record;
    // The type's account is opened where it is first used, dated like every opening.
    bool fresh;
    const std::string &account =
        types.Name(e.kind->sign < 0 ? "Expenses:" : "Income:", e.type, fresh);
    if (fresh) {
        FBeanOpen(out, opening, account);
        FBeanMeta(out, "  ", "type", FShown(e.type));
        out += '\n';
    }
    FPutDate(out, e.date, true);
    out += r.cleared == 'y' ? " * " : " ! ";
    FBeanString(out, FTrimmed(e.payee).empty() ? e.kind->category : e.payee);
    out += ' ';
    FBeanString(out, FText(r.memo, true));
    out += '\n';
    if (std::string number = FCleanText(r.number); !number.empty())
        FBeanMeta(out, "  ", "number", number);
    if (r.tax == 'y')
        out += "  tax: TRUE\n";
    FForEachNote(
        e, [&](const char *label, const std::string &text) { FBeanMeta(out, "  ", label, text); });
    if (std::string detail = FDetailText(r.detail); !detail.empty())
        FBeanMeta(out, "  ", "detail", detail);
    FForEachBreakdown(r, [&](int row, const std::string &, const std::string &amount) {
        if (row < 0) {
            FBeanBreakdownMeta(out, "cash", amount);
            return;
        }
        std::string check = "check " + std::to_string(row + 1);
        if (std::string number = FCleanText(r.deposit->checks[row]); !number.empty())
            FBeanMeta(out, "  ", check, number);
        if (!amount.empty())
            FBeanBreakdownMeta(out, check + " amount", amount);
    });
    if (r.deposit != nullptr)
        for (int i = 0; i < 6; i++)
            if (std::string detail = FDetailText(r.deposit->details[i]); !detail.empty())
                FBeanMeta(out, "  ", "check " + std::to_string(i + 1) + " detail", detail);
    FBeanPosting(out, FLedger(e.kind->ledger).beancount, e.amount);
    out += "  " + account + "\n\n";
}

} // namespace

void FWriteBeancount(ExportWalk &walk, std::ostream &out) {
    FExportJournal(walk, out, FBeanTypeName, FBeanOpening, FBeanEntry);
}

} // namespace export_parts
