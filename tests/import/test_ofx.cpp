// The OFX reader on fixtures of both generations and their pitfalls, beside their expected
// readings and against what libofx (ofxdump) reads from the same files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "import/RD_OFX.h"
#include "read_dump.h"

namespace {

// Every OFX fixture, each a pitfall or two that real files have.
const char *const kFixtures[] = {
    "checking_sgml.ofx",         // 1.x: leaves without closing tags, CR LF, entities, CHARSET:1252
    "savings_oneline_lower.ofx", // header and body on one line, lower-case tags, "," decimals, junk
    "card_and_checking_xml.ofx", // 2.x with a BOM, two statements, PAYEE aggregate, UTF-8 texts
    "signon_failed.ofx",         // SONRS status 15500: no statement
    "investment.ofx",            // an investment statement only
    "bad_date.ofx",              // 31 February: the whole file is refused, naming the line
    "two_checking.ofx",          // two checking accounts in one file, aggregates on one line
};

TEST(OfxReader, ReadsEachFixtureAsExpected) {
    for (const char *fixture : kFixtures) {
        SCOPED_TRACE(fixture);
        EXPECT_EQ(FCompareExpected(fixture, FReadOfx(FFixture(fixture))), "");
    }
}

TEST(OfxReader, RefusalsSayWhy) {
    EXPECT_NE(FReadOfx(FFixture("signon_failed.ofx")).error.find("status 15500"),
              std::string::npos);
    EXPECT_NE(FReadOfx(FFixture("investment.ofx")).error.find("investment"), std::string::npos);
    StatementRead bad = FReadOfx(FFixture("bad_date.ofx"));
    EXPECT_EQ(bad.error_line, 26); // the transaction that holds the date
    EXPECT_TRUE(bad.statements.empty());
    EXPECT_FALSE(FReadOfx("OFXHEADER:100\n\nno body at all").ok());
}

// An SGML leaf may be closed or not, and an empty one may stand right before the next tag: the
// payee after an empty memo is the transaction's own, not a child of the memo.
TEST(OfxReader, EmptyLeavesAndClosedLeavesReadAlike) {
    const char *kBodies[] = {
        "<MEMO><NAME>SHOP</NAME>",
        "<MEMO></MEMO><NAME>SHOP",
        "<MEMO/><NAME>SHOP",
        "<MEMO>\n<NAME>SHOP\n",
    };
    for (const char *body : kBodies) {
        SCOPED_TRACE(body);
        std::string file = std::string("<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM>"
                                       "<ACCTID>1<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>"
                                       "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240105<TRNAMT>-1.5") +
                           body +
                           "<FITID>9</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS>"
                           "</BANKMSGSRSV1></OFX>";
        StatementRead read = FReadOfx(file);
        ASSERT_TRUE(read.ok()) << read.error;
        ASSERT_EQ(read.statements.at(0).lines.size(), 1u);
        const BankLine &line = read.statements[0].lines[0];
        EXPECT_EQ(line.payee, "SHOP");
        EXPECT_EQ(line.memo, "");
        EXPECT_EQ(line.bank_id, "9");
        EXPECT_EQ(line.cents, -150);
    }
}

// What ofxdump prints of each transaction.
struct DumpedTransaction {
    CalendarDate date;
    std::string amount, fitid, check, name;
};

std::string After(const std::string &block, const char *label) {
    size_t at = block.find(label);
    if (at == std::string::npos)
        return "";
    at += std::strlen(label);
    return std::string(FTrim(block.substr(at, block.find('\n', at) - at)));
}

std::vector<DumpedTransaction> ParseOfxdump(const std::string &output) {
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::vector<DumpedTransaction> found;
    const std::string kStart = "ofx_proc_transaction():";
    for (size_t at = output.find(kStart); at != std::string::npos;) {
        size_t next = output.find("ofx_proc_", at + kStart.size());
        std::string block = output.substr(at, next == std::string::npos ? next : next - at);
        DumpedTransaction t;
        char weekday[8], month[8];
        int day = 0, year = 0;
        std::sscanf(After(block, "Date posted:").c_str(), "%7s %7s %d %*s %d", weekday, month, &day,
                    &year);
        for (int m = 0; m < 12; m++)
            if (std::strcmp(month, kMonths[m]) == 0)
                t.date = CalendarDate{year, m + 1, day};
        t.amount = After(block, "Total money amount:");
        t.fitid = After(block, "Financial institution's ID for this transaction:");
        t.check = After(block, "Check number:");
        t.name = After(block, "Name of payee or transaction description:");
        found.push_back(t);
        at = next == std::string::npos ? next : output.find(kStart, next);
    }
    return found;
}

// libofx reads the same transactions: date (no fixture has a time that crosses midnight in UTC),
// amount, bank id, check number and name. It does not read a name inside a PAYEE aggregate,
// where it prints none; that one is left out of the comparison.
TEST(OfxReader, ReadsWhatOfxdumpReads) {
    if (!FHaveTool("ofxdump"))
        GTEST_SKIP() << "ofxdump (Debian package ofx) is not installed";
    for (const char *fixture : kFixtures) {
        SCOPED_TRACE(fixture);
        StatementRead read = FReadOfx(FFixture(fixture));
        std::string output;
        FRunTool("ofxdump '" + FFixturePath(fixture) + "' 2>/dev/null", output);
        std::vector<DumpedTransaction> dumped = ParseOfxdump(output);
        std::vector<const BankLine *> lines;
        for (const Statement &s : read.statements)
            for (const BankLine &l : s.lines)
                lines.push_back(&l);
        if (!read.ok()) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), dumped.size());
        for (size_t i = 0; i < lines.size(); i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(FIsoDate(lines[i]->date), FIsoDate(dumped[i].date));
            int64_t cents = 0;
            ASSERT_TRUE(FParseCents(dumped[i].amount, '.', cents)) << dumped[i].amount;
            EXPECT_EQ(lines[i]->cents, cents);
            EXPECT_EQ(lines[i]->bank_id, dumped[i].fitid);
            EXPECT_EQ(lines[i]->check_number, dumped[i].check);
            if (!dumped[i].name.empty()) {
                EXPECT_EQ(lines[i]->payee, dumped[i].name);
            }
        }
    }
}

// A closing balance that the file gives without its date, in a statement without a period, is
// dated on the statement's latest line, never on no day at all.
TEST(OfxReader, AClosingBalanceWithoutItsDateTakesTheLatestLinesDate) {
    std::string ofx = FFixture("checking_sgml.ofx");
    // The three dates go, each with its line (the first DTASOF is the closing balance's).
    for (const char *tag : {"<DTSTART>", "<DTEND>", "<DTASOF>"}) {
        size_t at = ofx.find(tag);
        ASSERT_NE(at, std::string::npos) << tag;
        ofx.erase(at, ofx.find('\n', at) + 1 - at);
    }
    StatementRead read = FReadOfx(ofx);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.statements.size(), 1u);
    const Statement &s = read.statements[0];
    ASSERT_TRUE(s.has_closing);
    EXPECT_FALSE(s.has_period);
    EXPECT_EQ(FIsoDate(s.closing_date), "2024-01-31");
}

} // namespace
