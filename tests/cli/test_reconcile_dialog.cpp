// The reconcile dialog and twk reconcile on the same account: the dialog lists the lines twk
// lists, and after Finish and Save the export, read by ledger and hledger (cleared transactions
// up to the statement's day), holds the statement's balance.
#include "../dialogs/dialog_steps.h"
#include "cli_run.h"
#include "frame_fixture.h"

#include "resources/TEMPLATES.h"
#include "shell/GLOBAL.h"
#include "shell/OPENDLG.h"

#include <Qt>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The figure of `account` in a flat balance report of ledger or hledger ("$369.50"), or "".
std::string ToolFigure(const std::string &report, const std::string &account) {
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        size_t at = line.rfind("  " + account);
        if (at != std::string::npos && at + 2 + account.size() == line.size()) {
            std::istringstream figure(line.substr(0, at));
            std::string amount;
            figure >> amount;
            return amount;
        }
    }
    return "";
}

class ReconcileDialogCliTest : public FrameTest {};

TEST_F(ReconcileDialogCliTest, FinishThenSaveGivesLedgerAndHledgerTheStatementsBalance) {
    CliTempFolder temp;
    const std::string path = temp.Path("a.acc");
    FWriteFile(path, FReadFile(FFixture("reconcile.acc")));
    Start();
    FOpenAccountFile(hWndFrame, path.c_str());
    CliRun listed = FRunTwk(
        {"reconcile", path, "--ledger", "checking", "--date", "1/31/93", "--balance", "369.50"});
    std::vector<std::string> twkLines;
    std::istringstream out(listed.out);
    for (std::string line; std::getline(out, line);)
        if (line.rfind("[", 0) == 0)
            twkLines.push_back(line);

    std::vector<std::string> dialogLines;
    TestModalHook hook([&](TestModal &m) {
        m.Type(IDC_RECON_DATE, "1/31/93");
        m.Type(IDC_RECON_BALANCE, "369.50");
        dialogLines = ListRows(m, IDC_RECON_LIST);
        m.Key(Qt::Key_Tab);
        m.Key(Qt::Key_Home);
        m.Key(Qt::Key_Space);
        m.Key(Qt::Key_End);
        m.Key(Qt::Key_Space);
        EXPECT_EQ(m.ItemText(IDC_RECON_DIFFERENCE), "0.00");
        m.Click(IDOK);
        EXPECT_TRUE(m.Ended());
    });
    Command(1106);
    RunLoop();
    ASSERT_EQ(hook.Opened(), 1);
    EXPECT_EQ(dialogLines, twkLines);
    ASSERT_EQ(twkLines.size(), 3u);
    ASSERT_TRUE(FSaveAccount(hWndFrame));

    ASSERT_EQ(FRunTwk({"export", "--to", "ledger", "-o", temp.Path("a.ledger"), path}).status, 0);
    CliRun ledger = FRunProgram("ledger", {"-f", temp.Path("a.ledger"), "--cleared", "-e",
                                           "1993-02-01", "balance", "--flat"});
    EXPECT_EQ(ToolFigure(ledger.out, "Assets:Checking"), "$369.50") << ledger.out << ledger.err;
    CliRun hledger = FRunProgram(
        "hledger", {"-f", temp.Path("a.ledger"), "balance", "-C", "-e", "1993-02-01", "--flat"});
    EXPECT_EQ(ToolFigure(hledger.out, "Assets:Checking"), "$369.50") << hledger.out << hledger.err;
}

} // namespace
