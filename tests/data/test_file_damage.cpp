// Damaged account files: whatever their shape, each loads without a crash into one consistent
// list (pending record last), and a token that is too long is cut to its field.
#include "fault_account.h"
#include "fault_folder.h"

#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "data/LOAD.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string kCorpus = TWK_CORPUS_DIR;

std::string CorpusFile(const std::string &name) {
    std::string bytes;
    EXPECT_TRUE(FaultReadFile(kCorpus + "/" + name, bytes)) << name << " is missing";
    return bytes;
}

// The fields of records 0 .. below - 1 only.
std::vector<FaultField> RecordFields(const FaultAccount &account, size_t below) {
    std::vector<FaultField> out;
    for (const FaultField &f : FaultFields(account, false)) {
        if (f.record != FaultField::kNoRecord && f.record < below)
            out.push_back(f);
    }
    return out;
}

// The fields in which two accounts of the same shape differ.
std::vector<FaultField> ChangedFields(const FaultAccount &base, const FaultAccount &damaged) {
    std::vector<FaultField> a = FaultFields(base, false), b = FaultFields(damaged, false);
    std::vector<FaultField> changed;
    if (a.size() != b.size()) {
        ADD_FAILURE() << "the damaged account has " << b.size() << " fields, not " << a.size();
        return changed;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Name(), b[i].Name());
        if (!a[i].SameText(b[i]))
            changed.push_back(b[i]);
    }
    return changed;
}

class FileDamage : public FaultFolderTest {
  protected:
    // Loads `bytes` from a file into `account` and checks the list; false when load refused
    // the file.
    bool LoadBytes(FaultAccount &account, const std::string &bytes) {
        std::string path = folder_ + "/damaged.acc";
        EXPECT_TRUE(FaultWriteFile(path, bytes));
        bool loaded = FaultLoad(account, path);
        EXPECT_EQ(FaultCheckLoaded(account), "");
        return loaded;
    }

    // The damaged file holds the base file's records with exactly one field cut to its capacity
    // from a token of `letter`s.
    void ExpectOneFieldCut(const std::string &base_bytes, const std::string &damaged_bytes,
                           char letter, size_t *capacity = nullptr) {
        FaultAccount base, damaged;
        ASSERT_TRUE(LoadBytes(base, base_bytes));
        ASSERT_TRUE(LoadBytes(damaged, damaged_bytes));
        std::vector<FaultField> changed = ChangedFields(base, damaged);
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0].Text(), std::string(changed[0].capacity - 1, letter))
            << changed[0].Name();
        if (capacity)
            *capacity = changed[0].capacity;
    }
};

void ExpectUntouched(const FaultAccount &account) {
    EXPECT_EQ(FaultCheckUntouched(account), "");
}

TEST_F(FileDamage, ValidFileCutAtEveryByteOffsetLoadsItsLeadingRecords) {
    for (const char *name : {"valid_every_kind.acc", "valid_deposit_details.acc"}) {
        const std::string bytes = CorpusFile(name);
        FaultAccount whole;
        ASSERT_TRUE(LoadBytes(whole, bytes)) << name;
        const size_t records = FaultRecordCount(whole);
        for (size_t cut = 0; cut < bytes.size() && !HasFailure(); ++cut) {
            SCOPED_TRACE(std::string(name) + " cut at " + std::to_string(cut));
            FaultAccount account;
            bool loaded = LoadBytes(account, bytes.substr(0, cut));
            EXPECT_EQ(loaded, cut >= 3); // "TWK" is the first token
            if (!loaded) {
                ExpectUntouched(account);
                continue;
            }
            size_t count = FaultRecordCount(account);
            EXPECT_LE(count, records);
            // Every record before the one the cut went through is read whole.
            size_t complete = count > 0 ? count - 1 : 0;
            std::vector<FaultField> got = RecordFields(account, complete),
                                    want = RecordFields(whole, complete);
            ASSERT_EQ(got.size(), want.size());
            for (size_t i = 0; i < got.size(); ++i)
                ASSERT_EQ(got[i].Text(), want[i].Text()) << got[i].Name();
        }
    }
}

// A small account written token by token, with a note of which tokens are field texts.
struct Token {
    std::string text;
    bool field;
};

std::vector<Token> SmallAccountTokens() {
    std::vector<Token> tokens;
    int serial = 0;
    auto word = [&](const char *text) { tokens.push_back({text, false}); };
    auto fields = [&](int count) {
        for (int i = 0; i < count; ++i, ++serial)
            tokens.push_back({std::string(1, 'a' + serial % 26) + char('0' + serial % 10), true});
    };
    auto detail = [&]() {
        word("DETAIL");
        fields(6);
    };
    word("TWK");
    for (const char *keyword : {"CHECKING_STARTING_BALANCE", "SAVINGS_STARTING_BALANCE",
                                "MONEY_STARTING_BALANCE", "CREDITCARD_STARTING_BALANCE"}) {
        word(keyword);
        fields(1);
    }
    word("TYPE_BEGIN");
    fields(3);
    word("TYPE_END");
    word("SAVINGS_WITHDRAWL");
    fields(7); // with the radio code
    word("y");
    word("n");
    detail();
    word("CHECKING_DEPOSIT");
    fields(6);
    word("n");
    word("y");
    fields(13);
    detail();
    for (int i = 0; i < 6; ++i)
        word("NO_DETAIL");
    word("CASH_PIGGYBANK");
    fields(6);
    word("n");
    word("n");
    detail();
    word("CHECKING_CHECK");
    fields(6);
    word("y");
    word("y");
    word("NO_DETAIL");
    return tokens;
}

std::string Joined(const std::vector<Token> &tokens) {
    std::string out;
    for (const Token &t : tokens)
        out += t.text + (&t == &tokens.back() ? "\r\n" : " ");
    return out;
}

TEST_F(FileDamage, OverlongTokenInEveryPositionIsCutToItsField) {
    const std::vector<Token> base = SmallAccountTokens();
    const std::string base_bytes = Joined(base);
    for (size_t i = 1; i < base.size() && !HasFailure(); ++i) {
        SCOPED_TRACE("token " + std::to_string(i) + " (" + base[i].text + ")");
        std::vector<Token> damaged = base;
        damaged[i].text = std::string(300, 'X'); // longer than the longest field
        if (!base[i].field) {
            // A keyword, mark or detail token: the records may be misread, never overflowed.
            FaultAccount account;
            EXPECT_TRUE(LoadBytes(account, Joined(damaged)));
            continue;
        }
        size_t capacity = 0;
        ExpectOneFieldCut(base_bytes, Joined(damaged), 'X', &capacity);
        ASSERT_GT(capacity, 1u);
        // At the edge: a token of exactly the capacity is cut by one, one shorter fits whole.
        for (size_t length : {capacity, capacity - 1}) {
            SCOPED_TRACE("length " + std::to_string(length));
            damaged[i].text = std::string(length, 'X');
            ExpectOneFieldCut(base_bytes, Joined(damaged), 'X');
        }
    }
}

// The reader scans a token by whole words: every byte that may end one, at every place in
// tokens of every length and alignment across a word, must end it exactly where a byte-by-byte
// reading does. A NUL ends only the text, the other control and high bytes are text, "_" is a space.
TEST_F(FileDamage, EveryByteThatMayEndATokenIsTakenAtEveryOffset) {
    const std::vector<Token> base = SmallAccountTokens();
    const std::string base_bytes = Joined(base);
    FaultAccount before;
    ASSERT_TRUE(LoadBytes(before, base_bytes));
    const unsigned char bytes[] = {0x00, 0x01, 0x08, 0x0e, 0x1f, 0x21, '_',
                                   0x7f, 0x80, 0x9f, 0xa0, 0xff};
    // A starting balance, the memo of the first record and an amount of the deposit's breakdown.
    for (size_t i : {6u, 20u, 41u}) {
        ASSERT_TRUE(base[i].field);
        for (size_t length = 1; length <= 17; ++length) {
            for (size_t at = 0; at < length; ++at) {
                for (size_t b = 0; b < std::size(bytes) && !HasFailure(); ++b) {
                    std::string token(length, 'q');
                    token[at] = static_cast<char>(bytes[b]);
                    SCOPED_TRACE("token " + std::to_string(i) + ", length " +
                                 std::to_string(length) + ", byte " + std::to_string(bytes[b]) +
                                 " at " + std::to_string(at));
                    std::vector<Token> damaged = base;
                    damaged[i].text = std::string((length + at + b) % 8, ' ') + token;
                    FaultAccount account;
                    ASSERT_TRUE(LoadBytes(account, Joined(damaged)));
                    std::vector<FaultField> changed = ChangedFields(before, account);
                    ASSERT_EQ(changed.size(), 1u);
                    std::string expected = bytes[b] == 0 ? token.substr(0, at) : token;
                    if (expected == "_")
                        expected.clear();
                    for (char &c : expected)
                        c = c == '_' ? ' ' : c;
                    expected = expected.substr(0, changed[0].capacity - 1);
                    EXPECT_EQ(changed[0].Text(), expected) << changed[0].Name();
                }
            }
        }
    }
}

TEST_F(FileDamage, FiftyMegabyteTokenIsCutToItsField) {
    const std::string huge(50u << 20, 'Z');
    const std::string small = CorpusFile("valid_small.acc");
    struct Case {
        const char *name;
        const char *replaced; // the token of the small account that the huge one replaces
    };
    const Case cases[] = {
        {"checking starting balance", "500.00"},
        {"type name", "Food"},
        {"memo", "Weekly_shopping"},
        {"deposited check", "1234"},
        {"detail comment", "Birthday"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string damaged = small;
        size_t at = damaged.find(c.replaced);
        ASSERT_NE(at, std::string::npos);
        damaged.replace(at, strlen(c.replaced), huge);
        ExpectOneFieldCut(small, damaged, 'Z');
    }
    SCOPED_TRACE("the whole file one token");
    FaultAccount account;
    EXPECT_FALSE(LoadBytes(account, huge));
    ExpectUntouched(account);
}

// The damaged shapes of the seed corpus, each with what must hold after loading it.
struct Shape {
    const char *file;
    bool loads;
    std::function<void(const FaultAccount &)> expect;
    long damaged = 0; // records (or stretches of junk) left out
};

void ExpectKinds(const FaultAccount &account, std::vector<short> kinds) {
    EXPECT_EQ(FaultKinds(account), kinds);
}

// The same records as the small valid account of the corpus.
void ExpectSmallAccount(const FaultAccount &account) {
    FaultAccount small;
    ASSERT_TRUE(FaultLoad(small, kCorpus + "/valid_small.acc"));
    EXPECT_EQ(FaultCompare(small, account), "");
}

const Shape kShapes[] = {
    {"damaged_cut_in_header.acc", true,
     [](const FaultAccount &a) {
         EXPECT_STREQ(a.balances[0], "500.00");
         EXPECT_STREQ(a.balances[1], ""); // the file ends before its value
         ExpectKinds(a, {});
     }},
    {"damaged_cut_in_types.acc", true,
     [](const FaultAccount &a) {
         EXPECT_EQ(a.types_length, 4); // "TYPE" is a name: the end was never reached
         EXPECT_STREQ(a.types[3], "TYPE");
         ExpectKinds(a, {});
     }},
    // A record the end of the file cuts short is left out.
    {"damaged_cut_in_record.acc", true, [](const FaultAccount &a) { ExpectKinds(a, {}); }, 1},
    {"damaged_cut_in_deposit.acc", true, [](const FaultAccount &a) { ExpectKinds(a, {1}); }, 1},
    {"damaged_cut_after_keyword.acc", true,
     [](const FaultAccount &a) {
         ExpectKinds(a, {1, 2});
     },
     1},
    {"damaged_long_tokens_everywhere.acc", true, [](const FaultAccount &a) { ExpectKinds(a, {}); },
     1},
    {"damaged_long_record_fields.acc", true,
     [](const FaultAccount &a) {
         ExpectKinds(a, {5, 6});
         const MainStruct *r = FaultRecord(a, 0);
         EXPECT_EQ(std::string(r->number), std::string(14, 'X'));
         EXPECT_EQ(std::string(r->memo), std::string(255, 'M'));
         EXPECT_EQ(std::string(r->radio), "XX");
         EXPECT_EQ(std::string(r->detail->comment), std::string(255, 'C'));
         EXPECT_EQ(std::string(FaultRecord(a, 1)->deposit->cash), std::string(9, 'X'));
     }},
    // An over-long keyword is an unknown one: the rest of the file begins no record.
    {"damaged_long_keyword.acc", true, [](const FaultAccount &a) { ExpectKinds(a, {}); }, 1},
    {"damaged_thirty_one_types.acc", true,
     [](const FaultAccount &a) {
         EXPECT_EQ(a.types_length, 30);
         EXPECT_STREQ(a.types[0], "Type 0");
         EXPECT_STREQ(a.types[29], "Type 29");
         ExpectKinds(a, {1});
         EXPECT_STREQ(FaultRecord(a, 0)->memo, "Weekly shopping");
     }},
    {"damaged_no_type_begin.acc", true,
     [](const FaultAccount &a) {
         FaultAccount fresh;
         EXPECT_EQ(a.types_length, fresh.types_length);
         EXPECT_STREQ(a.types[6], "Telephone Bill");
         // The names are junk before the first record: passed by, no record lost.
         ExpectKinds(a, {1, 2, 14});
     },
     1},
    // The first record ends the names: the wrong end word is a name, no record is lost.
    {"damaged_no_type_end.acc", true,
     [](const FaultAccount &a) {
         EXPECT_EQ(a.types_length, 4);
         EXPECT_STREQ(a.types[3], "TYPE STOP");
         ExpectKinds(a, {1, 2, 14});
     }},
    {"damaged_unknown_keywords.acc", true,
     [](const FaultAccount &a) {
         ExpectKinds(a, {1, 13, 4});
         EXPECT_STREQ(FaultRecord(a, 1)->number, "2");
         EXPECT_STREQ(FaultRecord(a, 2)->number, "3");
     },
     2},
    {"damaged_deposit_few_pairs.acc", true, [](const FaultAccount &a) { ExpectKinds(a, {}); }, 1},
    {"damaged_detail_short_at_end.acc", true, [](const FaultAccount &a) { ExpectKinds(a, {}); }, 1},
    {"damaged_nul_bytes.acc", true,
     [](const FaultAccount &a) {
         std::vector<short> kinds = FaultKinds(a);
         ASSERT_GE(kinds.size(), 3u);
         EXPECT_EQ(std::vector<short>(kinds.begin(), kinds.begin() + 3),
                   (std::vector<short>{1, 2, 14}));
         EXPECT_STREQ(FaultRecord(a, 0)->order, "Cor");
     },
     1}, // the NUL bytes after the last record are junk
    {"damaged_nul_in_magic.acc", false, ExpectUntouched},
    // The deposit whose keyword is damaged is lost, the records after it are read.
    {"damaged_keyword_typo.acc", true,
     [](const FaultAccount &a) {
         ExpectKinds(a, {1, 14});
     },
     1},
    {"damaged_junk_lines.acc", true,
     [](const FaultAccount &a) {
         ExpectKinds(a, {1, 14});
         EXPECT_STREQ(FaultRecord(a, 1)->number, "2");
     },
     2},
    {"oddity_empty_type_names.acc", true,
     [](const FaultAccount &a) {
         EXPECT_EQ(a.types_length, 2);
         EXPECT_STREQ(a.types[0], "Food");
         EXPECT_STREQ(a.types[1], "Rent");
         ExpectKinds(a, {});
     }},
    {"damaged_line_ends_cr.acc", true, ExpectSmallAccount},
    {"damaged_line_ends_lf.acc", true, ExpectSmallAccount},
    {"damaged_line_ends_tabs.acc", true, ExpectSmallAccount},
    {"valid_small.acc", true, ExpectSmallAccount},
    {"damaged_one_token.acc", false, ExpectUntouched},
    {"damaged_magic_then_one_token.acc", true,
     [](const FaultAccount &a) {
         EXPECT_STREQ(a.balances[0], "");
         ExpectKinds(a, {});
     }},
    {"damaged_wrong_magic.acc", false, ExpectUntouched},
    {"damaged_empty.acc", false, ExpectUntouched},
    {"damaged_magic_only.acc", true, [](const FaultAccount &a) { ExpectKinds(a, {}); }},
};

TEST_F(FileDamage, EveryDamagedShapeLoadsConsistently) {
    for (const Shape &shape : kShapes) {
        SCOPED_TRACE(shape.file);
        FaultAccount account;
        EXPECT_EQ(LoadBytes(account, CorpusFile(shape.file)), shape.loads);
        if (shape.loads) {
            EXPECT_EQ(FLoadDamage().records, shape.damaged);
        }
        shape.expect(account);
    }
}

// Each record of an account as one text of all its stored fields, in list order.
std::vector<std::string> RecordTexts(const FaultAccount &account) {
    std::vector<std::string> texts(FaultRecordCount(account));
    for (const FaultField &f : FaultFields(account, true)) {
        if (f.record == FaultField::kNoRecord)
            continue;
        FaultField unnumbered = f; // named without its place in the list
        unnumbered.record = FaultField::kNoRecord;
        texts[f.record] += unnumbered.Name() + "=" + f.Text() + "|";
    }
    return texts;
}

// A token of the file: where it starts and ends, and the record it belongs to (-1: the header).
struct FileToken {
    size_t start, end;
    long record;
};

std::vector<FileToken> RecordTokens(const std::string &bytes) {
    std::vector<FileToken> tokens;
    long record = -1;
    bool line_start = true, in_records = false;
    for (size_t i = 0; i < bytes.size();) {
        if (FIsWhiteSpace(bytes[i])) {
            line_start = line_start || bytes[i] == '\n' || bytes[i] == '\r';
            i++;
            continue;
        }
        size_t start = i;
        while (i < bytes.size() && !FIsWhiteSpace(bytes[i]))
            i++;
        std::string text = bytes.substr(start, i - start);
        if (in_records && line_start && FKindOfKeyword(text.data(), text.size()) != 0)
            record++;
        if (in_records)
            tokens.push_back({start, i, record});
        in_records = in_records || text == "TYPE_END";
        line_start = false;
    }
    return tokens;
}

// A valid random account with one random token damaged (a character changed, the token removed,
// replaced by junk or written twice) loses at most the record that token belongs to: every other
// record reads back whole and in order, and no record is made of the damage.
TEST_F(FileDamage, OneDamagedTokenLosesAtMostItsRecord) {
    std::mt19937 random(20261222);
    const char *junk[] = {"x", "_", "NO_DETAIL", "DETAIL", "CHECKING_CHECK", "y", "TYPE_END"};
    for (int run = 0; run < 400 && !HasFailure(); ++run) {
        FaultAccount original;
        const int count = 2 + static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i)
            FaultAppend(original, static_cast<short>(1 + random() % 14),
                        static_cast<int>(random() % 1000));
        std::string path = folder_ + "/property.acc";
        ASSERT_EQ(FaultSave(original, path), 0);
        std::string bytes;
        ASSERT_TRUE(FaultReadFile(path, bytes));
        FaultAccount clean;
        ASSERT_TRUE(FaultLoad(clean, path));
        const std::vector<std::string> before = RecordTexts(clean);
        std::vector<FileToken> tokens = RecordTokens(bytes);
        ASSERT_FALSE(tokens.empty());
        const FileToken &t = tokens[random() % tokens.size()];
        std::string damaged = bytes;
        std::string how;
        switch (random() % 4) {
        case 0: {
            size_t at = t.start + random() % (t.end - t.start);
            damaged[at] = static_cast<char>('!' + random() % 94);
            how = "a character changed";
            break;
        }
        case 1:
            damaged.erase(t.start, t.end - t.start);
            how = "removed";
            break;
        case 2:
            damaged.replace(t.start, t.end - t.start, junk[random() % 7]);
            how = "replaced";
            break;
        default:
            damaged.insert(t.end, " " + bytes.substr(t.start, t.end - t.start));
            how = "written twice";
        }
        SCOPED_TRACE("run " + std::to_string(run) + ": token \"" +
                     bytes.substr(t.start, t.end - t.start) + "\" of record " +
                     std::to_string(t.record) + " " + how);
        FaultAccount account;
        ASSERT_TRUE(LoadBytes(account, damaged));
        std::vector<std::string> after = RecordTexts(account);
        std::vector<std::string> others = before;
        others.erase(others.begin() + t.record);
        if (after.size() == before.size()) {
            // The record kept, with the damage in a field: all the others are as they were.
            after.erase(after.begin() + t.record);
            EXPECT_EQ(after, others);
        } else {
            EXPECT_EQ(after, others) << "only the damaged record is lost";
            EXPECT_EQ(FLoadDamage().records, 1);
        }
    }
}

} // namespace
