// Importing statements: a statement file read by its content whatever its format, and twk import
// run as a user runs it, with the account file it leaves behind.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <unistd.h>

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

} // namespace
