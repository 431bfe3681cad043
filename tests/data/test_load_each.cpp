// Reading record by record: every file of the seed corpus hands over exactly the records that
// load keeps, in their order, with the same header and the same damage told.
#include "fault_account.h"

#include "data/INIT.h"
#include "data/LOAD.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Reads each file of a folder in up to three ways and compares the results as text. FaultLoad
// keeps the whole list and sets what is expected; FLoadEach then hands the records to a visitor
// one at a time, first whole and then with amounts only. Each reading has its own account for
// balances, types and the record being filled. FLoadDamage tells of the latest reading, so its
// answer is copied before the next begins.
const std::string kCorpus = TWK_CORPUS_DIR;

// A record's texts and marks in one string, its breakdown and detail included.
std::string Describe(const MainStruct &r) {
    // The chain starts from a std::string, so the chars cleared and tax are appended as letters
    // and not added up as numbers.
    std::string s = std::to_string(r.id) + "|" + r.number + "|" + r.date + "|" + r.order + "|" +
                    r.amount + "|" + r.type + "|" + r.cleared + r.tax + "|" + r.radio + "|" +
                    r.memo;
    if (r.deposit != nullptr) {
        s += "|deposit " + std::string(r.deposit->cash);
        // A slot adds its check and amount, and a "+" with the name only if it has a detail; a
        // blank slot gives ",n/a=0.00".
        for (int i = 0; i < 6; i++)
            s += std::string(",") + r.deposit->checks[i] + "=" + r.deposit->amounts[i] +
                 (r.deposit->details[i] ? "+" + std::string(r.deposit->details[i]->name) : "");
    }
    if (r.detail != nullptr)
        s += std::string("|detail ") + r.detail->name + "," + r.detail->phone + "," +
             r.detail->comment;
    return s;
}

// Keeps text and not pointers, because the reader uses one record over again and blanks it in the
// end.
struct Collect : LoadVisitor {
    std::vector<std::string> records;
    void Record(const MainStruct &record) override { records.push_back(Describe(record)); }
};

// What a visitor of amounts only is given of a record: the rest is blank.
std::string Amounts(const MainStruct &r) {
    return std::to_string(r.id) + "|" + r.amount + "|" + r.cleared + r.tax;
}

struct CollectAmounts : LoadVisitor {
    CollectAmounts() { amounts_only = true; }
    std::vector<std::string> records;
    void Record(const MainStruct &r) override {
        records.push_back(Amounts(r));
        // For id 1 and amount 5.00, neither cleared nor taxed, this is "1||||5.00||nn||". A
        // deposit or detail would add to the text, so the match also shows that both are null.
        EXPECT_EQ(Describe(r), std::to_string(r.id) + "|||" + "|" + r.amount + "||" + r.cleared +
                                   r.tax + "||")
            << "texts that are not wanted stay blank";
    }
};

TEST(LoadEach, HandsOverTheRecordsLoadKeepsForEveryCorpusFile) {
    size_t files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(kCorpus)) {
        std::string path = entry.path().string();
        SCOPED_TRACE(entry.path().filename().string());
        files++;
        FaultAccount kept;
        errno = 0;
        bool loaded = FaultLoad(kept, path);
        LoadDamage keptDamage = FLoadDamage();
        std::vector<std::string> expected;
        for (size_t i = 0; i < FaultRecordCount(kept); i++)
            expected.push_back(Describe(*FaultRecord(kept, i)));

        FaultAccount seen;
        Collect collect;
        // The balances are rows of 20 chars lying one after another, so b + 20, b + 40 and b + 60
        // begin the second to fourth.
        char *b = &seen.balances[0][0];
        int answer = FLoadEach(seen.head, path.c_str(), collect, b, b + 20, b + 40, b + 60,
                               seen.types, seen.types_length);
        EXPECT_EQ(answer == 0, loaded);
        // A file that cannot be loaded must not have handed over a record before the failure, and
        // there is nothing further to compare.
        if (!loaded) {
            EXPECT_TRUE(collect.records.empty());
            continue;
        }
        EXPECT_EQ(collect.records, expected);

        // Reading amounts only, the same records are read whole or left out.
        FaultAccount lean;
        CollectAmounts amounts;
        b = &lean.balances[0][0];
        EXPECT_EQ(FLoadEach(lean.head, path.c_str(), amounts, b, b + 20, b + 40, b + 60,
                            lean.types, lean.types_length),
                  0);
        std::vector<std::string> expected_amounts;
        for (size_t i = 0; i < FaultRecordCount(kept); i++)
            expected_amounts.push_back(Amounts(*FaultRecord(kept, i)));
        EXPECT_EQ(amounts.records, expected_amounts);
        EXPECT_EQ(FLoadDamage().records, keptDamage.records);
        EXPECT_EQ(FLoadDamage().first_line, keptDamage.first_line);
        EXPECT_EQ(FLoadDamage().records, keptDamage.records);
        EXPECT_EQ(FLoadDamage().first_line, keptDamage.first_line);
        // Compares whole buffers, so the bytes after each text's terminator must agree too.
        EXPECT_EQ(std::memcmp(seen.balances, kept.balances, sizeof seen.balances), 0);
        EXPECT_EQ(seen.types_length, kept.types_length);
        for (int row = 0; row < kTypeRows; row++)
            EXPECT_STREQ(seen.types[row], kept.types[row]) << "type row " << row;
        // The visitor's reading links nothing to the list: the record passed in is still its first
        // and last.
        EXPECT_EQ(seen.head, seen.tail);
        EXPECT_EQ(seen.head->next, nullptr);
        EXPECT_EQ(seen.head->deposit, nullptr) << "the record is blank again";
        EXPECT_EQ(seen.head->id, 0);
    }
    // Without this, an empty folder would pass, as the loop would check nothing.
    EXPECT_GE(files, 25u);
}

} // namespace
