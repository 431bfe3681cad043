// An account file read into a list of its own for the command-line tool.
#include "cli/ACCOUNT.h"

#include "data/LOAD.h"

#include <cerrno>
#include <cstring>

CliAccount::CliAccount() {
    first = pending = FInitMainStruct();
    FInstallStartupTypes(types, types_length);
}

CliAccount::~CliAccount() {
    if (first != nullptr)
        FClearAllStruct(first);
    if (pending != nullptr) {
        FFreeRecordParts(pending);
        delete pending;
    }
}

std::string FCliReadError(const std::string &filename) {
    const char *why = FLoadFailure();
    return filename + ": " + (why != nullptr && why[0] != '\0' ? why : std::strerror(errno));
}

bool CliAccount::Read(const std::string &filename, std::string &error) {
    if (first == nullptr) {
        error = "out of memory";
        return false;
    }
    errno = 0;
    MainStruct *last = load(pending, first, filename.c_str(), checking, savings, money, creditcard,
                            types, types_length);
    if (last == nullptr) {
        error = FCliReadError(filename);
        return false;
    }
    pending = last;
    return true;
}
