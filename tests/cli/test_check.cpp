// twk check on the damaged shapes of the account reader's fuzz corpus (each reported, never a
// crash), on clean files (nothing reported), on the backup, and that it writes nothing.
#include "cli_run.h"

#include <gtest/gtest.h>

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
