// What twk answers and leaves behind when the files are not as they should be: the account named
// again as the output (by another path, a hard link or a symbolic link), records that cannot be
// read, balances that cannot be shown, an export larger than files may be. Each case runs in a
// folder of its own holding the account a.acc, a hard link hard.acc and a symbolic link sym.acc
// to it; afterwards the status, standard output and standard error are the expected ones, the
// account is as it was, and the folder holds the expected files only (no temporary file left).
#include "cli_run.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A file of the tests' own folder: "fixtures/NAME" or "golden/NAME"; "" for an empty text.
std::string FSource(const std::string &name) {
    return name.empty() ? "" : FReadFile(std::string(TWK_CLI_TEST_DIR) + "/" + name);
}

struct FileCase {
    const char *name;
    const char *account;           // the fixture in the folder as a.acc
    std::vector<std::string> args; // run in the folder; "ABS" at the start of one is its path
    int status;
    std::string err;    // standard error, exactly; "ABS" stands for the folder's path, "*" any text
    const char *out;    // standard output, as FSource names it
    std::vector<std::pair<std::string, std::string>> before; // other files, as FSource names them
    std::vector<std::pair<std::string, std::string>> after;  // the other files afterwards
    const char *limit = ""; // what the shell that runs twk limits first ("ulimit -f 1")
};

const char *const kSameFile = ": is the account file a.acc itself; it is not written over\n";
// unshown.acc: a checking balance of 123e18, wider than the field; an infinite savings balance
// less an infinite withdrawal; an infinite money balance.
const std::string kUnshown =
    "twk: a.acc: Checking, your balance, cannot be shown: it needs more than 19 characters\n"
    "twk: a.acc: Checking, the bank's balance, cannot be shown: it needs more than 19 characters\n"
    "twk: a.acc: Savings, your balance, cannot be shown: it is not a finite number (an amount or "
    "the sum overflows)\n"
    "twk: a.acc: Savings, the bank's balance, cannot be shown: it is not a finite number (an "
    "amount or the sum overflows)\n"
    "twk: a.acc: Money, your balance, cannot be shown: it is not a finite number (an amount or "
    "the sum overflows)\n";
// The record of damaged.acc whose keyword is mangled.
const char *const kLeftOut = ": 1 record could not be read (at line 32) and is left out.\n";

const FileCase kFileCases[] = {
    {"ExportOverTheAccountByItsName",
     "account.acc",
     {"export", "--to", "csv", "-o", "a.acc", "a.acc"},
     2,
     std::string("twk: a.acc") + kSameFile,
     "",
     {},
     {}},
    {"ExportOverTheAccountByAnotherPath",
     "account.acc",
     {"export", "--to", "ledger", "-o", "./a.acc", "a.acc"},
     2,
     std::string("twk: ./a.acc") + kSameFile,
     "",
     {},
     {}},
    {"ExportOverTheAccountByItsAbsolutePath",
     "account.acc",
     {"export", "--to", "qif", "--output", "ABS/a.acc", "a.acc"},
     2,
     std::string("twk: ABS/a.acc") + kSameFile,
     "",
     {},
     {}},
    {"ExportOverAHardLinkOfTheAccount",
     "account.acc",
     {"export", "--to", "csv", "-o", "hard.acc", "a.acc"},
     2,
     std::string("twk: hard.acc") + kSameFile,
     "",
     {},
     {}},
    {"ExportOverASymbolicLinkToTheAccount",
     "account.acc",
     {"export", "--to", "csv", "-o", "sym.acc", "a.acc"},
     2,
     std::string("twk: sym.acc") + kSameFile,
     "",
     {},
     {}},
    {"ExportBesideTheAccount",
     "account.acc",
     {"export", "--to", "csv", "-o", "out.csv", "a.acc"},
     0,
     "",
     "",
     {{"out.csv", "golden/doubtful.csv"}},
     {{"out.csv", "golden/account.csv"}}},
    {"ExportOverAnEarlierOne",
     "account.acc",
     {"export", "--to", "ledger", "-o", "out.ledger", "a.acc"},
     0,
     "",
     "",
     {{"out.ledger", "golden/doubtful.ledger"}},
     {{"out.ledger", "golden/account.ledger"}}},
    {"AnEarlierExportStaysWhenTheNewOneIsLargerThanFilesMayBe",
     "account.acc",
     {"export", "--to", "ledger", "-o", "out.ledger", "a.acc"},
     2,
     "twk: out.ledger: cannot be written: could not write the temporary file *: File too large (it "
     "is as it was)\n",
     "",
     {{"out.ledger", "golden/doubtful.ledger"}},
     {{"out.ledger", "golden/doubtful.ledger"}},
     "ulimit -f 1"}, // 512 bytes: less than the new export, not the earlier one
    {"ExportToADevice",
     "account.acc",
     {"export", "--to", "qif", "-o", "/dev/null", "a.acc"},
     0,
     "",
     "",
     {},
     {}},
    {"ExportToAFullDevice",
     "account.acc",
     {"export", "--to", "qif", "-o", "/dev/full", "a.acc"},
     2,
     "twk: /dev/full: cannot be written: No space left on device\n",
     "",
     {},
     {}},
    {"BalancesTellTheRecordLeftOut",
     "damaged.acc",
     {"balances", "a.acc"},
     1,
     std::string("twk: a.acc") + kLeftOut,
     "golden/damaged_balances.txt",
     {},
     {}},
    {"RegisterTellsTheRecordLeftOut",
     "damaged.acc",
     {"register", "a.acc"},
     1,
     std::string("twk: a.acc") + kLeftOut,
     "golden/damaged_register.txt",
     {},
     {}},
    {"TotalsTellTheRecordLeftOut",
     "damaged.acc",
     {"totals", "ABS/a.acc"},
     1,
     std::string("twk: ABS/a.acc") + kLeftOut,
     "golden/damaged_totals.txt",
     {},
     {}},
    {"ExportTellsTheRecordLeftOut",
     "damaged.acc",
     {"export", "--to", "csv", "a.acc"},
     1,
     std::string("twk: a.acc") + kLeftOut,
     "golden/damaged.csv",
     {},
     {}},
    {"ExportToAFileWritesItWholeAndTellsTheRecordLeftOut",
     "damaged.acc",
     {"export", "--to", "csv", "-o", "out.csv", "sym.acc"},
     1,
     std::string("twk: sym.acc") + kLeftOut,
     "",
     {},
     {{"out.csv", "golden/damaged.csv"}}},
    {"BalancesTellHowManyRecordsWereLeftOutAndTheFirst",
     "doubtful.acc",
     {"balances", "--json", "a.acc"},
     1,
     "twk: a.acc: 2 records could not be read (the first at line 22) and are left out.\n",
     "golden/doubtful_balances.json",
     {},
     {}},
    {"BalancesThatCannotBeShownAreHashesAndTold",
     "unshown.acc",
     {"balances", "a.acc"},
     1,
     kUnshown,
     "golden/unshown_balances.txt",
     {},
     {}},
    {"BalancesThatCannotBeShownAreNullInJson",
     "unshown.acc",
     {"balances", "--json", "a.acc"},
     1,
     kUnshown,
     "golden/unshown_balances.json",
     {},
     {}},
};

void PrintTo(const FileCase &c, std::ostream *out) {
    *out << c.name;
}

class Files : public ::testing::TestWithParam<FileCase> {};

// Whether `text` is `pattern`, where each "*" in the pattern stands for any text.
bool FMatches(const std::string &pattern, const std::string &text) {
    size_t star = pattern.find('*');
    if (star == std::string::npos)
        return pattern == text;
    if (text.compare(0, star, pattern, 0, star) != 0)
        return false;
    for (size_t from = star; from <= text.size(); from++)
        if (FMatches(pattern.substr(star + 1), text.substr(from)))
            return true;
    return false;
}

std::string FWithFolder(std::string text, const std::string &folder) {
    for (size_t at = text.find("ABS"); at != std::string::npos; at = text.find("ABS", at))
        text.replace(at, 3, folder);
    return text;
}

TEST_P(Files, AnswerAndLeaveTheFolderAsExpected) {
    const FileCase &c = GetParam();
    CliTempFolder temp;
    std::string account = FSource(std::string("fixtures/") + c.account);
    FWriteFile(temp.Path("a.acc"), account);
    ASSERT_EQ(link(temp.Path("a.acc").c_str(), temp.Path("hard.acc").c_str()), 0);
    ASSERT_EQ(symlink("a.acc", temp.Path("sym.acc").c_str()), 0);
    for (const auto &[name, source] : c.before)
        FWriteFile(temp.Path(name), FSource(source));
    std::vector<std::string> args = c.args;
    for (std::string &arg : args)
        arg = FWithFolder(arg, temp.path());

    CliRun run = c.limit[0] != '\0' ? FRunTwkLimited(c.limit, args, temp.path())
                                    : FRunTwk(args, temp.path());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_PRED2(FMatches, FWithFolder(c.err, temp.path()), run.err);
    EXPECT_EQ(run.out, FSource(c.out));

    std::map<std::string, std::string> expected = {
        {"a.acc", account}, {"hard.acc", account}, {"sym.acc", account}};
    for (const auto &[name, source] : c.after)
        expected[name] = FSource(source);
    std::map<std::string, std::string> found;
    for (const auto &entry : std::filesystem::directory_iterator(temp.path()))
        found[entry.path().filename().string()] = FReadFile(entry.path().string());
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(std::filesystem::is_symlink(temp.Path("sym.acc")));
    EXPECT_TRUE(std::filesystem::equivalent(temp.Path("a.acc"), temp.Path("hard.acc")))
        << "the hard link is still one";
}

INSTANTIATE_TEST_SUITE_P(Commands, Files, ::testing::ValuesIn(kFileCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
