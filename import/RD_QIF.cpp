// Reading QIF files: records of code lines ended by "^", gathered per account and section; the
// dates are read once the whole file has told the order of day and month.
#include "import/RD_QIF.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The decimal mark of a QIF amount. QIF is written with a point and commas between thousands
// ("1,234.56"), and some programs write a comma as the mark ("12,50"); so a point alone is always
// the mark, and only a text with a comma is guessed. A point followed by three digits ("8.255")
// is then an amount with three decimals, which is refused, never read as 8255.
char FQifDecimalMark(std::string_view amount) {
    bool point = amount.find('.') != std::string_view::npos;
    bool comma = amount.find(',') != std::string_view::npos;
    return point && !comma ? '.' : 0;
}

enum class Section { none, bank, card, cash, other_asset, investment, list };

// The date of a record as written, split into its three numbers.
struct DateParts {
    int a = 0, b = 0, c = 0;
    int a_digits = 0, c_digits = 0;
    bool apostrophe = false; // before the year: a year from 2000
    bool ok = false;
};

DateParts SplitDate(std::string_view text) {
    DateParts p;
    int values[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    bool in_number = false;
    for (char ch : text) {
        if (ch == ' ')
            continue; // spaces stand for leading zeros: " 1/ 5/98"
        if (ch >= '0' && ch <= '9') {
            if (part > 2)
                return p;
            values[part] = values[part] * 10 + (ch - '0');
            if (++digits[part] > 4)
                return p;
            in_number = true;
            continue;
        }
        if (ch != '/' && ch != '-' && ch != '.' && ch != '\'')
            return p;
        if (!in_number)
            return p;
        part++;
        in_number = false;
        if (part == 2 && ch == '\'')
            p.apostrophe = true;
    }
    // "20240105": eight digits without separators.
    if (part == 0 && digits[0] == 0 && values[0] == 0)
        return p;
    if (part == 0) {
        std::string_view t = FTrim(text);
        if (t.size() != 8)
            return p;
        int v = 0;
        for (char ch : t)
            v = v * 10 + (ch - '0');
        p.a = v / 10000, p.b = v / 100 % 100, p.c = v % 100;
        p.a_digits = 4, p.c_digits = 2;
        p.ok = true;
        return p;
    }
    if (part != 2 || !in_number)
        return p;
    p.a = values[0], p.b = values[1], p.c = values[2];
    p.a_digits = digits[0], p.c_digits = digits[2];
    p.ok = true;
    return p;
}

int FullYear(int year, int digits, bool apostrophe) {
    if (digits >= 3)
        return year;
    if (apostrophe)
        return 2000 + year;
    return year >= 70 ? 1900 + year : 2000 + year;
}

bool ReadDate(const DateParts &p, DateOrder order, CalendarDate &date) {
    if (!p.ok)
        return false;
    if (p.a_digits >= 3) // year first: 2024-01-05
        date = CalendarDate{p.a, p.b, p.c};
    else if (order == DateOrder::ymd)
        date = CalendarDate{FullYear(p.a, p.a_digits, false), p.b, p.c};
    else if (order == DateOrder::dmy)
        date = CalendarDate{FullYear(p.c, p.c_digits, p.apostrophe), p.b, p.a};
    else
        date = CalendarDate{FullYear(p.c, p.c_digits, p.apostrophe), p.a, p.b};
    return FIsCalendarDate(date.year, date.month, date.day);
}

// One record as read: the text of each code, the date read later.
struct Record {
    long line = 0;
    std::string date, amount, number, payee, memo, category, cleared;
    std::string first_split_category, first_split_memo;
    bool has_amount = false;
};

struct Account {
    std::string name;
    Ledger ledger = Ledger::unknown;
};

// The ledger an account's name or type says, or unknown.
Ledger LedgerOfAccount(const std::string &name, const std::string &type) {
    std::string t = FUpper(FTrim(type));
    if (t == "CCARD")
        return Ledger::card;
    if (t == "CASH")
        return Ledger::cash;
    std::string n = FUpper(name);
    auto has = [&](const char *word) { return n.find(word) != std::string::npos; };
    if (has("SAVING"))
        return Ledger::savings;
    if (has("CHECKING") || has("CHEQUING"))
        return Ledger::checking;
    if (t.empty() && (has("CARD") || has("VISA") || has("MASTERCARD")))
        return Ledger::card;
    if (t.empty() && has("CASH"))
        return Ledger::cash;
    return t == "BANK" ? Ledger::bank : Ledger::unknown;
}

Ledger LedgerOf(Section section, const Account &account) {
    switch (section) {
    case Section::card: return Ledger::card;
    case Section::cash: return Ledger::cash;
    case Section::bank:
        return account.ledger == Ledger::checking || account.ledger == Ledger::savings
                   ? account.ledger
                   : Ledger::bank;
    default: return Ledger::unknown;
    }
}

Section SectionNamed(std::string_view type) {
    std::string t = FUpper(FTrim(type));
    if (t == "BANK")
        return Section::bank;
    if (t == "CCARD")
        return Section::card;
    if (t == "CASH")
        return Section::cash;
    if (t == "OTH A" || t == "OTH L")
        return Section::other_asset;
    if (t == "INVST" || t == "PORT")
        return Section::investment;
    return Section::list;
}

// The category part of an L or S text: before the subcategory's ':' and the class's '/'; a
// transfer stays whole.
std::string CategoryOf(std::string_view text) {
    text = FTrim(text);
    if (!text.empty() && text.front() == '[')
        return std::string(text);
    return std::string(FTrim(text.substr(0, text.find_first_of(":/"))));
}

struct Reader {
    StatementRead read;
    std::vector<std::pair<Record, size_t>> records; // each with the statement it goes to
    std::vector<Account> account_of;                // per statement
    std::vector<Section> section_of;
    Account account;
    Section section = Section::none;
    bool account_block = false;
    bool autoswitch = false;
    long left_out = 0, investments = 0, readable = 0;

    // The statement of the current account and section, made when it is the first record.
    size_t StatementIndex() {
        Ledger ledger = LedgerOf(section, account);
        for (size_t i = 0; i < read.statements.size(); i++)
            if (read.statements[i].account_id == account.name &&
                read.statements[i].ledger == ledger)
                return i;
        Statement s;
        s.ledger = ledger;
        s.account_id = account.name;
        read.statements.push_back(s);
        account_of.push_back(account);
        section_of.push_back(section);
        return read.statements.size() - 1;
    }

    void Header(std::string_view line) {
        std::string upper = FUpper(FTrim(line));
        if (upper == "!ACCOUNT") {
            account_block = true;
            account = Account{};
            return;
        }
        if (upper == "!OPTION:AUTOSWITCH") {
            autoswitch = true;
            return;
        }
        if (upper == "!CLEAR:AUTOSWITCH") {
            autoswitch = false;
            return;
        }
        account_block = false;
        if (upper.rfind("!TYPE:", 0) == 0)
            section = SectionNamed(std::string_view(upper).substr(6));
        else
            section = Section::list;
    }

    void AccountLine(char code, std::string_view value, std::string &type) {
        if (code == 'N')
            account.name = std::string(FTrim(value));
        else if (code == 'T')
            type = std::string(FTrim(value));
    }

    void Finish(Record &r) {
        if (section == Section::bank || section == Section::card || section == Section::cash) {
            readable++;
            records.emplace_back(std::move(r), StatementIndex());
        } else if (section == Section::other_asset) {
            left_out++;
        } else if (section == Section::investment) {
            investments++;
        }
    }
};

} // namespace

StatementRead FReadQif(std::string_view bytes, DateOrder order, TextEncoding encoding) {
    std::string decoded;
    const std::string_view text = FUtf8View(bytes, encoding, decoded);
    Reader in;
    Record record;
    std::string account_type;
    bool started = false;
    long number = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        number++;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (FTrim(line).empty())
            continue;
        char code = line[0];
        std::string_view value = line.substr(1);
        if (code == '!') {
            in.Header(line);
            record = Record{};
            started = false;
            continue;
        }
        if (in.account_block) {
            if (code == '^') {
                in.account.ledger = LedgerOfAccount(in.account.name, account_type);
                account_type.clear();
                // In a list of accounts, the next account's block follows; otherwise its
                // section does.
                in.account_block = in.autoswitch;
            } else {
                in.AccountLine(code, value, account_type);
            }
            continue;
        }
        if (!started) {
            record = Record{};
            record.line = number;
            started = true;
        }
        switch (code) {
        case '^':
            in.Finish(record);
            started = false;
            break;
        case 'D': record.date = std::string(value); break;
        case 'T':
        case 'U':
            record.amount = std::string(value);
            record.has_amount = true;
            break;
        case 'N': record.number = std::string(FTrim(value)); break;
        case 'P': record.payee = std::string(FTrim(value)); break;
        case 'M': record.memo = std::string(FTrim(value)); break;
        case 'L': record.category = std::string(FTrim(value)); break;
        case 'C': record.cleared = std::string(FTrim(value)); break;
        case 'S':
            if (record.first_split_category.empty())
                record.first_split_category = CategoryOf(value);
            break;
        case 'E':
            if (record.first_split_memo.empty())
                record.first_split_memo = std::string(FTrim(value));
            break;
        default: break; // addresses, split amounts and codes of no use to a checkbook
        }
    }
    if (started && !FTrim(record.date).empty())
        in.Finish(record); // a last record without its "^"

    StatementRead &read = in.read;
    if (in.readable == 0) {
        read.Fail(0, in.investments > 0 ? "an investment account is not a checkbook's"
                                        : "the file holds no bank, credit-card or cash section");
        return read;
    }
    // The order of day and month, from every date of the file; a year written first in two
    // digits cannot be told from them, so the caller's word for it stands.
    long day_first = 0, month_first = 0;
    bool ambiguous = false;
    for (const auto &[r, s] : in.records) {
        DateParts p = SplitDate(r.date);
        if (!p.ok || p.a_digits >= 3)
            continue;
        if (p.a > 12 && day_first == 0)
            day_first = r.line;
        if (p.b > 12 && month_first == 0)
            month_first = r.line;
        ambiguous |= p.a != p.b;
    }
    if (day_first != 0 && month_first != 0 && order != DateOrder::ymd) {
        read.Fail(std::max(day_first, month_first),
                  "the dates are written day first (line " + std::to_string(day_first) +
                      ") and month first (line " + std::to_string(month_first) + ")");
        return read;
    }
    DateOrder found = order == DateOrder::ymd ? order
                      : day_first != 0        ? DateOrder::dmy
                      : month_first != 0      ? DateOrder::mdy
                                              : order;
    if (found == DateOrder::unknown) {
        if (ambiguous) {
            read.Fail(0, "every date of the file reads both as month/day and as day/month: "
                         "say which (mdy or dmy)");
            return read;
        }
        found = DateOrder::mdy;
    }
    for (auto &[r, s] : in.records) {
        Statement &statement = read.statements[s];
        BankLine line;
        line.ledger = statement.ledger;
        line.line = r.line;
        if (!ReadDate(SplitDate(r.date), found, line.date)) {
            read.Fail(r.line, "a date that cannot be read: \"" + std::string(FTrim(r.date)) + "\"");
            return read;
        }
        if (!r.has_amount || !FParseCents(r.amount, FQifDecimalMark(r.amount), line.cents)) {
            read.Fail(r.line,
                      "an amount that cannot be read: \"" + std::string(FTrim(r.amount)) + "\"");
            return read;
        }
        bool digits =
            !r.number.empty() && r.number.find_first_not_of("0123456789") == std::string::npos;
        (digits ? line.check_number : line.code) = digits ? r.number : FUpper(r.number);
        line.payee = r.payee;
        line.memo = r.memo.empty() ? r.first_split_memo : r.memo;
        bool split = r.category.empty() || FSameNoCase(r.category, "--Splits--");
        line.category = split ? r.first_split_category : CategoryOf(r.category);
        line.cleared = r.cleared == "*" || r.cleared == "c" || r.cleared == "C" ||
                       r.cleared == "X" || r.cleared == "x" || r.cleared == "R";
        // The opening balance names the account itself as its transfer; the first one of an
        // account without a name gives it its name.
        const std::string &category = r.category;
        if (FSameNoCase(r.payee, "Opening Balance") && category.size() > 2 &&
            category.front() == '[' && category.back() == ']' && !statement.has_start) {
            std::string named = category.substr(1, category.size() - 2);
            if (statement.account_id.empty() || FSameNoCase(statement.account_id, named)) {
                if (statement.account_id.empty()) {
                    statement.account_id = named;
                    if (statement.ledger == Ledger::bank)
                        statement.ledger =
                            LedgerOf(Section::bank, Account{named, LedgerOfAccount(named, "")});
                }
                statement.has_start = true;
                statement.start_cents = line.cents;
                statement.start_line = line.line;
                continue;
            }
        }
        statement.lines.push_back(std::move(line));
    }
    for (Statement &statement : read.statements)
        for (BankLine &line : statement.lines)
            line.ledger = statement.ledger;
    if (in.left_out > 0)
        read.notes.push_back(std::to_string(in.left_out) +
                             " records of other asset or liability accounts are left out");
    if (in.investments > 0)
        read.notes.push_back(std::to_string(in.investments) +
                             " records of investment accounts are left out");
    return read;
}
