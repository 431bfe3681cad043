// Small helpers for building account lists in tests.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "data/DEFAULT.h"
#include "data/INIT.h"

// A list of its own: `first` is the first node, `pending` the blank record at its end.
struct TestList {
    MainStruct *first;
    MainStruct *pending;

    TestList() { first = pending = FInitMainStruct(); }
    ~TestList() {
        FClearAllStruct(first);
        delete pending;
    }
    TestList(const TestList &) = delete;
    TestList &operator=(const TestList &) = delete;

    // Fills the pending record and links a new one behind it, as the frame does after a form.
    MainStruct *Add(short id, const char *number = "", const char *date = "",
                    const char *amount = "", const char *type = "", char cleared = 'n') {
        MainStruct *r = pending;
        r->id = id;
        FCopyField(r->number, number);
        FCopyField(r->date, date);
        FCopyField(r->amount, amount);
        FCopyField(r->type, type);
        r->cleared = cleared;
        if (id == KIND_CHECKING_DEPOSIT || id == KIND_SAVINGS_DEPOSIT)
            r->deposit = FInitCDepositStruct();
        r->next = FInitMainStruct();
        pending = r->next;
        return r;
    }

    std::vector<MainStruct *> Records() const {
        std::vector<MainStruct *> out;
        for (MainStruct *r = first; r->next != nullptr; r = r->next)
            out.push_back(r);
        return out;
    }
};

inline std::string ReadWhole(const std::string &path) {
    std::string out;
    if (FILE *f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

inline void WriteWhole(const std::string &path, const std::string &content) {
    FILE *f = std::fopen(path.c_str(), "wb");
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
}
