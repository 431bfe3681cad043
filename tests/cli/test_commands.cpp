// Each command of twk on the fixture account of every kind, against golden outputs, and what it
// answers to wrong arguments, missing files and --help.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// One run of twk and the golden file its standard output must equal. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct GoldenCase {
    const char *name;
    std::vector<std::string> args; // FILE stands for the fixture account
    const char *golden;
    bool damaged = false; // the doubtful fixture has records that are left out, and told
};

// A row without the last value has damaged false, and so expects status 0 and nothing on standard
// error. The default register and the checking one share a golden, which pins the default ledger
// to checking.
const GoldenCase kGoldens[] = {
    {"Balances", {"balances", "FILE"}, "balances.txt"},
    {"BalancesJson", {"balances", "--json", "FILE"}, "balances.json"},
    {"RegisterDefaultIsChecking", {"register", "FILE"}, "register_checking.txt"},
    {"RegisterChecking", {"register", "FILE", "--ledger", "checking"}, "register_checking.txt"},
    {"RegisterSavings", {"register", "FILE", "--ledger", "savings"}, "register_savings.txt"},
    {"RegisterCard", {"register", "FILE", "--ledger", "card"}, "register_card.txt"},
    {"RegisterMoney", {"register", "FILE", "--ledger", "money"}, "register_money.txt"},
    {"Totals", {"totals", "FILE"}, "totals.txt"},
    {"ExportLedger", {"export", "--to", "ledger", "FILE"}, "account.ledger"},
    {"ExportCsv", {"export", "--to", "csv", "FILE"}, "account.csv"},
    {"ExportQif", {"export", "--to", "qif", "FILE"}, "account.qif"},
    {"ExportBeancount", {"export", "--to", "beancount", "FILE"}, "account.beancount"},
    {"ExportLedgerOfADoubtfulFile", {"export", "--to", "ledger", "DOUBTFUL"}, "doubtful.ledger", true},
    {"ExportCsvOfADoubtfulFile", {"export", "--to", "csv", "DOUBTFUL"}, "doubtful.csv", true},
    {"ExportQifOfADoubtfulFile", {"export", "--to", "qif", "DOUBTFUL"}, "doubtful.qif", true},
    {"Words", {"words", "12345.67"}, "words.txt"},
};

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, OutputIsTheGoldenOne) {
    // A copy, since the parameter is const and its placeholders are replaced by paths below.
    std::vector<std::string> args = GetParam().args;
    for (std::string &arg : args) {
        if (arg == "FILE")
            arg = FFixture("account.acc");
        // DOUBTFUL is the second placeholder, for the account with unreadable records. Only an
        // argument equal to the whole word is replaced.
        if (arg == "DOUBTFUL")
            arg = FFixture("doubtful.acc");
    }
    CliRun run = FRunTwk(args);
    // Status 1 does not mean that there is no output: the readable records are still written, and
    // compared with the golden below.
    EXPECT_EQ(run.status, GetParam().damaged ? 1 : 0) << run.err;
    // The message repeats the path as it was given, so the expected text is built from the same
    // FFixture call. The count and the line number belong to doubtful.acc: an edit that moves or
    // mends its unreadable records must change them here too.
    EXPECT_EQ(run.err, GetParam().damaged ? "twk: " + FFixture("doubtful.acc") +
                                                ": 2 records could not be read (the first at "
                                                "line 22) and are left out.\n"
                                          : "");
    EXPECT_EQ(run.out, FGolden(GetParam().golden));
}

// Names each test after its row, as in Commands/Golden.OutputIsTheGoldenOne/Balances, instead of
// by its index.
INSTANTIATE_TEST_SUITE_P(Commands, Golden, ::testing::ValuesIn(kGoldens),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Commands, CheckReportsEachDoubtfulRecordWithItsLine) {
    // Run in the fixture's folder, so that the names in the report are the golden ones.
    CliRun run = FRunTwk({"check", "doubtful.acc"}, std::string(TWK_CLI_TEST_DIR) + "/fixtures");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, FGolden("check_doubtful.txt"));
}

TEST(Commands, TheRegisterHasTheSameLinesAsTheWindowsBuilder) {
    // The header is the window's without the blanks that run its strip past the window's edge.
    CliRun run = FRunTwk({"register", FFixture("account.acc"), "--ledger", "card"});
    ASSERT_EQ(run.status, 0);
    // Only the first line is compared here; the lines under it are held by register_card.txt.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "| Date |   Ref#   |         Transaction Description              |CT|    Amount"
              "   |    Deposit   |   Balance  |");
}

TEST(Commands, TerminalOutputIsUtf8) {
    // The file's "Café" (Windows-1252) as the terminal reads it, in the register's lines too.
    CliRun run = FRunTwk({"register", FFixture("doubtful.acc")});
    ASSERT_EQ(run.status, 1) << "the records left out are told: " << run.err;
    // The é is the one byte E9 in Windows-1252 and the two bytes C3 A9 in UTF-8. The second search
    // fails if any line still has the word with the raw byte, even when another line has it
    // converted.
    EXPECT_NE(run.out.find("Caf\xC3\xA9"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Caf\xE9"), std::string::npos);
}

TEST(Commands, ExportWritesTheFileNamedByOutput) {
    CliTempFolder temp;
    CliRun run =
        FRunTwk({"export", "--to", "csv", "-o", temp.Path("out.csv"), FFixture("account.acc")});
    EXPECT_EQ(run.status, 0) << run.err;
    // With -o the export goes to the file alone. It is held to the golden of the ExportCsv row, so
    // both ways of writing give the same bytes.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FReadFile(temp.Path("out.csv")), FGolden("account.csv"));
    // The missing folders are not made: the export ends with status 2 and a message.
    run = FRunTwk({"export", "--to", "csv", "-o", temp.Path("no/such/folder/out.csv"),
                   FFixture("account.acc")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot be written"), std::string::npos) << run.err;
}

// The refusals of an amount name the largest one that has words, which twk words takes, and
// its words are the check form's (the form's field holds 9 characters).
TEST(Commands, TheLargestAmountTheRefusalsNameHasItsWords) {
    // Amounts refused for their length and for their size: 1234567.890 is below the largest but
    // has 11 characters, while 12345678 has only 8 and is too large.
    for (const char *refused : {"10000000", "9999999.99", "12345678", "1234567.890"}) {
        SCOPED_TRACE(refused);
        CliRun run = FRunTwk({"words", refused});
        EXPECT_EQ(run.status, 1);
        std::smatch largest;
        // The match points into run.err, so run must outlive its use below. The pattern takes
        // points as well as digits, so a full stop right after the number in the message would be
        // captured with it.
        ASSERT_TRUE(std::regex_search(run.err, largest, std::regex("largest in words: ([0-9.]+)")))
            << run.err;
        CliRun words = FRunTwk({"words", largest[1]});
        // The words are those of 9999999.90, which fits the field's 9 characters when typed as
        // 9999999.9.
        EXPECT_EQ(words.status, 0) << words.err;
        EXPECT_EQ(words.out, "Nine Millions Nine Hundreds Ninety Nine Thousands Nine Hundreds "
                             "Ninety Nine & 90 Cents\n");
    }
}

struct WrongCase {
    const char *name;
    std::vector<std::string> args;
    int status;
    const char *says; // a part of the message on standard error
};

// Status 2 is for a command line that cannot be run or a file that cannot be read as an account,
// and status 1 for an amount that words refuses. The text looked for names the cause, so that a
// case cannot pass by being refused for another reason.
const WrongCase kWrong[] = {
    {"NoCommand", {}, 2, "subcommand"},
    {"UnknownCommand", {"frobnicate"}, 2, "frobnicate"},
    {"NoFile", {"balances"}, 2, "FILE"},
    {"UnknownOption", {"balances", "FILE", "--bogus"}, 2, "--bogus"},
    {"UnknownLedger", {"register", "FILE", "--ledger", "bank"}, 2, "bank"},
    {"ExportWithoutFormat", {"export", "FILE"}, 2, "--to"},
    {"ExportToAnUnknownFormat", {"export", "--to", "xml", "FILE"}, 2, "xml"},
    {"MissingFile", {"balances", "/no/such/account.acc"}, 2, "/no/such/account.acc"},
    {"MissingFileForCheck", {"check", "/no/such/account.acc"}, 2, "No such file"},
    {"AFolderIsNoAccount", {"totals", "/tmp"}, 2, "/tmp"},
    {"NotAnAccountFile", {"register", "NOTACC"}, 2, "not an account file"},
    {"AmountNotANumber", {"words", "12,50"}, 1, "not an amount"},
    {"AmountWithASign", {"words", "-5"}, 1, "not an amount"},
    {"AmountTooLongForTheField", {"words", "1234567.890"}, 1, "at most 9"},
    {"AmountTooLargeForWords", {"words", "12345678"}, 1, "too large"},
    {"NoAmount", {"words"}, 2, "AMOUNT"},
};

class Wrong : public ::testing::TestWithParam<WrongCase> {};

TEST_P(Wrong, IsRefusedWithAMessageAndAStatus) {
    CliTempFolder temp;
    // A file that exists and can be opened but does not begin as an account does, to tell this
    // refusal from that of a missing file.
    FWriteFile(temp.Path("notes.txt"), "Shopping list\nMilk\n");
    std::vector<std::string> args = GetParam().args;
    for (std::string &arg : args) {
        // A real account stands in for FILE, so that the wrong option, ledger or format is the
        // only thing left to refuse.
        if (arg == "FILE")
            arg = FFixture("account.acc");
        if (arg == "NOTACC")
            arg = temp.Path("notes.txt");
    }
    CliRun run = FRunTwk(args);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    // A refusal leaves standard output empty, so a program reading it through a pipe gets no
    // message mixed with data.
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Arguments, Wrong, ::testing::ValuesIn(kWrong),
                         [](const auto &info) { return std::string(info.param.name); });

// Help that is asked for is an answer, not an error: status 0, on standard output. A new command
// belongs in both lists, for its own help and for its mention in the general one.
TEST(Commands, EveryCommandHasHelp) {
    for (const char *command : {"balances", "register", "totals", "words", "check", "export"}) {
        SCOPED_TRACE(command);
        CliRun run = FRunTwk({command, "--help"});
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(std::string("twk ") + command), std::string::npos) << run.out;
    }
    CliRun run = FRunTwk({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char *command : {"balances", "register", "totals", "words", "check", "export"})
        EXPECT_NE(run.out.find(command), std::string::npos) << command;
}

} // namespace
