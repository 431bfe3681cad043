// twk balances shows the figures of the program's own current balance dialog: the fixture
// account is opened in the program headless, the dialog read as the user sees it.
#include "cli_run.h"
#include "frame_fixture.h"

#include "shell/GLOBAL.h"
#include "shell/OPENDLG.h"

#include <string>

namespace {

class BalanceDialogTest : public FrameTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(BalanceDialogTest, ShowsTheFiguresOfTwkBalances) {
    {
        const char *file = GetParam();
        Start();
        int damageTold = 0;
        {
            // The program tells about the records of a damaged file that it left out.
            TestModalHook told([](TestModal &m) { m.Answer(IDOK); });
            FOpenAccountFile(hWndFrame, FFixture(file).c_str());
            damageTold = told.Opened();
        }
        std::string shown[7];
        TestModalHook hook([&](TestModal &m) {
            ASSERT_EQ(m.TemplateName(), "CUR_BAL_FORM");
            for (int i = 0; i < 7; i++)
                shown[i] = m.ItemText(5000 + i);
            m.Click(IDOK);
        });
        Command(5550);
        RunLoop();
        ASSERT_EQ(hook.Opened(), 1);
        CliRun run = FRunTwk({"balances", "--json", FFixture(file)});
        // twk tells the records left out too, after the figures.
        ASSERT_EQ(run.status, damageTold > 0 ? 1 : 0) << run.err;
        // The dialog's slots: yours for checking, savings, credit card, money; then the bank's.
        EXPECT_EQ(shown[0], FJsonFigure(run.out, "checking", "yours"));
        EXPECT_EQ(shown[1], FJsonFigure(run.out, "savings", "yours"));
        EXPECT_EQ(shown[2], FJsonFigure(run.out, "creditcard", "yours"));
        EXPECT_EQ(shown[3], FJsonFigure(run.out, "money", "yours"));
        EXPECT_EQ(shown[4], FJsonFigure(run.out, "checking", "bank"));
        EXPECT_EQ(shown[5], FJsonFigure(run.out, "savings", "bank"));
        EXPECT_EQ(shown[6], FJsonFigure(run.out, "creditcard", "bank"));
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BalanceDialogTest,
                         ::testing::Values("account.acc", "doubtful.acc"), [](const auto &info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
