// A generated account for the benchmarks: records of all fourteen kinds, some with payee details,
// every deposit with its breakdown and some per-check details.
#pragma once

#include <cstdio>
#include <random>

#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "data/SAVE.h"

// Builds a linked list of records from a fixed seed, so that repeated runs of one build measure
// the same data. The list always ends in a blank record, `pending`, which is not counted among the
// records and is passed to `save` together with `first`. The constructor fills the list, and the
// destructor frees it.
struct GeneratedAccount {
    MainStruct *first;
    MainStruct *pending;
    char chk[20] = "500.00", sav[20] = "1000", mon[20] = "20", crd[20] = "";
    char types[kTypeRows][kTypeNameSize] = {};
    short types_length = 0;

    explicit GeneratedAccount(int records) {
        FInstallStartupTypes(types, types_length);
        std::mt19937 rng(42);
        first = pending = FInitMainStruct();
        for (int i = 0; i < records; i++) {
            MainStruct *r = pending;
            // The kinds take turns: with fourteen of them, i = 13 gives 14 and i = 14 gives 1
            // again.
            r->id = static_cast<short>(1 + i % kKindCount);
            std::snprintf(r->number, sizeof r->number, "%d", 100 + static_cast<int>(rng() % 5000));
            // Days stop at 28 so that every month has them. The order in which the arguments call
            // rng() is unspecified, so another compiler may draw other dates from the same seed.
            std::snprintf(r->date, sizeof r->date, "%02d/%02d/%02d",
                          1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 28),
                          90 + static_cast<int>(rng() % 10));
            std::snprintf(r->amount, sizeof r->amount, "%d.%02d", static_cast<int>(rng() % 2000),
                          static_cast<int>(rng() % 100));
            FCopyField(r->order, "Corner Grocery Store");
            FCopyField(r->type, types[rng() % 7]);
            FCopyField(r->memo, "weekly shopping and a few more words");
            r->cleared = rng() % 2 ? 'y' : 'n';
            if (r->id == 5 || (r->id >= 9 && r->id <= 12))
                FCopyField(r->radio, "2");
            if (r->id == KIND_CHECKING_DEPOSIT || r->id == KIND_SAVINGS_DEPOSIT) {
                r->deposit = FInitCDepositStruct();
                FCopyField(r->deposit->checks[0], "1234");
                FCopyField(r->deposit->amounts[0], "200.00");
                if (i % 3 == 0)
                    r->deposit->details[0] = FInitDetailStruct();
            }
            // Five shares no factor with fourteen, so the details reach every kind in turn: i = 0,
            // 5, 10 are kinds 1, 6, 11.
            if (i % 5 == 0) {
                r->detail = FInitDetailStruct();
                FCopyField(r->detail->name, "John Smith");
                FCopyField(r->detail->phone, "555 1234");
            }
            // The blank record just filled gets a new blank one behind it, so zero records leave
            // `first` equal to `pending`.
            r->next = FInitMainStruct();
            pending = r->next;
        }
    }
    ~GeneratedAccount() {
        // The list is walked from `first`, so this must come before the blank last record is
        // deleted.
        FClearAllStruct(first);
        delete pending;
    }
};

// A generated account of `records` records saved as the file `path`; false when it could not be.
inline bool SaveGeneratedAccount(int records, const char *path) {
    GeneratedAccount account(records);
    // `save` answers 0 on success; the account is freed only after that result is known.
    return save(account.pending, account.first, path, account.chk, account.sav, account.mon,
                account.crd, account.types, account.types_length) == 0;
}
