// The facts of each kind of record and of each ledger.
#include "data/KINDS.h"

#include <array>
#include <cstring>

bool FLedgerOfName(const char *name, Ledger &ledger) {
    for (Ledger l : kAllLedgers)
        if (std::strcmp(FLedger(l).name, name) == 0) {
            ledger = l;
            return true;
        }
    return false;
}

const char *FKindKeyword(short id) {
    return FKind(id).keyword;
}

short FKindOfKeyword(const char *word, size_t length) {
    // Asked of the first token of every line the reader meets: the lengths are compared first.
    static const auto kLengths = [] {
        std::array<size_t, kKindCount + 1> lengths{};
        for (short id = 1; id <= kKindCount; id++)
            lengths[id] = std::strlen(kKinds[id].keyword);
        return lengths;
    }();
    for (short id = 1; id <= kKindCount; id++) {
        if (kLengths[id] == length && std::memcmp(kKinds[id].keyword, word, length) == 0)
            return id;
    }
    return 0;
}

bool FKindHasRadio(short id) {
    return FKind(id).hasRadio;
}

bool FKindHasDeposit(short id) {
    return FKind(id).hasDeposit;
}
