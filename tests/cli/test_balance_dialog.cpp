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
        // The dialog's slots: yours for checking, savings, credit card, money; then the bank's. A
        // figure that cannot be shown is the dialog's field of '#' and twk's null.
        const char *slots[7][2] = {{"checking", "yours"}, {"savings", "yours"},
                                   {"creditcard", "yours"}, {"money", "yours"},
                                   {"checking", "bank"},    {"savings", "bank"},
                                   {"creditcard", "bank"}};
        bool unshown = false;
        for (int i = 0; i < 7; i++) {
            std::string figure = FJsonFigure(run.out, slots[i][0], slots[i][1]);
            unshown = unshown || figure == "null";
            if (figure == "null") {
                EXPECT_NE(shown[i], "");
                EXPECT_EQ(shown[i].find_first_not_of('#'), std::string::npos) << i;
            } else {
                EXPECT_EQ(shown[i], figure) << i;
            }
        }
        // twk tells the records left out and the figures it cannot show, after the figures.
        EXPECT_EQ(run.status, damageTold > 0 || unshown ? 1 : 0) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BalanceDialogTest,
                         ::testing::Values("account.acc", "doubtful.acc", "unshown.acc"), [](const auto &info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
