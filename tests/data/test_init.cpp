// Records, the list's lookups and freeing, and the type table.
#include <gtest/gtest.h>

#include "data/F_COMP.h"
#include "data/INIT.h"
#include "list_fixture.h"

// Checks the records' start values and field sizes, then the list they form: a chain linked by
// next whose last record is pending and does not yet count. Lookups number the records of one
// ledger ahead of it, and clearing frees those and leaves the last to the caller. The type table
// stands apart, a fixed array of rows owned by the caller, with the rows in use counted through a
// reference.
TEST(Records, BlankRecordsHoldTheirStartValues) {
    MainStruct *r = FInitMainStruct();
    EXPECT_STREQ(r->number, "");
    EXPECT_STREQ(r->memo, "");
    EXPECT_STREQ(r->percent2, "");
    EXPECT_EQ(r->cleared, 'n');
    EXPECT_EQ(r->tax, 'n');
    EXPECT_EQ(r->id, 0);
    EXPECT_EQ(r->deposit, nullptr);
    EXPECT_EQ(r->detail, nullptr);
    EXPECT_EQ(r->next, nullptr);
    delete r;

    DetailStruct *d = FInitDetailStruct();
    for (const char *field :
         {d->name, d->address1, d->address2, d->address3, d->memo, d->phone, d->comment})
        EXPECT_STREQ(field, "n/a");
    delete d;

    CDepositStruct *dep = FInitCDepositStruct();
    EXPECT_STREQ(dep->cash, "0.00");
    for (int i = 0; i < 6; i++) {
        EXPECT_STREQ(dep->checks[i], "n/a");
        EXPECT_STREQ(dep->amounts[i], "0.00");
        EXPECT_EQ(dep->details[i], nullptr);
    }
    delete dep;
}

TEST(Records, FieldSizesAreThoseOfTheFile) {
    // sizeof looks at the declared arrays alone, so the record needs no start values here.
    MainStruct r;
    EXPECT_EQ(sizeof r.number, 15u);
    EXPECT_EQ(sizeof r.date, 10u);
    EXPECT_EQ(sizeof r.order, 50u);
    EXPECT_EQ(sizeof r.amount, 10u);
    EXPECT_EQ(sizeof r.type, 30u);
    EXPECT_EQ(sizeof r.radio, 3u);
    EXPECT_EQ(sizeof r.memo, 256u);
    EXPECT_EQ(sizeof r.percent, 15u);
    EXPECT_EQ(sizeof(DetailStruct::comment), 256u);
    EXPECT_EQ(sizeof(CDepositStruct::checks), 60u);
}

TEST(Lookups, EmptyAccountFindsNothing) {
    TestList list;
    EXPECT_EQ(FGetCheckingPos(list.first, 0), nullptr);
    EXPECT_EQ(FGetSavingsPos(list.first, 0), nullptr);
    EXPECT_EQ(FGetCreditCardPos(list.first, 0), nullptr);
    EXPECT_EQ(FGetMoneyPos(list.first, 0), nullptr);
}

TEST(Lookups, EachLedgerCountsOnlyItsOwnKinds) {
    TestList list;
    MainStruct *check1 = list.Add(KIND_CHECK);
    MainStruct *deposit = list.Add(KIND_SAVINGS_DEPOSIT);
    MainStruct *check2 = list.Add(KIND_CHECK);
    MainStruct *machine = list.Add(KIND_CHECKING_MACHINE);
    MainStruct *charge = list.Add(KIND_CARD_INTEREST);
    MainStruct *piggy = list.Add(KIND_CASH_PIGGYBANK);
    list.Add(0);                   // a record of no ledger
    list.pending->id = KIND_CHECK; // the pending record is never found, whatever it holds

    EXPECT_EQ(FGetCheckingPos(list.first, 0), check1);
    EXPECT_EQ(FGetCheckingPos(list.first, 1), check2);
    EXPECT_EQ(FGetCheckingPos(list.first, 2), machine);
    EXPECT_EQ(FGetCheckingPos(list.first, 3), nullptr);
    EXPECT_EQ(FGetSavingsPos(list.first, 0), deposit);
    EXPECT_EQ(FGetSavingsPos(list.first, 1), nullptr);
    EXPECT_EQ(FGetCreditCardPos(list.first, 0), charge);
    EXPECT_EQ(FGetMoneyPos(list.first, 0), piggy);
    // The largest uint32_t is an index past the end like 1 would be, and must not wrap round to
    // piggy.
    EXPECT_EQ(FGetMoneyPos(list.first, 0xFFFFFFFFu), nullptr);
}

TEST(Lookups, ClearFreesDepositDetailsAndKeepsThePendingRecord) {
    // Run under AddressSanitizer this also shows that nothing leaks.
    MainStruct *first = FInitMainStruct();
    MainStruct *r = first;
    r->id = KIND_CHECKING_DEPOSIT;
    r->deposit = FInitCDepositStruct();
    // The first and last of the six slots are filled, so freeing that misses either end leaves a
    // leak behind.
    r->deposit->details[0] = FInitDetailStruct();
    r->deposit->details[5] = FInitDetailStruct();
    r->detail = FInitDetailStruct();
    r->next = FInitMainStruct();
    // Taken before the clearing, which frees r, so that r->next can no longer be read.
    MainStruct *pending = r->next;
    FClearAllStruct(first);
    EXPECT_EQ(pending->next, nullptr);
    FClearAllStruct(pending); // an empty account frees nothing
    EXPECT_EQ(pending->id, 0);
    delete pending;
}

TEST(Types, StartupTableAndExactLookup) {
    char types[kTypeRows][kTypeNameSize];
    // With all bytes set to x, the blank rows checked below must have been written by the function
    // and are not memory that happened to be zero.
    std::memset(types, 'x', sizeof types);
    short length = 0;
    FInstallStartupTypes(types, length);
    EXPECT_EQ(length, 7);
    EXPECT_STREQ(types[0], "Personal");
    EXPECT_STREQ(types[3], "Credit Card");
    EXPECT_STREQ(types[6], "Telephone Bill");
    EXPECT_STREQ(types[7], "");
    EXPECT_STREQ(types[29], "");

    EXPECT_EQ(FTypeCompare(types, "Food"), 1);
    EXPECT_EQ(FTypeCompare(types, "food"), 0);
    EXPECT_EQ(FTypeCompare(types, "Food "), 0);
    EXPECT_EQ(FTypeCompare(types, ""), 1); // empty rows take part
}

TEST(Types, FullTableHasNoEmptyRow) {
    char types[kTypeRows][kTypeNameSize];
    for (int i = 0; i < kTypeRows; i++)
        std::snprintf(types[i], kTypeNameSize, "T%d", i);
    EXPECT_EQ(FTypeCompare(types, "T29"), 1);
    // No row is blank now, so the empty name is not found; in the startup table a row after the
    // seventh matched it.
    EXPECT_EQ(FTypeCompare(types, ""), 0);
}
