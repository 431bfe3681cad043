// An account under test, held apart from the program's globals: loading, saving, building and
// freeing it, its fields as one flat list, and the checks that every loaded account must pass.
#include "fault_account.h"

#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "data/LOAD.h"
#include "data/SAVE.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace {

// An account is a linked list that runs from tail to head. The head node is the blank pending
// record, the one whose next is null, and it is not counted as a record. FaultAppend and FaultLoad
// fill that node and move head on to a new pending one. For comparing and checking, Flattener
// turns the balances, type rows and records into one list of FaultField entries. The checks return
// "" for a pass and otherwise a message naming the first fault, and FaultRoundTrip chains them
// around two saves and a reload.
constexpr int kStoredTypeRows = kTypeRows;

bool IsRadioKind(short id) {
    // The range test relies on the card kinds having consecutive values from KIND_CARD_CHARGE to
    // KIND_CARD_MACHINE.
    return id == KIND_SAVINGS_WITHDRAWL || (id >= KIND_CARD_CHARGE && id <= KIND_CARD_MACHINE);
}

bool IsDepositKind(short id) {
    return id == KIND_CHECKING_DEPOSIT || id == KIND_SAVINGS_DEPOSIT;
}

bool IsWrittenKind(short id) {
    return id >= KIND_CHECK && id <= KIND_CASH_PIGGYBANK;
}

int StoredTypeRows(short types_length) {
    if (types_length < 0)
        return kStoredTypeRows; // the writer stops only at the last row then
    // Clamping keeps the callers' loops inside the type table even when the count is larger than
    // the table.
    return types_length < kStoredTypeRows ? types_length : kStoredTypeRows;
}

// A mark as an entry text; a byte that does not print as \xNN, so that it stays one text.
void MarkText(char mark, char (&text)[8]) {
    // Without the cast, a byte such as 0xe9 could be a negative char, which would print as
    // \xffffffe9 and be cut off by the 8-byte buffer.
    unsigned char c = static_cast<unsigned char>(mark);
    snprintf(text, sizeof text, c >= 0x20 && c < 0x7f ? "%c" : "\\x%02x", c);
}

// Appends the fields of an account to a flat list, in the order of the account file.
struct Flattener {
    std::vector<FaultField> &out;
    // When true, the list leaves out detail memos, percents, records outside the written kinds,
    // and radio and deposit fields on kinds that do not use them, so a difference there does not
    // count in FaultCompare.
    bool stored_only;
    size_t record = FaultField::kNoRecord;

    template <size_t N> void Text(const char (&field)[N], const char *label, int slot = 0) {
        FaultField f;
        f.record = record;
        f.label = label;
        f.slot = slot;
        // Only the address is kept, not the text, so the entry is valid only as long as the
        // account and its records are. The capacity lets later reads stop at the end of an array
        // that has no terminator.
        f.data = field;
        f.capacity = N;
        out.push_back(f);
    }

    void Entry(const char *label, const char *text, int slot = 0) {
        FaultField f;
        f.record = record;
        f.label = label;
        f.slot = slot;
        // The text is copied because callers pass local buffers that are gone when the list is
        // read. Since data is not set here, the readers fall back to own.
        snprintf(f.own, sizeof f.own, "%s", text);
        out.push_back(f);
    }

    // `labels` name the detail record and its six stored fields and its memo.
    void Detail(const DetailStruct *d, const char *const (&labels)[8], int slot) {
        // This entry tells a missing detail from one whose fields are all empty. It also makes two
        // lists differ here, before the number of entries that follow can put them out of step.
        Entry(labels[0], d ? "present" : "none", slot);
        if (!d)
            return;
        Text(d->name, labels[1], slot);
        Text(d->address1, labels[2], slot);
        Text(d->address2, labels[3], slot);
        Text(d->address3, labels[4], slot);
        if (!stored_only)
            Text(d->memo, labels[7], slot);
        Text(d->phone, labels[5], slot);
        Text(d->comment, labels[6], slot);
    }

    void Deposit(const CDepositStruct *d) {
        static const char *const kLabels[8] = {
            "deposit.details[%d]",          "deposit.details[%d].name",
            "deposit.details[%d].address1", "deposit.details[%d].address2",
            "deposit.details[%d].address3", "deposit.details[%d].phone",
            "deposit.details[%d].comment",  "deposit.details[%d].memo"};
        Entry("deposit", d ? "present" : "none");
        if (!d)
            return;
        for (int i = 0; i < 6; ++i) {
            Text(d->checks[i], "deposit.checks[%d]", i);
            Text(d->amounts[i], "deposit.amounts[%d]", i);
        }
        Text(d->cash, "deposit.cash");
        for (int i = 0; i < 6; ++i)
            Detail(d->details[i], kLabels, i);
    }

    void Record(const MainStruct *r) {
        static const char *const kLabels[8] = {
            "detail",          "detail.name",  "detail.address1", "detail.address2",
            "detail.address3", "detail.phone", "detail.comment",  "detail.memo"};
        char kind[8], cleared[8], tax[8];
        MarkText(r->cleared, cleared);
        MarkText(r->tax, tax);
        snprintf(kind, sizeof kind, "%d", r->id);
        Entry("kind", kind);
        Text(r->number, "number");
        Text(r->date, "date");
        Text(r->order, "order");
        Text(r->amount, "amount");
        Text(r->type, "type");
        Text(r->memo, "memo");
        // A full list takes radio for every kind, so that its terminator is checked too; a stored
        // list takes it only where the kind uses it.
        if (!stored_only || IsRadioKind(r->id))
            Text(r->radio, "radio");
        Entry("cleared", cleared);
        Entry("tax", tax);
        if (!stored_only) {
            Text(r->percent, "percent");
            Text(r->percent2, "percent2");
        }
        if (!stored_only || IsDepositKind(r->id))
            Deposit(r->deposit);
        Detail(r->detail, kLabels, 0);
    }

    void Account(const FaultAccount &a) {
        for (int i = 0; i < 4; ++i)
            Text(a.balances[i], "balance %d", i);
        // A stored list gives the clamped number of rows, so a count of -1 and a count of
        // kTypeRows look the same in it. A full list shows every row and the raw count.
        int rows = stored_only ? StoredTypeRows(a.types_length) : kTypeRows;
        char count[8];
        snprintf(count, sizeof count, "%d", stored_only ? rows : a.types_length);
        Entry("type count", count);
        for (int i = 0; i < rows; ++i)
            Text(a.types[i], "type row %d", i);
        // Until here record is kNoRecord, which marks the balances and type rows as belonging to
        // the account and not to a record.
        record = 0;
        for (const MainStruct *r = a.tail; r && r->next; r = r->next) {
            // A skipped record does not advance the number, so in a stored list "record 2" is the
            // third written record, which may lie further along in the linked list.
            if (stored_only && !IsWrittenKind(r->id))
                continue;
            Record(r);
            ++record;
        }
    }
};

// A text for a message: bytes that do not print are shown as \xNN.
std::string Shown(const std::string &text) {
    std::string out;
    for (unsigned char c : text) {
        char hex[8];
        snprintf(hex, sizeof hex, "\\x%02x", c);
        out += c >= 0x20 && c < 0x7f ? std::string(1, static_cast<char>(c)) : hex;
    }
    return out;
}

// Only the first byte of each text is tested, so leftover bytes behind a terminator do not matter.
// The marks of a blank record are 'n', not zero.
bool IsBlank(const MainStruct *r) {
    return r->number[0] == 0 && r->date[0] == 0 && r->order[0] == 0 && r->amount[0] == 0 &&
           r->type[0] == 0 && r->radio[0] == 0 && r->memo[0] == 0 && r->percent[0] == 0 &&
           r->percent2[0] == 0 && r->cleared == 'n' && r->tax == 'n' && r->id == 0 && !r->deposit &&
           !r->detail && !r->next;
}

// Walks from tail and requires that a breakdown exists exactly on the deposit kinds, and that the
// walk ends at head on a blank node. An account without records passes when tail and head are the
// same blank node. Kind 0 is accepted here; FaultCheckLoaded is stricter.
std::string CheckListShape(const FaultAccount &a) {
    size_t n = 0;
    const MainStruct *r = a.tail;
    for (; r && r->next; r = r->next, ++n) {
        std::string where = "record " + std::to_string(n);
        if (r->id < 0 || r->id > 14)
            return where + " has kind " + std::to_string(r->id);
        if (IsDepositKind(r->id) != (r->deposit != nullptr))
            return where + " of kind " + std::to_string(r->id) +
                   (r->deposit ? " has a deposit breakdown" : " has no deposit breakdown");
        if (r == a.head)
            return where + " is head but is not the last node";
    }
    if (!r)
        return "the list has no last node";
    if (r != a.head)
        return "the last node is not head";
    if (!IsBlank(r))
        return "the pending record is not blank";
    return "";
}

// The texts derive from the stamp, so details with different stamps can be told apart: stamp 31
// gives "Payee 31", "31 Elm Street" and "555-0031". address2 is left empty between filled fields,
// and memo is not set.
void FillDetail(DetailStruct *d, int stamp) {
    char text[64];
    snprintf(text, sizeof text, "Payee %d", stamp);
    FCopyField(d->name, text);
    snprintf(text, sizeof text, "%d Elm Street", stamp % 997);
    FCopyField(d->address1, text);
    FCopyField(d->address2, "");
    FCopyField(d->address3, "Springfield");
    snprintf(text, sizeof text, "555-%04d", stamp % 10000);
    FCopyField(d->phone, text);
    snprintf(text, sizeof text, "detail comment %d", stamp);
    FCopyField(d->comment, text);
}

} // namespace

FaultAccount::FaultAccount() {
    tail = head = FInitMainStruct();
    FInstallStartupTypes(types, types_length);
}

FaultAccount::~FaultAccount() {
    // The list must still be whole when it is cleared, so head is deleted afterwards. In an empty
    // account tail is that same node, and deleting it first would leave tail dangling.
    FClearAllStruct(tail);
    delete head;
}

// New records go in at head, behind those already there. If load returns null, head keeps its old
// value. A true result does not prove the whole file was read: after a failed allocation load
// still returns a pending node, with errno set to ENOMEM.
bool FaultLoad(FaultAccount &a, const std::string &path) {
    MainStruct *pending = load(a.head, a.tail, path.c_str(), a.balances[0], a.balances[1],
                               a.balances[2], a.balances[3], a.types, a.types_length);
    if (pending)
        a.head = pending;
    return pending != nullptr;
}

int FaultSave(FaultAccount &a, const std::string &path) {
    return save(a.head, a.tail, path.c_str(), a.balances[0], a.balances[1], a.balances[2],
                a.balances[3], a.types, a.types_length);
}

// Writes into the pending node and then links a new blank one behind it. The texts derive from the
// stamp: 13 gives number 113, date 02/14/93, amount 13.13, type row 6, cleared 'y', tax 'n' and no
// detail. The stamp must not be negative, because stamp % 7 would then index before the type
// table.
void FaultAppend(FaultAccount &a, short id, int stamp) {
    MainStruct *r = a.head;
    char text[64];
    r->id = id;
    snprintf(text, sizeof text, "%d", 100 + stamp);
    FCopyField(r->number, text);
    // The day stays within 1 to 28, so it exists in every month.
    snprintf(text, sizeof text, "%02d/%02d/93", 1 + stamp % 12, 1 + stamp % 28);
    FCopyField(r->date, text);
    snprintf(text, sizeof text, "Payee number %d", stamp);
    FCopyField(r->order, text);
    snprintf(text, sizeof text, "%d.%02d", stamp % 5000, stamp % 100);
    FCopyField(r->amount, text);
    FCopyField(r->type, a.types[stamp % 7]);
    snprintf(text, sizeof text, "memo for record %d", stamp);
    FCopyField(r->memo, text);
    if (IsRadioKind(id)) {
        snprintf(text, sizeof text, "%d", 1 + stamp % 5);
        FCopyField(r->radio, text);
    }
    r->cleared = stamp % 2 ? 'y' : 'n';
    r->tax = stamp % 3 ? 'n' : 'y';
    if (IsDepositKind(id)) {
        r->deposit = FInitCDepositStruct();
        // Each slot gets its own numbers and detail stamp, so swapped slots show up in a
        // comparison. The amounts 1.25 to 6.25 and the cash of 10.00 add up to 32.50, which is
        // unrelated to the record's amount set above.
        for (int i = 0; i < 6; ++i) {
            snprintf(text, sizeof text, "%d", 1000 + stamp + i);
            FCopyField(r->deposit->checks[i], text);
            snprintf(text, sizeof text, "%d.25", i + 1);
            FCopyField(r->deposit->amounts[i], text);
            r->deposit->details[i] = FInitDetailStruct();
            FillDetail(r->deposit->details[i], stamp * 10 + i);
        }
        FCopyField(r->deposit->cash, "10.00");
    }
    if (stamp % 3 == 0) {
        r->detail = FInitDetailStruct();
        FillDetail(r->detail, stamp);
    }
    r->next = FInitMainStruct();
    a.head = r->next;
}

void FaultAppendMany(FaultAccount &a, int count) {
    // Kinds run from 1 to 14 and start again, while every third record gets a detail, so 42
    // records cover each kind both with and without one. Stamps start at 0 on each call, so a
    // second call repeats the same texts.
    for (int i = 0; i < count; ++i)
        FaultAppend(a, static_cast<short>(1 + i % 14), i);
}

size_t FaultRecordCount(const FaultAccount &a) {
    return FaultKinds(a).size();
}

std::vector<short> FaultKinds(const FaultAccount &a) {
    std::vector<short> kinds;
    for (const MainStruct *r = a.tail; r && r->next; r = r->next)
        kinds.push_back(r->id);
    return kinds;
}

const MainStruct *FaultRecord(const FaultAccount &a, size_t index) {
    const MainStruct *r = a.tail;
    for (; r && r->next && index > 0; r = r->next)
        --index;
    // An index past the end stops at the pending node, whose next is null, and gives nullptr. With
    // two records, index 1 is the last that returns one.
    return r && r->next ? r : nullptr;
}

std::string FaultField::Name() const {
    char name[96];
    int n = record == kNoRecord ? 0 : snprintf(name, sizeof name, "record %zu ", record);
    // The label is itself the format, so it must hold at most one %d and no other conversion; a
    // label without one ignores the slot. Record 3 with "deposit.checks[%d]" and slot 2 gives
    // "record 3 deposit.checks[2]".
    snprintf(name + n, sizeof name - n, label, slot);
    return name;
}

std::string FaultField::Text() const {
    return data ? std::string(data, strnlen(data, capacity)) : std::string(own);
}

bool FaultField::Terminated() const {
    return !data || memchr(data, 0, capacity) != nullptr;
}

// Compares up to the terminator or the end of the array, so different leftover bytes behind the
// terminator still count as the same text.
bool FaultField::SameText(const FaultField &other) const {
    const char *a = data ? data : own, *b = other.data ? other.data : other.own;
    size_t la = strnlen(a, data ? capacity : sizeof own);
    size_t lb = strnlen(b, other.data ? other.capacity : sizeof other.own);
    return la == lb && memcmp(a, b, la) == 0;
}

std::vector<FaultField> FaultFields(const FaultAccount &a, bool stored_only) {
    std::vector<FaultField> fields;
    fields.reserve(40 + 100 * FaultRecordCount(a)); // a deposit with all its details has 94
    Flattener{fields, stored_only}.Account(a);
    return fields;
}

std::string FaultCheckLoaded(const FaultAccount &a) {
    // Uses the full list, so that fields which are not stored are checked for a terminator too.
    for (const FaultField &f : FaultFields(a, false)) {
        if (!f.Terminated())
            return f.Name() + " is not terminated within its " + std::to_string(f.capacity) +
                   " bytes";
    }
    if (a.types_length < 0 || a.types_length > kTypeRows)
        return "type count " + std::to_string(a.types_length) + " is out of range";
    // The range check above must come first, because the count is used as an index here. A full
    // table has no following row to look at. With a count of 3, rows 0 to 2 must hold text and row
    // 3 must be empty.
    if (a.types_length < kTypeRows && a.types[a.types_length][0] != 0)
        return "the type row after the last one in use is not empty";
    for (int i = 0; i < a.types_length; i++) {
        if (a.types[i][0] == 0)
            return "type row " + std::to_string(i) + " is empty: the rows in use have a gap";
    }
    // Reading creates only records of a kind: junk and damaged records are left out.
    std::vector<short> kinds = FaultKinds(a);
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] < 1 || kinds[i] > 14)
            return "record " + std::to_string(i) + " has no kind (" + std::to_string(kinds[i]) +
                   ")";
    }
    return CheckListShape(a);
}

std::string FaultCompare(const FaultAccount &a, const FaultAccount &b) {
    std::vector<FaultField> fa = FaultFields(a, true), fb = FaultFields(b, true);
    for (size_t i = 0; i < fa.size() && i < fb.size(); ++i) {
        // Labels are compared by address, which works because both lists take them from the same
        // literals in Flattener.
        bool same_field =
            fa[i].record == fb[i].record && fa[i].label == fb[i].label && fa[i].slot == fb[i].slot;
        if (!same_field || !fa[i].SameText(fb[i]))
            return fa[i].Name() + " \"" + Shown(fa[i].Text()) + "\" against " + fb[i].Name() +
                   " \"" + Shown(fb[i].Text()) + "\"";
    }
    // All shared entries were equal, so the first extra entry of the longer list names the
    // difference: missing if only a has it, appeared if only b has it.
    if (fa.size() != fb.size())
        return fa.size() > fb.size() ? fa[fb.size()].Name() + " is missing"
                                     : fb[fa.size()].Name() + " appeared";
    return "";
}

std::string FaultCheckUntouched(const FaultAccount &account) {
    FaultAccount fresh;
    std::string fault = FaultCompare(fresh, account);
    if (!fault.empty())
        return fault;
    // The comparison clamps the type count and skips records of unwritten kinds, so the raw count
    // and the list ends are checked separately.
    if (account.types_length != fresh.types_length)
        return "the type count changed to " + std::to_string(account.types_length);
    if (account.head != account.tail)
        return "records were added";
    return "";
}

std::string FaultRoundTrip(FaultAccount &loaded, const std::string &folder, std::string *saved) {
    const std::string first = folder + "/first.acc", second = folder + "/second.acc";
    // Files left by an earlier run are removed first, so what is read later comes from this run's
    // saves. A file that does not exist is no error here.
    unlink(first.c_str());
    unlink(second.c_str());
    if (FaultSave(loaded, first) != 0)
        return std::string("save failed: ") + strerror(errno);
    FaultAccount reread;
    if (!FaultLoad(reread, first))
        return "the saved file does not load";
    // A damaged file can still load, so the damage count is checked as well as the result of
    // FaultLoad.
    if (FLoadDamage().records != 0)
        return "the saved file reads as damaged at line " +
               std::to_string(FLoadDamage().first_line);
    std::string fault = FaultCheckLoaded(reread);
    if (!fault.empty())
        return "the saved file loads inconsistently: " + fault;
    fault = FaultCompare(loaded, reread);
    if (!fault.empty())
        return "the saved file reads back other records: " + fault;
    if (FaultSave(reread, second) != 0)
        return std::string("the second save failed: ") + strerror(errno);
    std::string a, b;
    if (!FaultReadFile(first, a) || !FaultReadFile(second, b))
        return "a saved file cannot be read";
    // Equal fields do not prove equal files, so the bytes of both saves are compared too. The
    // caller's copy is set only after this last check passes.
    if (a != b)
        return "saving the read-back account gives other bytes";
    if (saved)
        *saved = a;
    return "";
}

std::string FaultMakeFolder(const char *base) {
    std::string pattern =
        (base ? std::string(base) : std::filesystem::temp_directory_path().string()) +
        "/twk-fault-XXXXXX";
    // mkdtemp replaces the X characters inside pattern itself, so pattern then holds the real
    // name. On failure the result is an empty string.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void FaultRemoveFolder(const std::string &path) {
    std::error_code ignored;
    // An empty path is what FaultMakeFolder returns on failure, and then there is nothing to
    // remove. With the error code, a failed removal is ignored and does not throw.
    if (!path.empty())
        std::filesystem::remove_all(path, ignored);
}

bool FaultReadFile(const std::string &path, std::string &bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    // An empty file sets the fail bit on all, not on in; bytes then becomes empty and the result
    // is still true.
    all << in.rdbuf();
    bytes = all.str();
    return true;
}

bool FaultWriteFile(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Written bytes may still sit in the stream's buffer, so a full disk may show only at the
    // flush. A failed open or write also leaves the stream in a failed state, so this one test
    // covers all three.
    return static_cast<bool>(out.flush());
}
