// An account file read into a list of its own for the command-line tool: the records, the four
// starting balances and the type table, freed when it goes.
#pragma once

#include "data/INIT.h"

#include <string>

struct CliAccount {
    MainStruct *first = nullptr;   // the first record
    MainStruct *pending = nullptr; // the blank record at the end
    // The starting balances as in the file, in the order checking, savings, money, credit card.
    char checking[20] = "", savings[20] = "", money[20] = "", creditcard[20] = "";
    char types[30][30] = {};
    short types_length = 0;

    CliAccount();
    ~CliAccount();
    CliAccount(const CliAccount &) = delete;
    CliAccount &operator=(const CliAccount &) = delete;

    // Reads the file; false with a message ("FILE: is not an account file.") when there is no
    // account in it. A file read only in part is read as far as it goes (its damage is what
    // "twk check" is for).
    bool Read(const std::string &filename, std::string &error);
};

// Why the last reading gave no account, after the file's name ("FILE: is not an account file.").
std::string FCliReadError(const std::string &filename);
