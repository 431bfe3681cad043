// twk check on the damaged shapes of the account reader's fuzz corpus (each reported, never a
// crash), on clean files (nothing reported), on dates the export cannot write as they are, on
// the backup, and that it writes nothing.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

namespace {

std::set<std::string> Listing(const std::string &folder) {
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(Check, EveryDamagedShapeOfTheCorpusIsReportedWithItsLine) {
    int damaged = 0;
    for (const auto &entry : std::filesystem::directory_iterator(FCorpusDir())) {
        std::string name = entry.path().filename().string();
        if (name.rfind("damaged_", 0) != 0)
            continue;
        SCOPED_TRACE(name);
        damaged++;
        CliRun run = FRunTwk({"check", name}, FCorpusDir());
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        EXPECT_TRUE(
            std::regex_search(run.out, std::regex("^" + name + ":[0-9]+: ", std::regex::multiline)))
            << run.out;
    }
    EXPECT_GT(damaged, 20);
}

TEST(Check, CleanFilesHaveNothingReported) {
    for (const std::string &path :
         {FFixture("account.acc"), FCorpusDir() + "/valid_every_kind.acc",
          FCorpusDir() + "/valid_example.acc", FCorpusDir() + "/valid_small.acc",
          FCorpusDir() + "/valid_no_records.acc", FCorpusDir() + "/valid_deposit_details.acc"}) {
        SCOPED_TRACE(path);
        CliRun run = FRunTwk({"check", path});
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find(": no problems"), std::string::npos) << run.out;
        EXPECT_FALSE(std::regex_search(run.out, std::regex("\\.acc:[0-9]+: ")))
            << "no line is reported";
    }
}

// Tokens far longer than any field are judged whole, their length counted to the last byte, as
// the file is read in blocks: a number or a date is told by the characters past its first few
// hundred too.
TEST(Check, ALongTokenIsJudgedWhole) {
    const struct {
        const char *name;
        bool isDate; // the record's date, else its amount
        std::string token;
        const char *says; // the report's line past "FILE:LINE: ", besides the length; "" none
    } cases[] = {
        {"ANumberLongerThanTheBlocks", false, std::string(100000, '1') + ".5", ""},
        {"ItsPointFarIn", false, std::string(300, '1') + "." + std::string(300, '2'), ""},
        {"ASecondPointFarIn", false, std::string(300, '1') + ".2." + std::string(9, '2'),
         "amount is not a number"},
        {"ALetterAtTheEnd", false, std::string(5000, '1') + ".5x", "amount is not a number"},
        {"AnUnderscoreFarIn", false, std::string(2000, '1') + "_1", "amount is not a number"},
        {"ANulEndsTheNumberFarIn", false, std::string(400, '1') + std::string(1, '\0') + "x.x",
         "amount holds a NUL byte"},
        {"ADateWithALongYear", true, "01/02/" + std::string(3000, '9'), ""},
        {"ALetterAtTheEndOfALongYear", true, "01/02/" + std::string(3000, '9') + "x",
         "invalid date"},
    };
    CliTempFolder temp;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string date = c.isDate ? c.token : "01/05/93";
        std::string amount = c.isDate ? "1.00" : c.token;
        FWriteFile(temp.Path("long.acc"),
                   "TWK\r\n\r\nCHECKING_STARTING_BALANCE 0\r\nSAVINGS_STARTING_BALANCE 0\r\n"
                   "MONEY_STARTING_BALANCE 0\r\nCREDITCARD_STARTING_BALANCE 0\r\n\r\nTYPE_BEGIN\r\n"
                   "Food\r\nTYPE_END\r\n\r\nCHECKING_CHECK 1 " +
                       date + " Payee " + amount + " Food _ y n \r\nNO_DETAIL \r\n");
        CliRun run = FRunTwk({"check", "long.acc"}, temp.path());
        EXPECT_EQ(run.status, 1) << run.err;
        std::string length = std::string("long.acc:12: ") + (c.isDate ? "date" : "amount") +
                             " longer than its field (" + std::to_string(c.token.size()) +
                             " characters, ";
        EXPECT_NE(run.out.find(length), std::string::npos) << run.out;
        bool more = c.says[0] != '\0';
        if (more) {
            EXPECT_NE(run.out.find(std::string("long.acc:12: ") + c.says), std::string::npos)
                << run.out;
        }
        std::string last = more ? "long.acc: 2 problems\n" : "long.acc: 1 problem\n";
        EXPECT_EQ(run.out.substr(run.out.size() - std::min(run.out.size(), last.size())), last)
            << run.out;
    }
}

// The forms take February 29 in any year and a year of any digits; the export cannot write such
// a date as it is, and each is named at its record's line with what the export makes of it.
TEST(Check, NamesEachDateTheExportCannotWriteAsItIs) {
    CliRun run = FRunTwk({"check", "dates.acc"}, std::string(TWK_CLI_TEST_DIR) + "/fixtures");
    EXPECT_EQ(run.status, 1);
    const std::string moved = "a day that is not in its year's calendar: ";
    const std::string unread = "a year that the export cannot read (it takes one, two or four "
                               "digits, from 1400 on): ";
    const std::string before = ", exported with the date of the record before it\n";
    EXPECT_EQ(run.out, "dates.acc:12: " + moved + "02/29/93, exported as 1993-02-28\n" +
                           "dates.acc:18: " + moved + "2/29/1900, exported as 1900-02-28\n" +
                           "dates.acc:20: " + moved + "2/29/2100, exported as 2100-02-28\n" +
                           "dates.acc:22: " + unread + "1/1/0093" + before +
                           "dates.acc:32: " + unread + "1/2/123" + before +
                           "dates.acc: no backup (dates.BAK)\n"
                           "dates.acc: 5 problems\n");
}

TEST(Check, TellsWhetherTheBackupIsThereAndReadsAndWritesNothing) {
    CliTempFolder temp;
    std::filesystem::copy_file(FFixture("account.acc"), temp.Path("home.acc"));
    struct Case {
        const char *name;
        const char *backup; // the backup's content; null: none
        int status;
        const char *says;
    };
    const Case cases[] = {
        {"NoBackup", nullptr, 0, "home.acc: no backup"},
        {"ABackupThatReads", "TWK\r\n", 0, "home.acc: the backup "},
        {"ABackupThatDoesNotRead", "not an account\r\n", 1, "the backup does not read"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(temp.Path("home.BAK"));
        if (c.backup != nullptr)
            FWriteFile(temp.Path("home.BAK"), c.backup);
        auto before = Listing(temp.path());
        std::string content = FReadFile(temp.Path("home.acc"));
        CliRun run = FRunTwk({"check", "home.acc"}, temp.path());
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
        EXPECT_EQ(Listing(temp.path()), before) << "nothing made or removed";
        EXPECT_EQ(FReadFile(temp.Path("home.acc")), content) << "nothing written";
    }
}

} // namespace
