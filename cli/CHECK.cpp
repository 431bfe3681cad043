// The account file checked token by token, as the program reads it.
#include "cli/CHECK.h"

#include "cli/ACCOUNT.h"
#include "cli/EXPORT.h"
#include "data/DEFAULT.h"
#include "data/FORMAT.h"
#include "data/INIT.h"
#include "data/LOAD.h"
#include "data/SAVE.h"
#include "data/VAILDATE.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A token as the checks see it. A token is kept whole up to kTokenKept bytes, which is far more
// than any field holds; past them the checks need only its length, whether it holds a NUL, and
// the kinds of its characters: whether it is a number or a date looks past the first few bytes
// only at digits, points and anything else, and a run of digits counts as one. So the rest is
// kept in short, a run of digits as one digit, and no more than kTailKept characters of it: a
// rest of that many already has so many other characters that no number or date follows. The
// findings of a token are the same as if it were kept whole, and a token as large as the file
// costs no memory.
constexpr size_t kTokenKept = 256;
constexpr size_t kTailKept = 8;

struct Token {
    std::string text;
    size_t size = 0;  // its bytes, all of them
    bool nul = false; // whether it holds a NUL byte
    long line = 0;
    bool lineStart = false;

    void Clear() {
        text.clear();
        size = 0;
        nul = false;
    }
    void Append(char c) {
        size++;
        nul = nul || c == '\0';
        if (size <= kTokenKept) {
            text += c;
            return;
        }
        bool digit = c >= '0' && c <= '9';
        if (digit && text.back() >= '0' && text.back() <= '9')
            return;
        if (text.size() < kTokenKept + kTailKept)
            text += c;
    }
};

// The file read a block at a time.
class Source {
  public:
    explicit Source(FILE *file) : file_(file) {}

    // The next byte, or -1 at the end of the file and when it could not be read (Error then
    // tells why).
    int Peek() {
        if (at_ == end_ && !Fill())
            return -1;
        return static_cast<unsigned char>(block_[at_]);
    }
    void Skip() { at_++; }
    int Error() const { return error_; }

  private:
    bool Fill() {
        if (file_ == nullptr)
            return false;
        at_ = 0;
        end_ = std::fread(block_, 1, sizeof block_, file_);
        if (end_ > 0)
            return true;
        if (std::ferror(file_))
            error_ = errno != 0 ? errno : EIO;
        file_ = nullptr;
        return false;
    }

    FILE *file_;
    char block_[1 << 16];
    size_t at_ = 0, end_ = 0;
    int error_ = 0;
};

// The file's tokens with their lines: white space (as the reader takes it) separates them; a
// line ends at a line feed, or at a carriage return that no line feed follows.
class Tokens {
  public:
    explicit Tokens(FILE *file) : in_(file) {}

    bool Next(Token &t) {
        if (pushed_) {
            pushed_ = false;
            t = back_;
            return true;
        }
        SkipSpace();
        if (in_.Peek() < 0)
            return false;
        t.line = line_;
        t.lineStart = lineStart_;
        lineStart_ = false;
        t.Clear();
        for (int c = in_.Peek(); c >= 0 && !FIsWhiteSpace(static_cast<char>(c)); c = in_.Peek()) {
            t.Append(static_cast<char>(c));
            in_.Skip();
        }
        back_ = t;
        return true;
    }
    // The token just taken comes again at the next Next.
    void PushBack() { pushed_ = true; }
    long Line() {
        SkipSpace();
        return line_;
    }
    // Why the file could not be read to its end; 0 when it could.
    int Error() const { return in_.Error(); }

    // The first line that ends otherwise than with CR LF, and the first line with white space
    // other than spaces and line ends between its tokens; 0 when there is none.
    long OtherLineEnd() const { return otherLineEnd_; }
    long OtherSpace() const { return otherSpace_; }

  private:
    void SkipSpace() {
        for (int next = in_.Peek(); next >= 0 && FIsWhiteSpace(static_cast<char>(next));
             next = in_.Peek()) {
            char c = static_cast<char>(next);
            in_.Skip();
            bool crlf = c == '\r' && in_.Peek() == '\n';
            if (crlf)
                in_.Skip();
            if (c == '\n' || c == '\r') {
                if (!crlf && otherLineEnd_ == 0)
                    otherLineEnd_ = line_;
                line_++;
                lineStart_ = true;
            } else if (c != ' ' && otherSpace_ == 0) {
                otherSpace_ = line_;
            }
        }
    }

    Source in_;
    long line_ = 1;
    bool lineStart_ = true;
    bool pushed_ = false;
    Token back_;
    long otherLineEnd_ = 0;
    long otherSpace_ = 0;
};

bool FIsKindKeyword(const Token &t) {
    return FKindOfKeyword(t.text.data(), t.text.size()) != 0;
}

// A token that begins a new record: a kind keyword at the start of its line.
bool FBeginsRecord(const Token &t) {
    return t.lineStart && FIsKindKeyword(t);
}

std::string FDecoded(const std::string &token) {
    std::vector<char> text(token.begin(), token.end());
    text.push_back('\0');
    FConvertSpace(text.data());
    return text.data();
}


class Checker {
  public:
    Checker(const std::string &filename, FILE *file, std::ostream &out)
        : file_(filename), in_(file), out_(out) {}

    int Findings() const { return findings_; }
    // Why the file could not be read to its end; 0 when it could.
    int Error() const { return in_.Error(); }

    void Run() {
        Token t;
        if (!in_.Next(t) || t.text != format::kMagic) {
            Report(1, "not an account file: it does not begin with TWK");
            return;
        }
        if (Balances() && Types())
            Records();
        // The program writes CR LF and spaces; it reads any white space alike.
        if (in_.OtherLineEnd() != 0)
            Report(in_.OtherLineEnd(), "a line ends otherwise than with CR LF (read all the same)");
        if (in_.OtherSpace() != 0)
            Report(in_.OtherSpace(),
                   "white space other than spaces between tokens (read all the same)");
    }

  private:
    void Report(long line, const std::string &what) {
        out_ << file_ << ":" << line << ": " << what << "\n";
        findings_++;
    }

    // The next token of a header; false at the end of the file, reported.
    bool HeaderToken(Token &t, const char *what) {
        if (in_.Next(t))
            return true;
        Report(in_.Line(), std::string("the file ends in its header, before ") + what);
        return false;
    }

    void Length(const Token &t, const char *what, size_t capacity) {
        if (t.size > capacity - 1)
            Report(t.line, std::string(what) + " longer than its field (" +
                               std::to_string(t.size) + " characters, " +
                               std::to_string(capacity - 1) + " kept): " + Shown(t.text));
        if (t.nul)
            Report(t.line, std::string(what) + " holds a NUL byte");
    }

    static std::string Shown(const std::string &text) {
        std::string shown = text.substr(0, 40);
        for (char &c : shown)
            if ((unsigned char)c < 0x20)
                c = '?';
        return FUtf8(text.size() > 40 ? shown + "..." : shown);
    }

    bool Balances() {
        for (std::string_view name : format::kBalanceKeywords) {
            std::string keyword(name);
            Token key, value;
            if (!HeaderToken(key, keyword.c_str()))
                return false;
            if (FBeginsRecord(key) || key.text == format::kTypeBegin) {
                Report(key.line, std::string("no ") + keyword + " line: the header is cut short");
                in_.PushBack();
                return true;
            }
            if (key.text != keyword)
                Report(key.line, "the line of " + std::string(keyword) + " begins with " +
                                     Shown(key.text) + " (its balance is taken all the same)");
            if (!HeaderToken(value, "its starting balance"))
                return false;
            Length(value, "starting balance", format::kBalanceCapacity);
            std::string balance = FDecoded(value.text);
            if (!balance.empty() && !FAmountValidate(balance.c_str()))
                Report(value.line, "starting balance is not a number: " + Shown(balance));
        }
        return true;
    }

    bool Types() {
        Token t;
        if (!in_.Next(t))
            return false;
        if (t.text != format::kTypeBegin) {
            Report(t.line, "no type section (TYPE_BEGIN): the type table stays as it was");
            if (FBeginsRecord(t))
                in_.PushBack();
            return true;
        }
        int names = 0;
        while (in_.Next(t)) {
            if (t.text == format::kTypeEnd)
                return true;
            if (FBeginsRecord(t)) {
                Report(t.line, "no TYPE_END before the first record");
                in_.PushBack();
                return true;
            }
            Length(t, "type name", kTypeNameSize);
            // Read as a name here, but a record's keyword at the start of a line would end the
            // names.
            if (FIsKindKeyword(t))
                Report(t.line, "a type name that is a record's keyword: " + Shown(t.text));
            if (++names == kTypeRows + 1)
                Report(t.line, "more type names than the table holds (" +
                                   std::to_string(kTypeRows) +
                                   "): from here on they are dropped");
        }
        Report(in_.Line(), "the file ends in its type section, before TYPE_END");
        return false;
    }

    // The next token of the record begun at line `start`; false, reported, when the file ends
    // or the next record begins first.
    bool Field(Token &t, long start, const char *what) {
        if (!in_.Next(t)) {
            Report(start,
                   std::string("record cut off by the end of the file (before its ") + what + ")");
            ended_ = true;
            return false;
        }
        if (FBeginsRecord(t)) {
            Report(start, std::string("record cut short (before its ") + what + "): line " +
                              std::to_string(t.line) + " begins the next one");
            in_.PushBack();
            return false;
        }
        return true;
    }

    template <typename S>
    bool Text(long start, const format::Field<S> &spec, std::string *decoded = nullptr) {
        Token t;
        if (!Field(t, start, spec.name))
            return false;
        Length(t, spec.name, spec.capacity);
        if (decoded != nullptr)
            *decoded = FDecoded(t.text);
        return true;
    }

    bool Mark(long start, const char *what) {
        Token t;
        if (!Field(t, start, what))
            return false;
        if (t.text != "y" && t.text != "n")
            Report(t.line, std::string(what) + " is not y or n: " + Shown(t.text));
        return true;
    }

    void Amount(long line, const char *what, const std::string &amount, bool mayBeEmpty) {
        if (amount.empty() ? !mayBeEmpty : !FAmountValidate(amount.c_str()))
            Report(line, std::string(what) +
                             " is not a number: " + (amount.empty() ? "(empty)" : Shown(amount)));
    }

    // A date the forms take that the export cannot write as it is.
    void ExportedDate(long start, const std::string &date) {
        ExportDate how;
        std::string iso = FIsoDate(date.c_str(), &how);
        if (how == ExportDate::MonthEnd)
            Report(start, "a day that is not in its year's calendar: " + Shown(date) +
                              ", exported as " + iso);
        else if (how == ExportDate::None)
            Report(start, "a year that the export cannot read (it takes one, two or four digits, "
                          "from 1400 on): " +
                              Shown(date) + ", exported with the date of the record before it");
    }

    bool Detail(long start) {
        Token t;
        if (!Field(t, start, "detail line"))
            return false;
        if (t.text == format::kNoDetail)
            return true;
        if (t.text != format::kDetail) {
            Report(t.line,
                   "a detail line begins with " + Shown(t.text) + ", not DETAIL or NO_DETAIL");
            return true;
        }
        for (const format::Field<DetailStruct> &spec : format::kDetailFields)
            if (!Text(start, spec))
                return false;
        return true;
    }

    // A record's date and amount, once its first line is read.
    void Values(long start, const std::string &date, const std::string &amount) {
        if (date.empty())
            Report(start, "no date");
        else if (!FDateValidate(date.c_str()))
            Report(start, "invalid date: " + Shown(date));
        else if (date.size() < format::kDate.capacity) // a longer one is told already
            ExportedDate(start, date);
        Amount(start, format::kAmount.name, amount, false);
    }

    // The breakdown: each amount is judged as soon as it is read.
    bool Deposit(long start) {
        for (const format::Field<CDepositStruct> &spec : format::kDepositFields) {
            std::string value;
            if (!Text(start, spec, &value))
                return false;
            if (spec.value == format::Value::amount_or_empty)
                Amount(start, spec.name, value, true);
        }
        for (size_t i = 0; i < format::kDepositDetails; i++)
            if (!Detail(start))
                return false;
        return true;
    }

    bool Record(const Token &keyword) {
        short id = FKindOfKeyword(keyword.text.data(), keyword.text.size());
        long start = keyword.line;
        std::string date, amount;
        bool judged = false; // the date and the amount, after the marks
        for (const format::RecordPart &p : format::FLayout(id)) {
            switch (p.part) {
            case format::Part::text:
                if (!Text(start, p.field,
                          p.field.value == format::Value::date     ? &date
                          : p.field.value == format::Value::amount ? &amount
                                                                   : nullptr))
                    return false;
                continue;
            case format::Part::mark:
                if (!Mark(start, p.field.name))
                    return false;
                continue;
            default: break;
            }
            if (!judged) {
                Values(start, date, amount);
                judged = true;
            }
            if (p.part == format::Part::deposit && !Deposit(start))
                return false;
            if (p.part == format::Part::detail)
                return Detail(start);
        }
        return true;
    }

    void Records() {
        Token t;
        while (!ended_ && in_.Next(t)) {
            if (FIsKindKeyword(t)) {
                Record(t);
                continue;
            }
            // Reading goes on at the next line that begins a record.
            Report(t.line, "unknown keyword " + Shown(t.text) +
                               ": nothing is read up to the "
                               "next record");
            while (in_.Next(t))
                if (FBeginsRecord(t)) {
                    in_.PushBack();
                    break;
                }
        }
    }

    std::string file_;
    Tokens in_;
    std::ostream &out_;
    int findings_ = 0;
    bool ended_ = false;
};

// The file opened for reading; null, with the reason in `error`, when it cannot be or is not a
// regular file.
FILE *FOpenRegular(const std::string &filename, std::string &error) {
    struct stat info;
    if (stat(filename.c_str(), &info) != 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return nullptr;
    }
    FILE *f = std::fopen(filename.c_str(), "rb");
    if (f == nullptr)
        error = std::strerror(errno);
    return f;
}

// The backup is told about, not judged, unless it is there and does not read.
int FCheckBackup(const std::string &filename, std::ostream &out) {
    std::string backup = FBackupName(filename.c_str());
    struct stat info;
    if (stat(backup.c_str(), &info) != 0) {
        out << filename << ": no backup (" << backup << ")\n";
        return 0;
    }
    // Counted as they are read, none kept, so that a large backup costs no memory.
    struct Counter : LoadVisitor {
        Counter() { amounts_only = true; }
        void Record(const MainStruct &) override { records++; }
        long records = 0;
    } counter;
    CliAccount account;
    std::string error;
    if (!account.ReadEach(backup, counter, error)) {
        out << filename << ": the backup does not read: " << error << "\n";
        return 1;
    }
    out << filename << ": the backup " << backup << " reads (" << counter.records
        << " records)\n";
    return 0;
}

} // namespace

int FCheckAccountFile(const std::string &filename, std::ostream &out, std::ostream &err) {
    std::string error;
    FILE *file = FOpenRegular(filename, error);
    if (file == nullptr) {
        err << "twk: " << filename << ": " << error << "\n";
        return 2;
    }
    Checker checker(filename, file, out);
    checker.Run();
    std::fclose(file);
    if (checker.Error() != 0) {
        err << "twk: " << filename << ": " << std::strerror(checker.Error()) << "\n";
        return 2;
    }
    int findings = checker.Findings() + FCheckBackup(filename, out);
    if (findings == 0)
        out << filename << ": no problems\n";
    else
        out << filename << ": " << findings << (findings == 1 ? " problem\n" : " problems\n");
    return findings == 0 ? 0 : 1;
}
