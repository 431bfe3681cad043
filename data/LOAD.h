// Reading an account file into an empty list.
#pragma once

#include "data/INIT.h"

struct MainStruct;

// Reads `filename` into the empty list whose pending record is `head` == `tail`. Answers the new
// pending record, or null when the file cannot be read or is not a regular file (errno says why)
// or does not begin with "TWK" (errno 0); then nothing has changed. When a record cannot be
// allocated, reading stops there: the records read so far stay, followed by a blank pending
// record, and errno is ENOMEM. A record that cannot be read whole (damaged, or cut by the end of
// the file) is left out, and reading resumes at the next line that begins with a kind keyword;
// junk between records creates no record. FLoadDamage tells what was left out.
// What the last load left out: the records (or stretches of junk) that could not be read, and
// the line of the first of them.
struct LoadDamage {
    long records = 0;
    long first_line = 0;
};
LoadDamage FLoadDamage();

// How many stretches the last load read at once, each on a thread of its own: 1 for a file too
// small to share out, or read record by record.
int FLoadStretches();

// Why the last load gave no account or only part of one, as the end of a sentence about the file
// ("is not an account file.", "is not a regular file (it is a pipe).").
const char *FLoadFailure();

MainStruct *load(MainStruct *head, MainStruct *tail, const char *filename, char *chk_balance,
                 char *sav_balance, char *mon_balance, char *crd_balance,
                 char types[kTypeRows][kTypeNameSize], short &types_length);

// Seeing an account's records one at a time as they are read, without keeping them.
struct LoadVisitor {
    virtual ~LoadVisitor() = default;
    virtual void Record(const MainStruct &record) = 0;
    // A visitor that looks at nothing of a record but its kind, its amount and its two marks
    // says so: the record's other texts, breakdown and detail are then read and checked as
    // always, but not kept, and the record handed over has them blank.
    bool amounts_only = false;
};

// Reads `filename` as load reads it, but hands each record that reads whole to `visitor`, in the
// file's order, instead of keeping it: `record` is a blank record that the reading fills and
// empties again for each one, blank again afterwards. The starting balances and the type names
// are in their arguments before the first record. Answers 0, or -1 where load answers null
// (errno, FLoadFailure and FLoadDamage as after load); when memory runs out the reading stops
// there as load's does, with errno ENOMEM.
int FLoadEach(MainStruct *record, const char *filename, LoadVisitor &visitor, char *chk_balance,
              char *sav_balance, char *mon_balance, char *crd_balance,
              char types[kTypeRows][kTypeNameSize], short &types_length);
