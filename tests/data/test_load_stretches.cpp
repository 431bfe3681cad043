// A large file is read in stretches by several threads at once: whatever the file holds, the list,
// the damage told and the tables beside the list are those of a reading from the start, which
// FLoadEach still does record by record.
#include "fault_account.h"

#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "data/LOAD.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A copy of a record and of what it owns, as the next record of `a`.
struct CopyInto : LoadVisitor {
    explicit CopyInto(FaultAccount &account) : a(account) {}
    FaultAccount &a;
    void Record(const MainStruct &r) override {
        MainStruct *n = a.head;
        *n = r;
        if (r.deposit != nullptr) {
            n->deposit = FInitCDepositStruct();
            *n->deposit = *r.deposit;
            for (DetailStruct *&d : n->deposit->details) {
                if (d != nullptr) {
                    DetailStruct *copy = FInitDetailStruct();
                    *copy = *d;
                    d = copy;
                }
            }
        }
        if (r.detail != nullptr) {
            n->detail = FInitDetailStruct();
            *n->detail = *r.detail;
        }
        n->next = FInitMainStruct();
        a.head = n->next;
    }
};

std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

bool BeginsRecord(const std::string &line) {
    size_t end = line.find(' ');
    return FKindOfKeyword(line.data(), end == std::string::npos ? line.size() : end) != 0;
}

// How a file is changed from what a save wrote: `change` is given every line that begins a
// record, with the record's number, and may rewrite it; `end` joins the lines.
struct Case {
    const char *name;
    std::function<void(std::string &line, int record)> change;
    const char *end = "\n";
};

std::string Changed(const std::string &saved, const Case &c) {
    std::string out;
    int record = 0;
    for (std::string &line : Lines(saved)) {
        if (BeginsRecord(line) && c.change)
            c.change(line, record++);
        out += line;
        out += c.end;
    }
    return out;
}

// The tokens of a line, and the line made of them again.
std::vector<std::string> Tokens(const std::string &line) {
    std::vector<std::string> tokens;
    size_t at = 0;
    while (at < line.size()) {
        size_t end = line.find(' ', at);
        if (end == std::string::npos)
            end = line.size();
        if (end > at)
            tokens.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return tokens;
}
std::string Joined(const std::vector<std::string> &tokens) {
    std::string line;
    for (const std::string &t : tokens)
        line += t + " ";
    return line;
}

// Damage of every kind the reader passes by, one kind after another every few records, so that
// some lies close to wherever a stretch begins.
void Damage(std::string &line, int record) {
    std::vector<std::string> t = Tokens(line);
    switch (record % 61) {
    case 3: // cut short: the next line's first token fills in for the rest
        t.resize(t.size() - 3);
        break;
    case 11: // junk before the record, on its own line
        t.insert(t.begin(), "JUNK some junk words\n");
        break;
    case 17: // a NUL inside the payee
        t[3][2] = '\0';
        break;
    case 23: // a memo far longer than anything that reads it
        t[6] = std::string(3000, 'm');
        break;
    case 29: // white space before the keyword on its line
        t[0] = " \t  " + t[0];
        break;
    case 37: // the record's fields on two lines
        t[4] += "\n";
        break;
    case 41: // blank lines before it
        t[0] = "\n\n\n" + t[0];
        break;
    case 47: // a record that begins in the middle of a line, after junk
        t.insert(t.begin(), "\nJUNK");
        break;
    case 53: // a token that is no kind at the start of a line
        t[0] = "CHECKING_CHECKS";
        break;
    }
    line = Joined(t);
}

class Stretches : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = FaultMakeFolder();
        // Enough records for every stretch a reading makes.
        FaultAccount a;
        FaultAppendMany(a, 120000);
        ASSERT_EQ(FaultSave(a, folder_ + "/saved.acc"), 0);
        ASSERT_TRUE(FaultReadFile(folder_ + "/saved.acc", saved_));
    }
    void TearDown() override { FaultRemoveFolder(folder_); }

    // Reads `bytes` both ways; empty when both agree, and the stretches used.
    std::string ReadBothWays(const std::string &bytes, int &stretches) {
        std::string path = folder_ + "/case.acc";
        if (!FaultWriteFile(path, bytes))
            return "not written";
        FaultAccount one;
        MainStruct *record = FInitMainStruct();
        CopyInto copy(one);
        int rc = FLoadEach(record, path.c_str(), copy, one.balances[0], one.balances[1],
                           one.balances[2], one.balances[3], one.types, one.types_length);
        delete record;
        LoadDamage expected = FLoadDamage();
        if (rc != 0 || FLoadStretches() != 1)
            return "the reading record by record failed";

        FaultAccount all;
        if (!FaultLoad(all, path))
            return "the reading in stretches failed";
        stretches = FLoadStretches();
        LoadDamage damage = FLoadDamage();
        std::string problem = FaultCheckLoaded(all);
        if (problem.empty())
            problem = FaultCompare(one, all);
        if (problem.empty() && (damage.records != expected.records ||
                                damage.first_line != expected.first_line))
            problem = "damage " + std::to_string(damage.records) + " from line " +
                      std::to_string(damage.first_line) + ", record by record " +
                      std::to_string(expected.records) + " from line " +
                      std::to_string(expected.first_line);
        if (problem.empty())
            problem = TablesProblem(all);
        return problem;
    }

    // Each ledger's records in list order and each kind's next number, against a walk.
    static std::string TablesProblem(const FaultAccount &a) {
        MainStruct *(*const pos[])(MainStruct *, uint32_t) = {FGetCheckingPos, FGetSavingsPos,
                                                                FGetCreditCardPos, FGetMoneyPos};
        const Ledger ledgers[] = {Ledger::checking, Ledger::savings, Ledger::card, Ledger::cash};
        for (int l = 0; l < 4; l++) {
            uint32_t index = 0;
            for (MainStruct *r = a.tail; r->next != nullptr; r = r->next) {
                if (!FIsKind(r->id) || FKind(r->id).ledger != ledgers[l])
                    continue;
                if (pos[l](a.tail, index) != r)
                    return "ledger " + std::to_string(l) + " record " + std::to_string(index);
                index++;
            }
            if (pos[l](a.tail, index) != nullptr)
                return "ledger " + std::to_string(l) + " has more records than the list";
        }
        for (short id = 1; id <= kKindCount; id++) {
            char table[16], walk[16];
            FNextNumber(a.tail, table, id);
            FCurrentNumber(a.tail, walk, id);
            if (std::strcmp(table, walk) != 0)
                return "kind " + std::to_string(id) + " next number " + table + ", by a walk " +
                       walk;
        }
        return "";
    }

    std::string folder_, saved_;
};

// Some 7 MB of lines without a record, before the record `at`.
template <int at> void JunkBefore(std::string &line, int record) {
    if (record != at)
        return;
    std::string junk;
    for (int i = 0; i < 120000; i++)
        junk += "JUNK junk junk junk junk junk junk junk junk junk junk junk\n";
    line = junk + line;
}

const Case kCases[] = {
    {"as saved", nullptr},
    {"damage throughout", Damage},
    {"damage throughout, CR LF line ends", Damage, "\r\n"},
    {"damage throughout, CR line ends", Damage, "\r"},
    {"one damaged record near the end alone",
     [](std::string &line, int record) {
         if (record == 110000)
             line = "JUNK\n" + line;
     }},
    {"a long stretch of junk without a record", JunkBefore<40000>},
    {"a first stretch of junk alone", JunkBefore<0>},
    {"every record cut short",
     [](std::string &line, int) {
         std::vector<std::string> t = Tokens(line);
         t.resize(2);
         line = Joined(t);
     }},
};

class StretchCases : public Stretches, public ::testing::WithParamInterface<size_t> {};

TEST_P(StretchCases, ReadLikeOneReadingFromTheStart) {
    const Case &c = kCases[GetParam()];
    int stretches = 0;
    EXPECT_EQ(ReadBothWays(Changed(saved_, c), stretches), "") << c.name;
    EXPECT_GT(stretches, 1) << c.name << ": the file is large enough to share out";
}
INSTANTIATE_TEST_SUITE_P(Files, StretchCases, ::testing::Range(size_t{0}, std::size(kCases)));

// A file whose type names run on into the records (no "TYPE_END"), cut off inside its last
// record.
TEST_F(Stretches, HeaderWithoutItsEndAndAFileCutInARecord) {
    std::string bytes = saved_;
    size_t end = bytes.find("TYPE_END");
    ASSERT_NE(end, std::string::npos);
    bytes.erase(end, std::strlen("TYPE_END"));
    bytes.resize(bytes.size() - 20);
    int stretches = 0;
    EXPECT_EQ(ReadBothWays(bytes, stretches), "");
    EXPECT_GT(stretches, 1);
}

} // namespace
