// An account file read into a list of its own for the command-line tool.
#include "cli/ACCOUNT.h"

#include "data/LOAD.h"

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <stdexcept>

CliAccount::CliAccount() {
    // An empty list is a single blank record that both pointers share; walks stop at the record
    // whose next is null, so the blank one is not visited.
    first = pending = FInitMainStruct();
    FInstallStartupTypes(types, types_length);
}

CliAccount::~CliAccount() {
    if (first != nullptr)
        FClearAllStruct(first);
    if (pending != nullptr) {
        // What the record holds has to go before the record itself.
        FFreeRecordParts(pending);
        delete pending;
    }
}

// The loader's own words win over errno, so call this before anything else can change errno.
std::string FCliReadError(const std::string &filename) {
    const char *why = FLoadFailure();
    return filename + ": " + (why != nullptr && why[0] != '\0' ? why : std::strerror(errno));
}

bool CliAccount::Read(const std::string &filename, std::string &error) {
    if (first == nullptr) {
        error = "out of memory";
        return false;
    }
    // A leftover ENOMEM from an earlier call would make FCliReadToTheEnd throw after a good
    // reading.
    errno = 0;
    MainStruct *last = load(pending, first, filename.c_str(), checking, savings, money, creditcard,
                            types, types_length);
    // Stored before the check below, which may throw: the destructor then still frees the list's
    // present last record.
    if (last != nullptr)
        pending = last;
    // Comes before the null test because a list cut short by lack of memory must not pass as a
    // whole one.
    FCliReadToTheEnd(filename);
    if (last == nullptr) {
        error = FCliReadError(filename);
        return false;
    }
    damage = FLoadDamage();
    return true;
}

bool CliAccount::ReadEach(const std::string &filename, LoadVisitor &visitor, std::string &error,
                          const char *from) {
    errno = 0;
    // ExportFile passes a /proc/self/fd name as `from`, while messages keep the user's file name.
    int read = FLoadEach(pending, from != nullptr ? from : filename.c_str(), visitor, checking,
                         savings, money, creditcard, types, types_length);
    FCliReadToTheEnd(filename);
    if (read != 0) {
        error = FCliReadError(filename);
        return false;
    }
    damage = FLoadDamage();
    return true;
}

void FCliReadToTheEnd(const std::string &filename) {
    if (errno == ENOMEM)
        throw std::runtime_error(filename + ": could not be read to its end: out of memory");
}

std::string FCliDamageNote(const std::string &filename, const LoadDamage &damage) {
    if (damage.records <= 0)
        return "";
    // Room enough for the longer sentence even with two 20-character numbers.
    char text[160];
    if (damage.records == 1)
        std::snprintf(text, sizeof text, "1 record could not be read (at line %ld) and is left out.",
                      damage.first_line);
    else
        std::snprintf(text, sizeof text,
                      "%ld records could not be read (the first at line %ld) and are left out.",
                      damage.records, damage.first_line);
    return filename + ": " + text;
}

bool FCliSameFile(const std::string &one, const std::string &other) {
    struct stat a, b;
    // A name that stat cannot find matches nothing, not even itself.
    return stat(one.c_str(), &a) == 0 && stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

int FCliMain(int (*main)(int argc, char **argv), int argc, char **argv) {
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        // The program's own exit code passes through; 1 below is reached only after a catch.
        return main(argc, argv);
    } catch (const std::bad_alloc &) {
        // Flushed first so that output already made comes before the message.
        std::cout.flush();
        std::cerr << "twk: out of memory\n";
    } catch (const std::exception &e) {
        std::cout.flush();
        std::cerr << "twk: " << e.what() << "\n";
    }
    return 1;
}
