// The account file: its exact bytes, reading it back, and saves that never lose an account.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/LOAD.h"
#include "data/SAVE.h"
#include "list_fixture.h"

namespace {

// A fresh folder per test, removed with everything in it afterwards.
class FileTest : public ::testing::Test {
  protected:
    // The test's own folder, without a slash at the end. Make every file through Path, so that
    // TearDown removes it.
    std::string dir;
    // Save reads these four texts and Load writes them, so a test that loads what it saved has to
    // overwrite them in between, or it would compare the old texts with themselves. The file keeps
    // money before the credit card, the order used here.
    char chk[20] = "", sav[20] = "", mon[20] = "", crd[20] = "";
    char types[kTypeRows][kTypeNameSize] = {};
    // For `save` the number of type rows to write; `load` sets it to the number of names it read,
    // or leaves it when the file has no type section.
    short types_length = 0;

    void SetUp() override {
        // mkdtemp writes the final name over the six X in place, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/twk-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    std::string Path(const char *name) const { return dir + "/" + name; }

    // Passes both ends of the list, the pending record first. Answers 0 on success; after a
    // failure `errno` holds the reason. Saving also changes memory: the written texts come back as
    // a reload would give them, so take expected values that need the raw texts before this call.
    int Save(TestList &list, const std::string &path) {
        return save(list.pending, list.first, path.c_str(), chk, sav, mon, crd, types,
                    types_length);
    }
    // Loads into `list`, which must be empty; answers whether the file was an account file.
    bool Load(TestList &list, const std::string &path) {
        // `load` fills the pending record it is given, links further ones behind it and answers
        // the new pending record. That answer has to go into the list: with the old pointer the
        // next Add would overwrite a loaded record. After a null answer the list keeps its old
        // pending record.
        MainStruct *pending =
            load(list.pending, list.first, path.c_str(), chk, sav, mon, crd, types, types_length);
        if (pending == nullptr)
            return false;
        list.pending = pending;
        return true;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        DIR *d = opendir(dir.c_str());
        while (dirent *e = readdir(d)) {
            // Leaves out names that begin with a dot, "." and ".." among them.
            if (e->d_name[0] != '.')
                out.push_back(e->d_name);
        }
        closedir(d);
        // readdir gives names in no fixed order; sorting makes the list comparable. Capitals sort
        // before small letters, so "acct.BAK" comes before "acct.acc".
        std::sort(out.begin(), out.end());
        return out;
    }

    // The three-record account of the file format's example.
    void BuildExample(TestList &list) {
        // These values have to agree with the stored example.acc byte for byte; change one only
        // together with the other. Between them they cover an empty balance, a type name of two
        // words, a breakdown with a single check and a detail record that is mostly empty.
        std::strcpy(chk, "500.00");
        std::strcpy(sav, "1000");
        std::strcpy(mon, "20");
        std::strcpy(crd, "");
        std::strcpy(types[0], "Personal");
        std::strcpy(types[1], "Food");
        std::strcpy(types[2], "Credit Card");
        types_length = 3;
        MainStruct *check = list.Add(KIND_CHECK, "101", "01/05/93", "12.50", "Food");
        FCopyField(check->order, "Corner Grocery");
        FCopyField(check->memo, "Weekly shopping");
        MainStruct *deposit = list.Add(KIND_CHECKING_DEPOSIT, "1", "01/06/93", "250.00", "", 'y');
        FCopyField(deposit->order, "CHECKING_DEPOSIT");
        FCopyField(deposit->deposit->cash, "50.00");
        FCopyField(deposit->deposit->checks[0], "1234");
        FCopyField(deposit->deposit->amounts[0], "200.00");
        for (int i = 1; i < 6; i++) {
            // Empties the five unused rows, so that the file does not depend on what a new
            // breakdown starts with.
            deposit->deposit->checks[i][0] = '\0';
            deposit->deposit->amounts[i][0] = '\0';
        }
        MainStruct *piggy = list.Add(KIND_CASH_PIGGYBANK, "1", "01/07/93", "5.00");
        piggy->detail = FInitDetailStruct();
        FCopyField(piggy->detail->name, "Coin jar");
        // Empties the fields the example leaves blank, for the same reason. The detail's `memo` is
        // left as it is, because the file does not store it.
        for (char *f : {piggy->detail->address1, piggy->detail->address2, piggy->detail->address3,
                        piggy->detail->phone})
            f[0] = '\0';
        FCopyField(piggy->detail->comment, "Birthday");
    }
};

std::string Golden(const char *name) {
    // ReadWhole answers an empty text when the file cannot be opened, so a missing reference shows
    // up as a failed comparison or a refused load.
    return ReadWhole(std::string(TWK_GOLDEN_DIR) + "/" + name);
}

// Compares a record with its reloaded copy. `radio` is left to the caller, since only some kinds
// store it, and `percent` is not compared because it is never stored. The per-check details of a
// breakdown are not compared here either.
void ExpectSameRecord(const MainStruct *a, const MainStruct *b) {
    EXPECT_EQ(a->id, b->id);
    EXPECT_STREQ(a->number, b->number);
    EXPECT_STREQ(a->date, b->date);
    EXPECT_STREQ(a->order, b->order);
    EXPECT_STREQ(a->amount, b->amount);
    EXPECT_STREQ(a->type, b->type);
    EXPECT_STREQ(a->memo, b->memo);
    EXPECT_EQ(a->cleared, b->cleared);
    EXPECT_EQ(a->tax, b->tax);
    EXPECT_EQ(a->deposit == nullptr, b->deposit == nullptr);
    EXPECT_EQ(a->detail == nullptr, b->detail == nullptr);
    // The expectations above do not stop the test, so a breakdown that only one side has must not
    // be followed here.
    if (a->deposit && b->deposit) {
        EXPECT_STREQ(a->deposit->cash, b->deposit->cash);
        for (int i = 0; i < 6; i++) {
            EXPECT_STREQ(a->deposit->checks[i], b->deposit->checks[i]);
            EXPECT_STREQ(a->deposit->amounts[i], b->deposit->amounts[i]);
        }
    }
    if (a->detail && b->detail) {
        EXPECT_STREQ(a->detail->name, b->detail->name);
        EXPECT_STREQ(a->detail->comment, b->detail->comment);
    }
}

} // namespace

TEST_F(FileTest, ExampleAccountIsWrittenByteForByte) {
    TestList list;
    BuildExample(list);
    ASSERT_EQ(Save(list, Path("ACCOUNT.acc")), 0);
    EXPECT_EQ(ReadWhole(Path("ACCOUNT.acc")), Golden("example.acc"));
    // Saving leaves each text as a reload would give it.
    EXPECT_STREQ(list.first->next->order, "CHECKING DEPOSIT");
    EXPECT_STREQ(types[2], "Credit Card");
    EXPECT_STREQ(crd, "");
}

TEST_F(FileTest, ExampleFileReadsBackAndSavesToTheSameBytes) {
    std::string path = Path("example.acc");
    WriteWhole(path, Golden("example.acc"));
    // The file names three types. This older name in row 7 has to be gone after the load, which
    // shows that rows past the loaded ones are emptied and not just ignored.
    std::strcpy(types[7], "stale");
    TestList list;
    ASSERT_TRUE(Load(list, path));
    EXPECT_STREQ(chk, "500.00");
    EXPECT_STREQ(crd, "");
    EXPECT_EQ(types_length, 3);
    EXPECT_STREQ(types[2], "Credit Card");
    EXPECT_STREQ(types[7], "");
    auto records = list.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->id, KIND_CHECK);
    EXPECT_STREQ(records[0]->order, "Corner Grocery");
    EXPECT_STREQ(records[0]->memo, "Weekly shopping");
    EXPECT_STREQ(records[1]->order, "CHECKING DEPOSIT");
    EXPECT_EQ(records[1]->cleared, 'y');
    EXPECT_STREQ(records[1]->memo, "");
    ASSERT_NE(records[1]->deposit, nullptr);
    EXPECT_STREQ(records[1]->deposit->checks[0], "1234");
    EXPECT_STREQ(records[1]->deposit->checks[1], "");
    EXPECT_STREQ(records[1]->deposit->cash, "50.00");
    ASSERT_NE(records[2]->detail, nullptr);
    EXPECT_STREQ(records[2]->detail->name, "Coin jar");
    EXPECT_STREQ(records[2]->detail->address1, "");
    EXPECT_STREQ(records[2]->detail->memo, "n/a"); // not stored; a new detail's value
    // A loaded list ends as a new one does: in a blank record of kind 0 with nothing behind it,
    // ready for the next entry.
    EXPECT_EQ(list.pending->next, nullptr);
    EXPECT_EQ(list.pending->id, 0);

    ASSERT_EQ(Save(list, Path("again.acc")), 0);
    EXPECT_EQ(ReadWhole(Path("again.acc")), Golden("example.acc"));
}

TEST_F(FileTest, EveryKindRoundTrips) {
    types_length = 2;
    std::strcpy(types[0], "A b");
    std::strcpy(types[1], "C");
    TestList list;
    // The marks and the detail follow different divisors, so they occur in different combinations.
    // Kind 12, for example, gets number 84, is not cleared, is marked for tax and has a detail
    // record; kind 9 is cleared and marked for tax but has none.
    for (short id = 1; id <= 14; id++) {
        char number[8];
        std::snprintf(number, sizeof number, "%d", id * 7);
        MainStruct *r = list.Add(id, number, "12/31/93", "1.25", "A b", id % 2 ? 'y' : 'n');
        r->tax = id % 3 ? 'n' : 'y';
        FCopyField(r->order, "Some payee");
        FCopyField(r->memo, "memo with words");
        FCopyField(r->radio, "3");
        if (r->deposit) {
            // The third check gets a detail while the first two have none, so a reader that
            // skipped the empty places would put it at the wrong index.
            r->deposit->details[2] = FInitDetailStruct();
            FCopyField(r->deposit->details[2]->phone, "555 1234");
        }
        if (id % 4 == 0)
            r->detail = FInitDetailStruct();
    }
    std::string first = Path("one.acc"), second = Path("two.acc");
    ASSERT_EQ(Save(list, first), 0);
    TestList loaded;
    ASSERT_TRUE(Load(loaded, first));
    auto a = list.Records(), b = loaded.Records();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); i++) {
        SCOPED_TRACE(i);
        ExpectSameRecord(a[i], b[i]);
        // Every record was given "3", but only kind 5 and kinds 9 to 12 have a place for it in the
        // file; the others come back empty.
        bool has_radio = a[i]->id == 5 || (a[i]->id >= 9 && a[i]->id <= 12);
        EXPECT_STREQ(b[i]->radio, has_radio ? "3" : "");
    }
    ASSERT_NE(b[5]->deposit->details[2], nullptr); // savings deposit, kind 6
    EXPECT_STREQ(b[5]->deposit->details[2]->phone, "555 1234");
    ASSERT_EQ(Save(loaded, second), 0);
    EXPECT_EQ(ReadWhole(first), ReadWhole(second));
}

TEST_F(FileTest, LineShapesOfTheKinds) {
    TestList list;
    list.Add(KIND_CARD_REFUND, "1", "1/1/93", "2")->radio[0] = '4';
    list.Add(KIND_SAVINGS_INTEREST, "2", "1/1/93", "3");
    list.Add(KIND_CASH_PIGGYBANK, "3", "1/1/93", "4");
    ASSERT_EQ(Save(list, Path("a.acc")), 0);
    std::string text = ReadWhole(Path("a.acc"));
    // An empty text is written as a lone underscore, so each field keeps its place among the
    // tokens. The refund has its `radio`, the 4, between memo and marks; the savings interest has
    // no token there.
    EXPECT_NE(text.find("CREDITCARD_REFUND 1 1/1/93 _ 2 _ _ 4 n n \r\nNO_DETAIL \r\n"),
              std::string::npos);
    EXPECT_NE(text.find("SAVINGS_INTEREST 2 1/1/93 _ 3 _ _ n n \r\nNO_DETAIL \r\n"),
              std::string::npos);
    // For this kind the detail word follows on the same line, without a line end after the marks.
    EXPECT_NE(text.find("CASH_PIGGYBANK 3 1/1/93 _ 4 _ _ n n NO_DETAIL \r\n"), std::string::npos);
}

TEST_F(FileTest, EmptyAccountKeepsBalancesAndTypes) {
    std::strcpy(chk, "12");
    std::strcpy(mon, "3 4");
    types_length = 1;
    std::strcpy(types[0], "Only one");
    TestList list;
    ASSERT_EQ(Save(list, Path("empty.acc")), 0);
    EXPECT_EQ(ReadWhole(Path("empty.acc")),
              "TWK\r\n\r\nCHECKING_STARTING_BALANCE 12\r\nSAVINGS_STARTING_BALANCE _\r\n"
              "MONEY_STARTING_BALANCE 3_4\r\nCREDITCARD_STARTING_BALANCE _\r\n\r\n"
              "TYPE_BEGIN\r\nOnly_one\r\nTYPE_END\r\n\r\n");
    // Spoils what was just saved, so that the values checked after the load can only come from the
    // file.
    std::strcpy(chk, "x");
    std::strcpy(mon, "x");
    types[0][0] = '\0';
    TestList loaded;
    ASSERT_TRUE(Load(loaded, Path("empty.acc")));
    // One node that is both first and pending: no record was created.
    EXPECT_EQ(loaded.first, loaded.pending);
    EXPECT_STREQ(chk, "12");
    EXPECT_STREQ(sav, "");
    EXPECT_STREQ(mon, "3 4");
    EXPECT_STREQ(types[0], "Only one");
    EXPECT_EQ(types_length, 1);
}

TEST_F(FileTest, TypeCountDecidesTheRowsWritten) {
    // All rows are filled, so neither an empty row nor the end of the names can explain how many
    // are written; only the count can.
    for (int i = 0; i < kTypeRows; i++)
        std::snprintf(types[i], kTypeNameSize, "T%d", i);
    struct {
        short length;
        int rows;
    } cases[] = {{6, 6}, {12, 12}, {0, 0}, {10, 10}, {30, 30}};
    for (auto &c : cases) {
        types_length = c.length;
        TestList list;
        ASSERT_EQ(Save(list, Path("t.acc")), 0);
        std::string text = ReadWhole(Path("t.acc"));
        // 12 is the length of "TYPE_BEGIN" with its line end. From there to TYPE_END each name
        // takes one line, so counting line feeds counts rows; with a count of 0 both positions are
        // the same.
        size_t begin = text.find("TYPE_BEGIN\r\n") + 12, end = text.find("TYPE_END");
        int rows = 0;
        for (size_t i = begin; i < end; i++)
            rows += text[i] == '\n';
        EXPECT_EQ(rows, c.rows) << c.length;
    }
}

// A name the type setup lets the user give, that codes to a record's keyword, would begin a
// record at the start of its line: the names after it were lost and the tokens misread as that
// record. Such a name is written on the line before, where it reads back as a name.
TEST_F(FileTest, ATypeNamedLikeARecordKeywordReadsBackAsAName) {
    // The first name is a keyword right at the start of the section and the third one follows an
    // ordinary name: the two places where a line would begin with it.
    const char *names[] = {"CHECKING CHECK", "Food", "CASH SPENDATURE", "Gas"};
    types_length = 4;
    for (int i = 0; i < 4; i++)
        std::strcpy(types[i], names[i]);
    TestList list;
    list.Add(KIND_CHECK, "7", "1/1/93", "12.50", "Food");
    ASSERT_EQ(Save(list, Path("names.acc")), 0);
    std::string text = ReadWhole(Path("names.acc"));
    // CHECKING_CHECK moves up to the line of TYPE_BEGIN and CASH_SPENDATURE to the line of Food.
    // Gas is no keyword and starts a line of its own as usual.
    EXPECT_NE(text.find("TYPE_BEGIN CHECKING_CHECK\r\nFood CASH_SPENDATURE\r\nGas\r\nTYPE_END\r\n"),
              std::string::npos)
        << text;
    std::memset(types, 0, sizeof types);
    types_length = 0;
    TestList loaded;
    ASSERT_TRUE(Load(loaded, Path("names.acc")));
    EXPECT_EQ(types_length, 4);
    for (int i = 0; i < 4; i++)
        EXPECT_STREQ(types[i], names[i]);
    // The one real check is still found after the section, so the keyword among the names created
    // no second record.
    ASSERT_EQ(loaded.Records().size(), 1u);
    EXPECT_STREQ(loaded.first->number, "7");
    EXPECT_STREQ(loaded.first->amount, "12.50");
}

// The names "n0 n1 ..." of a type section, each followed by a space.
std::string TypeNames(int count) {
    std::string names;
    for (int i = 0; i < count; i++)
        names += "n" + std::to_string(i) + " ";
    return names;
}

TEST_F(FileTest, TypeSectionsOnLoad) {
    // A, B, C and D stand where the balance keywords normally do; only the values behind them
    // matter here.
    const std::string head = "TWK\nA 1\nB 2\nC 3\nD 4\n";
    // Follows the section in every case. Finding exactly this record shows that reading went on at
    // the right place, also after names that were dropped or cut and after a line that is no
    // section.
    const std::string check = "CHECKING_CHECK 5 1/1/93 x 1 T _ n n\nNO_DETAIL\n";
    struct {
        const char *name;
        std::string body;
        short length;
        const char *row0, *row9, *row10, *row29;
    } cases[] = {
        {"eleven names", "TYPE_BEGIN a b c d e f g h i j k TYPE_END\n", 11, "a", "j", "k", ""},
        {"thirty names", "TYPE_BEGIN " + TypeNames(30) + "TYPE_END\n", 30, "n0", "n9", "n10",
         "n29"},
        {"thirty-one names keep the first thirty", "TYPE_BEGIN " + TypeNames(31) + "TYPE_END\n", 30,
         "n0", "n9", "n10", "n29"},
        {"six names", "TYPE_BEGIN a b c d e f TYPE_END\n", 6, "a", "", "", ""},
        {"no section keeps the table", "NOT_TYPES\n", 7, "Personal", "", "", ""},
        {"over-long name is cut", "TYPE_BEGIN " + std::string(40, 'n') + " TYPE_END\n", 1,
         "nnnnnnnnnnnnnnnnnnnnnnnnnnnnn", "", "", ""},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(types, 0, sizeof types);
        // Seven names to start from. The case without a section has to keep them, while the others
        // have to replace them completely: with six names read, row 9 is empty.
        FInstallStartupTypes(types, types_length);
        std::string path = Path("types.acc");
        WriteWhole(path, head + c.body + check);
        TestList list;
        ASSERT_TRUE(Load(list, path));
        EXPECT_EQ(types_length, c.length);
        EXPECT_STREQ(types[0], c.row0);
        EXPECT_STREQ(types[9], c.row9);
        EXPECT_STREQ(types[10], c.row10);
        EXPECT_STREQ(types[29], c.row29);
        EXPECT_STREQ(chk, "1");
        ASSERT_EQ(list.Records().size(), 1u);
        EXPECT_STREQ(list.first->number, "5");
    }
}

TEST_F(FileTest, WrongMagicChangesNothing) {
    // The first word has to be TWK exactly: not empty, not another word, not a longer one and not
    // in small letters.
    for (const char *content : {"", "TWX\n", "TWKX\n", "twk\n", "  \n"}) {
        std::strcpy(chk, "keep");
        FInstallStartupTypes(types, types_length);
        WriteWhole(Path("bad.acc"), content);
        TestList list;
        // A value that `load` has to overwrite. Zero afterwards means the file was read but is no
        // account; a file that could not be opened leaves its own error, as ENOENT below. Callers
        // can tell the two apart by this.
        errno = EBADF;
        EXPECT_FALSE(Load(list, Path("bad.acc"))) << content;
        EXPECT_EQ(errno, 0); // read, but not an account file
        EXPECT_EQ(list.first, list.pending);
        EXPECT_STREQ(chk, "keep");
        EXPECT_EQ(types_length, 7);
    }
    TestList list;
    EXPECT_FALSE(Load(list, Path("missing.acc")));
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(FileTest, BalancesAreTakenByPosition) {
    WriteWhole(Path("pos.acc"),
               "TWK\r\nWHATEVER 7\r\nX 8\r\nY 9\r\nZ 10\r\nTYPE_BEGIN\r\nTYPE_END\r\n");
    TestList list;
    ASSERT_TRUE(Load(list, Path("pos.acc")));
    EXPECT_STREQ(chk, "7");
    EXPECT_STREQ(sav, "8");
    EXPECT_STREQ(mon, "9");
    EXPECT_STREQ(crd, "10");
    // A section without names sets the count to 0. This differs from a file without a section,
    // which keeps the table.
    EXPECT_EQ(types_length, 0);
}

TEST_F(FileTest, OverlongTokensAreCutToTheirFields) {
    // Longer than any text field of the account, the memo included.
    std::string big(300, 'Q');
    WriteWhole(Path("long.acc"), "TWK\n" + std::string("A ") + big +
                                     " B 2 C 3 D 4\nTYPE_BEGIN\nTYPE_END\n" + "CHECKING_CHECK " +
                                     big + " " + big + " " + big + " " + big + " " + big + " " +
                                     big + " y n\nDETAIL " + big + " " + big + " a b c " + big +
                                     "\n" + "CHECKING_CHECK" + big + " NO_DETAIL\n");
    TestList list;
    ASSERT_TRUE(Load(list, Path("long.acc")));
    EXPECT_EQ(std::strlen(chk), 19u);
    auto records = list.Records();
    // An over-long keyword is an unknown one: its line is junk, which creates no record.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(FLoadDamage().records, 1);
    EXPECT_EQ(FLoadDamage().first_line, 7);
    MainStruct *r = records[0];
    // Each length is the field's size less its terminator. What does not fit is dropped and not
    // carried into the next field, otherwise the mark checked below would not be 'y'.
    EXPECT_EQ(std::strlen(r->number), 14u);
    EXPECT_EQ(std::strlen(r->date), 9u);
    EXPECT_EQ(std::strlen(r->order), 49u);
    EXPECT_EQ(std::strlen(r->amount), 9u);
    EXPECT_EQ(std::strlen(r->type), 29u);
    EXPECT_EQ(std::strlen(r->memo), 255u);
    EXPECT_EQ(r->cleared, 'y');
    ASSERT_NE(r->detail, nullptr);
    EXPECT_EQ(std::strlen(r->detail->name), 49u);
    EXPECT_EQ(std::strlen(r->detail->comment), 255u);
    // The cut texts are whole tokens again, so the file written from them reads back with the same
    // single record.
    ASSERT_EQ(Save(list, Path("out.acc")), 0);
    TestList again;
    ASSERT_TRUE(Load(again, Path("out.acc")));
    EXPECT_EQ(again.Records().size(), 1u);
}

TEST_F(FileTest, UnknownKindsAreNotWrittenSoTheFileStaysReadable) {
    TestList list;
    list.Add(KIND_CHECK, "1");
    // Neither 0 nor 99 has a keyword to begin a line with. This record also has a detail, which
    // must be left out with it: a detail line on its own would belong to no record.
    list.Add(0, "lost")->detail = FInitDetailStruct();
    list.Add(99, "lost");
    list.Add(KIND_CHECK, "2");
    ASSERT_EQ(Save(list, Path("k.acc")), 0);
    TestList loaded;
    ASSERT_TRUE(Load(loaded, Path("k.acc")));
    auto records = loaded.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_STREQ(records[0]->number, "1");
    EXPECT_STREQ(records[1]->number, "2");
}

TEST_F(FileTest, WhiteSpaceInsideTextsStaysInOneToken) {
    TestList list;
    MainStruct *r = list.Add(KIND_CHECK, "1", "1/1/93", "5");
    FCopyField(r->memo, "two\twords\r\nand more");
    FCopyField(r->order, "a_b");
    ASSERT_EQ(Save(list, Path("ws.acc")), 0);
    // Each white space byte becomes one underscore in the file and one space on the way back, so
    // CR LF gives two spaces. An underscore the user typed cannot be told from a coded space and
    // comes back as a space too, as in "a_b".
    EXPECT_STREQ(r->memo, "two words  and more");
    EXPECT_STREQ(r->order, "a b");
    TestList loaded;
    ASSERT_TRUE(Load(loaded, Path("ws.acc")));
    ASSERT_EQ(loaded.Records().size(), 1u);
    EXPECT_STREQ(loaded.first->memo, "two words  and more");
    // The mark stands behind the memo. Had the memo split into several tokens, one of its words
    // would have been read here.
    EXPECT_EQ(loaded.first->cleared, 'n');
}

TEST_F(FileTest, ReadingAcceptsAnyLineEnds) {
    std::string golden = Golden("example.acc");
    std::string lf, cr;
    for (char c : golden) {
        if (c != '\r')
            lf += c;
        // `lf` drops the CR, `cr` keeps it and turns the line feed into a space, so that text has
        // no line feed at all. Both have to load the same records, and saving has to bring the
        // usual line ends back.
        cr += c == '\n' ? ' ' : c;
    }
    for (const std::string &content : {lf, cr}) {
        WriteWhole(Path("ends.acc"), content);
        TestList list;
        ASSERT_TRUE(Load(list, Path("ends.acc")));
        ASSERT_EQ(list.Records().size(), 3u);
        ASSERT_EQ(Save(list, Path("crlf.acc")), 0);
        EXPECT_EQ(ReadWhole(Path("crlf.acc")), golden);
    }
}

// Only the last dot of the last component counts: the dot in the folder "/a.b" is no extension,
// and of "x.tar.acc" just "acc" is replaced. A dot that begins a name does not start an extension,
// so ".hidden" gets one added. A name already ending in .BAK maps to itself.
TEST(BackupName, ExtensionOfTheLastComponentBecomesBak) {
    struct {
        const char *name, *backup;
    } cases[] = {
        {"ACCOUNT.ACC", "ACCOUNT.BAK"},
        {"/home/u/my.acc", "/home/u/my.BAK"},
        {"/a.b/account", "/a.b/account.BAK"},
        {"account", "account.BAK"},
        {"x.tar.acc", "x.tar.BAK"},
        {"/d/.hidden", "/d/.hidden.BAK"},
        {"X.BAK", "X.BAK"},
    };
    for (auto &c : cases)
        EXPECT_EQ(FBackupName(c.name), c.backup) << c.name;
}

TEST_F(FileTest, PreviousFileBecomesTheBackup) {
    std::string path = Path("acct.acc");
    TestList list;
    list.Add(KIND_CHECK, "1");
    ASSERT_EQ(Save(list, path), 0);
    // There was no earlier file, so the first save makes no backup.
    EXPECT_EQ(Names(), std::vector<std::string>{"acct.acc"});
    std::string first = ReadWhole(path);
    list.Add(KIND_CHECK, "2");
    ASSERT_EQ(Save(list, path), 0);
    std::string second = ReadWhole(path);
    EXPECT_EQ(ReadWhole(Path("acct.BAK")), first);
    list.Add(KIND_CHECK, "3");
    ASSERT_EQ(Save(list, path), 0);
    // The backup is one save behind the account. The third save puts the second one there, and the
    // content of the first is gone.
    EXPECT_EQ(ReadWhole(Path("acct.BAK")), second);
    EXPECT_EQ((Names()), (std::vector<std::string>{"acct.BAK", "acct.acc"}));
}

TEST_F(FileTest, SavingTheBackupItselfKeepsNoBackup) {
    std::string path = Path("X.BAK");
    WriteWhole(path, "old");
    TestList list;
    list.Add(KIND_CHECK, "1");
    ASSERT_EQ(Save(list, path), 0);
    // Here the backup name is the account's own name. The new content has to win; a copy of the
    // old file made under that name would have replaced it.
    EXPECT_NE(ReadWhole(path).find("CHECKING_CHECK 1"), std::string::npos);
    EXPECT_EQ(Names(), std::vector<std::string>{"X.BAK"});
}

TEST_F(FileTest, FailuresLeaveTheAccountAndBackupUntouched) {
    TestList list;
    list.Add(KIND_CHECK, "1");
    struct {
        const char *name;
        std::string target;
        // Brings the folder into the state of the case, after the two old files were written; null
        // when the files alone are enough. A plain function pointer, so the lambdas can capture
        // nothing and get the folder as an argument.
        void (*prepare)(const std::string &dir);
        int error;
    } cases[] = {
        {"missing folder", "nowhere/acct.acc", nullptr, ENOENT},
        {"directory as the account", "acct.acc",
         [](const std::string &d) {
             rmdir((d + "/acct.acc").c_str());
             unlink((d + "/acct.acc").c_str());
             mkdir((d + "/acct.acc").c_str(), 0755);
         },
         EISDIR},
        {"directory as the backup", "acct.acc",
         [](const std::string &d) {
             unlink((d + "/acct.BAK").c_str());
             mkdir((d + "/acct.BAK").c_str(), 0755);
         },
         EISDIR},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder between cases, since one case leaves a directory under a name the
        // next needs for a file. The star stands outside the quotes, where the shell expands it.
        std::system(("rm -rf '" + dir + "'/*").c_str());
        WriteWhole(Path("acct.acc"), "old account");
        WriteWhole(Path("acct.BAK"), "old backup");
        if (c.prepare)
            c.prepare(dir);
        auto before = Names();
        std::string account = ReadWhole(Path("acct.acc")), backup = ReadWhole(Path("acct.BAK"));
        // Cleared first, so that the code checked below comes from `save` and not from an earlier
        // call.
        errno = 0;
        EXPECT_NE(Save(list, Path(c.target.c_str())), 0);
        // Checked before Names and ReadWhole, whose own system calls may change `errno`.
        EXPECT_EQ(errno, c.error);
        // No file may be added or lost by the failed save. Where a directory stands in for a file,
        // ReadWhole has no content to give, and this comparison of names carries the check.
        EXPECT_EQ(Names(), before);
        EXPECT_EQ(ReadWhole(Path("acct.acc")), account);
        EXPECT_EQ(ReadWhole(Path("acct.BAK")), backup);
    }
}

TEST_F(FileTest, WriteFailingMidwayLeavesEverythingAsItWas) {
    std::string path = Path("acct.acc");
    WriteWhole(path, "old account");
    WriteWhole(Path("acct.BAK"), "old backup");
    // The size limit and the ignored signal hold for a whole process, so they are set in a child
    // and do not reach the other tests.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child may write at most 4 KiB per file: the new content is far larger.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        TestList big;
        // Each record takes 53 bytes in the file, its detail line included. 500 of them make about
        // 26 KB, so the limit is passed in the middle of the records.
        for (int i = 0; i < 500; i++)
            big.Add(KIND_CHECK, "1", "1/1/93", "1.00");
        int rc = save(big.pending, big.first, path.c_str(), chk, sav, mon, crd, types, 0);
        // The verdict travels in the exit status: 0 only when `save` failed and gave EFBIG as the
        // reason. _exit leaves at once, so the child neither runs the rest of the test program nor
        // removes the folder the parent still needs.
        _exit(rc != 0 && errno == EFBIG ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit status to trust, so WIFEXITED is asked first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "save did not report EFBIG";
    EXPECT_EQ(ReadWhole(path), "old account");
    EXPECT_EQ(ReadWhole(Path("acct.BAK")), "old backup");
    EXPECT_EQ((Names()), (std::vector<std::string>{"acct.BAK", "acct.acc"}));
}

TEST_F(FileTest, SymbolicLinkStaysALinkAndItsTargetIsSaved) {
    WriteWhole(Path("real.acc"), "old");
    // The target is relative, so it is looked up in the folder of the link and not in the current
    // one.
    ASSERT_EQ(symlink("real.acc", Path("link.acc").c_str()), 0);
    TestList list;
    list.Add(KIND_CHECK, "1");
    ASSERT_EQ(Save(list, Path("link.acc")), 0);
    struct stat st {};
    // lstat looks at the link itself, where stat would follow it. A save that put a new file in
    // the place of the link would leave a regular file here.
    ASSERT_EQ(lstat(Path("link.acc").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NE(ReadWhole(Path("real.acc")).find("CHECKING_CHECK"), std::string::npos);
    // The backup takes its name from the target, not from the link: real.BAK, not link.BAK.
    EXPECT_EQ(ReadWhole(Path("real.BAK")), "old");
}

TEST_F(FileTest, NewFileKeepsTheFoldersPermissionsAndOldFileItsMode) {
    std::string path = Path("mode.acc");
    WriteWhole(path, "old");
    // chmod sets the mode exactly, whereas the mode of a newly created file is cut by the umask.
    // The test needs a known mode to find again.
    chmod(path.c_str(), 0640);
    TestList list;
    ASSERT_EQ(Save(list, path), 0);
    struct stat st {};
    stat(path.c_str(), &st);
    // Masks out the file type bits that `st_mode` also holds.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

namespace {

// One record of every kind, each field holding its own name, and the block the file must hold for
// it: the layout of its kind line, its per-check detail lines and its own detail line.
struct KindBlock {
    short id;
    const char *block;
};

// Number, date, order, amount, type and memo, in the order of the file. These macros are joined to
// the keywords as neighbouring literals, so the space at the end of each is part of the expected
// bytes.
#define TWK_FIELDS "N D O A T M "
// Name, the three address lines, phone and comment. The detail's `memo` has no place in the file.
#define TWK_DETAIL "DETAIL dn d1 d2 d3 dp dc \r\n"
// After the marks come six pairs of check and amount and the cash, all on the kind's line. Then
// follows one line for each of the six checks, where only the second has a detail, and last the
// record's own detail.
#define TWK_DEPOSIT                                                                                \
    "y n c0 a0 c1 a1 c2 a2 c3 a3 c4 a4 c5 a5 cash \r\nNO_DETAIL \r\n"                              \
    "DETAIL n1 x1 y1 z1 p1 k1 \r\nNO_DETAIL \r\nNO_DETAIL \r\nNO_DETAIL \r\nNO_DETAIL "            \
    "\r\n" TWK_DETAIL
// The layouts differ in three ways: kind 5 and kinds 9 to 12 have `radio` before the marks, the
// two deposits have their breakdown, and the last kind has its detail on the line of the marks.
// The same table serves the write test and the read test, so both directions are held to one
// layout.
const KindBlock kKindBlocks[] = {
    {1, "CHECKING_CHECK " TWK_FIELDS "y n \r\n" TWK_DETAIL},
    {2, "CHECKING_DEPOSIT " TWK_FIELDS TWK_DEPOSIT},
    {3, "CHECKING_INTEREST " TWK_FIELDS "y n \r\n" TWK_DETAIL},
    {4, "CHECKING_MACHINE " TWK_FIELDS "y n \r\n" TWK_DETAIL},
    {5, "SAVINGS_WITHDRAWL " TWK_FIELDS "R y n \r\n" TWK_DETAIL},
    {6, "SAVINGS_DEPOSIT " TWK_FIELDS TWK_DEPOSIT},
    {7, "SAVINGS_INTEREST " TWK_FIELDS "y n \r\n" TWK_DETAIL},
    {8, "SAVINGS_MACHINE " TWK_FIELDS "y n \r\n" TWK_DETAIL},
    {9, "CREDITCARD_CHARGE " TWK_FIELDS "R y n \r\n" TWK_DETAIL},
    {10, "CREDITCARD_REFUND " TWK_FIELDS "R y n \r\n" TWK_DETAIL},
    {11, "CREDITCARD_INTEREST " TWK_FIELDS "R y n \r\n" TWK_DETAIL},
    {12, "CREDITCARD_MACHINE " TWK_FIELDS "R y n \r\n" TWK_DETAIL},
    {13, "CASH_SPENDATURE " TWK_FIELDS "y n \r\n" TWK_DETAIL},
    {14, "CASH_PIGGYBANK " TWK_FIELDS "y n " TWK_DETAIL},
};
#undef TWK_FIELDS
#undef TWK_DETAIL
#undef TWK_DEPOSIT

bool CarriesRadio(short id) {
    return id == 5 || (id >= 9 && id <= 12);
}

// Builds in memory what the block of kind `id` describes, so every text here has to agree with
// that block. Both `radio` and `percent` are set for all kinds: where the kind does not store
// them, they must not turn up in the file.
void FillNamed(TestList &list, short id) {
    MainStruct *r = list.Add(id, "N", "D", "A", "T", 'y');
    FCopyField(r->order, "O");
    FCopyField(r->memo, "M");
    FCopyField(r->radio, "R");
    FCopyField(r->percent, "P"); // never stored
    r->detail = FInitDetailStruct();
    const char *detail[] = {"dn", "d1", "d2", "d3", "dp", "dc"};
    char *fields[] = {r->detail->name,     r->detail->address1, r->detail->address2,
                      r->detail->address3, r->detail->phone,    r->detail->comment};
    // Through a pointer the size of a field is lost, so the capacity is given by hand: 256 for the
    // comment, which is the last entry, and 50 for the others.
    for (int i = 0; i < 6; i++)
        FCopyText(fields[i], i == 5 ? 256 : 50, detail[i]);
    if (r->deposit == nullptr)
        return;
    for (int i = 0; i < 6; i++) {
        std::snprintf(r->deposit->checks[i], 10, "c%d", i);
        std::snprintf(r->deposit->amounts[i], 10, "a%d", i);
    }
    FCopyField(r->deposit->cash, "cash");
    // The second check gets the detail, which is why its line in the block stands after one
    // NO_DETAIL and before four.
    DetailStruct *d = r->deposit->details[1] = FInitDetailStruct();
    FCopyField(d->name, "n1");
    FCopyField(d->address1, "x1");
    FCopyField(d->address2, "y1");
    FCopyField(d->address3, "z1");
    FCopyField(d->phone, "p1");
    FCopyField(d->comment, "k1");
}

// What `save` writes before the records when the four balances are empty and there are no types,
// which is how the fixture starts. A test that sets either cannot compare with this text.
const std::string kHeaderOfNoTypes = "TWK\r\n\r\nCHECKING_STARTING_BALANCE _\r\n"
                                     "SAVINGS_STARTING_BALANCE _\r\nMONEY_STARTING_BALANCE _\r\n"
                                     "CREDITCARD_STARTING_BALANCE _\r\n\r\nTYPE_BEGIN\r\nTYPE_END"
                                     "\r\n\r\n";

} // namespace

TEST_F(FileTest, EveryKindIsWrittenInTheLayoutOfItsKind) {
    for (const KindBlock &k : kKindBlocks) {
        SCOPED_TRACE(k.id);
        TestList list;
        FillNamed(list, k.id);
        ASSERT_EQ(Save(list, Path("kind.acc")), 0);
        // The whole file is compared and not searched, so a byte too many counts as an error as
        // much as a missing one.
        EXPECT_EQ(ReadWhole(Path("kind.acc")), kHeaderOfNoTypes + k.block);
    }
}

TEST_F(FileTest, EveryKindIsReadInTheLayoutOfItsKind) {
    // Line ends play no part in reading: the blocks are read with single spaces between them.
    std::string file = kHeaderOfNoTypes;
    // All kinds follow one header in a single file, so a kind that reads one token too many or too
    // few upsets the records behind it.
    for (const KindBlock &k : kKindBlocks)
        file += k.block;
    for (char &c : file) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    WriteWhole(Path("kinds.acc"), file);
    TestList list;
    ASSERT_TRUE(Load(list, Path("kinds.acc")));
    auto records = list.Records();
    ASSERT_EQ(records.size(), std::size(kKindBlocks));
    for (MainStruct *r : records) {
        SCOPED_TRACE(r->id);
        EXPECT_STREQ(r->number, "N");
        EXPECT_STREQ(r->date, "D");
        EXPECT_STREQ(r->order, "O");
        EXPECT_STREQ(r->amount, "A");
        EXPECT_STREQ(r->type, "T");
        EXPECT_STREQ(r->memo, "M");
        EXPECT_STREQ(r->radio, CarriesRadio(r->id) ? "R" : "");
        EXPECT_EQ(r->cleared, 'y');
        EXPECT_EQ(r->tax, 'n');
        ASSERT_NE(r->detail, nullptr);
        EXPECT_STREQ(r->detail->name, "dn");
        EXPECT_STREQ(r->detail->address1, "d1");
        EXPECT_STREQ(r->detail->address2, "d2");
        EXPECT_STREQ(r->detail->address3, "d3");
        EXPECT_STREQ(r->detail->memo, "n/a");
        EXPECT_STREQ(r->detail->phone, "dp");
        EXPECT_STREQ(r->detail->comment, "dc");
        bool deposit = r->id == KIND_CHECKING_DEPOSIT || r->id == KIND_SAVINGS_DEPOSIT;
        ASSERT_EQ(r->deposit != nullptr, deposit);
        if (!deposit)
            continue;
        for (int i = 0; i < 6; i++) {
            EXPECT_EQ(r->deposit->checks[i], "c" + std::to_string(i));
            EXPECT_EQ(r->deposit->amounts[i], "a" + std::to_string(i));
            // Each NO_DETAIL has to be taken for its own check and leave a null pointer, so the
            // one detail ends up at index 1.
            EXPECT_EQ(r->deposit->details[i] != nullptr, i == 1);
        }
        EXPECT_STREQ(r->deposit->cash, "cash");
        DetailStruct *d = r->deposit->details[1];
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(d->name, "n1");
        EXPECT_STREQ(d->address3, "z1");
        EXPECT_STREQ(d->comment, "k1");
    }
}

// Every text that is written is coded and decoded again, so that afterwards it reads in memory as
// a reload gives it: underscores and other white space become spaces, a lone one an empty text.
// What is not written (rows past the type count, the detail memo, the interest rate) is left
// alone.
TEST_F(FileTest, SavingLeavesEveryWrittenTextAsAReloadGivesIt) {
    std::strcpy(chk, "1_000");
    std::strcpy(sav, "_");
    std::strcpy(mon, "\t");
    // Two more rows are filled than are written. Rows 0 to 11 are coded and decoded; row 12 has to
    // keep its underscore.
    types_length = 12;
    for (int i = 0; i < 14; i++)
        std::snprintf(types[i], kTypeNameSize, "t_%d", i);
    TestList list;
    MainStruct *withdrawal = list.Add(KIND_SAVINGS_WITHDRAWL, "1_2", "1_1_93", "5_0", "a_b");
    FCopyField(withdrawal->order, "x_y\tz");
    FCopyField(withdrawal->memo, "Rent_for May");
    FCopyField(withdrawal->radio, "_3");
    FCopyField(withdrawal->percent, "p_p");
    MainStruct *check = list.Add(KIND_CHECK, "_");
    FCopyField(check->radio, "_"); // not written for a check, but coded all the same
    MainStruct *deposit = list.Add(KIND_SAVINGS_DEPOSIT, "2");
    FCopyField(deposit->deposit->checks[3], "c_3");
    FCopyField(deposit->deposit->amounts[5], "_");
    FCopyField(deposit->deposit->cash, "1_0");
    deposit->deposit->details[0] = FInitDetailStruct();
    FCopyField(deposit->deposit->details[0]->phone, "555_1234");
    deposit->detail = FInitDetailStruct();
    FCopyField(deposit->detail->comment, "for_May");
    FCopyField(deposit->detail->memo, "m_m");

    ASSERT_EQ(Save(list, Path("mem.acc")), 0);
    EXPECT_STREQ(chk, "1 000");
    EXPECT_STREQ(sav, "");
    EXPECT_STREQ(mon, "");
    EXPECT_STREQ(types[0], "t 0");
    EXPECT_STREQ(types[9], "t 9");
    EXPECT_STREQ(types[11], "t 11");
    EXPECT_STREQ(types[12], "t_12");
    EXPECT_STREQ(withdrawal->number, "1 2");
    EXPECT_STREQ(withdrawal->date, "1 1 93");
    EXPECT_STREQ(withdrawal->order, "x y z");
    EXPECT_STREQ(withdrawal->amount, "5 0");
    EXPECT_STREQ(withdrawal->type, "a b");
    EXPECT_STREQ(withdrawal->memo, "Rent for May");
    // An underscore stands for an empty text only when it is alone. Here it is followed by a 3 and
    // becomes a space.
    EXPECT_STREQ(withdrawal->radio, " 3");
    EXPECT_STREQ(withdrawal->percent, "p_p");
    EXPECT_STREQ(check->number, "");
    EXPECT_STREQ(check->radio, "");
    EXPECT_STREQ(deposit->deposit->checks[3], "c 3");
    EXPECT_STREQ(deposit->deposit->amounts[5], "");
    EXPECT_STREQ(deposit->deposit->cash, "1 0");
    EXPECT_STREQ(deposit->deposit->details[0]->phone, "555 1234");
    EXPECT_STREQ(deposit->detail->comment, "for May");
    EXPECT_STREQ(deposit->detail->memo, "m_m");

    // A reload gives the same texts.
    char saved_chk[20];
    // Load writes into the same member, so the text after saving has to be kept aside for the
    // comparison.
    std::strcpy(saved_chk, chk);
    TestList loaded;
    ASSERT_TRUE(Load(loaded, Path("mem.acc")));
    EXPECT_STREQ(chk, saved_chk);
    auto records = loaded.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_STREQ(records[0]->memo, "Rent for May");
    EXPECT_STREQ(records[0]->order, "x y z");
    EXPECT_STREQ(records[0]->radio, " 3");
    EXPECT_STREQ(records[2]->deposit->checks[3], "c 3");
    EXPECT_STREQ(records[2]->detail->comment, "for May");
}

// Texts are coded a word of eight bytes at a time where they hold nothing to code but spaces:
// a byte to code, or the end of the text, at every place of a word and of the field, gives the
// token and the text in memory that coding byte by byte gives.
TEST_F(FileTest, EveryTextIsCodedAsByteByByteWhereverItsBytesLie) {
    std::vector<std::string> texts;
    // The lengths lie on both sides of a word of 8 and of its multiples, and around the field
    // sizes: 14, 49 and 255 just fill number, order and memo, and 300 is cut in all three. With 7
    // odd bytes at the first, middle and last place this makes 315 texts.
    for (size_t length : {1, 2, 7, 8, 9, 10, 14, 15, 16, 17, 31, 49, 50, 255, 300})
        for (char odd : {' ', '_', '\t', '\n', '\x01', '\x7f', '\xff'})
            for (size_t at : {size_t{0}, length / 2, length - 1}) {
                std::string text(length, 'a');
                for (size_t i = 3; i < length; i += 5)
                    text[i] = 'A' + static_cast<char>(i % 26);
                text[at] = odd;
                texts.push_back(text);
            }
    for (const std::string &text : texts) {
        TestList list;
        MainStruct *r = list.Add(KIND_CHECK);
        FCopyField(r->number, text.c_str());
        FCopyField(r->order, text.c_str());
        FCopyField(r->memo, text.c_str());
        // What coding and decoding byte by byte give.
        std::string coded[3], decoded[3];
        const char *fields[3] = {r->number, r->order, r->memo};
        // The expected values start from the fields as FCopyField cut them, and are made before
        // the save, which rewrites those fields.
        for (int i = 0; i < 3; i++) {
            char field[300];
            std::strcpy(field, fields[i]);
            FConvertUnderscore(field);
            coded[i] = field;
            FConvertSpace(field);
            decoded[i] = field;
        }
        ASSERT_EQ(Save(list, Path("coded.acc")), 0);
        std::string file = ReadWhole(Path("coded.acc"));
        // The empty date, amount and type are the single underscores between the three texts. The
        // line ends at both sides pin the record, so nothing may stand before or after it.
        std::string line = "\r\nCHECKING_CHECK " + coded[0] + " _ " + coded[1] + " _ _ " +
                           coded[2] + " n n \r\nNO_DETAIL \r\n";
        EXPECT_NE(file.find(line), std::string::npos) << "a text of " << text.size() << " bytes";
        EXPECT_EQ(r->number, decoded[0]);
        EXPECT_EQ(r->order, decoded[1]);
        EXPECT_EQ(r->memo, decoded[2]);
    }
}

// A type name that codes to the end word of the type section would end the names early when the
// file is read, and the names after it would be misread as records: such a name is not written.
TEST_F(FileTest, TypeNameLikeTheEndOfTheTypesIsNotWritten) {
    // Both spellings become the same token, so both have to be left out.
    for (const char *name : {"TYPE END", "TYPE_END"}) {
        SCOPED_TRACE(name);
        FInstallStartupTypes(types, types_length);
        std::strcpy(types[1], name);
        TestList list;
        list.Add(KIND_CHECK, "101", "1/1/93", "5", name);
        list.Add(KIND_CHECK, "102", "1/2/93", "6", "Auto");
        ASSERT_EQ(Save(list, Path("end.acc")), 0);
        TestList loaded;
        ASSERT_TRUE(Load(loaded, Path("end.acc")));
        // One of the seven start-up names was replaced and is not written. The names behind it
        // move up: Auto from row 2 to row 1, Telephone Bill from row 6 to row 5.
        EXPECT_EQ(types_length, 6);
        EXPECT_STREQ(types[0], "Personal");
        EXPECT_STREQ(types[1], "Auto");
        EXPECT_STREQ(types[5], "Telephone Bill");
        auto records = loaded.Records();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_STREQ(records[0]->type, "TYPE END"); // a record's type is read by position
        EXPECT_STREQ(records[1]->number, "102");
    }
}

// Without an old account file there is nothing to keep: a backup already there stays as it was.
TEST_F(FileTest, FirstSaveLeavesAnOldBackupAlone) {
    WriteWhole(Path("acct.BAK"), "an older account");
    TestList list;
    list.Add(KIND_CHECK, "1");
    ASSERT_EQ(Save(list, Path("acct.acc")), 0);
    EXPECT_EQ(ReadWhole(Path("acct.BAK")), "an older account");
    EXPECT_EQ((Names()), (std::vector<std::string>{"acct.BAK", "acct.acc"}));
}

TEST_F(FileTest, NameWithoutExtensionKeepsItsBackupUnderNameDotBak) {
    WriteWhole(Path("account"), "old account");
    TestList list;
    ASSERT_EQ(Save(list, Path("account")), 0);
    EXPECT_EQ(ReadWhole(Path("account.BAK")), "old account");
    // rfind with position 0 can match only at the start, so this asks whether the new file begins
    // with TWK.
    EXPECT_EQ(ReadWhole(Path("account")).rfind("TWK\r\n", 0), 0u);
    EXPECT_EQ((Names()), (std::vector<std::string>{"account", "account.BAK"}));
}

// The pending record is the next entry's blank: never written, whatever a cancelled form left in
// it, and not touched by the coding.
TEST_F(FileTest, PendingRecordIsNeverSaved) {
    TestList list;
    list.Add(KIND_CHECK, "1");
    list.pending->id = KIND_CHECK;
    FCopyField(list.pending->number, "999");
    FCopyField(list.pending->memo, "a_b");
    // A new detail would be written as "DETAIL n/a ...", which is the text the check below looks
    // for.
    list.pending->detail = FInitDetailStruct();
    ASSERT_EQ(Save(list, Path("p.acc")), 0);
    std::string text = ReadWhole(Path("p.acc"));
    EXPECT_EQ(text.find("999"), std::string::npos);
    EXPECT_EQ(text.find("DETAIL n/a"), std::string::npos);
    // A written text would have come back as "a b"; the underscore shows that coding stopped
    // before this record.
    EXPECT_STREQ(list.pending->memo, "a_b");
    // The test made this detail, so it frees it and clears the pointer before the list deletes its
    // pending record.
    delete list.pending->detail;
    list.pending->detail = nullptr;
}

// A file that ends early sets what it holds; a text it does not reach stays as it was, and a
// record the end cuts short is left out and counted.
TEST_F(FileTest, FileEndingEarlyLeavesWhatItDoesNotReach) {
    struct {
        const char *name, *content;
        const char *chk, *sav, *crd;
        size_t records;
        long damaged;
    } cases[] = {
        {"magic only", "TWK\n", "c", "s", "r", 0, 0},
        {"one balance", "TWK\nA 1\nB", "1", "s", "r", 0, 0},
        {"cut in a detail",
         "TWK A 1 B 2 C 3 D 4 TYPE_BEGIN TYPE_END CHECKING_CHECK 5 d o 1 t m y n "
         "DETAIL name",
         "1", "2", "4", 0, 1},
        {"cut after a whole record",
         "TWK A 1 B 2 C 3 D 4 TYPE_BEGIN TYPE_END CHECKING_CHECK 5 d o 1 t m y n "
         "DETAIL name a b c d e\nCHECKING_CHECK 6 d",
         "1", "2", "4", 1, 1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Values that none of the files contain, so an untouched text can be told from a loaded
        // one. In "one balance" the file ends after the second keyword, so there is no value to
        // read and "s" has to stay.
        std::strcpy(chk, "c");
        std::strcpy(sav, "s");
        std::strcpy(crd, "r");
        WriteWhole(Path("short.acc"), c.content);
        TestList list;
        ASSERT_TRUE(Load(list, Path("short.acc")));
        EXPECT_STREQ(chk, c.chk);
        EXPECT_STREQ(sav, c.sav);
        EXPECT_STREQ(crd, c.crd);
        auto records = list.Records();
        ASSERT_EQ(records.size(), c.records);
        // In "cut in a detail" the only record is dropped, because its detail has one token of
        // six. In the last case the first record is whole and stays, and the one begun after it is
        // counted as damaged.
        EXPECT_EQ(FLoadDamage().records, c.damaged);
        if (c.records == 1) {
            ASSERT_NE(records[0]->detail, nullptr);
            EXPECT_STREQ(records[0]->detail->name, "name");
            // The sixth and last token of the detail: the kept record was read to its very end.
            EXPECT_STREQ(records[0]->detail->comment, "e");
        }
    }
}

// A NUL byte where a cleared or tax mark stands is no mark: it reads as 'n', the mark of a new
// record, and the mark beside it keeps its own value.
TEST_F(FileTest, NulMarkReadsAsN) {
    using namespace std::string_literals;
    const struct {
        const char *name;
        // These are std::string literals with the suffix s, because the texts contain NUL bytes.
        // As plain C strings they would end at the first one, and the file would lose its marks.
        std::string marks;
        char cleared, tax;
    } cases[] = {
        {"both NUL", "\0 \0"s, 'n', 'n'},
        {"cleared NUL, tax y", "\0 y"s, 'n', 'y'},
        {"cleared y, tax NUL", "y \0"s, 'y', 'n'},
        {"NUL right before the tax mark", "\0y"s, 'n', 'y'},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The text is written by its size, so the NUL bytes reach the file. In the last case no
        // space stands between the NUL and the y, and they still have to count as two marks.
        WriteWhole(Path("nul.acc"), "TWK A 1 B 2 C 3 D 4 TYPE_BEGIN TYPE_END "
                                    "CHECKING_CHECK 5 1/1/93 o 1 t m " +
                                        c.marks + " NO_DETAIL \r\n");
        TestList list;
        ASSERT_TRUE(Load(list, Path("nul.acc")));
        auto records = list.Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]->cleared, c.cleared);
        EXPECT_EQ(records[0]->tax, c.tax);
    }
}
