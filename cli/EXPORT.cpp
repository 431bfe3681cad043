// An account written for other tools: what every format is written with, the walks over the
// records, and the table of formats. Each format's writer is a file of its own.
#include "cli/EXPORT.h"

#include "cli/EXPORT_PARTS.h"
#include "data/CHARSET.h"
#include "data/DEFAULT.h"
#include "data/FORMAT.h"
#include "data/VAILDATE.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace export_parts {

// The UTF-8 form of one byte of the account's text at `to`; answers the bytes written (1 to 3).
size_t FCharUtf8(char *to, unsigned char byte) {
    if (byte < 0x80) {
        to[0] = static_cast<char>(byte);
        return 1;
    }
    char16_t c = FCharOfByte(byte);
    if (c < 0x800) {
        to[0] = static_cast<char>(0xC0 | (c >> 6));
        to[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    to[0] = static_cast<char>(0xE0 | (c >> 12));
    to[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    to[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
}

namespace {

bool FIsControl(unsigned char c) {
    return c < ' ' || c == 0x7F;
}

// Text put together in a buffer on the stack and appended to a string a piece at a time.
class Piece {
  public:
    explicit Piece(std::string &out) : out_(out) {}
    ~Piece() { Flush(); }
    void Put(unsigned char byte) {
        if (used_ > sizeof buffer_ - 3)
            Flush();
        used_ += FCharUtf8(buffer_ + used_, byte);
    }
    void Flush() {
        out_.append(buffer_, used_);
        used_ = 0;
    }

  private:
    std::string &out_;
    char buffer_[512];
    size_t used_ = 0;
};

} // namespace

// The text of at most `length` bytes at `text` (a NUL ends it sooner), as UTF-8, appended; with
// `shown`, as the program shows it on a line: a control character is a space.
void FPutText(std::string &out, const char *text, size_t length, bool shown) {
    Piece piece(out);
    for (size_t i = 0; i < length && text[i] != '\0'; i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        piece.Put(shown && FIsControl(c) ? ' ' : c);
    }
}

// The same text cleaned: every control character (and, with `parentheses`, each parenthesis)
// made a space; runs of spaces made one; no space at either end. Answers whether anything was
// appended.
bool FPutClean(std::string &out, const char *text, size_t length, bool parentheses) {
    size_t n = strnlen(text, length);
    // Mostly a text is clean already: printable ASCII with single spaces inside it.
    bool clean = n > 0 && text[0] != ' ' && text[n - 1] != ' ';
    for (size_t i = 0; clean && i < n; i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        clean = c > ' ' ? c < 0x7F && !(parentheses && (c == '(' || c == ')'))
                        : c == ' ' && text[i + 1] != ' ';
    }
    if (clean) {
        out.append(text, n);
        return true;
    }
    bool any = false, space = false;
    Piece piece(out);
    for (size_t i = 0; i < length && text[i] != '\0'; i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c <= ' ' || c == 0x7F || (parentheses && (c == '(' || c == ')'))) {
            space = any;
            continue;
        }
        if (space)
            piece.Put(' ');
        space = false;
        any = true;
        piece.Put(c);
    }
    return any;
}

// A text of the account (Windows-1252) as UTF-8, as the program shows it.
std::string FShown(const std::string &text) {
    std::string out;
    FPutText(out, text.data(), text.size(), true);
    return out;
}

// A text without the spaces at its ends.
std::string FTrimmed(const std::string &text) {
    size_t from = text.find_first_not_of(' ');
    if (from == std::string::npos)
        return "";
    return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

namespace {

// Whether a plain decimal number is zero: a zero has no sign in any export.
bool FIsZero(const std::string &decimal) {
    return decimal.find_first_not_of("+-0.") == std::string::npos;
}

} // namespace

// An amount text as a plain decimal number ("12.50", "-3", "0.5"), the value of its numeric
// prefix when it is not one (0 when it has none or when the value is not finite).
std::string FDecimal(const char *text, bool &asWritten) {
    asWritten = FAmountValidate(text) != 0;
    if (asWritten) {
        std::string s = text[0] == '+' ? text + 1 : text;
        bool negative = !s.empty() && s[0] == '-';
        if (negative)
            s.erase(0, 1);
        if (s[0] == '.')
            s.insert(0, "0");
        if (s.back() == '.')
            s.pop_back();
        return negative && !FIsZero(s) ? "-" + s : s;
    }
    double value = FAmountValue(text);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::isfinite(value) && value != 0 ? value : 0.0);
    return buffer;
}

std::string FNegated(const std::string &decimal) {
    if (!decimal.empty() && decimal[0] == '-')
        return decimal.substr(1);
    return FIsZero(decimal) ? decimal : "-" + decimal;
}

bool FBefore(const Date &a, const Date &b) {
    return a.year != b.year     ? a.year < b.year
           : a.month != b.month ? a.month < b.month
                                : a.day < b.day;
}

namespace {

// The digits of a date part, zero-padded to its width.
void FPutNumber(std::string &out, int value, int width) {
    char digits[8];
    for (int i = width - 1; i >= 0; i--, value /= 10)
        digits[i] = (char)('0' + value % 10);
    out.append(digits, (size_t)width);
}

} // namespace

void FPutDate(std::string &text, const Date &d, bool iso) {
    if (iso) {
        FPutNumber(text, d.year, 4);
        text += '-';
        FPutNumber(text, d.month, 2);
        text += '-';
        FPutNumber(text, d.day, 2);
    } else {
        FPutNumber(text, d.month, 2);
        text += '/';
        FPutNumber(text, d.day, 2);
        text += '/';
        FPutNumber(text, d.year, 4);
    }
}

std::string FFormat(const Date &d, bool iso) {
    std::string text;
    FPutDate(text, d, iso);
    return text;
}

void FMakeEntry(const MainStruct &r, Date &last, Entry &e) {
    const KindFacts *kind = &FKind(r.id);
    e.record = &r;
    e.kind = kind;
    e.date = FCalendarDate(r.date);
    e.dateOwn = e.date.ok;
    if (!e.date.ok)
        e.date = last;
    last = e.date;
    std::string decimal = FDecimal(r.amount, e.amountAsWritten);
    e.amount = kind->sign < 0 ? FNegated(decimal) : decimal;
    e.payee.clear();
    e.rate.clear();
    if (!kind->rateInPayee)
        FPutText(e.payee, r.order, sizeof r.order, true);
    else if (FPutClean(e.rate, r.order) && FAmountValidate(e.rate.c_str()))
        e.rate += '%';
    size_t typed = strnlen(r.type, sizeof r.type);
    if (std::strspn(r.type, " ") < typed)
        e.type.assign(r.type, typed);
    else
        e.type = kind->category;
}

std::string FPayee(const Entry &e) {
    std::string payee = FTrimmed(e.payee);
    return payee.empty() ? e.kind->category : payee;
}

// The notes as one text, "label: text" with "; " between them.
std::string FNotesText(const Entry &e) {
    std::string notes;
    FForEachNote(e, [&](const char *label, const std::string &text) {
        notes += notes.empty() ? "" : "; ";
        notes += label;
        notes += ": ";
        notes += text;
    });
    return notes;
}

// The payee details that hold anything, cleaned, with "; " between them; false when none does.
bool FPutDetail(std::string &out, const DetailStruct *d) {
    if (d == nullptr)
        return false;
    size_t before = out.size();
    for (const format::Field<DetailStruct> &field : format::kDetailFields) {
        size_t at = out.size();
        if (at > before)
            out += "; ";
        if (!FPutClean(out, field.In(*d), field.capacity))
            out.resize(at);
    }
    return out.size() > before;
}

std::string FDetailText(const DetailStruct *d) {
    std::string out;
    FPutDetail(out, d);
    return out;
}

std::string FLedgerTypeName(const std::string &type) {
    std::string name = FShown(type);
    bool spaced = name.front() == ' ' || name.back() == ' ' || name.find("  ") != std::string::npos;
    for (char &c : name)
        c = c == ' ' && spaced ? '_' : c == ':' ? '-' : c;
    return name;
}

void FReplaceFrom(std::string &out, size_t from, char c, char by) {
    for (size_t i = from; i < out.size(); i++)
        if (out[i] == c)
            out[i] = by;
}

// The writer of each format, each in its own file.
void FWriteLedger(ExportWalk &walk, std::ostream &out);    // cli/EXPORT_LEDGER.cpp
void FWriteBeancount(ExportWalk &walk, std::ostream &out); // cli/EXPORT_BEAN.cpp
void FWriteCsv(ExportWalk &walk, std::ostream &out);       // cli/EXPORT_CSV.cpp
void FWriteQif(ExportWalk &walk, std::ostream &out);       // cli/EXPORT_QIF.cpp

} // namespace export_parts

using namespace export_parts;

struct ExportFormatRow {
    const char *name; // the choice of `twk export --to`
    void (*write)(ExportWalk &walk, std::ostream &out);
};

namespace {

// The formats, one row each.
constexpr ExportFormatRow kExportFormats[] = {
    {"ledger", FWriteLedger},
    {"beancount", FWriteBeancount},
    {"csv", FWriteCsv},
    {"qif", FWriteQif},
};

// Hands the records over to `each` as the reading visits them.
struct WalkVisitor : LoadVisitor {
    explicit WalkVisitor(const std::function<void(const MainStruct &)> &e) : each(e) {}
    void Record(const MainStruct &record) override { each(record); }
    const std::function<void(const MainStruct &)> &each;
};

} // namespace

const ExportFormatRow *FExportFormat(const std::string &name) {
    for (const ExportFormatRow &row : kExportFormats)
        if (name == row.name)
            return &row;
    return nullptr;
}

std::vector<std::string> FExportFormatNames() {
    std::vector<std::string> names;
    for (const ExportFormatRow &row : kExportFormats)
        names.emplace_back(row.name);
    return names;
}

bool ExportList::Walk(const std::function<void(const MainStruct &)> &each, std::string &) {
    for (const MainStruct *r = account_.first; r != nullptr && r->next != nullptr; r = r->next)
        each(*r);
    return true;
}

ExportFile::~ExportFile() {
    if (fd_ >= 0)
        close(fd_);
}

bool ExportFile::Walk(const std::function<void(const MainStruct &)> &each, std::string &error) {
    // The file is held open from the first walk on, and each walk reads it through the
    // descriptor's own name. Where that cannot be (no /proc, a file that is not a regular one),
    // every walk reads the file by its name, and the reading tells what is wrong with it.
    if (!opened_) {
        opened_ = true;
        fd_ = open(filename_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        std::string held = fd_ >= 0 ? "/proc/self/fd/" + std::to_string(fd_) : "";
        if (fd_ >= 0 &&
            (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || access(held.c_str(), R_OK) != 0)) {
            close(fd_);
            fd_ = -1;
        }
    }
    std::string from = fd_ >= 0 ? "/proc/self/fd/" + std::to_string(fd_) : filename_;
    WalkVisitor visitor(each);
    return account_.ReadEach(filename_, visitor, error, from.c_str());
}

bool Export::Begin(std::string &error) {
    Date opening{2000, 1, 1, true};
    bool any = false;
    bool read = records_.Walk(
        [&](const MainStruct &r) {
            Date d = FIsKind(r.id) ? FCalendarDate(r.date) : Date{};
            if (d.ok && (!any || FBefore(d, opening))) {
                opening = d;
                any = true;
            }
        },
        error);
    opening_ = ExportDay{opening.year, opening.month, opening.day};
    return read;
}

void Export::Write(std::ostream &out) {
    ExportWalk walk{records_, Date{opening_.year, opening_.month, opening_.day, true}};
    format_.write(walk, out);
}

void FExport(const CliAccount &account, const ExportFormatRow &format, std::ostream &out) {
    ExportList records(account);
    Export exporting(records, format);
    std::string error;
    exporting.Begin(error); // a list is always read
    exporting.Write(out);
}

std::string FUtf8(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    FPutText(out, text.data(), text.size());
    return out;
}

std::string FIsoDate(const char *date, ExportDate *how) {
    Date d = FCalendarDate(date);
    if (how != nullptr)
        *how = !d.ok ? ExportDate::None : d.monthEnd ? ExportDate::MonthEnd : ExportDate::AsWritten;
    return d.ok ? FFormat(d, true) : "";
}
