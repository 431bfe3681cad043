// File / Import Statement...: the statement (and a CSV's rules) chosen in the Open dialog, read,
// planned against the account, shown in the import dialog and applied whole on Okay.
#include "shell/IMPORT.h"

#include "data/INIT.h"
#include "dialogs/FORMS.h"
#include "dialogs/IMPORTDLG.h"
#include "import/MATCH.h"
#include "import/STATEMENT.h"
#include "resources/NAMES.h"
#include "shell/GLOBAL.h"
#include "shell/OPENDLG.h"
#include "shell/RECONCILE.h"
#include "shell/WNDPROC.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

constexpr const char kStatementFilter[] = "Statements (*.ofx;*.qfx;*.qif;*.csv;*.xml)\0"
                                          "*.ofx;*.qfx;*.qif;*.csv;*.xml\0"
                                          "All Files (*.*)\0*.*\0";
constexpr const char kRulesFilter[] = "Rules (*.rules)\0*.rules\0All Files (*.*)\0*.*\0";

// The format is told by the start of the file: its header, its first line, its root element.
constexpr std::streamsize kFormatBytes = 64 * 1024;

// A text that names files, with their names as the file dialogs show them.
void FWarn(HWND hWnd, const std::string &text) {
    std::string shown(text.size() + 1, '\0');
    shown.resize((size_t)FileNameText(text.c_str(), shown.data(), (int)shown.size()));
    MessageBox(hWnd, shown.c_str(), kWarning, MB_ICONEXCLAMATION | MB_OK);
}

// Runs an Open dialog that starts in `folder` (the current folder when empty) with `name`
// offered; answers the path chosen, or an empty one. A dialog failure other than Cancel is told.
std::string FChooseFile(HWND hWnd, const char *title, const char *filter,
                        const std::string &folder = "", const std::string &name = "") {
    char path[4096];
    std::snprintf(path, sizeof path, "%s", name.c_str());
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hWnd;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = title;
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (GetOpenFileName(&ofn))
        return path;
    if (long code = (long)CommDlgExtendedError(); code != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "Open File returned Error #%ld", code);
        MessageBox(hWnd, text, kWarning, MB_ICONSTOP | MB_OK);
    }
    return "";
}

StatementFormat FFormatOfFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::string start(kFormatBytes, '\0');
    in.read(start.data(), kFormatBytes);
    start.resize(in ? (size_t)kFormatBytes : (size_t)in.gcount());
    return FStatementFormat(start, std::filesystem::path(path).filename().string());
}

// The rules of a CSV statement, chosen beside it; hledger's own name for them, the statement's
// name with ".rules" added, is offered when there is such a file.
std::string FChooseRules(HWND hWnd, const std::string &statement) {
    std::filesystem::path beside = statement + ".rules";
    std::error_code failed;
    bool offered = std::filesystem::is_regular_file(beside, failed);
    return FChooseFile(hWnd, "CSV RULES", kRulesFilter, beside.parent_path().string(),
                       offered ? beside.filename().string() : "");
}

ImportAccount FTheAccount() {
    ImportAccount account;
    account.head = head;
    account.tail = tail;
    account.starts = FLedgerStarts<char>(checking_starting_balance, savings_starting_balance,
                                         money_starting_balance, creditcard_starting_balance);
    account.types = g_types;
    account.types_length = g_types_length;
    return account;
}

// The statement as read, and the choices that reading and planning it take.
struct Reading {
    std::string path, rules;
    StatementFormat format = StatementFormat::unknown;
    DateOrder order = DateOrder::unknown;
    StatementRead read;
};

void FPlan(const Reading &reading, ImportReview &review) {
    bool choosing = false;
    for (bool offered : review.offered)
        choosing = choosing || offered;
    ImportOptions options;
    options.ledger = choosing ? review.ledger : Ledger::unknown;
    if (!review.accounts.empty())
        options.account_id = review.accounts[(size_t)review.account].id;
    review.plan = FPlanImport(reading.read, FTheAccount(), options);
}

// A statement that names two accounts of one ledger: each of its accounts is offered, the first
// chosen, and the plan made again for it.
void FOfferAccounts(const Reading &reading, ImportReview &review) {
    if (!review.plan.choose_account)
        return;
    for (const Statement &s : reading.read.statements) {
        bool listed = false;
        for (const ImportReview::Account &a : review.accounts)
            listed = listed || a.id == s.account_id;
        if (!listed)
            review.accounts.push_back(
                {s.account_id, s.account_id + " (" + FLedgerName(s.ledger) + ")"});
    }
    review.account = 0;
    FPlan(reading, review);
}

// The ledgers the user chooses among: all four for a statement that names none, checking or
// savings for a bank account that is neither. Where nothing is to be chosen, the one ledger that
// the statements name is shown.
void FOfferLedgers(const StatementRead &read, ImportReview &review) {
    Ledger named = Ledger::unknown;
    bool one = true;
    for (const Statement &s : read.statements) {
        for (int i = 0; i < 4; i++)
            if (s.ledger == Ledger::unknown || (s.ledger == Ledger::bank && i < 2))
                review.offered[i] = true;
        one = one && (named == Ledger::unknown || named == s.ledger);
        named = s.ledger;
    }
    review.ledger = review.offered[0] ? Ledger::checking : one ? named : Ledger::unknown;
}

// Reads the statement; a QIF whose dates read both as month/day and as day/month is read as
// month/day and the order offered in the dialog. Answers false when it was not read.
bool FRead(HWND hWnd, Reading &reading, ImportReview &review) {
    reading.read = FReadStatementFile(reading.path, reading.rules, reading.order);
    if (!reading.read.ok() && reading.format == StatementFormat::qif) {
        StatementRead monthFirst = FReadStatementFile(reading.path, reading.rules, DateOrder::mdy);
        if (monthFirst.ok()) {
            reading.read = std::move(monthFirst);
            reading.order = review.order = DateOrder::mdy;
            review.choose_order = true;
        }
    }
    if (!reading.read.ok()) {
        FWarn(hWnd, reading.read.error + "\n\nNothing was imported.");
        return false;
    }
    return true;
}

// Okay: the plan applied whole, or the account as it was when a record cannot be made.
void FApply(HWND hWnd, const ImportPlan &plan) {
    ImportAccount account = FTheAccount();
    if (FApplyImport(plan, account) != 0) {
        if (errno == ENOMEM)
            FReportOutOfMemory(hWnd);
        else
            FWarn(hWnd, plan.error + "\n\nNothing was imported.");
        return;
    }
    head = account.head;
    tail = account.tail;
    FNoteStatementClosings(plan);
    FRefreshAll(hWnd);
}

} // namespace

void FImportStatement(HWND hWnd) {
    Reading reading;
    reading.path = FChooseFile(hWnd, "IMPORT STATEMENT", kStatementFilter);
    if (reading.path.empty())
        return;
    reading.format = FFormatOfFile(reading.path);
    if (reading.format == StatementFormat::csv) {
        reading.rules = FChooseRules(hWnd, reading.path);
        if (reading.rules.empty())
            return;
    }
    ImportReview review;
    if (!FRead(hWnd, reading, review))
        return;
    FOfferLedgers(reading.read, review);
    FPlan(reading, review);
    FOfferAccounts(reading, review);
    if (!review.plan.ok()) {
        FWarn(hWnd, reading.path + "\n\n" + review.plan.error + "\n\nNothing was imported.");
        return;
    }
    // A reading that fails is refused by the plan, which the dialog shows.
    review.replan = [&reading](ImportReview &again) {
        if (again.order != reading.order) {
            reading.order = again.order;
            reading.read = FReadStatementFile(reading.path, reading.rules, reading.order);
        }
        FPlan(reading, again);
    };
    DLGPROC proc = FFormProc(IMPORT_FORM);
    if (proc != nullptr && DialogBoxParam(hInst, IMPORT_FORM, hWnd, proc, (LPARAM)&review) == 1)
        FApply(hWnd, review.plan);
}
