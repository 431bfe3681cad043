// An account file read into a list of its own for the command-line tool: the records, the four
// starting balances and the type table, freed when it goes.
#pragma once

#include "data/INIT.h"
#include "data/LOAD.h"

#include <string>

struct CliAccount {
    MainStruct *first = nullptr;   // the first record
    MainStruct *pending = nullptr; // the blank record at the end
    // The starting balances as in the file, in the order checking, savings, money, credit card.
    char checking[20] = "", savings[20] = "", money[20] = "", creditcard[20] = "";
    char types[kTypeRows][kTypeNameSize] = {};

    // The starting balances in the ledgers' order.
    LedgerStarts<const char> Starts() const {
        return FLedgerStarts<const char>(checking, savings, money, creditcard);
    }
    short types_length = 0;

    CliAccount();
    ~CliAccount();
    CliAccount(const CliAccount &) = delete;
    CliAccount &operator=(const CliAccount &) = delete;

    // What the reading left out: the records that could not be read, and the line of the first.
    LoadDamage damage;

    // Reads the file; false with a message ("FILE: is not an account file.") when there is no
    // account in it. A record that cannot be read is left out, as the program leaves it out, and
    // counted in `damage` (what is wrong with it is what "twk check" is for). Throws as
    // FCliReadToTheEnd when memory runs out before the end of the file.
    bool Read(const std::string &filename, std::string &error);
    // Reads the file as Read does, but hands each record to `visitor` (FLoadEach) instead of
    // keeping it: the account gets the starting balances, the types and the damage only. With
    // `from`, reads that name of the same file, and names it `filename` in messages.
    bool ReadEach(const std::string &filename, LoadVisitor &visitor, std::string &error,
                  const char *from = nullptr);
};

// The records a reading left out, in the program's words after the file's name ("FILE: 1 record
// could not be read (at line 12) and is left out."); empty when it left out none.
std::string FCliDamageNote(const std::string &filename, const LoadDamage &damage);

// Why the last reading gave no account, after the file's name ("FILE: is not an account file.").
std::string FCliReadError(const std::string &filename);
// After a reading: when it stopped because memory ran out (errno ENOMEM), throws
// std::runtime_error saying so ("FILE: could not be read to its end: out of memory"), as figures
// of part of the account would be wrong ones.
void FCliReadToTheEnd(const std::string &filename);

// Whether two names stand for the same file (links followed): the same device and inode, whatever
// the names look like.
bool FCliSameFile(const std::string &one, const std::string &other);

// Runs a command-line program's main: a file-size limit must not end it in the middle of a
// write (the write then fails with EFBIG, and is told like any other failure), and whatever
// fails is told and answers 1, never an abort.
int FCliMain(int (*main)(int argc, char **argv), int argc, char **argv);
