// The camt.053 reader on fixtures beside their expected readings.
#include <gtest/gtest.h>

#include "import/RD_CAMT.h"
#include "read_dump.h"

namespace {

const char *const kFixtures[] = {
    // Balanced; Ustrd and Strd remittance, a batch of two payments, a cash withdrawal with a
    // check number, a pending entry left out.
    "camt053_v02.xml",
    // Namespace prefix, version .08, Sts/Cd, Pty/Nm, DtTm, a reversal, ISO-8859-1, and a closing
    // balance the entries do not reach.
    "camt053_v08_prefixed.xml",
    "camt052.xml",     // an intraday report: refused
    "camt053_v09.xml", // a version past the ones known: refused
};

TEST(CamtReader, ReadsEachFixtureAsExpected) {
    for (const char *fixture : kFixtures) {
        SCOPED_TRACE(fixture);
        EXPECT_EQ(FCompareExpected(fixture, FReadCamt(FFixture(fixture))), "");
    }
}

TEST(CamtReader, RefusesWhatIsNotAStatement) {
    struct Row {
        const char *name, *xml;
        long line;
    } const kRows[] = {
        {"not XML", "<Document xmlns='urn:iso:std:iso:20022:tech:xsd:camt.053.001.02'>\n<a>", 2},
        {"no namespace", "<Document><BkToCstmrStmt/></Document>", 0},
        {"an entry without a mark",
         "<Document xmlns='urn:iso:std:iso:20022:tech:xsd:camt.053.001.04'><BkToCstmrStmt><Stmt>\n"
         "<Ntry><Amt>5.00</Amt><Sts>BOOK</Sts><BookgDt><Dt>2024-01-01</Dt></BookgDt></Ntry>"
         "</Stmt></BkToCstmrStmt></Document>",
         2},
    };
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.name);
        StatementRead read = FReadCamt(row.xml);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.error_line, row.line);
        EXPECT_TRUE(read.statements.empty());
    }
}

// A closing balance without its date is dated on the latest booked entry; a namespace that names
// no known message is refused in words that stay whole characters.
TEST(CamtReader, AClosingBalanceWithoutItsDateAndAStrangeNamespace) {
    std::string camt = FFixture("camt053_v02.xml");
    const std::string dated = "<Dt><Dt>2024-03-31</Dt></Dt>\n      </Bal>\n      <Ntry>";
    ASSERT_NE(camt.find(dated), std::string::npos);
    camt.replace(camt.find(dated), dated.size(), "</Bal>\n      <Ntry>");
    StatementRead read = FReadCamt(camt);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.statements.size(), 1u);
    ASSERT_TRUE(read.statements[0].has_closing);
    CalendarDate latest;
    for (const BankLine &line : read.statements[0].lines)
        if (FDayNumber(line.date) > FDayNumber(latest) || latest.year == 0)
            latest = line.date;
    EXPECT_EQ(read.statements[0].closing_date, latest);

    std::string strange = FFixture("camt053_v02.xml");
    strange.replace(strange.find("camt.053.001.02"), 15, "camt.05\xC3\xA9.001.02");
    read = FReadCamt(strange);
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.error.find('\xC3'), std::string::npos) << read.error;
}

} // namespace
