// Reading camt.053 statements with pugixml: elements are found by their local names, so that a
// namespace prefix changes nothing, and the namespace's version is checked once.
#include "import/RD_CAMT.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "import/CODEPAGE.h"

namespace {

// Turns the bytes of a camt.053 message into statements: decoded to UTF-8, parsed, checked for
// message and version, then read one Stmt and one Ntry at a time. FReadCamt calls ReadStatement,
// which calls ReadEntry, and one StatementRead passes through them to gather statements, notes and
// the failure. A false from either stops the reading, while lesser doubts become notes. An element
// that is missing comes back from Child as a null node and from Text as an empty string, so
// callers test for emptiness. Entries must be visited in document order, because Lines counts
// forward only.
std::string_view LocalName(const pugi::xml_node &node) {
    std::string_view name = node.name();
    size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The first element below `node` along a path of local names ("Acct/Id/IBAN"), or none.
pugi::xml_node Child(pugi::xml_node node, std::string_view path) {
    // An empty path answers `node` itself. Each step commits to the first element of that name:
    // for "A/B", a second A is not tried when the first has no B.
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        pugi::xml_node found;
        for (pugi::xml_node child : node.children())
            if (child.type() == pugi::node_element && LocalName(child) == first) {
                found = child;
                break;
            }
        node = found;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}

// A null node has an empty child_value in pugixml, so a missing element and an empty one both give
// "". An element that holds only other elements gives "" too.
std::string Text(pugi::xml_node node, std::string_view path) {
    return std::string(FTrim(Child(node, path).child_value()));
}

std::vector<pugi::xml_node> Children(pugi::xml_node node, std::string_view name) {
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element && LocalName(child) == name)
            found.push_back(child);
    return found;
}

// Only the first ten characters count, so "2024-03-15T10:30:00" gives 2024, 3 and 15. `date` is
// written before the calendar check, so it means something only when the answer is true.
bool ReadDate(pugi::xml_node holder, CalendarDate &date) {
    std::string text = Text(holder, "Dt");
    if (text.empty())
        text = Text(holder, "DtTm");
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return false;
    date = CalendarDate{std::atoi(text.substr(0, 4).c_str()), std::atoi(text.substr(5, 2).c_str()),
                        std::atoi(text.substr(8, 2).c_str())};
    return FIsCalendarDate(date.year, date.month, date.day);
}

// A signed amount from Amt and CdtDbtInd.
bool ReadSigned(pugi::xml_node node, int64_t &cents) {
    std::string mark = Text(node, "CdtDbtInd");
    // The direction comes from the mark alone, so an amount carrying its own minus is refused;
    // otherwise a negative DBIT would turn into a credit. An Amt of 12.50 marked DBIT gives -1250.
    if ((mark != "CRDT" && mark != "DBIT") || !FParseCents(Text(node, "Amt"), '.', cents) ||
        cents < 0)
        return false;
    if (mark == "DBIT")
        cents = -cents;
    return true;
}

// The bank's word for a transaction from its ISO family code, where a checkbook has one.
std::string CodeOf(pugi::xml_node entry) {
    std::string sub = Text(entry, "BkTxCd/Domn/Fmly/SubFmlyCd");
    static const struct {
        const char *iso, *word;
    } kCodes[] = {{"CWDL", "ATM"}, {"INTR", "INT"}, {"CHRG", "FEE"},   {"FEES", "FEE"},
                  {"POSD", "POS"}, {"POSP", "POS"}, {"CCHQ", "CHECK"}, {"SALA", "DEP"}};
    for (const auto &c : kCodes)
        if (sub == c.iso)
            return c.word;
    return "";
}

// Empty texts add no separator: joining "A", "" and "B" with ", " gives "A, B".
void Join(std::string &to, const std::string &text, const char *between) {
    if (text.empty())
        return;
    if (!to.empty())
        to += between;
    to += text;
}

// The party of a payment seen from the account: whom a debit paid, who paid a credit.
std::string PartyOf(pugi::xml_node details, bool debit) {
    const char *role = debit ? "RltdPties/Cdtr" : "RltdPties/Dbtr";
    pugi::xml_node party = Child(details, role);
    std::string name = Text(party, "Nm");
    // The name stands either directly under the party or one level deeper in Pty, depending on the
    // message version.
    return name.empty() ? Text(party, "Pty/Nm") : name;
}

// Turns node offsets into line numbers in one pass over the text, going on from where the last
// call stopped. Offsets must therefore not decrease between calls: an earlier one would get the
// later line. The text is held by reference and must outlive this object.
struct Lines {
    explicit Lines(const std::string &text) : text_(text) {}
    long At(const pugi::xml_node &node) {
        // pugixml answers -1 when it has no offset; cast to size_t that is huge, and the minimum
        // brings it down to the end of the text.
        size_t offset = std::min<size_t>(static_cast<size_t>(node.offset_debug()), text_.size());
        for (; counted_ < offset; counted_++)
            line_ += text_[counted_] == '\n';
        return line_;
    }
    const std::string &text_;
    size_t counted_ = 0;
    long line_ = 1;
};

bool ReadEntry(pugi::xml_node entry, Lines &lines, Statement &s, StatementRead &read,
               int64_t &booked) {
    BankLine line;
    line.line = lines.At(entry);
    std::string status = Text(entry, "Sts");
    // Sts holds the code as its own text or in a Cd below it; in the second form the first lookup
    // gives "".
    if (status.empty())
        status = Text(entry, "Sts/Cd");
    // Amount and date are read before the status is looked at, since the note on an unbooked entry
    // quotes both. An unbooked entry lacking either thus refuses the document as well.
    if (!ReadSigned(entry, line.cents)) {
        read.Fail(line.line, "an entry without an amount and a credit or debit mark");
        return false;
    }
    if (!ReadDate(Child(entry, "BookgDt"), line.date) &&
        !ReadDate(Child(entry, "ValDt"), line.date)) {
        read.Fail(line.line, "an entry without a booking date that can be read");
        return false;
    }
    if (status != "BOOK") {
        read.notes.push_back("line " + std::to_string(line.line) +
                             ": an entry that is not booked (" +
                             (status.empty() ? "no status" : status) + ") of " +
                             FIsoDate(line.date) + ", " + FCentsText(line.cents) + ", is left out");
        // True, because leaving the entry out is no failure; it returns before `booked` is
        // touched, so the balance check counts only entries that became lines.
        return true;
    }
    booked += line.cents;
    line.bank_id = Text(entry, "AcctSvcrRef");
    if (line.bank_id.empty())
        line.bank_id = Text(entry, "NtryRef");
    line.code = CodeOf(entry);
    std::vector<pugi::xml_node> details = Children(Child(entry, "NtryDtls"), "TxDtls");
    // The payments of a batch fold into this one line: payees and memos are joined, while the
    // check number and the bank's id are taken from the first payment that offers a usable one.
    for (pugi::xml_node d : details) {
        Join(line.payee, PartyOf(d, line.cents < 0), ", ");
        std::string remittance;
        for (pugi::xml_node u : Children(Child(d, "RmtInf"), "Ustrd"))
            Join(remittance, std::string(FTrim(u.child_value())), " ");
        // The structured reference stands in only when this payment has no free text.
        if (remittance.empty())
            remittance = Text(d, "RmtInf/Strd/CdtrRefInf/Ref");
        Join(line.memo, remittance, "; ");
        if (line.check_number.empty()) {
            std::string check = Text(d, "Refs/ChqNb");
            if (!check.empty() && check.find_first_not_of("0123456789") == std::string::npos)
                line.check_number = check;
        }
        if (line.bank_id.empty())
            line.bank_id = Text(d, "Refs/AcctSvcrRef");
    }
    if (line.memo.empty())
        line.memo = Text(entry, "AddtlNtryInf");
    // Only the memo tells of a reversal, "Rent" becoming "reversal: Rent"; the amount keeps the
    // sign its mark gave it.
    if (Text(entry, "RvslInd") == "true")
        line.memo = "reversal" + (line.memo.empty() ? "" : ": " + line.memo);
    s.lines.push_back(std::move(line));
    return true;
}

bool ReadStatement(pugi::xml_node stmt, Lines &lines, StatementRead &read) {
    Statement s;
    s.account_id = Text(stmt, "Acct/Id/IBAN");
    if (s.account_id.empty())
        s.account_id = Text(stmt, "Acct/Id/Othr/Id");
    pugi::xml_node period = Child(stmt, "FrToDt");
    // The length test comes first because substr throws when it starts past the end of the string.
    // The comma operator then assigns the date and yields the calendar check as the result.
    auto day_of = [](const std::string &text, CalendarDate &date) {
        return text.size() >= 10 && (date = CalendarDate{std::atoi(text.substr(0, 4).c_str()),
                                                         std::atoi(text.substr(5, 2).c_str()),
                                                         std::atoi(text.substr(8, 2).c_str())},
                                     FIsCalendarDate(date.year, date.month, date.day));
    };
    s.has_period =
        day_of(Text(period, "FrDtTm"), s.first_day) && day_of(Text(period, "ToDtTm"), s.last_day);
    bool has_opening = false;
    int64_t opening = 0;
    for (pugi::xml_node bal : Children(stmt, "Bal")) {
        std::string type = Text(bal, "Tp/CdOrPrtry/Cd");
        int64_t cents = 0;
        // A balance without a readable amount or mark is passed over, not refused; the statement
        // then does without it.
        if (!ReadSigned(bal, cents))
            continue;
        // OPBD wins over PRCD in either order: it replaces a PRCD read before it, and a PRCD after
        // it finds has_opening already set.
        if (type == "OPBD" || (type == "PRCD" && !has_opening)) {
            has_opening = true;
            opening = cents;
        } else if (type == "CLBD") {
            s.has_closing = true;
            s.closing_cents = cents;
            ReadDate(Child(bal, "Dt"), s.closing_date);
        }
    }
    int64_t booked = 0;
    // A refused entry leaves before the push below, so a half-read statement is never added.
    for (pugi::xml_node entry : Children(stmt, "Ntry"))
        if (!ReadEntry(entry, lines, s, read, booked))
            return false;
    // Checked only when both balances were found. Opening 10000 with booked -2500 must close at
    // 7500; a closing balance of 7600 adds the note, and the statement is still kept.
    if (has_opening && s.has_closing && opening + booked != s.closing_cents)
        read.notes.push_back("statement of " + s.account_id + ": the opening balance " +
                             FCentsText(opening) + " and the booked entries (" +
                             FCentsText(booked) + ") do not give the closing balance " +
                             FCentsText(s.closing_cents) + " but " + FCentsText(opening + booked));
    FDateClosingByLines(s);
    read.statements.push_back(std::move(s));
    return true;
}

// The encoding the XML declaration names; UTF-8 when it names none.
TextEncoding DeclaredEncoding(std::string_view bytes) {
    std::string head = FUpper(bytes.substr(0, std::min<size_t>(bytes.size(), 200)));
    size_t at = head.find("ENCODING=");
    // A byte order mark settles the encoding whatever the declaration says. An "encoding=" found
    // after "?>" belongs to the document's content and is not taken for the declaration's.
    if (FHasUtf8Bom(bytes) || at == std::string::npos || head.find("?>") < at)
        return TextEncoding::utf8;
    at += 10;
    std::string name = head.substr(at, head.find_first_of("\"'", at) - at);
    TextEncoding named = FEncodingNamed(name);
    return named == TextEncoding::guess ? TextEncoding::utf8 : named;
}

} // namespace

StatementRead FReadCamt(std::string_view bytes) {
    StatementRead read;
    std::string text = FDecodeToUtf8(bytes, DeclaredEncoding(bytes));
    pugi::xml_document document;
    // The text is UTF-8 by now, though its declaration may still name the old encoding; giving the
    // encoding outright keeps pugixml from going by that. load_buffer parses a copy, so `text`
    // stays intact for counting lines.
    pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        long line = 1;
        for (size_t i = 0; i < static_cast<size_t>(parsed.offset) && i < text.size(); i++)
            line += text[i] == '\n';
        read.Fail(line, std::string("not XML that can be read: ") + parsed.description());
        return read;
    }
    pugi::xml_node root = document.document_element();
    std::string space;
    // Takes in both "xmlns" and prefixed forms such as "xmlns:ns2"; if several values contain
    // "camt.", the last one counts.
    for (pugi::xml_attribute a : root.attributes())
        if (std::strncmp(a.name(), "xmlns", 5) == 0 && std::strstr(a.value(), "camt.") != nullptr)
            space = a.value();
    size_t camt = space.find("camt.");
    // The message's name: "camt." and its three digits, no more, so that a name cut short here
    // never ends inside a character.
    std::string message;
    if (camt != std::string::npos) {
        message = "camt.";
        for (size_t i = camt + 5;
             i < space.size() && i < camt + 8 && std::isdigit((unsigned char)space[i]); i++)
            message += space[i];
    }
    if (LocalName(root) != "Document" || message.empty()) {
        read.Fail(0, "not an ISO 20022 camt document");
        return read;
    }
    if (message != "camt.053") {
        read.Fail(0, message == "camt.052"   ? "an intraday report (camt.052), not a statement"
                     : message == "camt.054" ? "a notification (camt.054), not a statement"
                                             : message + " is not a statement");
        return read;
    }
    // `message` being "camt.053" guarantees eight characters from `camt` on, so this start is
    // within the string. The whole remainder must equal a known version: "camt.053.001.08" leaves
    // ".001.08", and anything trailing it is refused.
    std::string version = space.substr(camt + 8);
    static const char *const kVersions[] = {".001.02", ".001.03", ".001.04", ".001.05",
                                            ".001.06", ".001.07", ".001.08"};
    if (std::find_if(std::begin(kVersions), std::end(kVersions),
                     [&](const char *v) { return version == v; }) == std::end(kVersions)) {
        read.Fail(0, "camt.053" + version + " is a version this reader does not know");
        return read;
    }
    // One counter serves all statements, as they too are visited in document order.
    Lines lines(text);
    for (pugi::xml_node stmt : Children(Child(root, "BkToCstmrStmt"), "Stmt"))
        if (!ReadStatement(stmt, lines, read))
            return read;
    // Without BkToCstmrStmt or any Stmt the loop above runs zero times, and the empty result is
    // refused here instead of passing as a success.
    if (read.statements.empty() && read.ok())
        read.Fail(0, "the document holds no statement");
    return read;
}
