// A generated statement for the import benchmarks: as many bank lines as the generated account
// has records, of its checking ledger. Every checking record has its line (a cleared record on
// its own day, which the import finds already there; an uncleared one a day or two later, which
// it clears; a check by its number); the other lines are new. The same lines as the bank's CSV
// export with its rules file, as OFX 1.x and as QIF.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "data/DEFAULT.h"
#include "generated_account.h"
#include "import/BANKLINE.h"

struct GeneratedStatement {
    StatementRead read; // the lines as a reader gives them, one checking statement
    long matching = 0;  // lines made from a record

    GeneratedStatement(const GeneratedAccount &account, int lines) {
        static const char *const kPayees[] = {"CITY GROCER STORE 12", "ATM WITHDRAWAL",
                                              "ACME PAYROLL", "Caf\xc3\xa9 du Monde",
                                              "ELECTRIC COMPANY"};
        std::mt19937 rng(7);
        Statement s;
        s.ledger = Ledger::checking;
        s.account_id = "000123456";
        MainStruct *r = account.first;
        for (int i = 0; i < lines; i++) {
            BankLine l;
            l.ledger = Ledger::checking;
            l.payee = kPayees[rng() % 5];
            l.line = i + 1;
            while (r != account.pending && (r->id < KIND_CHECK || r->id > KIND_CHECKING_MACHINE))
                r = r->next;
            if (r != account.pending) {
                FromRecord(*r, l, static_cast<int>(rng() % 3));
                r = r->next;
                matching++;
            } else {
                l.date = {1990 + static_cast<int>(rng() % 10), 1 + static_cast<int>(rng() % 12),
                          1 + static_cast<int>(rng() % 28)};
                l.cents = static_cast<int64_t>(rng() % 200000) - 150000;
                l.code = l.cents < 0 ? "POS" : "DEP";
            }
            s.lines.push_back(std::move(l));
        }
        read.statements.push_back(std::move(s));
    }

    // The line of a checking record: its amount signed, its date (a day or two later when it is
    // not cleared yet), a check's number.
    static void FromRecord(const MainStruct &r, BankLine &l, int late) {
        int month = std::atoi(r.date), day = std::atoi(r.date + 3), year = std::atoi(r.date + 6);
        if (r.cleared == 'y')
            late = 0;
        l.date = {1900 + year, month, day + late <= 28 ? day + late : day - late};
        int64_t cents = 0;
        FParseCents(r.amount, '.', cents);
        bool debit = r.id == KIND_CHECK || r.id == KIND_CHECKING_MACHINE;
        l.cents = debit ? -cents : cents;
        if (r.id == KIND_CHECK)
            l.check_number = r.number;
        l.code = r.id == KIND_CHECK               ? "CHECK"
                 : r.id == KIND_CHECKING_MACHINE  ? "ATM"
                 : r.id == KIND_CHECKING_INTEREST ? "INT"
                                                  : "DEP";
    }

    const std::vector<BankLine> &Lines() const { return read.statements[0].lines; }

    // The bank's CSV export: a heading, then date, check number, description and signed amount.
    std::string Csv() const {
        std::string out = "Date,Check,Description,Amount\r\n";
        char row[160];
        for (const BankLine &l : Lines()) {
            std::snprintf(row, sizeof row, "%02d/%02d/%04d,%s,\"%s\",%s\r\n", l.date.month,
                          l.date.day, l.date.year, l.check_number.c_str(), l.payee.c_str(),
                          FCentsText(l.cents).c_str());
            out += row;
        }
        return out;
    }

    // The rules file a user writes for that export: the columns, the date form and two blocks
    // that give categories.
    static std::string CsvRules() {
        return "skip 1\n"
               "fields date, code, description, amount\n"
               "date-format %m/%d/%Y\n"
               "account1 assets:bank:checking\n"
               "\n"
               "if GROCER\n"
               "  account2 expenses:food\n"
               "\n"
               "if\n"
               "ATM\n"
               "CASH\n"
               "  account2 expenses:cash\n"
               "  comment cash machine\n";
    }

    // OFX 1.x (SGML): one checking statement, a transaction for each line.
    std::string Ofx() const {
        std::string out = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\n"
                          "ENCODING:UTF-8\r\nCHARSET:NONE\r\nCOMPRESSION:NONE\r\n"
                          "OLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
                          "<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n<CODE>0\r\n"
                          "<SEVERITY>INFO\r\n</STATUS>\r\n<DTSERVER>20000101\r\n<LANGUAGE>ENG\r\n"
                          "</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n"
                          "<TRNUID>1\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n"
                          "<STMTRS>\r\n<CURDEF>USD\r\n<BANKACCTFROM>\r\n<BANKID>121000248\r\n"
                          "<ACCTID>000123456\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n"
                          "<BANKTRANLIST>\r\n<DTSTART>19900101\r\n<DTEND>19991231\r\n";
        char row[400];
        long id = 1000;
        for (const BankLine &l : Lines()) {
            std::snprintf(row, sizeof row,
                          "<STMTTRN>\r\n<TRNTYPE>%s\r\n<DTPOSTED>%04d%02d%02d120000\r\n"
                          "<TRNAMT>%s\r\n<FITID>%ld\r\n%s%s%s<NAME>%s\r\n<MEMO>%s\r\n"
                          "</STMTTRN>\r\n",
                          l.code.c_str(), l.date.year, l.date.month, l.date.day,
                          FCentsText(l.cents).c_str(), id++,
                          l.check_number.empty() ? "" : "<CHECKNUM>", l.check_number.c_str(),
                          l.check_number.empty() ? "" : "\r\n", l.payee.c_str(), "card 1234");
            out += row;
        }
        return out + "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>1000.00\r\n"
                     "<DTASOF>19991231\r\n</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n"
                     "</BANKMSGSRSV1>\r\n</OFX>\r\n";
    }

    // QIF: one Bank section of the checking account.
    std::string Qif() const {
        std::string out = "!Account\nNChecking\nTBank\n^\n!Type:Bank\n";
        char row[200];
        for (const BankLine &l : Lines()) {
            std::snprintf(row, sizeof row, "D%d/%d/%04d\nT%s\nC*\n%s%s%sP%s\nLFood:Dining\n^\n",
                          l.date.month, l.date.day, l.date.year, FCentsText(l.cents).c_str(),
                          l.check_number.empty() ? "" : "N", l.check_number.c_str(),
                          l.check_number.empty() ? "" : "\n", l.payee.c_str());
            out += row;
        }
        return out;
    }
};
