// The exports read back as other tools read them: the CSV by Python's standard CSV reader, the
// QIF's sections, records and splits, the journal by ledger and hledger and the beancount ledger
// by bean-check and bean-query. Dates the forms take that no calendar has, texts that a format
// would read otherwise, and zero amounts come out as the program has them.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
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
                                        "type", "memo", "cleared", "tax", "details", "note"}));
    for (const auto &row : rows)
        EXPECT_EQ(row.size(), 12u);
    EXPECT_EQ(rows[5],
              (std::vector<std::string>{"checking", "check", "102", "1993-02-03",
                                        "Joe's \"Diner\", Inc", "-8.255", "Food", "Lunch, with Ann",
                                        "y", "y", "Joe; Receipt kept", ""}));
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

// What a tool writes as CSV, read as ReadCsv reads a file; the tool must take its file.
std::vector<std::vector<std::string>> ToolCsv(const std::string &program,
                                              const std::vector<std::string> &args) {
    CliRun run = FRunProgram(program, args);
    EXPECT_EQ(run.status, 0) << program << " refused it: " << run.err;
    CliTempFolder temp;
    FWriteFile(temp.Path("tool.csv"), run.out);
    return ReadCsv(temp.Path("tool.csv"));
}

// A record's transaction as a tool reads it back: its date (YYYY-MM-DD), code, payee, cleared
// mark ("*" or ""), the account of its type, and its comments (hledger) or metadata (beancount,
// written "label: text" as the journal writes its comments).
struct ReadBack {
    std::string date, code, payee, cleared, account, notes;
    std::string type; // beancount: the type as its open's metadata has it
};

// The transactions of the records (those with an expense or income posting) in a journal, in
// the journal's order, as ledger reads them.
std::vector<ReadBack> LedgerReads(const std::string &journal) {
    CliRun run = FRunProgram(
        "ledger",
        {"-f", journal, "--date-format", "%Y-%m-%d", "register", "^Expenses", "^Income", "--format",
         "%(date)\t%(code)\t%(payee)\t%(cleared ? \"*\" : \"\")\t%(account)\n"});
    EXPECT_EQ(run.status, 0) << "ledger refused it: " << run.err;
    std::vector<ReadBack> reads;
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');)
            f.push_back(field);
        f.resize(5);
        reads.push_back({f[0], f[1], f[2], f[3], f[4], "", ""});
    }
    return reads;
}

// The same as hledger reads them, with their comments.
std::vector<ReadBack> HledgerReads(const std::string &journal) {
    // txnidx, date, date2, status, code, description, comment, account, amount, ...
    std::vector<ReadBack> reads;
    for (const auto &row : ToolCsv("hledger", {"-f", journal, "print", "-O", "csv"}))
        if (row.size() > 7 &&
            (row[7].rfind("Expenses:", 0) == 0 || row[7].rfind("Income:", 0) == 0))
            reads.push_back({row[1], row[4], row[5], row[3], row[7], row[6], ""});
    return reads;
}

// The same of a beancount ledger, which bean-check must find clean, as bean-query reads them. Its
// CSV pads the texts of a column to one width: they are cut to their length.
std::vector<ReadBack> BeancountReads(const std::string &ledger) {
    CliRun check = FRunProgram("bean-check", {ledger});
    EXPECT_EQ(check.status, 0) << "bean-check refused it: " << check.out << check.err;
    const char *query =
        "SELECT date, entry_meta('number') AS code, payee, length(payee) AS n, flag, account, "
        "getitem(open_meta(account), 'type') AS type, "
        "length(getitem(open_meta(account), 'type')) AS tn, "
        "entry_meta('date-as-written') AS typed, entry_meta('rate') AS rate "
        "WHERE account ~ '^(Expenses|Income):'";
    auto rows = ToolCsv("bean-query", {"-f", "csv", ledger, query});
    auto trimmed = [](std::string text) {
        size_t from = text.find_first_not_of(' '), to = text.find_last_not_of(' ');
        return from == std::string::npos ? std::string() : text.substr(from, to - from + 1);
    };
    // The first characters of a UTF-8 text, as many as the length column counts.
    auto cut = [&](const std::string &text, const std::string &length) {
        size_t characters = std::strtoul(trimmed(length).c_str(), nullptr, 10), at = 0;
        for (; at < text.size() && characters > 0; characters--)
            for (at++; at < text.size() && (text[at] & 0xC0) == 0x80; at++) {
            }
        return text.substr(0, at);
    };
    std::vector<ReadBack> reads;
    for (size_t i = 1; i < rows.size(); i++) {
        const auto &r = rows[i];
        if (r.size() != 10) {
            ADD_FAILURE() << "a row of bean-query with " << r.size() << " fields";
            continue;
        }
        std::string notes;
        if (std::string typed = trimmed(r[8]); !typed.empty())
            notes += "date as written: " + typed + "; ";
        if (std::string rate = trimmed(r[9]); !rate.empty())
            notes += "rate: " + rate;
        reads.push_back({trimmed(r[0]), trimmed(r[1]), cut(r[2], r[3]),
                         trimmed(r[4]) == "*" ? "*" : "", trimmed(r[5]), notes, cut(r[6], r[7])});
    }
    return reads;
}

// A fixture exported in every format into the folder, as NAME.ledger, NAME.beancount, NAME.csv
// and NAME.qif.
void ExportEveryFormat(const CliTempFolder &temp, const std::string &name) {
    for (const char *to : {"ledger", "beancount", "csv", "qif"})
        ASSERT_EQ(FRunTwk({"export", "--to", to, "-o", temp.Path(name + "." + to),
                           FFixture(name + ".acc")})
                      .status,
                  0);
}

// Every export of every fixture, the damaged ones too, is taken whole by the tools it is for.
TEST(Exports, EveryFixtureIsTakenByLedgerHledgerAndBeanCheck) {
    CliTempFolder temp;
    for (const char *name : {"account", "doubtful", "damaged", "unshown", "dates", "texts"}) {
        SCOPED_TRACE(name);
        std::string account = FFixture(std::string(name) + ".acc");
        ASSERT_LE(
            FRunTwk({"export", "--to", "ledger", "-o", temp.Path("out.ledger"), account}).status,
            1);
        ASSERT_LE(
            FRunTwk({"export", "--to", "beancount", "-o", temp.Path("out.beancount"), account})
                .status,
            1);
        for (const char *tool : {"ledger", "hledger"}) {
            CliRun run = FRunProgram(tool, {"-f", temp.Path("out.ledger"), "balance"});
            EXPECT_EQ(run.status, 0) << tool << " refused it: " << run.err;
        }
        CliRun run = FRunProgram("bean-check", {temp.Path("out.beancount")});
        EXPECT_EQ(run.status, 0) << "bean-check refused it: " << run.out << run.err;
    }
}

// The dates of fixtures/dates.acc, one record each: February 29 of years that have it and of
// years that do not, years the export cannot read, and the two-digit years at both sides of
// the pivot.
struct DateCase {
    const char *number;
    const char *typed;
    const char *date; // as every format writes it
    bool own;         // the record's own date, else the one of the record before
    bool kept;        // the date as written is kept beside it
};

constexpr DateCase kDates[] = {
    {"101", "02/29/93", "1993-02-28", true, true},  {"102", "2/29/96", "1996-02-29", true, false},
    {"103", "2/29/00", "2000-02-29", true, false},  {"104", "2/29/1900", "1900-02-28", true, true},
    {"105", "2/29/2100", "2100-02-28", true, true}, {"106", "1/1/0093", "2100-02-28", false, true},
    {"107", "12/31/69", "1969-12-31", true, false}, {"108", "1/1/68", "2068-01-01", true, false},
    {"109", "1/1/0", "2000-01-01", true, false},    {"110", "3/1/9", "2009-03-01", true, false},
    {"111", "1/2/123", "2009-03-01", false, true},
};

const ReadBack *FindCode(const std::vector<ReadBack> &reads, const std::string &code) {
    for (const ReadBack &read : reads)
        if (read.code == code)
            return &read;
    return nullptr;
}

TEST(Exports, EveryDateIsACalendarDateInEveryFormatAndTool) {
    CliTempFolder temp;
    ASSERT_NO_FATAL_FAILURE(ExportEveryFormat(temp, "dates"));
    const std::pair<const char *, std::vector<ReadBack>> tools[] = {
        {"ledger", LedgerReads(temp.Path("dates.ledger"))},
        {"hledger", HledgerReads(temp.Path("dates.ledger"))},
        {"bean-query", BeancountReads(temp.Path("dates.beancount"))},
    };
    for (const auto &[tool, reads] : tools) {
        SCOPED_TRACE(tool);
        EXPECT_EQ(reads.size(), std::size(kDates));
        for (const DateCase &c : kDates) {
            SCOPED_TRACE(c.typed);
            const ReadBack *read = FindCode(reads, c.number);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->date, c.date);
            if (std::string(tool) != "ledger") { // ledger's register shows no comment
                EXPECT_EQ(read->notes.find(std::string("date as written: ") + c.typed) !=
                              std::string::npos,
                          c.kept)
                    << read->notes;
            }
        }
    }
    // The opening takes the earliest date, here one moved to the end of its month.
    CliRun opening =
        FRunProgram("ledger", {"-f", temp.Path("dates.ledger"), "--date-format", "%Y-%m-%d",
                               "register", "^Equity", "--format", "%(date)\n"});
    EXPECT_EQ(opening.out, "1900-02-28\n") << opening.err;

    auto csv = ReadCsv(temp.Path("dates.csv"));
    auto qif = ReadQif(FReadFile(temp.Path("dates.qif")));
    ASSERT_EQ(csv.size(), std::size(kDates) + 1);
    ASSERT_FALSE(qif.empty());
    ASSERT_EQ(qif[0].records.size(), std::size(kDates) + 1) << "the opening and the records";
    EXPECT_EQ(qif[0].records[0].fields['D'], "02/28/1900");
    for (size_t i = 0; i < std::size(kDates); i++) {
        const DateCase &c = kDates[i];
        SCOPED_TRACE(c.typed);
        std::string note = c.kept ? std::string("date as written: ") + c.typed : "";
        const auto &row = csv[i + 1];
        ASSERT_EQ(row.size(), 12u);
        EXPECT_EQ(row[2], c.number);
        EXPECT_EQ(row[3], c.own ? c.date : "") << "a date of its own, or none";
        EXPECT_EQ(row[11], note);
        auto fields = qif[0].records[i + 1].fields;
        EXPECT_EQ(fields['N'], c.number);
        std::string iso = c.date;
        EXPECT_EQ(fields['D'], iso.substr(5, 2) + "/" + iso.substr(8, 2) + "/" + iso.substr(0, 4));
        EXPECT_EQ(fields['M'], note);
    }
}

// The texts of fixtures/texts.acc, one check each and the two kinds whose payee field holds a
// rate: payees that begin like a code or a mark, hold a ";" or a backslash, or begin with a
// space; types that differ only in their case, their spaces or a ":".
struct TextCase {
    const char *payee;   // as the program shows it
    const char *ledger;  // as ledger reads it back (and QIF writes it)
    const char *hledger; // as hledger does
    const char *bean;    // as bean-query does
    const char *cleared;
    const char *type;           // as the program shows it
    const char *journalAccount; // as ledger and hledger read it back
    const char *beanAccount;
    const char *note;
};

const TextCase kTexts[] = {
    {"(Paren)", "(Paren)", "(Paren)", "(Paren)", "*", "Food", "Expenses:Food", "Expenses:Food", ""},
    {"(No code)", "(No code)", "(No code)", "(No code)", "", " Food ", "Expenses:_Food_",
     "Expenses:Food-2", ""},
    {"*Star", "*Star", "*Star", "*Star", "", "food", "Expenses:food", "Expenses:Food-3", ""},
    {"!Bang", "!Bang", "!Bang", "!Bang", "*", "Credit:Card", "Expenses:Credit-Card",
     "Expenses:Credit-Card", ""},
    {"A;B", "A;B", "A,B", "A;B", "", "Credit-Card", "Expenses:Credit-Card-2",
     "Expenses:Credit-Card-2", ""},
    {"Joe  and Ann", "Joe  and Ann", "Joe  and Ann", "Joe  and Ann", "", "Credit Card",
     "Expenses:Credit Card", "Expenses:Credit-Card-3", ""},
    {"Caf\xC3\xA9|Bar", "Caf\xC3\xA9|Bar", "Caf\xC3\xA9|Bar", "Caf\xC3\xA9|Bar", "*", "A  B",
     "Expenses:A__B", "Expenses:A-B", ""},
    {"Say \"Hi\" \\ there", "Say \"Hi\" \\ there", "Say \"Hi\" \\ there", "Say \"Hi\" \\ there", "",
     "Food ", "Expenses:Food_", "Expenses:Food-4", ""},
    {" Space first", "Space first", "Space first", " Space first", "",
     "\xC3\x9Fig \xC3\xA9t\xC3\xA9", "Expenses:\xC3\x9Fig \xC3\xA9t\xC3\xA9",
     "Expenses:Ssig-\xC3\xA9t\xC3\xA9", ""},
    {"", "Interest", "Interest", "Interest", "*", "", "Income:Interest", "Income:Interest",
     "rate: 3.5%"},
    {"", "Finance Charge", "Finance Charge", "Finance Charge", "", "", "Expenses:Finance Charge",
     "Expenses:Finance-Charge", "rate: 18%"},
};

TEST(Exports, TextsAreThoseTheProgramShowsAndTypesStayApart) {
    CliTempFolder temp;
    ASSERT_NO_FATAL_FAILURE(ExportEveryFormat(temp, "texts"));
    auto ledger = LedgerReads(temp.Path("texts.ledger"));
    auto hledger = HledgerReads(temp.Path("texts.ledger"));
    auto bean = BeancountReads(temp.Path("texts.beancount"));
    auto csv = ReadCsv(temp.Path("texts.csv"));
    auto qif = ReadQif(FReadFile(temp.Path("texts.qif")));
    ASSERT_EQ(ledger.size(), std::size(kTexts));
    ASSERT_EQ(hledger.size(), std::size(kTexts));
    ASSERT_EQ(bean.size(), std::size(kTexts));
    ASSERT_EQ(csv.size(), std::size(kTexts) + 1);
    ASSERT_EQ(qif.size(), 4u);
    // The records in the file's order: the checks and the interest in checking, then the card's.
    std::vector<QifRecord> qifRecords = qif[0].records;
    qifRecords.insert(qifRecords.end(), qif[2].records.begin(), qif[2].records.end());
    ASSERT_EQ(qifRecords.size(), std::size(kTexts));
    std::set<std::string> qifCategories;
    for (size_t i = 0; i < std::size(kTexts); i++) {
        const TextCase &c = kTexts[i];
        SCOPED_TRACE(c.ledger);
        EXPECT_EQ(ledger[i].payee, c.ledger);
        EXPECT_EQ(ledger[i].cleared, c.cleared);
        EXPECT_EQ(ledger[i].account, c.journalAccount);
        EXPECT_EQ(hledger[i].payee, c.hledger);
        EXPECT_EQ(hledger[i].cleared, c.cleared);
        EXPECT_EQ(hledger[i].account, c.journalAccount);
        EXPECT_NE(hledger[i].notes.find(c.note), std::string::npos) << hledger[i].notes;
        EXPECT_EQ(bean[i].payee, c.bean);
        EXPECT_EQ(bean[i].cleared, c.cleared);
        EXPECT_EQ(bean[i].account, c.beanAccount);
        EXPECT_EQ(bean[i].type, c.type[0] != '\0' ? c.type : c.ledger) << "the type as written";
        EXPECT_EQ(bean[i].notes, c.note);
        ASSERT_EQ(csv[i + 1].size(), 12u);
        EXPECT_EQ(csv[i + 1][4], c.payee);
        EXPECT_EQ(csv[i + 1][6], c.type);
        EXPECT_EQ(csv[i + 1][11], c.note);
        EXPECT_EQ(qifRecords[i].fields['P'], c.ledger);
        qifCategories.insert(qifRecords[i].fields['L']);
    }
    EXPECT_EQ(qifCategories.size(), std::size(kTexts)) << "a category for each type";
}

// A zero has no sign, whichever way its record takes money and however it is typed.
TEST(Exports, AZeroAmountHasNoSign) {
    CliTempFolder temp;
    FWriteFile(temp.Path("zero.acc"),
               "TWK\r\n\r\nCHECKING_STARTING_BALANCE 0\r\nSAVINGS_STARTING_BALANCE 0\r\n"
               "MONEY_STARTING_BALANCE 0\r\nCREDITCARD_STARTING_BALANCE 0\r\n\r\n"
               "CHECKING_CHECK 101 01/05/93 Out 0.00 Food _ y n \r\nNO_DETAIL \r\n"
               "CHECKING_CHECK 102 01/05/93 Out -0 Food _ y n \r\nNO_DETAIL \r\n"
               "CHECKING_DEPOSIT 1 01/06/93 In -0.00 _ _ n n _ _ _ _ _ _ _ _ _ _ _ _ _ \r\n"
               "NO_DETAIL \r\nNO_DETAIL \r\nNO_DETAIL \r\nNO_DETAIL \r\nNO_DETAIL \r\n"
               "NO_DETAIL \r\nNO_DETAIL \r\n"
               "CASH_SPENDATURE 2 01/07/93 Out .0 _ _ n n \r\nNO_DETAIL \r\n"
               "CREDITCARD_REFUND 3 01/08/93 In +0 _ _ 1 n n \r\nNO_DETAIL \r\n"
               "CREDITCARD_CHARGE 4 01/09/93 Out 0x _ _ 1 n n \r\nNO_DETAIL \r\n");
    const char *amounts[] = {"0.00", "0", "0.00", "0.0", "0", "0.00"};
    ASSERT_EQ(FRunTwk({"export", "--to", "csv", "-o", temp.Path("zero.csv"), temp.Path("zero.acc")})
                  .status,
              0);
    auto rows = ReadCsv(temp.Path("zero.csv"));
    ASSERT_EQ(rows.size(), std::size(amounts) + 1);
    for (size_t i = 0; i < std::size(amounts); i++) {
        ASSERT_GT(rows[i + 1].size(), 5u);
        EXPECT_EQ(rows[i + 1][5], amounts[i]) << rows[i + 1][1] << " " << rows[i + 1][2];
    }
    // Where each format writes a negative amount.
    const std::pair<const char *, const char *> negatives[] = {
        {"ledger", "$-"}, {"beancount", "  -"}, {"qif", "\nT-"}};
    for (const auto &[to, negative] : negatives) {
        CliRun run = FRunTwk({"export", "--to", to, temp.Path("zero.acc")});
        EXPECT_NE(run.out.find("0.0"), std::string::npos) << to << ":\n" << run.out;
        EXPECT_EQ(run.out.find(negative), std::string::npos) << to << ":\n" << run.out;
    }
}

} // namespace
