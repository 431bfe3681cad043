// Reading OFX statements, SGML and XML alike: the body becomes a tree of elements in which a leaf
// ends at the next tag, and the statements are taken from the tree.
#include "import/RD_OFX.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "import/CODEPAGE.h"

namespace {

// Aggregates of the statements this reader takes; any other element followed at once by a tag
// of its own is taken for an aggregate too, anything else for a leaf.
constexpr std::string_view kAggregates[] = {
    "OFX",          "SIGNONMSGSRSV1", "SONRS",      "STATUS",       "FI",
    "BANKMSGSRSV1", "STMTTRNRS",      "STMTRS",     "BANKACCTFROM", "BANKACCTTO",
    "BANKTRANLIST", "STMTTRN",        "LEDGERBAL",  "AVAILBAL",     "CREDITCARDMSGSRSV1",
    "CCSTMTTRNRS",  "CCSTMTRS",       "CCACCTFROM", "CCACCTTO",     "PAYEE",
    "CURRENCY",     "ORIGCURRENCY",   "BALLIST",    "BAL",          "INVSTMTMSGSRSV1",
    "INVSTMTTRNRS", "INVSTMTRS",      "INVTRANLIST"};
// Leaves that may be empty, so that an empty one is never taken for an aggregate.
constexpr std::string_view kLeaves[] = {
    "TRNTYPE", "DTPOSTED", "DTUSER",  "TRNAMT", "FITID",   "CHECKNUM", "REFNUM", "NAME",
    "MEMO",    "PAYEEID",  "SIC",     "CODE",   "MESSAGE", "SEVERITY", "ACCTID", "ACCTTYPE",
    "BANKID",  "BRANCHID", "DTSTART", "DTEND",  "BALAMT",  "DTASOF",   "CURDEF", "SRVRTID"};

template <size_t N> bool IsOneOf(const std::string_view (&names)[N], std::string_view name) {
    for (std::string_view n : names)
        if (n == name)
            return true;
    return false;
}

struct Element {
    std::string name;
    std::string text;
    bool leaf = false;
    long line = 0;
    std::vector<size_t> children;
};

// The text with its entities decoded: the five of XML and numbered ones; an unknown one stays.
std::string DecodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); i++) {
        size_t end = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        if (end == std::string_view::npos || end - i > 10) {
            out += text[i];
            continue;
        }
        std::string name = FUpper(text.substr(i + 1, end - i - 1));
        static const struct {
            const char *name;
            char c;
        } kNamed[] = {{"AMP", '&'},  {"LT", '<'},    {"GT", '>'},
                      {"QUOT", '"'}, {"APOS", '\''}, {"NBSP", ' '}};
        bool done = false;
        for (const auto &e : kNamed) {
            if (name == e.name) {
                out += e.c;
                done = true;
            }
        }
        if (!done && name.size() >= 2 && name[0] == '#') {
            char *stop = nullptr;
            bool hex = name[1] == 'X';
            unsigned long code = std::strtoul(name.c_str() + (hex ? 2 : 1), &stop, hex ? 16 : 10);
            if (*stop == '\0' && code > 0 && code <= 0x10FFFF) {
                FAppendUtf8(out, static_cast<char32_t>(code));
                done = true;
            }
        }
        if (!done) {
            out += text[i];
            continue;
        }
        i = end;
    }
    return out;
}

// The encoding the header names: the XML declaration's, or OFX 1.x's ENCODING and CHARSET.
TextEncoding DeclaredEncoding(std::string_view bytes) {
    if (FHasUtf8Bom(bytes))
        return TextEncoding::utf8;
    size_t body = bytes.find("<OFX");
    if (body == std::string_view::npos)
        body = bytes.find("<ofx");
    std::string head = FUpper(bytes.substr(0, body == std::string_view::npos ? 4096 : body));
    // A value runs to white space, a quote, '<', '?' or the next key of the header, which may
    // follow without a break when the header is written on one line.
    auto value = [&](std::string_view key) -> std::string {
        size_t at = head.find(key);
        if (at == std::string::npos)
            return "";
        size_t start = at + key.size();
        if (start < head.size() && head[start] == '"')
            start++;
        size_t end = start;
        while (end < head.size() && head.find_first_of(" \t\r\n\"<?", end) != end)
            end++;
        std::string v = head.substr(start, end - start);
        for (const char *next : {"CHARSET", "COMPRESSION", "OLDFILEUID", "NEWFILEUID", "SECURITY"})
            if (size_t k = v.find(next); k != std::string::npos && k > 0)
                v.resize(k);
        return v;
    };
    std::string xml = value("ENCODING=");
    if (!xml.empty())
        return FEncodingNamed(xml) == TextEncoding::guess ? TextEncoding::utf8
                                                          : FEncodingNamed(xml);
    std::string encoding = value("ENCODING:");
    if (encoding == "UTF-8" || encoding == "UTF8")
        return TextEncoding::utf8;
    std::string charset = value("CHARSET:");
    if (charset == "NONE" || charset.empty())
        return head.find("<?XML") != std::string::npos ? TextEncoding::utf8 : TextEncoding::guess;
    return FEncodingNamed(charset);
}

class Tree {
  public:
    explicit Tree(const std::string &text) : text_(text) { Parse(); }

    const Element &At(size_t i) const { return elements_[i]; }
    // Every element of that name below `from` (itself included), in document order.
    void FindAll(size_t from, std::string_view name, std::vector<size_t> &found) const {
        if (elements_[from].name == name)
            found.push_back(from);
        for (size_t child : elements_[from].children)
            FindAll(child, name, found);
    }
    // The first element of the path below `from` ("LEDGERBAL/BALAMT"), or npos.
    size_t Find(size_t from, std::string_view path) const {
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (size_t child : elements_[from].children) {
            if (elements_[child].name != first)
                continue;
            if (slash == std::string_view::npos)
                return child;
            size_t found = Find(child, path.substr(slash + 1));
            if (found != npos)
                return found;
        }
        return npos;
    }
    // The text of the leaf at the path below `from`, or "".
    std::string Text(size_t from, std::string_view path) const {
        size_t at = Find(from, path);
        return at == npos ? std::string() : elements_[at].text;
    }
    static constexpr size_t npos = static_cast<size_t>(-1);

  private:
    void Parse() {
        elements_.push_back(Element{"", "", false, 1, {}}); // the document
        std::vector<size_t> open = {0};
        long line = 1;
        size_t counted = 0;
        auto line_at = [&](size_t at) {
            for (; counted < at; counted++)
                line += text_[counted] == '\n';
            return line;
        };
        size_t i = text_.find('<');
        while (i != std::string::npos && i < text_.size()) {
            size_t close = text_.find('>', i);
            if (close == std::string::npos)
                break;
            std::string_view tag(text_.data() + i + 1, close - i - 1);
            size_t next = text_.find('<', close + 1);
            std::string_view after(text_.data() + close + 1,
                                   (next == std::string::npos ? text_.size() : next) - close - 1);
            if (tag.substr(0, 3) == "!--") {
                size_t end = text_.find("-->", i + 4);
                i = end == std::string::npos ? end : text_.find('<', end + 3);
                continue;
            }
            if (tag.empty() || tag[0] == '?' || tag[0] == '!') {
                i = next;
                continue;
            }
            bool closing = tag[0] == '/';
            bool empty = !closing && tag.back() == '/';
            std::string_view body = tag.substr(closing ? 1 : 0);
            if (empty)
                body.remove_suffix(1);
            std::string name = FUpper(FTrim(body.substr(0, body.find_first_of(" \t\r\n"))));
            if (closing) {
                CloseTag(open, name);
            } else {
                if (elements_[open.back()].leaf)
                    open.pop_back();
                Element e;
                e.name = name;
                e.line = line_at(i);
                std::string_view text = FTrim(after);
                e.leaf = empty || IsOneOf(kLeaves, name) || !text.empty() ||
                         (!IsOneOf(kAggregates, name) && ClosedAt(next, name));
                if (e.leaf && !empty)
                    e.text = DecodeEntities(text);
                elements_[open.back()].children.push_back(elements_.size());
                elements_.push_back(std::move(e));
                if (!empty)
                    open.push_back(elements_.size() - 1);
            }
            i = next;
        }
    }
    // Whether the tag at `at` closes `name`: an empty leaf written with its closing tag.
    bool ClosedAt(size_t at, const std::string &name) const {
        if (at == std::string::npos || at + 1 >= text_.size() || text_[at + 1] != '/')
            return false;
        size_t close = text_.find('>', at);
        return close != std::string::npos &&
               FUpper(FTrim(std::string_view(text_).substr(at + 2, close - at - 2))) == name;
    }
    // A closing tag closes its element and every leaf or aggregate left open inside it; one that
    // closes nothing open is ignored.
    void CloseTag(std::vector<size_t> &open, const std::string &name) {
        for (size_t k = open.size(); k-- > 1;) {
            if (elements_[open[k]].name == name) {
                open.resize(k);
                return;
            }
        }
    }

    const std::string &text_;
    std::vector<Element> elements_;
};

Ledger LedgerOfType(const std::string &type) {
    std::string t = FUpper(type);
    if (t == "CHECKING" || t == "CREDITLINE")
        return Ledger::checking;
    if (t == "SAVINGS" || t == "MONEYMRKT")
        return Ledger::savings;
    return Ledger::bank;
}

// The day of an OFX date: its first eight digits; the time and its zone are not looked at.
bool ReadDate(const std::string &text, CalendarDate &date) {
    if (text.size() < 8)
        return false;
    for (int i = 0; i < 8; i++)
        if (text[i] < '0' || text[i] > '9')
            return false;
    int value = std::atoi(text.substr(0, 8).c_str());
    date = CalendarDate{value / 10000, value / 100 % 100, value % 100};
    return FIsCalendarDate(date.year, date.month, date.day);
}

// An OFX amount: a point in the standard, a comma from some banks.
bool ReadAmount(const std::string &text, int64_t &cents) {
    char mark =
        text.find('.') == std::string::npos && text.find(',') != std::string::npos ? ',' : '.';
    return FParseCents(text, mark, cents);
}

std::string DigitsOnly(std::string_view text) {
    text = FTrim(text);
    for (char c : text)
        if (c < '0' || c > '9')
            return "";
    return std::string(text);
}

bool ReadTransaction(const Tree &tree, size_t at, Ledger ledger, StatementRead &read,
                     Statement &statement) {
    BankLine line;
    line.ledger = ledger;
    line.line = tree.At(at).line;
    if (!ReadDate(tree.Text(at, "DTPOSTED"), line.date)) {
        read.Fail(line.line, "a transaction without a date that can be read (DTPOSTED)");
        return false;
    }
    if (!ReadAmount(tree.Text(at, "TRNAMT"), line.cents)) {
        read.Fail(line.line, "a transaction without an amount that can be read (TRNAMT)");
        return false;
    }
    line.code = FUpper(FTrim(tree.Text(at, "TRNTYPE")));
    line.bank_id = tree.Text(at, "FITID");
    line.check_number = DigitsOnly(tree.Text(at, "CHECKNUM"));
    line.payee = tree.Text(at, "NAME");
    if (line.payee.empty())
        line.payee = tree.Text(at, "PAYEE/NAME");
    line.memo = tree.Text(at, "MEMO");
    statement.lines.push_back(std::move(line));
    return true;
}

bool ReadStatement(const Tree &tree, size_t at, StatementRead &read) {
    Statement s;
    bool card = tree.At(at).name == "CCSTMTRS";
    s.account_id = tree.Text(at, card ? "CCACCTFROM/ACCTID" : "BANKACCTFROM/ACCTID");
    s.ledger = card ? Ledger::card : LedgerOfType(tree.Text(at, "BANKACCTFROM/ACCTTYPE"));
    s.has_period = ReadDate(tree.Text(at, "BANKTRANLIST/DTSTART"), s.first_day) &&
                   ReadDate(tree.Text(at, "BANKTRANLIST/DTEND"), s.last_day);
    s.has_closing = ReadAmount(tree.Text(at, "LEDGERBAL/BALAMT"), s.closing_cents);
    if (s.has_closing && !ReadDate(tree.Text(at, "LEDGERBAL/DTASOF"), s.closing_date))
        s.closing_date = s.last_day;
    size_t list = tree.Find(at, "BANKTRANLIST");
    if (list != Tree::npos) {
        std::vector<size_t> transactions;
        tree.FindAll(list, "STMTTRN", transactions);
        for (size_t t : transactions)
            if (!ReadTransaction(tree, t, s.ledger, read, s))
                return false;
    }
    FDateClosingByLines(s);
    read.statements.push_back(std::move(s));
    return true;
}

} // namespace

StatementRead FReadOfx(std::string_view bytes) {
    StatementRead read;
    std::string text = FDecodeToUtf8(bytes, DeclaredEncoding(bytes));
    Tree tree(text);
    size_t ofx = tree.Find(0, "OFX");
    if (ofx == Tree::npos) {
        read.Fail(0, "not an OFX file (no OFX element)");
        return read;
    }
    std::string code(FTrim(tree.Text(ofx, "SIGNONMSGSRSV1/SONRS/STATUS/CODE")));
    if (!code.empty() && code != "0") {
        std::string message = tree.Text(ofx, "SIGNONMSGSRSV1/SONRS/STATUS/MESSAGE");
        read.Fail(0, "the bank refused the sign-on (status " + code +
                         (message.empty() ? "" : ": " + message) +
                         "); the file holds no statement");
        return read;
    }
    std::vector<size_t> statements;
    tree.FindAll(ofx, "STMTRS", statements);
    tree.FindAll(ofx, "CCSTMTRS", statements);
    std::vector<size_t> investments;
    tree.FindAll(ofx, "INVSTMTRS", investments);
    if (statements.empty()) {
        read.Fail(0, investments.empty() ? "the file holds no bank or credit-card statement"
                                         : "an investment statement is not a checkbook's");
        return read;
    }
    // Bank statements first, then card statements: the order of the file within each.
    for (size_t at : statements)
        if (!ReadStatement(tree, at, read))
            return read;
    if (!investments.empty())
        read.notes.push_back("an investment statement in the file is left out");
    return read;
}
