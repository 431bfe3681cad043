// The CSV reader and its rules on fixtures beside their expected readings, and against what
// hledger prints from the same files with the same rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

#include "import/CODEPAGE.h"
#include "import/RD_CSV.h"
#include "read_dump.h"

namespace {

// Each fixture FILE.csv is read with FILE.csv.rules.
const char *const kFixtures[] = {
    "signed.csv",       // one signed column, quotes, a quoted line end, if blocks, a balance
    "debit_credit.csv", // Windows-1252, ";", decimal comma, debit and credit columns, newest
                        // first, lines before the column names and a summary line after
    "utf8_bom.csv",     // a BOM, UTF-8 names, month names, a day of one digit
    "names_1252.csv",   // Windows-1252 names, its quotes and euro sign among them
};

StatementRead ReadFixture(const std::string &fixture) {
    return FReadCsv(FFixture(fixture), FFixture(fixture + ".rules"));
}

TEST(CsvReader, ReadsEachFixtureAsExpected) {
    for (const char *fixture : kFixtures) {
        SCOPED_TRACE(fixture);
        EXPECT_EQ(FCompareExpected(fixture, ReadFixture(fixture)), "");
    }
}

TEST(CsvReader, RefusalsNameTheLine) {
    struct Row {
        const char *name, *csv, *rules;
        long line;
        const char *says;
    } const kRows[] = {
        {"both amounts", "2024-01-02,5,\n2024-01-03,5,6\n", "fields date, amount-in, amount-out", 2,
         "both"},
        {"no amount", "2024-01-02,,\n", "fields date, amount-in, amount-out", 1, "amount"},
        {"bad date", "d,a\n2024-01-02,5\n2024-13-02,5\n", "skip\nfields date, amount", 3, "date"},
        {"quoted line end counts", "\"a\nb\",2024-01-02,5\nx,2024-02-30,1\n",
         "fields description, date, amount", 3, "date"},
        {"unknown rule", "", "fields date, amount\nflavour mint", 0, "rules line 2"},
        {"bad pattern", "", "if (\n  account2 x", 0, "rules line 1"},
    };
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.name);
        StatementRead read = FReadCsv(row.csv, row.rules);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.error_line, row.line);
        EXPECT_NE(read.error.find(row.says), std::string::npos) << read.error;
        EXPECT_TRUE(read.statements.empty());
    }
}

// hledger's CSV output, one row a posting: the first posting of each transaction carries the
// CSV amount.
struct Printed {
    std::string date, code, description, comment;
    int64_t cents = 0;
};

std::vector<std::string> CsvFields(const std::string &line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); i++) {
        char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            field += '"', i++;
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.push_back(field), field.clear();
        else
            field += c;
    }
    fields.push_back(field);
    return fields;
}

std::vector<Printed> ParsePrinted(const std::string &output, char decimal_mark) {
    std::vector<Printed> printed;
    std::string last;
    size_t at = output.find('\n'); // the column names
    while (at != std::string::npos && at + 1 < output.size()) {
        size_t end = output.find('\n', at + 1);
        std::vector<std::string> f = CsvFields(output.substr(at + 1, end - at - 1));
        at = end;
        if (f.size() < 9 || f[0] == last)
            continue;
        last = f[0];
        Printed p{f[1], f[4], f[5], f[6], 0};
        EXPECT_TRUE(FParseCents(f[8], decimal_mark, p.cents)) << f[8];
        printed.push_back(p);
    }
    return printed;
}

// hledger reads UTF-8 only: a Windows-1252 fixture is given to it converted by iconv.
// An `if` pattern is matched in time and memory that follow the text, whatever the field's length
// or the pattern's nesting: a field of 200,000 characters (an unclosed quote makes the rest of a
// file one field) and nested repetitions on a short one are matched or not, as the pattern says.
TEST(CsvReader, PatternsMatchLongFieldsAndNestedRepetitions) {
    const std::string long_payee(200000, 'a');
    struct Row {
        const char *name;
        std::string pattern, payee;
        bool matches;
    } rows[] = {
        {"a long field that matches", ".*a", long_payee, true},
        {"a long field that does not", ".*x", long_payee, false},
        {"nested repetitions that fail", "(a*)*b", std::string(30, 'a'), false},
        {"alternatives that fail", "(a|aa)*b", std::string(40, 'a'), false},
        {"nested repetitions that match", "%description ^(a*)*$", std::string(30, 'a'), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::string rules = "fields date, description, amount\ndate-format %Y-%m-%d\nif " +
                                  row.pattern + "\n  account2 expenses:matched\n";
        StatementRead read = FReadCsv("2024-01-05," + row.payee + ",-1.00\n", rules);
        ASSERT_TRUE(read.ok()) << read.error;
        ASSERT_EQ(read.statements.size(), 1u);
        ASSERT_EQ(read.statements[0].lines.size(), 1u);
        EXPECT_EQ(read.statements[0].lines[0].category == "matched", row.matches)
            << read.statements[0].lines[0].category;
    }
}

TEST(CsvReader, ReadsWhatHledgerPrints) {
    if (!FHaveTool("hledger"))
        GTEST_SKIP() << "hledger is not installed";
    for (const char *fixture : kFixtures) {
        SCOPED_TRACE(fixture);
        std::string path = FFixturePath(fixture);
        std::string input = path;
        if (!FIsUtf8(FFixture(fixture))) {
            input = testing::TempDir() + "/" + fixture;
            std::string ignored;
            ASSERT_TRUE(FHaveTool("iconv"));
            FRunTool("iconv -f WINDOWS-1252 -t UTF-8 '" + path + "' > '" + input + "'", ignored);
        }
        std::string output;
        ASSERT_TRUE(FRunTool("hledger -f '" + input + "' --rules-file '" + path +
                                 ".rules' print -O csv 2>&1",
                             output))
            << output;
        std::string rules = FFixture(fixture + std::string(".rules"));
        char mark = rules.find("decimal-mark ,") != std::string::npos ? ',' : '.';
        std::vector<Printed> printed = ParsePrinted(output, mark);
        StatementRead read = ReadFixture(fixture);
        ASSERT_TRUE(read.ok()) << read.error;
        const std::vector<BankLine> &lines = read.statements.at(0).lines;
        ASSERT_EQ(lines.size(), printed.size()) << output;
        for (size_t i = 0; i < lines.size(); i++) {
            SCOPED_TRACE(i);
            long replaced = 0;
            EXPECT_EQ(FIsoDate(lines[i].date), printed[i].date);
            EXPECT_EQ(lines[i].cents, printed[i].cents);
            EXPECT_EQ(lines[i].check_number + lines[i].code, printed[i].code);
            // Both make one space of a line end inside a field.
            EXPECT_EQ(FToWindows1252(lines[i].payee, replaced),
                      FToWindows1252(printed[i].description, replaced));
            EXPECT_EQ(lines[i].memo, printed[i].comment);
        }
    }
}

} // namespace
