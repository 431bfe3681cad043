// When no detail record can be made, the detail dialog says so and stays open with what was
// typed, so that Okay can be tried again. This program replaces the allocation that records
// use, so that the next one can be made to fail.
#include "alloc/next_record_fails.h"
#include "frame_fixture.h"

#include "data/INIT.h"
#include "shell/GLOBAL.h"

#include <new>
#include <string>
#include <vector>

namespace {

using DetailAllocationTest = FrameTest;

TEST_F(DetailAllocationTest, OkayWithoutMemoryForTheDetailSaysSoAndKeepsTheDialogOpen) {
    Start();
    std::vector<std::string> boxes;
    TestModalHook hook([&](TestModal &m) {
        if (m.Kind() == TestModalKind::MessageBox) {
            boxes.push_back(m.Caption() + ": " + m.Text());
            EXPECT_EQ(m.Icon(), (UINT)MB_ICONSTOP);
            m.Answer(IDOK);
            return;
        }
        m.Type(1707, "Grocer");
        g_records_before_failure = 0;
        m.Click(IDOK);
        EXPECT_FALSE(m.Ended());
        EXPECT_EQ(m.ItemText(1707), "Grocer");
        m.Click(IDOK);
        EXPECT_TRUE(m.Ended());
    });
    SendMessage(hWndFrame, WM_COMMAND, 1706, 0);
    EXPECT_EQ(boxes, (std::vector<std::string>{"WARNING: Out of memory."}));
    ASSERT_NE(head->detail, nullptr);
    EXPECT_STREQ(head->detail->name, "Grocer");
}

} // namespace
