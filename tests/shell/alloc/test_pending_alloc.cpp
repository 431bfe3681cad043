// When no fresh pending record can be made, the list stays consistent: the user is told, no
// null is linked, and no entry the user confirms is lost. This program replaces the allocation
// that records use, so that the next one can be made to fail.
#include "frame_fixture.h"

#include "data/INIT.h"
#include "shell/GLOBAL.h"

#include <new>
#include <string>
#include <vector>

namespace {
bool g_fail_next_record = false;
}

void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
    if (g_fail_next_record) {
        g_fail_next_record = false;
        return nullptr;
    }
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

using PendingAllocationTest = FrameTest;

TEST_F(PendingAllocationTest, AnEntryWithoutMemoryForTheNextPendingRecordIsRefusedBeforeTheForm) {
    Start();
    InstallForm("C_CHK_FORM", 1, 1110);
    MainStruct *pending = head;
    std::vector<std::string> seen;
    TestModalHook hook([&](TestModal &m) {
        seen.push_back(m.Caption() + ": " +
                       (m.Kind() == TestModalKind::MessageBox ? m.Text() : ""));
        if (m.Kind() == TestModalKind::MessageBox) {
            EXPECT_EQ(m.Icon(), (UINT)MB_ICONSTOP);
            m.Answer(IDOK);
        } else {
            m.Click(kStoreButton);
        }
    });
    g_fail_next_record = true;
    SendMessage(hWndFrame, WM_COMMAND, 1110, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"WARNING: Out of memory."}));
    EXPECT_EQ(head, pending);
    EXPECT_EQ(tail, pending);
    EXPECT_EQ(head->next, nullptr);
    EXPECT_EQ(head->id, 0) << "the form did not run";

    // With memory again the same command stores the entry.
    SendMessage(hWndFrame, WM_COMMAND, 1110, 0);
    EXPECT_EQ(tail, pending);
    EXPECT_EQ(pending->id, 1);
    ASSERT_NE(pending->next, nullptr);
    EXPECT_EQ(pending->next, head);
}

TEST_F(PendingAllocationTest, NewWithoutMemoryKeepsTheAccount) {
    Start();
    head->id = 1;
    head->next = FInitMainStruct();
    head = head->next;
    MainStruct *first = tail;
    std::vector<std::string> texts;
    TestModalHook hook([&](TestModal &m) {
        texts.push_back(m.Text());
        if (texts.size() == 1)
            g_fail_next_record = true; // the fresh record New makes after OK
        m.Answer(IDOK);
    });
    SendMessage(hWndFrame, WM_COMMAND, 1100, 0);
    EXPECT_EQ(texts, (std::vector<std::string>{"Clear Current Account?", "Out of memory."}));
    EXPECT_EQ(tail, first);
    EXPECT_EQ(tail->next, head);
    EXPECT_EQ(head->next, nullptr);
}

} // namespace
