// Importing statements: a statement file read by its content whatever its format, and twk import
// run as a user runs it, with the account file it leaves behind.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "import/STATEMENT.h"

namespace {

// A fixture of the import engine's tests.
std::string FStatementFixture(const std::string &name) {
    return std::string(TWK_CLI_TEST_DIR) + "/../import/fixtures/" + name;
}

struct FormatCase {
    const char *fixture;
    StatementFormat format;
};

// Every statement fixture: each reader's files, by content alone, the pitfalls included (a
// byte-order mark before the header, the header and body on one line, a namespace prefix, a QIF
// file that starts with an option, a camt.052 report that its reader is to refuse in words).
const FormatCase kFormatCases[] = {
    {"checking_sgml.ofx", StatementFormat::ofx},
    {"savings_oneline_lower.ofx", StatementFormat::ofx},
    {"card_and_checking_xml.ofx", StatementFormat::ofx},
    {"signon_failed.ofx", StatementFormat::ofx},
    {"investment.ofx", StatementFormat::ofx},
    {"bad_date.ofx", StatementFormat::ofx},
    {"accounts_dmy.qif", StatementFormat::qif},
    {"ambiguous.qif", StatementFormat::qif},
    {"bad_amount.qif", StatementFormat::qif},
    {"bank_mdy.qif", StatementFormat::qif},
    {"cash_iso.qif", StatementFormat::qif},
    {"invest.qif", StatementFormat::qif},
    {"camt053_v02.xml", StatementFormat::camt},
    {"camt053_v08_prefixed.xml", StatementFormat::camt},
    {"camt053_v09.xml", StatementFormat::camt},
    {"camt052.xml", StatementFormat::camt},
    {"debit_credit.csv", StatementFormat::csv},
    {"signed.csv", StatementFormat::csv},
    {"utf8_bom.csv", StatementFormat::csv},
};

TEST(StatementFormat, EachFixtureByItsContentWhateverItsName) {
    for (const FormatCase &c : kFormatCases) {
        SCOPED_TRACE(c.fixture);
        std::string bytes = FReadFile(FStatementFixture(c.fixture));
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(FStatementFormat(bytes, c.fixture), c.format);
        // The content decides: the same bytes under a misleading name are read the same.
        EXPECT_EQ(FStatementFormat(bytes, "download.csv"), c.format);
        EXPECT_EQ(FStatementFormat(bytes, "statement"), c.format);
    }
}

// Content that says nothing of its format, where the name's extension decides.
TEST(StatementFormat, ContentThatSaysNothing) {
    struct Case {
        std::string bytes;
        const char *name;
        StatementFormat format;
    };
    const Case kCases[] = {
        {"D01/02/2024\nT-10.00\n^\n", "old.QIF", StatementFormat::qif}, // no section line
        {"D01/02/2024\nT-10.00\n^\n", "old.txt", StatementFormat::csv},
        {"", "empty.ofx", StatementFormat::ofx},
        {"", "empty.csv", StatementFormat::csv},
        {"", "empty", StatementFormat::unknown},
        {"\xEF\xBB\xBF\n  \n!type:bank\nD1/2/24\n", "x", StatementFormat::qif},
        {"<?xml version=\"1.0\"?><feed/>", "feed.atom", StatementFormat::unknown},
        {"<html><body>Please log in</body></html>", "download", StatementFormat::unknown},
        {std::string("PK\x03\x04\x14\0\0\0", 8), "statement.zip", StatementFormat::unknown},
        {"date,amount\n2024-01-02,5\n", "a.dir/statement", StatementFormat::csv},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FStatementFormat(c.bytes, c.name), c.format);
    }
}

TEST(StatementFormat, Names) {
    EXPECT_STREQ(FStatementFormatName(StatementFormat::ofx), "OFX");
    EXPECT_STREQ(FStatementFormatName(StatementFormat::qif), "QIF");
    EXPECT_STREQ(FStatementFormatName(StatementFormat::csv), "CSV");
    EXPECT_STREQ(FStatementFormatName(StatementFormat::camt), "camt.053");
}

// A file read whole by the reader its content calls for; or, when it cannot be, an error that
// names the file and no statement.
TEST(StatementFile, ReadsEachFormatOrSaysWhyNot) {
    CliTempFolder temp;
    std::string large = temp.Path("large.ofx");
    // A file of holes: its size says it is too large before a byte of it is read.
    FWriteFile(large, "");
    ASSERT_EQ(truncate(large.c_str(), kStatementMaxBytes + 1), 0);
    FWriteFile(temp.Path("noise.bin"), std::string("\x7F"
                                                   "ELF\0\0\0",
                                                   7));
    struct Case {
        std::string path, rules;
        DateOrder order;
        size_t lines;      // of all statements together, when read
        std::string error; // what the error begins with; "" when the file is read
    };
    const std::string signed_csv = FStatementFixture("signed.csv");
    const std::string ambiguous = FStatementFixture("ambiguous.qif");
    const std::string bad_date = FStatementFixture("bad_date.ofx");
    const Case kCases[] = {
        {FStatementFixture("checking_sgml.ofx"), "", DateOrder::unknown, 5, ""},
        {FStatementFixture("card_and_checking_xml.ofx"), "", DateOrder::unknown, 5, ""},
        {FStatementFixture("camt053_v02.xml"), "", DateOrder::unknown, 4, ""},
        {signed_csv, signed_csv + ".rules", DateOrder::unknown, 5, ""},
        {ambiguous, "", DateOrder::dmy, 2, ""},
        {ambiguous, "", DateOrder::unknown, 0, ambiguous + ": every date"},
        {bad_date, "", DateOrder::unknown, 0, bad_date + ": line 26: "},
        {temp.Path("missing.ofx"), "", DateOrder::unknown, 0,
         temp.Path("missing.ofx") + ": cannot be read: No such file or directory"},
        {temp.path(), "", DateOrder::unknown, 0, temp.path() + ": cannot be read: Is a directory"},
        {large, "", DateOrder::unknown, 0, large + ": is too large for a statement (over 256 MB)"},
        {temp.Path("noise.bin"), "", DateOrder::unknown, 0,
         temp.Path("noise.bin") + ": is no statement of a known format"},
        {signed_csv, "", DateOrder::unknown, 0,
         signed_csv + ": is read as CSV, which needs a rules file"},
        {signed_csv, temp.Path("none.rules"), DateOrder::unknown, 0,
         signed_csv + ": its rules file " + temp.Path("none.rules") + ": cannot be read: No such"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.path);
        StatementRead read = FReadStatementFile(c.path, c.rules, c.order);
        size_t lines = 0;
        for (const Statement &statement : read.statements)
            lines += statement.lines.size();
        if (c.error.empty()) {
            EXPECT_EQ(read.error, "");
        } else {
            EXPECT_EQ(read.error.substr(0, c.error.size()), c.error) << read.error;
            EXPECT_TRUE(read.statements.empty());
        }
        EXPECT_EQ(lines, c.lines);
    }
}

// twk import run in a folder that holds the statement fixtures under their own names, the
// account as a.acc (or none) and an older backup a.BAK beside it.
struct ImportCase {
    const char *name;
    const char *account;           // the fixture copied as a.acc; "" for none
    std::vector<std::string> args; // after "import"
    int status;
    std::string out;
    std::string err;   // exactly; one that ends in "*" is what the error begins with
    const char *after; // a.acc afterwards: a file of fixtures/import; "=" as before; "" none
};

const char *const kOlderBackup = "an older backup\n";
const std::string kSgml = "checking_sgml.ofx (OFX): 5 lines added, 0 records cleared, 0 lines "
                          "already in the account, 0 characters replaced; checking: closing "
                          "balance 1903.08, bank balance 1903.08\n";
const std::string kAsItWas = "twk: nothing is imported; a.acc is as it was\n";
const std::string kNotMade = "twk: nothing is imported; a.acc is not made\n";
const std::vector<std::string> kSigned = {"--ledger",         "checking", "--rules",
                                          "signed.csv.rules", "a.acc",    "signed.csv"};
std::vector<std::string> Plus(std::vector<std::string> args, const std::vector<std::string> &more) {
    args.insert(args.begin(), more.begin(), more.end());
    return args;
}

const ImportCase kImportCases[] = {
    // A new account takes the statement's closing balance as its bank balance.
    {"NewAccountFromOfx", "", {"a.acc", "checking_sgml.ofx"}, 0, kSgml, "", "new_checking.acc"},
    {"NewAccountOfTwoLedgers",
     "",
     {"a.acc", "card_and_checking_xml.ofx"},
     0,
     "card_and_checking_xml.ofx (OFX): 5 lines added, 0 records cleared, 0 lines already in the "
     "account, 1 character replaced; checking: closing balance 920.00, bank balance 920.00; "
     "credit card: closing balance -638.40, bank balance -638.40\n",
     "",
     "new_two_ledgers.acc"},
    {"OneStatementOfSeveral",
     "",
     {"--account", "DE-77", "a.acc", "card_and_checking_xml.ofx"},
     0,
     "card_and_checking_xml.ofx (OFX): 1 line added, 0 records cleared, 0 lines already in the "
     "account, 1 character replaced; checking: closing balance 920.00, bank balance 920.00\n",
     "",
     "new_one_of_two.acc"},
    // Check 319, written three days before the bank paid it, is cleared; the late check 320 lies
    // 13 days from the grocer's line of its amount: a window of 14 clears it too.
    {"ClearsWhatTheUserEntered", "import/to_clear.acc", kSigned, 0,
     "signed.csv (CSV): 4 lines added, 1 record cleared, 0 lines already in the account, 0 "
     "characters replaced; checking: closing balance 712.33, bank balance 812.33\n",
     "", "to_clear_10.acc"},
    {"AWiderWindow", "import/to_clear.acc", Plus(kSigned, {"--window", "14"}), 0,
     "signed.csv (CSV): 3 lines added, 2 records cleared, 0 lines already in the account, 0 "
     "characters replaced; checking: closing balance 712.33, bank balance 812.33\n",
     "", "to_clear_14.acc"},
    {"DryRunTellsEachLineAndWritesNothing", "import/to_clear.acc", Plus(kSigned, {"--dry-run"}), 0,
     "  line 2 2024-01-03 1000.00 Opening deposit, thanks: new deposit DEP\n"
     "  line 3 2024-01-05 -125.50 Bob \"the plumber\" Smith: clears check 319\n"
     "  line 4 2024-01-07 -42.17 CITY GROCER  STORE 12: new check EFT\n"
     "  line 6 2024-01-09 -60.00 ATM WITHDRAWAL: new cash machine ATM\n"
     "  line 7 2024-01-09 -60.00 ATM WITHDRAWAL: new cash machine ATM\n"
     "signed.csv (CSV): 4 lines added, 1 record cleared, 0 lines already in the account, 0 "
     "characters replaced; checking: closing balance 712.33, bank balance 812.33\n"
     "(a dry run: a.acc is not written)\n",
     "", "="},
    {"DryRunOfANewAccountMakesNone",
     "",
     {"--dry-run", "a.acc", "checking_sgml.ofx"},
     0,
     "*",
     "",
     ""},
    {"QifWhoseDatesReadBothWays",
     "",
     {"--date-order", "dmy", "--ledger", "savings", "a.acc", "ambiguous.qif"},
     0,
     "ambiguous.qif (QIF): 2 lines added, 0 records cleared, 0 lines already in the account, 0 "
     "characters replaced\n",
     "",
     "new_dmy.acc"},
    // Refusals: nothing is written, the statements before the refused one included.
    {"ARefusedStatementAfterAGoodOne",
     "import/to_clear.acc",
     {"a.acc", "checking_sgml.ofx", "bad_date.ofx"},
     1,
     "",
     "twk: bad_date.ofx: line 26: a transaction without a date that can be read (DTPOSTED)\n" +
         kAsItWas,
     "="},
    {"ARefusedStatementMakesNoAccount",
     "",
     {"a.acc", "checking_sgml.ofx", "missing.ofx"},
     1,
     "",
     "twk: missing.ofx: cannot be read: No such file or directory\n" + kNotMade,
     ""},
    {"CsvWithoutRules",
     "import/to_clear.acc",
     {"--ledger", "checking", "a.acc", "signed.csv"},
     1,
     "",
     "twk: signed.csv: is read as CSV, which needs a rules file that describes its columns\n" +
         kAsItWas,
     "="},
    {"StatementThatNamesNoLedger",
     "",
     {"a.acc", "camt053_v02.xml"},
     1,
     "",
     "twk: camt053_v02.xml: the file does not say which ledger its statement of "
     "DE89370400440532013000 is for: choose checking, savings, card or cash\n" +
         kNotMade,
     ""},
    {"QifWithoutTheOrderItNeeds",
     "",
     {"a.acc", "ambiguous.qif"},
     1,
     "",
     "twk: ambiguous.qif: every date of the file reads both as month/day and as day/month: say "
     "which (mdy or dmy)\n" +
         kNotMade,
     ""},
    {"InvestmentStatement",
     "import/to_clear.acc",
     {"a.acc", "investment.ofx"},
     1,
     "",
     "twk: investment.ofx: *",
     "="},
    {"ACamt052Report",
     "",
     {"--ledger", "checking", "a.acc", "camt052.xml"},
     1,
     "",
     "twk: camt052.xml: an intraday report (camt.052), not a statement\n" + kNotMade,
     ""},
    // An account whose records could not all be read would lose them at the save.
    {"DamagedAccount",
     "damaged.acc",
     {"a.acc", "checking_sgml.ofx"},
     1,
     "",
     "twk: a.acc: 1 record could not be read (at line 32) and is left out.\n"
     "twk: a.acc: nothing is imported: the save would drop what was left out (twk check tells "
     "what it is)\n",
     "="},
    {"NotAnAccount",
     "../../import/fixtures/signed.csv",
     {"a.acc", "checking_sgml.ofx"},
     2,
     "",
     "twk: a.acc: *",
     "="},
    // Wrong arguments.
    {"NoStatement", "import/to_clear.acc", {"a.acc"}, 2, "", "twk: *", "="},
    {"UnknownLedger",
     "import/to_clear.acc",
     {"--ledger", "money", "a.acc", "checking_sgml.ofx"},
     2,
     "",
     "twk: *",
     "="},
    {"UnknownDateOrder",
     "import/to_clear.acc",
     {"--date-order", "dym", "a.acc", "checking_sgml.ofx"},
     2,
     "",
     "twk: *",
     "="},
    {"NegativeWindow",
     "import/to_clear.acc",
     {"--window", "-1", "a.acc", "checking_sgml.ofx"},
     2,
     "",
     "twk: *",
     "="},
};

void PrintTo(const ImportCase &c, std::ostream *out) {
    *out << c.name;
}

std::string FCliFixture(const std::string &name) {
    return std::string(TWK_CLI_TEST_DIR) + "/fixtures/" + name;
}

// Whether `text` is `pattern`, or begins with what precedes a last "*".
bool FIsOrBegins(const std::string &pattern, const std::string &text) {
    if (pattern.empty() || pattern.back() != '*')
        return pattern == text;
    return text.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
}

// Puts every statement fixture into the folder under its own name.
void FCopyStatements(const CliTempFolder &temp) {
    for (const auto &entry :
         std::filesystem::directory_iterator(std::string(TWK_CLI_TEST_DIR) + "/../import/fixtures"))
        if (entry.path().extension() != ".expected")
            std::filesystem::copy_file(entry.path(), temp.Path(entry.path().filename().string()));
}

// The files of the folder that are not statement fixtures, with their bytes.
std::map<std::string, std::string> FAccountFiles(const CliTempFolder &temp) {
    std::map<std::string, std::string> found;
    for (const auto &entry : std::filesystem::directory_iterator(temp.path())) {
        std::string name = entry.path().filename().string();
        if (!std::filesystem::exists(FStatementFixture(name)))
            found[name] = FReadFile(entry.path().string());
    }
    return found;
}

class Import : public ::testing::TestWithParam<ImportCase> {};

// With TWK_UPDATE_EXPECTED set in the environment, the account files expected afterwards are
// written instead of compared.
TEST_P(Import, AnswersAndLeavesTheAccountAsExpected) {
    const ImportCase &c = GetParam();
    CliTempFolder temp;
    FCopyStatements(temp);
    std::map<std::string, std::string> expected;
    if (c.account[0] != '\0') {
        expected["a.acc"] = FReadFile(FCliFixture(c.account));
        expected["a.BAK"] = kOlderBackup;
        FWriteFile(temp.Path("a.acc"), expected["a.acc"]);
        FWriteFile(temp.Path("a.BAK"), kOlderBackup);
    }
    std::vector<std::string> args = {"import"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliRun run = FRunTwk(args, temp.path());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_PRED2(FIsOrBegins, c.out, run.out);
    EXPECT_PRED2(FIsOrBegins, c.err, run.err);

    std::string after = c.after;
    if (after == "") {
        expected.erase("a.acc");
    } else if (after != "=") {
        std::string golden = FCliFixture("import/" + after);
        if (std::getenv("TWK_UPDATE_EXPECTED") != nullptr)
            FWriteFile(golden, FReadFile(temp.Path("a.acc")));
        if (expected.count("a.acc"))
            expected["a.BAK"] = expected["a.acc"]; // the file before is the backup now
        expected["a.acc"] = FReadFile(golden);
    }
    EXPECT_EQ(FAccountFiles(temp), expected); // no temporary file left either
}

INSTANTIATE_TEST_SUITE_P(Runs, Import, ::testing::ValuesIn(kImportCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A statement, with what its import needs besides.
struct StatementRun {
    std::vector<std::string> options;
    const char *file;
};

const StatementRun kStatements[] = {
    {{}, "checking_sgml.ofx"},
    {{}, "card_and_checking_xml.ofx"},
    {{}, "savings_oneline_lower.ofx"},
    {{"--ledger", "savings"}, "camt053_v02.xml"},
    {{"--ledger", "checking", "--rules", "signed.csv.rules"}, "signed.csv"}, // two equal lines
    {{"--ledger", "card", "--rules", "utf8_bom.csv.rules"}, "utf8_bom.csv"},
    {{}, "bank_mdy.qif"},
    {{}, "cash_iso.qif"},
    {{"--date-order", "dmy"}, "accounts_dmy.qif"},
};

CliRun FImport(const CliTempFolder &temp, const StatementRun &s, const std::string &account) {
    std::vector<std::string> args = {"import"};
    args.insert(args.end(), s.options.begin(), s.options.end());
    args.push_back(account);
    args.push_back(s.file);
    return FRunTwk(args, temp.path());
}

// The same statement imported again finds each of its lines in the account: nothing is added or
// cleared, and the file written again is the same.
TEST(Import, AgainAddsNothing) {
    for (const StatementRun &s : kStatements) {
        SCOPED_TRACE(s.file);
        CliTempFolder temp;
        FCopyStatements(temp);
        CliRun first = FImport(temp, s, "a.acc");
        ASSERT_EQ(first.status, 0) << first.err;
        std::string made = FReadFile(temp.Path("a.acc"));
        size_t added = std::stoul(first.out.substr(first.out.find("): ") + 3));
        ASSERT_GT(added, 0u);
        CliRun again = FImport(temp, s, "a.acc");
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_NE(again.out.find("): 0 lines added, 0 records cleared, " + std::to_string(added) +
                                 (added == 1 ? " line" : " lines") + " already in the account"),
                  std::string::npos)
            << again.out;
        EXPECT_EQ(FReadFile(temp.Path("a.acc")), made);
        EXPECT_EQ(FReadFile(temp.Path("a.BAK")), made);
    }
}

// An account made by an import has, in each ledger of the statement, the statement's closing
// balance as its bank balance, as twk balances reads it from the saved file.
TEST(Import, NewAccountsBankBalanceIsTheClosingBalance) {
    const char *const kKeys[] = {"", "", "checking", "savings", "creditcard", "money"};
    for (const StatementRun &s : kStatements) {
        SCOPED_TRACE(s.file);
        CliTempFolder temp;
        FCopyStatements(temp);
        ASSERT_EQ(FImport(temp, s, "a.acc").status, 0);
        CliRun balances = FRunTwk({"balances", "--json", "a.acc"}, temp.path());
        ASSERT_EQ(balances.status, 0) << balances.err;
        const std::string rules =
            s.options.size() > 3 ? FStatementFixture(s.options[3]) : std::string();
        StatementRead read = FReadStatementFile(FStatementFixture(s.file), rules, DateOrder::dmy);
        int closings = 0;
        for (const Statement &statement : read.statements) {
            if (!statement.has_closing)
                continue;
            Ledger ledger = statement.ledger != Ledger::unknown ? statement.ledger
                            : s.options[1] == "savings"         ? Ledger::savings
                            : s.options[1] == "card"            ? Ledger::card
                                                                : Ledger::checking;
            EXPECT_EQ(FJsonFigure(balances.out, kKeys[static_cast<int>(ledger)], "bank"),
                      FCentsText(statement.closing_cents))
                << balances.out;
            closings++;
        }
        if (std::string(s.file).ends_with(".ofx") || std::string(s.file).ends_with(".xml")) {
            EXPECT_GT(closings, 0);
        }
    }
}

// What twk export writes of an account as QIF imports back into a new account of the same seven
// balances: the starting balances come back as QIF opening balances, a deposit's breakdown as
// splits. Every record of the account is cleared: an import adds its lines cleared.
TEST(Import, ExportedQifComesBackWithTheSameBalances) {
    CliTempFolder temp;
    std::string account = FCliFixture("import/cleared.acc");
    CliRun qif = FRunTwk({"export", "--to", "qif", "-o", temp.Path("out.qif"), account});
    ASSERT_EQ(qif.status, 0) << qif.err;
    CliRun imported = FRunTwk({"import", "back.acc", "out.qif"}, temp.path());
    ASSERT_EQ(imported.status, 0) << imported.err;
    CliRun before = FRunTwk({"balances", account});
    CliRun after = FRunTwk({"balances", "back.acc"}, temp.path());
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.out, before.out);
    EXPECT_NE(before.out.find("690.50"), std::string::npos); // the account holds what it should
}

} // namespace
