// Reading an account file into an empty list. The file is read whole and taken apart token by
// token; a token is cut to the field it is read into, so no file can overflow a record.
#include "LOAD.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "DEFAULT.h"
#include "INIT.h"

namespace {

struct Reader {
    const char *p;
    const char *end;

    void SkipSpace() {
        while (p < end && FIsWhiteSpace(*p))
            p++;
    }
    bool AtEnd() {
        SkipSpace();
        return p >= end;
    }
    // The next token, as a pointer into the file and the length of its text; false at the end
    // of the file. A NUL byte ends the token's text, as it ends any C text, though the token
    // itself runs on to the next white space.
    bool Next(const char *&start, size_t &length) {
        SkipSpace();
        start = p;
        while (p < end && !FIsWhiteSpace(*p))
            p++;
        length = static_cast<size_t>(p - start);
        if (const void *nul = std::memchr(start, '\0', length))
            length = static_cast<size_t>(static_cast<const char *>(nul) - start);
        return p > start;
    }
    size_t Token(const char *&start) {
        size_t length;
        Next(start, length);
        return length;
    }
    // The next token into a field of `capacity` characters, cut to fit. At the end of the file
    // there is no token and the field stays as it was, as the marks do.
    void Into(char *field, size_t capacity) {
        const char *start;
        size_t length;
        if (!Next(start, length))
            return;
        if (length >= capacity)
            length = capacity - 1;
        std::memcpy(field, start, length);
        field[length] = '\0';
    }
    template <size_t N> void Into(char (&field)[N]) { Into(field, N); }
    template <size_t N> void Decoded(char (&field)[N]) {
        Into(field, N);
        FConvertSpace(field);
    }
    // The next character that is not white space; the mark stays as it was at the end. A NUL
    // byte is no mark: it reads as 'n', as a save would write it.
    void Mark(char &mark) {
        SkipSpace();
        if (p < end) {
            mark = *p++;
            if (mark == '\0')
                mark = 'n';
        }
    }
    bool TokenIs(const char *word) {
        const char *start;
        size_t length = Token(start);
        return length == std::strlen(word) && std::memcmp(start, word, length) == 0;
    }
};

// The whole file into `content`. A file too large to hold in memory is refused with ENOMEM
// rather than letting the allocation failure escape.
bool ReadFile(const char *filename, std::string &content) {
    FILE *file = std::fopen(filename, "rb");
    if (file == nullptr)
        return false;
    char chunk[1 << 16];
    size_t n;
    bool ok = true;
    int saved = 0;
    try {
        while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            content.append(chunk, n);
        ok = !std::ferror(file);
        saved = errno;
    } catch (const std::bad_alloc &) {
        ok = false;
        saved = ENOMEM;
    }
    std::fclose(file);
    errno = ok ? 0 : (saved != 0 ? saved : EIO);
    return ok;
}

void ReadDetailInto(Reader &in, DetailStruct &detail) {
    in.Decoded(detail.name);
    in.Decoded(detail.address1);
    in.Decoded(detail.address2);
    in.Decoded(detail.address3);
    in.Decoded(detail.phone);
    in.Decoded(detail.comment);
}

// A detail token into `detail`; "DETAIL" brings a detail record with six fields, anything else
// none. Answers false when the detail record cannot be allocated.
bool ReadDetail(Reader &in, DetailStruct *&detail) {
    detail = nullptr;
    if (!in.TokenIs("DETAIL"))
        return true;
    detail = FInitDetailStruct();
    if (detail == nullptr)
        return false;
    ReadDetailInto(in, *detail);
    return true;
}

// The breakdown of a deposit and its six per-check detail lines. Answers false when a record
// cannot be allocated; what was allocated is already owned by the node.
bool ReadDeposit(Reader &in, MainStruct *node) {
    node->deposit = FInitCDepositStruct();
    if (node->deposit == nullptr)
        return false;
    CDepositStruct &d = *node->deposit;
    for (int i = 0; i < 6; i++) {
        in.Decoded(d.checks[i]);
        in.Decoded(d.amounts[i]);
    }
    in.Decoded(d.cash);
    for (DetailStruct *&detail : d.details) {
        if (!ReadDetail(in, detail))
            return false;
    }
    return true;
}

void ReadKindLine(Reader &in, MainStruct *node, short id) {
    node->id = id;
    in.Into(node->number);
    in.Into(node->date);
    in.Into(node->order);
    in.Into(node->amount);
    in.Into(node->type);
    in.Into(node->memo);
    if (FKindHasRadio(id))
        in.Into(node->radio);
    in.Mark(node->cleared);
    in.Mark(node->tax);
}

void DecodeFields(MainStruct *node) {
    FConvertSpace(node->number);
    FConvertSpace(node->date);
    FConvertSpace(node->order);
    FConvertSpace(node->amount);
    FConvertSpace(node->type);
    FConvertSpace(node->memo);
    FConvertSpace(node->radio);
}

// Empties a node that was being filled when no successor could be allocated, so that it can
// stay the pending record at the end of the list.
void MakeBlank(MainStruct *node) {
    FFreeRecordParts(node);
    *node = MainStruct{};
    node->cleared = 'n';
    node->tax = 'n';
}

void ReadTypes(Reader &in, char types[30][30], short &types_length) {
    short count = 0;
    const char *start;
    size_t length;
    while (in.Next(start, length)) {
        if (length == 8 && std::memcmp(start, "TYPE_END", 8) == 0)
            break;
        if (count < 10) {
            size_t cut = length < 29 ? length : 29;
            std::memcpy(types[count], start, cut);
            types[count][cut] = '\0';
            FConvertSpace(types[count]);
            count++;
        }
    }
    types_length = count;
    for (int i = count; i < 30; i++)
        std::memset(types[i], 0, sizeof types[i]);
}

} // namespace

MainStruct *load(MainStruct *head, MainStruct *tail, const char *filename, char *chk_balance,
                 char *sav_balance, char *mon_balance, char *crd_balance, char types[30][30],
                 short &types_length) {
    (void)head;
    std::string content;
    if (!ReadFile(filename, content))
        return nullptr;
    Reader in{content.data(), content.data() + content.size()};
    if (!in.TokenIs("TWK")) {
        errno = 0; // read, but not an account file
        return nullptr;
    }

    char *balances[4] = {chk_balance, sav_balance, mon_balance, crd_balance};
    for (char *balance : balances) {
        const char *keyword;
        in.Token(keyword); // taken by position, not checked
        in.Into(balance, 20);
        FConvertSpace(balance);
    }
    if (in.TokenIs("TYPE_BEGIN"))
        ReadTypes(in, types, types_length);

    MainStruct *node = tail;
    while (!in.AtEnd()) {
        const char *word;
        size_t length = in.Token(word);
        short id = FKindOfKeyword(word, length);
        bool allocated = true;
        if (id != 0) {
            ReadKindLine(in, node, id);
            if (FKindHasDeposit(id))
                allocated = ReadDeposit(in, node);
        }
        allocated = allocated && ReadDetail(in, node->detail);
        DecodeFields(node);
        MainStruct *next = allocated ? FInitMainStruct() : nullptr;
        if (next == nullptr) {
            // Reading stops at the first record that cannot be held whole: a deposit always has
            // its breakdown, and no detail is dropped without a word. The caller learns from
            // errno that the account was read only in part.
            MakeBlank(node);
            errno = ENOMEM;
            return node;
        }
        node->next = next;
        node = next;
    }
    return node;
}
