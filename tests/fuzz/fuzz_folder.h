// What the fuzz targets share: a failure that aborts (so that libFuzzer keeps the input), its
// message led by the target's word for a fault; the lines of an input; and a work folder in memory when /dev/shm can be
// written, removed when the target ends.
#pragma once

#include "fault_account.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

[[noreturn]] inline void FuzzFail(const char *fault, const char *what, const std::string &detail) {
    fprintf(stderr, "%s: %s: %s\n", fault, what, detail.c_str());
    abort();
}

inline std::string &FuzzFolder() {
    static std::string folder;
    return folder;
}

// Makes the work folder; called from LLVMFuzzerInitialize.
inline void FuzzMakeFolder(const char *fault) {
    FuzzFolder() = FaultMakeFolder(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : nullptr);
    if (FuzzFolder().empty())
        FuzzFail(fault, "cannot make a work folder", strerror(errno));
    atexit([] { FaultRemoveFolder(FuzzFolder()); });
}

// The number of lines of an input, a CR alone ending a line too.
inline long FuzzLines(std::string_view text) {
    long lines = 1;
    for (size_t i = 0; i < text.size(); i++)
        lines += text[i] == '\n' ||
                 (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    return lines;
}
