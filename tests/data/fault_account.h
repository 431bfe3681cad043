// An account under test, held apart from the program's globals: loading, saving, building and
// freeing it, its fields as one flat list, and the checks that every loaded account must pass
// (field terminators, list shape, the same records after a round trip). Shared by the file tests
// and the fuzz target.
#pragma once

#include "data/INIT.h"

#include <cstddef>
#include <string>
#include <vector>

struct MainStruct;

struct FaultAccount {
    MainStruct *tail = nullptr;
    MainStruct *head = nullptr;
    char balances[4][20] = {};
    char types[kTypeRows][kTypeNameSize] = {};
    short types_length = 0;

    // An empty list, the start-up type table and empty starting balances.
    FaultAccount();
    ~FaultAccount();
    FaultAccount(const FaultAccount &) = delete;
    FaultAccount &operator=(const FaultAccount &) = delete;
};

// Loads `path` into the (empty) account; false when `load` answered null.
bool FaultLoad(FaultAccount &account, const std::string &path);
// Saves the account to `path`; the answer of `save`.
int FaultSave(FaultAccount &account, const std::string &path);

// Appends a confirmed record of kind `id` whose texts are made from `stamp`; deposits get a
// breakdown with per-check details, every third record a detail record.
void FaultAppend(FaultAccount &account, short id, int stamp);
// Appends `count` records cycling through the fourteen kinds.
void FaultAppendMany(FaultAccount &account, int count);

// The number of records before the pending record, and their kinds in list order.
size_t FaultRecordCount(const FaultAccount &account);
std::vector<short> FaultKinds(const FaultAccount &account);
// The index-th record (from 0), or null.
const MainStruct *FaultRecord(const FaultAccount &account, size_t index);

// One field of an account: "record 2 deposit.details[1].phone" and its text up to the
// terminator (the whole field when it has none). Marks, kinds and the presence of a breakdown
// or detail record are entries too, with capacity 0. It points into the account, which must
// outlive it; names and texts are made only when asked for, so that a walk allocates nothing.
struct FaultField {
    static constexpr size_t kNoRecord = static_cast<size_t>(-1);
    size_t record = kNoRecord; // for balances and type rows too
    const char *label = "";    // a printf format of `slot`: "deposit.checks[%d]"
    int slot = 0;
    const char *data = nullptr; // the field, or null for an entry, whose text is `own`
    size_t capacity = 0;
    char own[8] = {};

    std::string Name() const;
    std::string Text() const;
    bool Terminated() const;
    bool SameText(const FaultField &other) const;
};

// Every field of the account. With `stored_only`, just what the account file keeps: no
// records of code 0 (the written records are numbered without them), no type rows past those
// written, no `percent`, `percent2`, detail `memo`, nor `radio` of kinds that do not carry one.
std::vector<FaultField> FaultFields(const FaultAccount &account, bool stored_only);

// Empty when every text field of every record, breakdown and detail, every balance and every type
// row is terminated within its size, and the list ends in exactly one blank pending record that
// `head` points at; otherwise what is wrong.
std::string FaultCheckLoaded(const FaultAccount &account);

// Empty when the account is as a refused file must leave it: no records, the start-up type table
// and empty balances; otherwise what changed.
std::string FaultCheckUntouched(const FaultAccount &account);

// Empty when `b` holds what a save of `a` stores, field by field; otherwise the first
// difference.
std::string FaultCompare(const FaultAccount &a, const FaultAccount &b);

// Saves a loaded account into `folder`, loads that file back and saves again. Empty when the
// save succeeds, the file read back is consistent with the same records and the second save
// gives the same bytes; otherwise what went wrong. `saved` receives the bytes of the first save.
std::string FaultRoundTrip(FaultAccount &loaded, const std::string &folder,
                           std::string *saved = nullptr);

// A new empty folder under `base` (the system's temporary folder when null), and the removal
// of a folder with everything in it.
std::string FaultMakeFolder(const char *base = nullptr);
void FaultRemoveFolder(const std::string &path);

// Whole-file helpers; `FaultReadFile` answers false when the file cannot be read.
bool FaultReadFile(const std::string &path, std::string &bytes);
bool FaultWriteFile(const std::string &path, const std::string &bytes);
