// Reading CSV statements through a rules file: the rules become a small program of assignments,
// each record is split into fields, the assignments give the bank line's fields.
#include "import/RD_CSV.h"

#include <regex.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// One field assignment: `description %2 %3`.
struct Assignment {
    std::string field;
    std::string value;
};

// A compiled pattern: a POSIX extended regular expression, as hledger's rules write them, matched
// without regard to case. The system's matcher takes time and memory in proportion to the text,
// however the pattern nests and however long a field is (a backtracking matcher recurses once a
// character, and overflows its stack on a long field).
struct Pattern {
    explicit Pattern(regex_t compiled) : re(compiled) {}
    ~Pattern() { regfree(&re); }
    Pattern(const Pattern &) = delete;
    Pattern &operator=(const Pattern &) = delete;
    regex_t re;
};

// One pattern of an `if` block: against the whole record, or against one field.
struct Matcher {
    std::string field; // empty: the whole record
    std::shared_ptr<const Pattern> pattern;
};

struct Block {
    std::vector<Matcher> matchers; // any of them
    std::vector<Assignment> assignments;
    bool skip = false, end = false;
};

struct Rules {
    long skip = 0;
    char separator = ',';
    std::vector<std::string> fields; // per column; empty: not used
    std::string date_format;
    char decimal_mark = 0;
    bool newest_first = false;
    std::vector<Assignment> assignments;
    std::vector<Block> blocks;
};

// The field names this reader gives a meaning to, and those it takes as hledger's and ignores.
bool IsFieldName(std::string_view name) {
    static const char *const kNames[] = {
        "date",     "date2",   "status",    "code",       "description", "comment", "account1",
        "account2", "amount",  "amount-in", "amount-out", "currency",    "balance", "balance1",
        "balance2", "amount1", "amount2",   "comment1",   "comment2"};
    for (const char *n : kNames)
        if (name == n)
            return true;
    return false;
}

bool IsIgnoredDirective(std::string_view word) {
    static const char *const kWords[] = {"include", "balance-type", "timezone",
                                         "intra-day-reversed"};
    for (const char *w : kWords)
        if (word == w)
            return true;
    return false;
}

bool Indented(std::string_view line) {
    return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

bool IsComment(std::string_view line) {
    std::string_view t = FTrim(line);
    return t.empty() || t[0] == '#' || t[0] == ';' || t[0] == '*';
}

// The first word of a line and the rest, trimmed.
std::pair<std::string, std::string> Split(std::string_view line) {
    line = FTrim(line);
    size_t space = line.find_first_of(" \t");
    if (space == std::string_view::npos)
        return {std::string(line), ""};
    return {std::string(line.substr(0, space)), std::string(FTrim(line.substr(space)))};
}

bool MakeMatcher(std::string_view text, Matcher &m, std::string &error) {
    text = FTrim(text);
    if (!text.empty() && text[0] == '&')
        text = FTrim(text.substr(1));
    if (!text.empty() && text[0] == '%') {
        size_t space = text.find_first_of(" \t");
        if (space == std::string_view::npos) {
            error = "a field pattern without its pattern";
            return false;
        }
        m.field = std::string(text.substr(1, space - 1));
        text = FTrim(text.substr(space));
    }
    regex_t compiled;
    if (regcomp(&compiled, std::string(text).c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB) != 0) {
        error = "a pattern that is not a regular expression: " + std::string(text);
        return false;
    }
    m.pattern = std::make_shared<const Pattern>(compiled);
    return true;
}

// Reads the rules; on a line it cannot read, answers its number and the reason.
bool ParseRules(const std::string &text, Rules &rules, long &bad_line, std::string &error) {
    std::vector<std::string_view> lines;
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        at = end + 1;
    }
    for (size_t i = 0; i < lines.size(); i++) {
        std::string_view line = lines[i];
        bad_line = static_cast<long>(i + 1);
        if (IsComment(line))
            continue;
        auto [word, rest] = Split(line);
        if (word == "if") {
            Block block;
            if (!rest.empty()) {
                block.matchers.emplace_back();
                if (!MakeMatcher(rest, block.matchers.back(), error))
                    return false;
            }
            // Patterns on the lines that follow, up to the indented assignments.
            while (i + 1 < lines.size() && !Indented(lines[i + 1]) &&
                   !FTrim(lines[i + 1]).empty() && !IsComment(lines[i + 1])) {
                bad_line = static_cast<long>(++i + 1);
                block.matchers.emplace_back();
                if (!MakeMatcher(lines[i], block.matchers.back(), error))
                    return false;
            }
            while (i + 1 < lines.size() && Indented(lines[i + 1])) {
                bad_line = static_cast<long>(++i + 1);
                if (IsComment(lines[i]))
                    continue;
                auto [field, value] = Split(lines[i]);
                if (field == "skip")
                    block.skip = true;
                else if (field == "end")
                    block.end = true;
                else if (IsFieldName(field))
                    block.assignments.push_back({field, value});
                else {
                    error = "an assignment to a field that is not one: " + field;
                    return false;
                }
            }
            if (block.matchers.empty()) {
                error = "an if block without a pattern";
                return false;
            }
            rules.blocks.push_back(std::move(block));
        } else if (word == "skip") {
            rules.skip = rest.empty() ? 1 : std::atol(rest.c_str());
        } else if (word == "separator") {
            std::string upper = FUpper(rest);
            rules.separator = upper == "TAB"     ? '\t'
                              : upper == "SPACE" ? ' '
                              : rest.empty()     ? ','
                                                 : rest[0];
        } else if (word == "fields") {
            for (size_t at = 0; at <= rest.size();) {
                size_t comma = rest.find(',', at);
                if (comma == std::string::npos)
                    comma = rest.size();
                rules.fields.push_back(
                    FLower(FTrim(std::string_view(rest).substr(at, comma - at))));
                at = comma + 1;
            }
        } else if (word == "date-format") {
            rules.date_format = rest;
        } else if (word == "decimal-mark") {
            rules.decimal_mark = rest.empty() ? 0 : rest[0];
        } else if (word == "newest-first") {
            rules.newest_first = true;
        } else if (IsFieldName(word)) {
            rules.assignments.push_back({word, rest});
        } else if (!IsIgnoredDirective(word)) {
            error = "a rule that means nothing: " + word;
            return false;
        }
    }
    return true;
}

// The records of the CSV text, each with the line it begins on; quoted fields may hold the
// separator, doubled quotes and line ends.
struct CsvRecord {
    long line = 0;
    std::vector<std::string> fields;
};

std::vector<CsvRecord> SplitCsv(const std::string &text, char separator) {
    std::vector<CsvRecord> records;
    CsvRecord record;
    std::string field;
    bool quoted = false, any = false;
    long line = 1;
    record.line = 1;
    auto end_field = [&] {
        record.fields.push_back(std::move(field));
        field.clear();
    };
    auto end_record = [&] {
        end_field();
        bool blank = record.fields.size() == 1 && FTrim(record.fields[0]).empty() && !any;
        if (!blank)
            records.push_back(std::move(record));
        record = CsvRecord{};
        record.line = line;
        any = false;
    };
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    i++;
                } else {
                    quoted = false;
                }
            } else {
                line += c == '\n';
                field += c;
            }
            continue;
        }
        if (c == '"' && FTrim(field).empty()) {
            field.clear();
            quoted = any = true;
        } else if (c == separator) {
            end_field();
            any = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                i++;
            line++;
            end_record();
        } else {
            field += c;
        }
    }
    if (!field.empty() || any || !record.fields.empty())
        end_record();
    return records;
}

// A template's value: %N is column N (from 1), %NAME the column the fields rule names so.
std::string Interpolate(const std::string &value, const CsvRecord &record, const Rules &rules) {
    std::string out;
    for (size_t i = 0; i < value.size(); i++) {
        if (value[i] != '%' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        size_t j = i + 1;
        if (value[j] >= '0' && value[j] <= '9') {
            size_t column = 0;
            while (j < value.size() && value[j] >= '0' && value[j] <= '9')
                column = column * 10 + (value[j++] - '0');
            if (column >= 1 && column <= record.fields.size())
                out += record.fields[column - 1];
        } else {
            while (j < value.size() && (std::isalnum(static_cast<unsigned char>(value[j])) ||
                                        value[j] == '-' || value[j] == '_'))
                j++;
            std::string name = FLower(value.substr(i + 1, j - i - 1));
            for (size_t k = 0; k < rules.fields.size(); k++)
                if (rules.fields[k] == name && k < record.fields.size())
                    out += record.fields[k];
        }
        i = j - 1;
    }
    return out;
}

// The value each field has for one record, after the fields rule, the assignments and the
// blocks that match, in that order.
struct Values {
    std::vector<std::pair<std::string, std::string>> set;
    bool skip = false, end = false;

    void Set(const std::string &field, std::string value) {
        for (auto &[f, v] : set)
            if (f == field) {
                v = std::move(value);
                return;
            }
        set.emplace_back(field, std::move(value));
    }
    std::string Get(const std::string &field) const {
        for (const auto &[f, v] : set)
            if (f == field)
                return v;
        return "";
    }
    bool Has(const std::string &field) const {
        for (const auto &[f, v] : set)
            if (f == field)
                return true;
        return false;
    }
};

Values Evaluate(const CsvRecord &record, const Rules &rules) {
    Values values;
    for (size_t k = 0; k < rules.fields.size() && k < record.fields.size(); k++)
        if (!rules.fields[k].empty())
            values.Set(rules.fields[k], record.fields[k]);
    for (const Assignment &a : rules.assignments)
        values.Set(a.field, Interpolate(a.value, record, rules));
    std::string whole;
    for (size_t k = 0; k < record.fields.size(); k++)
        whole += (k ? "," : "") + record.fields[k];
    for (const Block &block : rules.blocks) {
        bool matched = false;
        for (const Matcher &m : block.matchers) {
            std::string subject =
                m.field.empty() ? whole : Interpolate("%" + m.field, record, rules);
            matched |= regexec(&m.pattern->re, subject.c_str(), 0, nullptr, 0) == 0;
        }
        if (!matched)
            continue;
        for (const Assignment &a : block.assignments)
            values.Set(a.field, Interpolate(a.value, record, rules));
        values.skip |= block.skip;
        values.end |= block.end;
    }
    return values;
}

int MonthNamed(std::string_view text, size_t &length) {
    static const char *const kMonths[] = {"january",   "february", "march",    "april",
                                          "may",       "june",     "july",     "august",
                                          "september", "october",  "november", "december"};
    std::string lower = FLower(text);
    for (int m = 0; m < 12; m++) {
        std::string name = kMonths[m];
        if (lower.compare(0, name.size(), name) == 0) {
            length = name.size();
            return m + 1;
        }
        if (lower.compare(0, 3, name, 0, 3) == 0) {
            length = 3;
            return m + 1;
        }
    }
    return 0;
}

// A date by a strftime format, or by the year-first forms when there is none.
bool ReadDate(std::string_view text, const std::string &format, CalendarDate &date) {
    text = FTrim(text);
    std::string f = format.empty() ? "%Y-%m-%d" : format;
    if (format.empty() && text.size() > 4 && (text[4] == '/' || text[4] == '.'))
        f = std::string("%Y") + text[4] + "%m" + text[4] + "%d";
    size_t at = 0;
    auto number = [&](int most) {
        int value = 0, digits = 0;
        while (at < text.size() && text[at] == ' ' && digits == 0)
            at++;
        while (at < text.size() && digits < most && text[at] >= '0' && text[at] <= '9')
            value = value * 10 + (text[at++] - '0'), digits++;
        return digits == 0 ? -1 : value;
    };
    int year = -1, month = -1, day = -1;
    for (size_t i = 0; i < f.size(); i++) {
        if (f[i] != '%') {
            if (at >= text.size() || text[at] != f[i])
                return false;
            at++;
            continue;
        }
        if (++i < f.size() && (f[i] == '-' || f[i] == '_' || f[i] == '0'))
            i++;
        if (i >= f.size())
            return false;
        switch (f[i]) {
        case 'd':
        case 'e': day = number(2); break;
        case 'm': month = number(2); break;
        case 'Y': year = number(4); break;
        case 'y':
            year = number(2);
            if (year >= 0)
                year += year >= 69 ? 1900 : 2000;
            break;
        case 'b':
        case 'B':
        case 'h': {
            size_t length = 0;
            month = MonthNamed(text.substr(at), length);
            at += length;
            break;
        }
        case 'H':
        case 'M':
        case 'S':
            if (number(2) < 0)
                return false;
            break;
        case '%':
            if (at >= text.size() || text[at++] != '%')
                return false;
            break;
        default: return false;
        }
    }
    if (FTrim(text.substr(at)) != "")
        return false;
    date = CalendarDate{year, month, day};
    return FIsCalendarDate(year, month, day);
}

// An amount as banks write it in CSV: currency signs and codes around the number are dropped.
bool ReadAmount(const std::string &text, char mark, int64_t &cents) {
    std::string kept;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == ',' || c == '(' ||
            c == ')' || c == ' ' || c == '\'')
            kept += c;
    return FParseCents(kept, mark, cents);
}

bool IsEmptyOrZero(const std::string &text, char mark) {
    int64_t cents = 0;
    return FTrim(text).empty() || (ReadAmount(text, mark, cents) && cents == 0);
}

} // namespace

StatementRead FReadCsv(std::string_view csv, std::string_view rules_text, TextEncoding encoding) {
    StatementRead read;
    Rules rules;
    long bad_line = 0;
    std::string error;
    if (!ParseRules(FDecodeToUtf8(rules_text, TextEncoding::guess), rules, bad_line, error)) {
        read.Fail(0, "rules line " + std::to_string(bad_line) + ": " + error);
        return read;
    }
    std::vector<CsvRecord> records = SplitCsv(FDecodeToUtf8(csv, encoding), rules.separator);
    Statement statement;
    bool has_balance = false;
    int64_t balance = 0;
    for (size_t r = static_cast<size_t>(std::max(0L, rules.skip)); r < records.size(); r++) {
        const CsvRecord &record = records[r];
        Values v = Evaluate(record, rules);
        if (v.end)
            break;
        if (v.skip)
            continue;
        BankLine line;
        line.line = record.line;
        if (!ReadDate(v.Get("date"), rules.date_format, line.date)) {
            read.Fail(record.line, "a date that cannot be read: \"" + v.Get("date") + "\"");
            return read;
        }
        std::string amount = v.Get("amount"), in = v.Get("amount-in"), out = v.Get("amount-out");
        bool ok;
        if (v.Has("amount") && !FTrim(amount).empty()) {
            ok = ReadAmount(amount, rules.decimal_mark, line.cents);
        } else if (!IsEmptyOrZero(in, rules.decimal_mark) &&
                   !IsEmptyOrZero(out, rules.decimal_mark)) {
            read.Fail(record.line, "both amount-in and amount-out have an amount");
            return read;
        } else if (!IsEmptyOrZero(out, rules.decimal_mark)) {
            ok = ReadAmount(out, rules.decimal_mark, line.cents);
            line.cents = -line.cents;
        } else {
            ok = ReadAmount(FTrim(in).empty() ? "0" : in, rules.decimal_mark, line.cents);
            if (FTrim(in).empty() && FTrim(out).empty())
                ok = false;
        }
        if (!ok) {
            read.Fail(record.line, "an amount that cannot be read: \"" +
                                       (amount.empty() ? in + out : amount) + "\"");
            return read;
        }
        std::string code(FTrim(v.Get("code")));
        bool digits = !code.empty() && code.find_first_not_of("0123456789") == std::string::npos;
        (digits ? line.check_number : line.code) = digits ? code : FUpper(code);
        line.payee = std::string(FTrim(v.Get("description")));
        line.memo = std::string(FTrim(v.Get("comment")));
        std::string account2(FTrim(v.Get("account2")));
        line.category = account2.substr(account2.rfind(':') + 1);
        if (v.Has("status"))
            line.cleared = FTrim(v.Get("status")) == "*";
        if (std::string b = v.Get("balance"); !FTrim(b).empty()) {
            int64_t cents = 0;
            if (ReadAmount(b, rules.decimal_mark, cents)) {
                // The newest line's balance is the statement's closing balance.
                if (!has_balance || !rules.newest_first) {
                    balance = cents;
                    statement.closing_date = line.date;
                }
                has_balance = true;
            }
        }
        statement.lines.push_back(std::move(line));
    }
    if (rules.newest_first)
        std::reverse(statement.lines.begin(), statement.lines.end());
    statement.has_closing = has_balance;
    statement.closing_cents = balance;
    read.statements.push_back(std::move(statement));
    return read;
}
