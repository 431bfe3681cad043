// Reading CSV statements through a rules file: the rules become a small program of assignments,
// each record is split into fields, the assignments give the bank line's fields. A record is
// taken apart once into one buffer of its own; only the fields a bank line is made of are
// worked out, and only the blocks that set one of them (or skip, or end) are matched.
#include "import/RD_CSV.h"

#include <regex.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// One field assignment: `description %2 %3`.
struct Assignment {
    std::string field;
    std::string value;
};

// A compiled pattern, matched without regard to case: a POSIX extended regular expression, as
// hledger's rules write them. The system's matcher takes time and memory in proportion to the
// text, however the pattern nests and however long a field is (a backtracking matcher recurses
// once a character, and overflows its stack on a long field). Most patterns are plain words
// ("GROCER", "ATM|CASH", "^Summe"): those are looked for in the text in small letters, as the
// system's matcher would find them, without it.
class Pattern {
  public:
    Pattern() = default;
    ~Pattern() {
        if (compiled_)
            regfree(&re_);
    }
    Pattern(const Pattern &) = delete;
    Pattern &operator=(const Pattern &) = delete;

    // False when the text is no regular expression.
    bool Compile(const std::string &text);
    // `text` ends at its first NUL, as the system's matcher reads it; `lower` is the same text
    // with its ASCII letters in small letters, asked for only by a plain pattern.
    template <typename Lower> bool Matches(const char *text, Lower lower) const {
        if (!plain_)
            return regexec(&re_, text, 0, nullptr, 0) == 0;
        std::string_view in = lower();
        for (const Word &w : words_) {
            bool found = w.at_start && w.at_end ? in == w.lower
                         : w.at_start           ? in.substr(0, w.lower.size()) == w.lower
                         : w.at_end             ? in.size() >= w.lower.size() &&
                                          in.substr(in.size() - w.lower.size()) == w.lower
                                    : in.find(w.lower) != std::string_view::npos;
            if (found)
                return true;
        }
        return false;
    }
    bool Plain() const { return plain_; }

  private:
    struct Word {
        std::string lower;
        bool at_start = false, at_end = false;
    };
    // The pattern as plain words: alternatives of ASCII characters that mean nothing special
    // to a regular expression, each perhaps tied to the start or the end. False when it is not.
    bool SplitWords(const std::string &text);

    regex_t re_{};
    bool compiled_ = false;
    bool plain_ = false;
    std::vector<Word> words_;
};

bool Pattern::SplitWords(const std::string &text) {
    std::vector<Word> words;
    size_t at = 0;
    for (;;) {
        size_t bar = text.find('|', at);
        std::string_view alternative(text.data() + at,
                                     (bar == std::string::npos ? text.size() : bar) - at);
        Word w;
        if (!alternative.empty() && alternative.front() == '^') {
            w.at_start = true;
            alternative.remove_prefix(1);
        }
        if (!alternative.empty() && alternative.back() == '$') {
            w.at_end = true;
            alternative.remove_suffix(1);
        }
        if (alternative.empty())
            return false;
        for (char c : alternative) {
            if (static_cast<unsigned char>(c) >= 0x80 || c == '\0' ||
                std::strchr(".[]()*+?{}\\^$|", c) != nullptr)
                return false;
        }
        w.lower = FLower(alternative);
        words.push_back(std::move(w));
        if (bar == std::string::npos)
            break;
        at = bar + 1;
    }
    words_ = std::move(words);
    return true;
}

bool Pattern::Compile(const std::string &text) {
    // The system's matcher checks the pattern even where it is not needed to match, so that a
    // rules file is refused alike whichever way its patterns are matched.
    if (regcomp(&re_, text.c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB) != 0)
        return false;
    compiled_ = true;
    plain_ = SplitWords(text);
    return true;
}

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
    auto pattern = std::make_shared<Pattern>();
    if (!pattern->Compile(std::string(text))) {
        error = "a pattern that is not a regular expression: " + std::string(text);
        return false;
    }
    m.pattern = std::move(pattern);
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

// One record of the CSV text: the line it begins on, and its fields, each a span of `text`,
// which holds them joined by commas.
struct CsvRecord {
    long line = 0;
    std::string text;
    std::vector<std::pair<uint32_t, uint32_t>> spans; // offset and length in `text`

    size_t Size() const { return spans.size(); }
    std::string_view Field(size_t k) const {
        return std::string_view(text).substr(spans[k].first, spans[k].second);
    }
};

bool IsTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The records of a CSV text one after the other; quoted fields may hold the separator, doubled
// quotes and line ends. A quote opens a quoted field where the field holds nothing but white
// space so far (which is dropped); elsewhere it is a character of the field. Blank lines are no
// records, but count.
class CsvRecords {
  public:
    CsvRecords(std::string_view text, char separator) : text_(text), separator_(separator) {
        for (unsigned char c :
             {static_cast<unsigned char>(separator), static_cast<unsigned char>('"'),
              static_cast<unsigned char>('\n'), static_cast<unsigned char>('\r')})
            special_[c] = true;
    }

    // The next record into `record` (its buffers used again); false at the end of the text.
    bool Next(CsvRecord &record) {
        for (;;) {
            if (at_ >= text_.size())
                return false;
            record.line = line_;
            record.text.clear();
            record.spans.clear();
            bool any = false, quoted = false;
            size_t field = 0; // where the field being read starts in record.text
            auto end_field = [&] {
                record.spans.emplace_back(static_cast<uint32_t>(field),
                                          static_cast<uint32_t>(record.text.size() - field));
                field = record.text.size();
            };
            // Whether the record read is a blank line: one field of white space alone.
            auto blank = [&] {
                if (any || record.spans.size() != 1)
                    return false;
                for (char c : record.Field(0))
                    if (!IsTrimmed(c))
                        return false;
                return true;
            };
            for (;;) {
                if (at_ >= text_.size()) {
                    if (record.text.size() == field && !any && record.spans.empty())
                        return false;
                    end_field();
                    if (blank())
                        return false;
                    return true;
                }
                if (quoted) {
                    size_t quote = text_.find('"', at_);
                    size_t stop = quote == std::string_view::npos ? text_.size() : quote;
                    std::string_view run = text_.substr(at_, stop - at_);
                    line_ += static_cast<long>(std::count(run.begin(), run.end(), '\n'));
                    record.text.append(run);
                    at_ = stop;
                    if (quote == std::string_view::npos)
                        continue;
                    if (quote + 1 < text_.size() && text_[quote + 1] == '"') {
                        record.text += '"';
                        at_ = quote + 2;
                    } else {
                        quoted = false;
                        at_ = quote + 1;
                    }
                    continue;
                }
                size_t stop = PlainRun(at_);
                record.text.append(text_.substr(at_, stop - at_));
                at_ = stop;
                if (stop == text_.size())
                    continue;
                char c = text_[stop];
                at_++;
                if (c == '"' && std::all_of(record.text.begin() + static_cast<ptrdiff_t>(field),
                                            record.text.end(), IsTrimmed)) {
                    record.text.resize(field);
                    quoted = any = true;
                } else if (c == separator_) {
                    end_field();
                    // The fields are kept joined by commas, as the patterns see the record.
                    record.text += ',';
                    field = record.text.size();
                    any = true;
                } else if (c == '\n' || c == '\r') {
                    if (c == '\r' && at_ < text_.size() && text_[at_] == '\n')
                        at_++;
                    line_++;
                    end_field();
                    if (!blank())
                        return true;
                    break;
                } else {
                    record.text += c;
                }
            }
        }
    }

  private:
    // Where the run of characters from `at` that are no separator, quote or line end ends:
    // eight bytes at a time, each looked at for the four bytes.
    size_t PlainRun(size_t at) const {
        constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
        auto has = [](uint64_t word, uint64_t byte) {
            uint64_t v = word ^ (byte * kOnes);
            return ((v - kOnes) & ~v & kHighs) != 0;
        };
        const uint64_t separator = static_cast<unsigned char>(separator_);
        while (at + 8 <= text_.size()) {
            uint64_t word;
            std::memcpy(&word, text_.data() + at, 8);
            if (has(word, separator) || has(word, '"') || has(word, '\n') || has(word, '\r'))
                break;
            at += 8;
        }
        while (at < text_.size() && !special_[static_cast<unsigned char>(text_[at])])
            at++;
        return at;
    }

    std::string_view text_;
    char separator_;
    bool special_[256] = {};
    size_t at_ = 0;
    long line_ = 1;
};

// The fields of a bank line, in the order of kUsedFields.
enum UsedField {
    kDate,
    kCode,
    kDescription,
    kComment,
    kStatus,
    kAmount,
    kAmountIn,
    kAmountOut,
    kBalance,
    kAccount2,
    kUsedCount
};
const char *const kUsedFields[kUsedCount] = {"date",    "code",    "description", "comment",
                                             "status",  "amount",  "amount-in",   "amount-out",
                                             "balance", "account2"};

int UsedFieldOf(std::string_view name) {
    for (int f = 0; f < kUsedCount; f++)
        if (name == kUsedFields[f])
            return f;
    return -1;
}

// A value of the rules, compiled: texts and references to columns, in order. %N is column N
// (from 1), %NAME every column the fields rule names so.
struct Template {
    struct Part {
        std::string text; // when it is no reference
        bool reference = false;
        std::vector<size_t> columns; // from 0, in order
    };
    std::vector<Part> parts;

    // Appends the value for a record to `out`.
    void Render(const CsvRecord &record, std::string &out) const {
        for (const Part &p : parts) {
            if (!p.reference) {
                out += p.text;
                continue;
            }
            for (size_t k : p.columns)
                if (k < record.Size())
                    out += record.Field(k);
        }
    }
};

Template CompileTemplate(const std::string &value, const std::vector<std::string> &fields) {
    Template t;
    auto text = [&](char c) {
        if (t.parts.empty() || t.parts.back().reference)
            t.parts.emplace_back();
        t.parts.back().text += c;
    };
    for (size_t i = 0; i < value.size(); i++) {
        if (value[i] != '%' || i + 1 == value.size()) {
            text(value[i]);
            continue;
        }
        Template::Part ref;
        ref.reference = true;
        size_t j = i + 1;
        if (value[j] >= '0' && value[j] <= '9') {
            size_t column = 0;
            while (j < value.size() && value[j] >= '0' && value[j] <= '9') {
                column = std::min<size_t>(column * 10 + static_cast<size_t>(value[j] - '0'),
                                          SIZE_MAX / 20);
                j++;
            }
            if (column >= 1)
                ref.columns.push_back(column - 1);
        } else {
            while (j < value.size() && (std::isalnum(static_cast<unsigned char>(value[j])) ||
                                        value[j] == '-' || value[j] == '_'))
                j++;
            std::string name = FLower(value.substr(i + 1, j - i - 1));
            for (size_t k = 0; k < fields.size(); k++)
                if (fields[k] == name)
                    ref.columns.push_back(k);
        }
        t.parts.push_back(std::move(ref));
        i = j - 1;
    }
    return t;
}

// The rules as the reader applies them to each record: for each field of a bank line, the
// columns the fields rule gives it and the assignment that replaces them; the blocks that set
// one of those fields (or skip, or end), their patterns with the subjects they are matched
// against.
struct Program {
    struct Subject {
        bool whole = true; // the record's fields joined by commas; else `field`
        Template field;
    };
    struct Test {
        int subject;
        std::shared_ptr<const Pattern> pattern;
    };
    struct Set {
        int field;
        Template value;
    };
    struct Step {
        std::vector<Test> tests; // any of them
        std::vector<Set> sets;
        bool skip = false, end = false;
    };
    std::vector<size_t> columns[kUsedCount]; // the columns named so; the last one present wins
    bool assigned[kUsedCount] = {};
    Template assignment[kUsedCount];
    std::vector<Subject> subjects;
    std::vector<Step> steps;
};

Program Compile(const Rules &rules) {
    Program program;
    for (size_t k = 0; k < rules.fields.size(); k++)
        if (int f = UsedFieldOf(rules.fields[k]); f >= 0)
            program.columns[f].push_back(k);
    for (const Assignment &a : rules.assignments)
        if (int f = UsedFieldOf(a.field); f >= 0) {
            program.assigned[f] = true;
            program.assignment[f] = CompileTemplate(a.value, rules.fields);
        }
    int whole = -1;
    for (const Block &block : rules.blocks) {
        Program::Step step;
        step.skip = block.skip;
        step.end = block.end;
        for (const Assignment &a : block.assignments)
            if (int f = UsedFieldOf(a.field); f >= 0)
                step.sets.push_back({f, CompileTemplate(a.value, rules.fields)});
        // A block that sets nothing a bank line is made of need not be matched at all.
        if (step.sets.empty() && !step.skip && !step.end)
            continue;
        for (const Matcher &m : block.matchers) {
            int subject;
            if (m.field.empty()) {
                if (whole < 0) {
                    whole = static_cast<int>(program.subjects.size());
                    program.subjects.push_back({});
                }
                subject = whole;
            } else {
                subject = static_cast<int>(program.subjects.size());
                program.subjects.push_back({false, CompileTemplate("%" + m.field, rules.fields)});
            }
            step.tests.push_back({subject, m.pattern});
        }
        program.steps.push_back(std::move(step));
    }
    return program;
}

// The value each field of a bank line has for one record, after the fields rule, the
// assignments and the blocks that match, in that order.
class Values {
  public:
    explicit Values(const Program &program)
        : program_(program), subjects_(program.subjects.size()) {}

    void Evaluate(const CsvRecord &record) {
        record_ = &record;
        skip = end = false;
        for (int f = 0; f < kUsedCount; f++) {
            column_[f] = -1;
            for (size_t k : program_.columns[f])
                if (k < record.Size())
                    column_[f] = static_cast<long>(k);
            set_[f] = program_.assigned[f] ? &program_.assignment[f] : nullptr;
        }
        for (Subject &s : subjects_)
            s.made = s.lowered = false;
        for (const Program::Step &step : program_.steps) {
            bool matched = false;
            for (const Program::Test &t : step.tests) {
                Subject &s = SubjectOf(t.subject);
                matched = t.pattern->Matches(s.text, [&s] {
                    if (!s.lowered) {
                        s.lower.assign(s.text);
                        for (char &c : s.lower) // without a branch, many letters at a time
                            c = static_cast<char>(
                                c | (static_cast<unsigned char>(c - 'A') < 26 ? 0x20 : 0));
                        s.lowered = true;
                    }
                    return std::string_view(s.lower);
                });
                if (matched)
                    break;
            }
            if (!matched)
                continue;
            for (const Program::Set &s : step.sets)
                set_[s.field] = &s.value;
            skip |= step.skip;
            end |= step.end;
        }
        for (int f = 0; f < kUsedCount; f++)
            made_[f] = false;
    }

    // Whether the field has a value: a column or an assignment.
    bool Has(UsedField f) const { return set_[f] != nullptr || column_[f] >= 0; }
    std::string_view Get(UsedField f) {
        if (set_[f] == nullptr)
            return column_[f] >= 0 ? record_->Field(static_cast<size_t>(column_[f]))
                                   : std::string_view();
        if (!made_[f]) {
            rendered_[f].clear();
            set_[f]->Render(*record_, rendered_[f]);
            made_[f] = true;
        }
        return rendered_[f];
    }

    bool skip = false, end = false;

  private:
    struct Subject {
        const char *text = nullptr; // the record's text, or `own`
        std::string own, lower;
        bool made = false, lowered = false;
    };
    Subject &SubjectOf(int index) {
        Subject &s = subjects_[static_cast<size_t>(index)];
        if (s.made)
            return s;
        const Program::Subject &how = program_.subjects[static_cast<size_t>(index)];
        if (how.whole) {
            s.text = record_->text.c_str();
        } else {
            s.own.clear();
            how.field.Render(*record_, s.own);
            s.text = s.own.c_str();
        }
        s.made = true;
        return s;
    }

    const Program &program_;
    const CsvRecord *record_ = nullptr;
    std::vector<Subject> subjects_;
    long column_[kUsedCount] = {};
    const Template *set_[kUsedCount] = {};
    std::string rendered_[kUsedCount];
    bool made_[kUsedCount] = {};
};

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
bool ReadDate(std::string_view text, std::string_view format, CalendarDate &date) {
    text = FTrim(text);
    char year_first[] = "%Y-%m-%d";
    if (format.empty() && text.size() > 4 && (text[4] == '/' || text[4] == '.'))
        year_first[2] = year_first[5] = text[4];
    std::string_view f = format.empty() ? std::string_view(year_first) : format;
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
bool ReadAmount(std::string_view text, char mark, int64_t &cents) {
    auto kept = [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == ',' || c == '(' ||
               c == ')' || c == ' ' || c == '\'';
    };
    if (std::all_of(text.begin(), text.end(), kept))
        return FParseCents(text, mark, cents);
    std::string number;
    std::copy_if(text.begin(), text.end(), std::back_inserter(number), kept);
    return FParseCents(number, mark, cents);
}

bool IsEmptyOrZero(std::string_view text, char mark) {
    int64_t cents = 0;
    return FTrim(text).empty() || (ReadAmount(text, mark, cents) && cents == 0);
}

// How many line feeds the text holds, counted eight bytes at a time.
size_t LineEnds(std::string_view text) {
    constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7FULL, kFeeds = 0x0A0A0A0A0A0A0A0AULL;
    size_t count = 0, at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        word ^= kFeeds; // a line feed is now a zero byte, whose high bit alone stays clear
        count +=
            static_cast<size_t>(__builtin_popcountll(~(((word & kLows) + kLows) | word | kLows)));
    }
    for (; at < text.size(); at++)
        count += text[at] == '\n';
    return count;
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
    const Program program = Compile(rules);
    std::string decoded;
    const std::string_view text = FUtf8View(csv, encoding, decoded);
    CsvRecords records(text, rules.separator);
    CsvRecord record;
    Values v(program);
    Statement statement;
    // Room for a line a record, up to a million lines; a longer file grows as it is read.
    statement.lines.reserve(std::min<size_t>(LineEnds(text) + 1, 1 << 20));
    bool has_balance = false;
    int64_t balance = 0;
    for (long skipped = 0; skipped < rules.skip && records.Next(record);)
        skipped++;
    while (records.Next(record)) {
        v.Evaluate(record);
        if (v.end)
            break;
        if (v.skip)
            continue;
        // Made in its place: a refused line refuses the whole reading.
        BankLine &line = statement.lines.emplace_back();
        line.line = record.line;
        if (!ReadDate(v.Get(kDate), rules.date_format, line.date)) {
            read.Fail(record.line,
                      "a date that cannot be read: \"" + std::string(v.Get(kDate)) + "\"");
            return read;
        }
        std::string_view amount = v.Get(kAmount), in = v.Get(kAmountIn), out = v.Get(kAmountOut);
        bool ok;
        if (v.Has(kAmount) && !FTrim(amount).empty()) {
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
                                       (amount.empty() ? std::string(in) + std::string(out)
                                                       : std::string(amount)) +
                                       "\"");
            return read;
        }
        std::string_view code = FTrim(v.Get(kCode));
        bool digits = !code.empty() && std::all_of(code.begin(), code.end(),
                                                   [](char c) { return c >= '0' && c <= '9'; });
        if (digits)
            line.check_number = code;
        else
            line.code = FUpper(code);
        line.payee = FTrim(v.Get(kDescription));
        line.memo = FTrim(v.Get(kComment));
        std::string_view account2 = FTrim(v.Get(kAccount2));
        line.category = account2.substr(account2.rfind(':') + 1);
        if (v.Has(kStatus))
            line.cleared = FTrim(v.Get(kStatus)) == "*";
        if (std::string_view b = v.Get(kBalance); !FTrim(b).empty()) {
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
    }
    if (rules.newest_first)
        std::reverse(statement.lines.begin(), statement.lines.end());
    statement.has_closing = has_balance;
    statement.closing_cents = balance;
    read.statements.push_back(std::move(statement));
    return read;
}
