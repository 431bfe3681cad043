// The tables kept beside the list (each ledger's records, each kind's largest number) answer as
// walks of the list do, through every change the program makes to it: reading a file, an entry,
// an edit, the sorts, New, and reading another file into the same first record.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/LOAD.h"
#include "data/SAVE.h"
#include "data/SORT.h"
#include "list_fixture.h"

namespace {

using Lookup = MainStruct *(*)(MainStruct *, uint32_t);

struct Ledger {
    const char *name;
    Lookup lookup;
    short low, high; // its kinds
};
constexpr Ledger kLedgers[] = {
    {"checking", FGetCheckingPos, KIND_CHECK, KIND_CHECKING_MACHINE},
    {"savings", FGetSavingsPos, KIND_SAVINGS_WITHDRAWL, KIND_SAVINGS_MACHINE},
    {"credit card", FGetCreditCardPos, KIND_CARD_CHARGE, KIND_CARD_MACHINE},
    {"cash", FGetMoneyPos, KIND_CASH_SPENDATURE, KIND_CASH_PIGGYBANK},
};

// Every line of every ledger, and one past its last, against a walk; every kind's next number
// against FCurrentNumber's walk. Answers the records seen.
size_t ExpectAsWalked(MainStruct *first, const std::string &when) {
    size_t records = 0;
    for (const Ledger &l : kLedgers) {
        uint32_t index = 0;
        for (MainStruct *r = first; r->next != nullptr; r = r->next) {
            if (r->id < l.low || r->id > l.high)
                continue;
            EXPECT_EQ(l.lookup(first, index), r) << when << ", " << l.name << " line " << index;
            index++;
        }
        EXPECT_EQ(l.lookup(first, index), nullptr) << when << ", " << l.name << " past the end";
        records += index;
    }
    for (short id = KIND_CHECK; id <= KIND_CASH_PIGGYBANK; id++) {
        char walked[16], kept[16];
        FCurrentNumber(first, walked, id);
        EXPECT_STREQ(FNextNumber(first, kept, id), walked) << when << ", kind " << id;
    }
    return records;
}

class Tables : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/twk-tables-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

    // An account of `count` records of every kind in turn, numbers and dates out of order (some
    // not numbers at all), saved under `name`; more records than the reader takes one by one
    // from the heap, so that records cut from blocks are in it too.
    std::string Saved(const char *name, int count, int seed) {
        TestList list;
        for (int i = 0; i < count; i++) {
            int n = (i * 7919 + seed) % 5003;
            std::string number = i % 97 == 0 ? "x" + std::to_string(n) : std::to_string(n);
            char date[16];
            std::snprintf(date, sizeof date, "%02d/%02d/9%d", 1 + n % 12, 1 + n % 28, n % 10);
            list.Add(static_cast<short>(KIND_CHECK + i % 14), number.c_str(), date, "1.00");
        }
        std::string path = folder_ + "/" + name;
        char types[kTypeRows][kTypeNameSize];
        short types_length = 0;
        FInstallStartupTypes(types, types_length);
        char b[4][20] = {"0", "0", "0", "0"};
        EXPECT_EQ(save(list.pending, list.first, path.c_str(), b[0], b[1], b[2], b[3], types,
                       types_length),
                  0);
        return path;
    }

    // Reads a file into the empty list at `first`, as Open does; answers the pending record.
    static MainStruct *Read(MainStruct *first, const std::string &path) {
        char b[4][20];
        char types[kTypeRows][kTypeNameSize];
        short types_length = 0;
        return load(first, first, path.c_str(), b[0], b[1], b[2], b[3], types, types_length);
    }

    std::string folder_;
};

TEST_F(Tables, AnswerAsWalksThroughLoadEntryEditSortAndNew) {
    constexpr int kCount = 3000;
    MainStruct *first = FInitMainStruct();
    MainStruct *pending = Read(first, Saved("a.acc", kCount, 1));
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(ExpectAsWalked(first, "after reading"), static_cast<size_t>(kCount));

    // An entry, as a form stores the pending record and the frame follows it with a fresh one;
    // its number is the largest of its kind.
    pending->id = KIND_SAVINGS_DEPOSIT;
    FCopyField(pending->number, "9000");
    FRecordStored(pending);
    pending->next = FInitMainStruct();
    MainStruct *entered = pending;
    pending = pending->next;
    EXPECT_EQ(ExpectAsWalked(first, "after an entry"), static_cast<size_t>(kCount + 1));

    // An edit lowers the largest number of its kind.
    FCopyField(entered->number, "12");
    FNumbersChanged();
    ExpectAsWalked(first, "after an edit");

    // A number typed with a "_", which counts for nothing until a save, which writes it as the
    // file does and reads it back in memory as a reload would: "_9500" is " 9500" then, the
    // largest of its kind.
    FCopyField(entered->number, "_9500");
    FNumbersChanged();
    ExpectAsWalked(first, "after a number with a \"_\"");
    char types[kTypeRows][kTypeNameSize];
    short types_length = 0;
    FInstallStartupTypes(types, types_length);
    char b[4][20] = {"0", "0", "0", "0"};
    std::string path = folder_ + "/saved.acc";
    ASSERT_EQ(save(pending, first, path.c_str(), b[0], b[1], b[2], b[3], types, types_length), 0);
    ASSERT_STREQ(entered->number, " 9500");
    ExpectAsWalked(first, "after the save");

    // Sorted by kind, then by date, as the sort commands do.
    first = FSortID(pending, first);
    ExpectAsWalked(first, "after sorting by kind");
    first = FSortDate(pending, first);
    ExpectAsWalked(first, "after sorting by date");
    first = FSortNumber(pending, first);
    ExpectAsWalked(first, "after sorting by number");

    // New: the list is cleared and a fresh pending record is the whole account.
    MainStruct *fresh = FInitMainStruct();
    pending->next = fresh;
    FClearAllStruct(first);
    first = pending = fresh;
    EXPECT_EQ(ExpectAsWalked(first, "after New"), 0u);

    // Another file read into that same first record, and an entry into it.
    pending = Read(first, Saved("b.acc", 40, 5));
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(ExpectAsWalked(first, "after reading another file"), 40u);
    pending->id = KIND_CASH_PIGGYBANK;
    FRecordStored(pending);
    pending->next = FInitMainStruct();
    pending = pending->next;
    EXPECT_EQ(ExpectAsWalked(first, "after an entry into it"), 41u);

    fresh = FInitMainStruct();
    pending->next = fresh;
    FClearAllStruct(first);
    delete fresh;
}

// Entries into an empty account, the first of them into the record that is first of the list,
// each looked up before the next is made.
TEST_F(Tables, AnswerAsWalksAsAnEmptyAccountFills) {
    TestList list;
    ExpectAsWalked(list.first, "empty");
    for (int i = 0; i < 30; i++) {
        list.pending->id = static_cast<short>(KIND_CHECK + (i * 5) % 14);
        FCopyField(list.pending->number, std::to_string(200 - i).c_str());
        FRecordStored(list.pending);
        list.pending->next = FInitMainStruct();
        list.pending = list.pending->next;
        ExpectAsWalked(list.first, "after entry " + std::to_string(i + 1));
    }
}

} // namespace
