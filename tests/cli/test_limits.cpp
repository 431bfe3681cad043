// twk under the limits a user's shell may set. Memory (ulimit -v) much smaller than the account:
// the check, the balances and the export read the file as it comes and give their whole report; a
// command that must hold the account tells that memory ran out, with a status of the manual, never
// an abort and never the figures of part of the account. File size (ulimit -f): a write that goes
// past it is told. (An export to a file under that limit is among the cases of test_files.cpp.)
#include "cli_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

constexpr const char *kLimit = "ulimit -v 24576"; // 24 MiB of address space
constexpr long kRecords = 800000;                 // two lines each, some 90 MB

class LargeAccount : public ::testing::Test {
  protected:
    // The fixture account's header, kRecords cleared checks of 12.50 and, at the end, one record
    // whose keyword is mangled.
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // The address sanitizer reserves terabytes of address space at start-up, so a program
        // built with it cannot start under an address-space limit at all.
        GTEST_SKIP() << "twk built with the address sanitizer cannot run under ulimit -v";
#endif
        std::string account = FReadFile(FFixture("account.acc"));
        header_ = account.substr(0, account.find("CHECKING_CHECK"));
        const std::string &header = header_;
        const std::string &record = kRecord;
        FILE *f = std::fopen(temp_.Path("big.acc").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::string block;
        for (int i = 0; i < 1000; i++)
            block += record;
        std::fwrite(header.data(), 1, header.size(), f);
        for (long i = 0; i < kRecords / 1000; i++)
            std::fwrite(block.data(), 1, block.size(), f);
        const std::string damaged = "CHECKING_CHEKC 102 01/06/93 Baker 1.00 Food _ y n \r\n"
                                    "NO_DETAIL \r\n";
        std::fwrite(damaged.data(), 1, damaged.size(), f);
        ASSERT_EQ(std::fclose(f), 0);
        long headerLines = 0;
        for (char c : header)
            headerLines += c == '\n';
        damagedLine_ = headerLines + 2 * kRecords + 1;
    }

    static constexpr const char *kRecord =
        "CHECKING_CHECK 101 01/05/93 Corner_Grocery 12.50 Food Weekly_shopping y n \r\n"
        "NO_DETAIL \r\n";
    CliTempFolder temp_;
    std::string header_;
    long damagedLine_ = 0;
};

TEST_F(LargeAccount, CheckAndBalancesReadItWholeUnderTheLimit) {
    CliRun check = FRunTwkLimited(kLimit, {"check", "big.acc"}, temp_.path());
    EXPECT_EQ(check.status, 1) << check.err;
    EXPECT_EQ(check.out, "big.acc:" + std::to_string(damagedLine_) +
                             ": unknown keyword CHECKING_CHEKC: nothing is read up to the next "
                             "record\nbig.acc: no backup (big.BAK)\nbig.acc: 1 problem\n");
    EXPECT_EQ(check.err, "");

    CliRun balances = FRunTwkLimited(kLimit, {"balances", "--json", "big.acc"}, temp_.path());
    EXPECT_EQ(balances.status, 1) << balances.err;
    EXPECT_EQ(balances.err, "twk: big.acc: 1 record could not be read (at line " +
                                std::to_string(damagedLine_) + ") and is left out.\n");
    // 500.00 less every check: the figure of the whole file.
    EXPECT_EQ(FJsonFigure(balances.out, "checking", "yours"), "-9999500.00");
    EXPECT_EQ(FJsonFigure(balances.out, "checking", "bank"), "-9999500.00");
}

// The export holds one record at a time: the whole file's export is the opening and the check's
// entry of a small account made alike, the entry once per record.
TEST_F(LargeAccount, ExportWritesItWholeUnderTheLimit) {
    std::string small[2];
    for (int records = 1; records <= 2; records++) {
        std::string text = header_;
        for (int i = 0; i < records; i++)
            text += kRecord;
        FILE *f = std::fopen(temp_.Path("small.acc").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        ASSERT_EQ(std::fclose(f), 0);
        CliRun run = FRunTwk({"export", "--to", "ledger", "small.acc"}, temp_.path());
        ASSERT_EQ(run.status, 0) << run.err;
        small[records - 1] = run.out;
    }
    ASSERT_GT(small[1].size(), small[0].size());
    std::string entry = small[1].substr(small[0].size());
    std::string expected = small[0].substr(0, small[0].size() - entry.size());
    expected.reserve(expected.size() + entry.size() * kRecords);
    for (long i = 0; i < kRecords; i++)
        expected += entry;

    CliRun run = FRunTwkLimited(kLimit, {"export", "--to", "ledger", "big.acc"}, temp_.path());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "twk: big.acc: 1 record could not be read (at line " +
                           std::to_string(damagedLine_) + ") and is left out.\n");
    EXPECT_EQ(run.out.size(), expected.size());
    EXPECT_TRUE(run.out == expected) << "the export of every record, as a small account's";
}

TEST_F(LargeAccount, ACommandThatMustHoldItTellsThatMemoryRanOut) {
    for (const char *command : {"register", "totals"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args = {command, "big.acc"};
        CliRun run = FRunTwkLimited(kLimit, args, temp_.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "twk: big.acc: could not be read to its end: out of memory\n");
        EXPECT_EQ(run.out, "") << "no figures of part of the account";
    }
}

// Standard output larger than files may be (ulimit -f) is told as output that could not be
// written, not a kill by SIGXFSZ; what was written is the start of the export.
TEST(FileSizeLimit, OutputLargerThanFilesMayBeIsTold) {
    CliRun run =
        FRunTwkLimited("ulimit -f 1", {"export", "--to", "ledger", FFixture("account.acc")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "twk: the output could not be written\n");
    EXPECT_EQ(run.out, FGolden("account.ledger").substr(0, 512));
}

} // namespace
