// The exports read back as other tools read them: the CSV by Python's standard CSV reader, the
// QIF's sections, records and splits.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The rows of a CSV file as Python's csv module reads it (UTF-8, RFC 4180 quoting).
std::vector<std::vector<std::string>> ReadCsv(const std::string &path) {
    const char *script = "import csv, sys\n"
                         "with open(sys.argv[1], encoding='utf-8', newline='') as f:\n"
                         "    for row in csv.reader(f, strict=True):\n"
                         "        sys.stdout.write('\\x1e'.join(row) + '\\x1d')\n";
    CliRun run = FRunProgram("python3", {"-c", script, path});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(run.out);
    std::string row;
    while (std::getline(in, row, '\x1d')) {
        std::vector<std::string> fields;
        std::istringstream cells(row);
        std::string cell;
        while (std::getline(cells, cell, '\x1e'))
            fields.push_back(cell);
        if (!row.empty() && row.back() == '\x1e')
            fields.push_back("");
        rows.push_back(fields);
    }
    return rows;
}

TEST(CsvExport, ReadsBackWithAStandardReaderQuotingAndUtf8Intact) {
    CliTempFolder temp;
    for (const char *name : {"account", "doubtful"}) {
        // The doubtful account's records that are left out are told (status 1).
        ASSERT_EQ(FRunTwk({"export", "--to", "csv", "-o", temp.Path(std::string(name) + ".csv"),
                           FFixture(std::string(name) + ".acc")})
                      .status,
                  std::string(name) == "doubtful" ? 1 : 0);
    }
    auto rows = ReadCsv(temp.Path("account.csv"));
    ASSERT_EQ(rows.size(), 16u) << "the header and fifteen records";
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"ledger", "kind", "number", "date", "payee", "amount",
                                        "type", "memo", "cleared", "tax", "details"}));
    for (const auto &row : rows)
        EXPECT_EQ(row.size(), 11u);
    EXPECT_EQ(rows[5], (std::vector<std::string>{
                           "checking", "check", "102", "1993-02-03", "Joe's \"Diner\", Inc",
                           "-8.255", "Food", "Lunch, with Ann", "y", "y", "Joe; Receipt kept"}));
    EXPECT_EQ(rows[2][5], "250.00") << "money in is positive";
    EXPECT_EQ(rows[10][0], "card");
    EXPECT_EQ(rows[10][5], "-79.99") << "a charge is money out";
    auto doubtful = ReadCsv(temp.Path("doubtful.csv"));
    ASSERT_GE(doubtful.size(), 2u);
    EXPECT_EQ(doubtful[1][4], "Caf\xC3\xA9 Ren\xC3\xA9") << "Latin-1 written as UTF-8";
    EXPECT_EQ(doubtful[1][3], "") << "an invalid date is left empty";
}

// The account's bytes are Windows-1252, as the desktop program reads and writes them: a euro
// sign and curly quotes are exported as themselves, not as control characters.
TEST(CsvExport, WindowsTextIsWrittenAsTheCharactersItMeans) {
    CliTempFolder temp;
    {
        std::ofstream file(temp.Path("euro.acc"), std::ios::binary);
        file << "TWK\r\n\r\nCHECKING_STARTING_BALANCE 0\r\nSAVINGS_STARTING_BALANCE 0\r\n"
                "MONEY_STARTING_BALANCE 0\r\nCREDITCARD_STARTING_BALANCE 0\r\n\r\n"
                "CHECKING_CHECK 101 01/05/93 \x93Le_Caf\xE9\x94 4.50 Food 5\x80_fee\x81 n n \r\n"
                "NO_DETAIL \r\n";
    }
    ASSERT_EQ(FRunTwk({"export", "--to", "csv", "-o", temp.Path("euro.csv"), temp.Path("euro.acc")})
                  .status,
              0);
    auto rows = ReadCsv(temp.Path("euro.csv"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][4], "\xE2\x80\x9CLe Caf\xC3\xA9\xE2\x80\x9D");
    EXPECT_EQ(rows[1][7], "5\xE2\x82\xAC fee\xC2\x81") << "an undefined byte keeps its number";
    CliRun ledger = FRunTwk({"export", "--to", "ledger", temp.Path("euro.acc")});
    EXPECT_NE(ledger.out.find("; memo: 5\xE2\x82\xAC fee"), std::string::npos) << ledger.out;
}

struct QifRecord {
    std::map<char, std::string> fields; // the last of each
    std::vector<double> splits;
};

struct QifSection {
    std::string account, type;
    std::vector<QifRecord> records;
};

std::vector<QifSection> ReadQif(const std::string &text) {
    std::vector<QifSection> sections;
    std::istringstream in(text);
    std::string line, account;
    bool inAccount = false;
    QifRecord record;
    while (std::getline(in, line)) {
        if (line == "!Account") {
            inAccount = true;
            continue;
        }
        if (line.rfind("!Type:", 0) == 0) {
            sections.push_back(QifSection{account, line.substr(6), {}});
            continue;
        }
        if (line == "^") {
            if (!inAccount)
                sections.back().records.push_back(record);
            inAccount = false;
            record = QifRecord{};
            continue;
        }
        if (inAccount && line[0] == 'N')
            account = line.substr(1);
        else if (!inAccount && line[0] == '$')
            record.splits.push_back(std::strtod(line.c_str() + 1, nullptr));
        else if (!inAccount)
            record.fields[line[0]] = line.substr(1);
    }
    return sections;
}

TEST(QifExport, HasASectionPerLedgerItsRecordsAndDepositSplitsThatAddUp) {
    CliRun run = FRunTwk({"export", "--to", "qif", FFixture("account.acc")});
    ASSERT_EQ(run.status, 0) << run.err;
    auto sections = ReadQif(run.out);
    ASSERT_EQ(sections.size(), 4u);
    struct Expected {
        const char *account, *type;
        size_t records; // the opening balance (when not zero) and the ledger's records
        double sum;     // the ledger's balance
    };
    const Expected expected[] = {{"Checking", "Bank", 6, 690.495},
                                 {"Savings", "Bank", 5, 742.10},
                                 {"Credit Card", "CCard", 4, -91.49},
                                 {"Cash", "Cash", 3, 22.25}};
    int withSplits = 0;
    for (size_t i = 0; i < 4; i++) {
        SCOPED_TRACE(expected[i].account);
        EXPECT_EQ(sections[i].account, expected[i].account);
        EXPECT_EQ(sections[i].type, expected[i].type);
        ASSERT_EQ(sections[i].records.size(), expected[i].records);
        double sum = 0;
        for (const QifRecord &r : sections[i].records) {
            double total = std::strtod(r.fields.at('T').c_str(), nullptr);
            sum += total;
            EXPECT_EQ(r.fields.count('D'), 1u);
            EXPECT_EQ(r.fields.at('D').size(), 10u) << "MM/DD/YYYY";
            if (r.splits.empty())
                continue;
            withSplits++;
            double parts = 0;
            for (double s : r.splits)
                parts += s;
            EXPECT_NEAR(parts, total, 0.001) << "the splits add up to the amount";
        }
        EXPECT_NEAR(sum, expected[i].sum, 0.001);
    }
    EXPECT_EQ(withSplits, 2) << "both deposits have their breakdown as splits";
    const QifRecord &check = sections[0].records[1];
    EXPECT_EQ(check.fields.at('N'), "101");
    EXPECT_EQ(check.fields.at('P'), "Corner Grocery");
    EXPECT_EQ(check.fields.at('L'), "Food");
    EXPECT_EQ(check.fields.at('C'), "*");
}

} // namespace
