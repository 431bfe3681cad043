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

} // namespace
