// When no fresh pending record can be made, the list stays consistent: the user is told, no
// null is linked, and no entry the user confirms is lost. This program replaces the allocation
// that records use, so that the next one can be made to fail.
#include "alloc/next_record_fails.h"
#include "frame_fixture.h"

#include "data/INIT.h"
#include "shell/GLOBAL.h"

#include <new>
#include <string>
#include <vector>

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
    g_records_before_failure = 0;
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
            g_records_before_failure = 0; // the fresh record New makes after OK
        m.Answer(IDOK);
    });
    SendMessage(hWndFrame, WM_COMMAND, 1100, 0);
    EXPECT_EQ(texts, (std::vector<std::string>{"Clear Current Account?", "Out of memory."}));
    EXPECT_EQ(tail, first);
    EXPECT_EQ(tail->next, head);
    EXPECT_EQ(head->next, nullptr);
}

} // namespace

namespace {

TEST_F(PendingAllocationTest, AnAccountReadOnlyInPartIsReportedAndHasNoFileName) {
    Start();
    TempFolder folder;
    std::string path = folder.Path("three.acc");
    WriteWhole(path, "TWK\nA 1\nB 2\nC 3\nD 4\nTYPE_BEGIN\nTYPE_END\n"
                     "CHECKING_CHECK 1 1/1/93 x 5 _ _ n n NO_DETAIL\n"
                     "CHECKING_CHECK 2 1/1/93 x 5 _ _ n n NO_DETAIL\n"
                     "CHECKING_CHECK 3 1/1/93 x 5 _ _ n n NO_DETAIL\n");
    std::vector<std::string> texts;
    TestModalHook hook([&](TestModal &m) {
        if (m.Kind() == TestModalKind::FileDialog) {
            g_records_before_failure = 1; // the record after the first one read
            m.ChooseFile(path);
            return;
        }
        texts.push_back(m.Text());
        m.Answer(IDOK);
    });
    SendMessage(hWndFrame, WM_COMMAND, 1101, 0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(path), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("out of memory"), std::string::npos) << texts[0];
    EXPECT_STREQ(filename, "") << "Save cannot write the part over the whole";
    EXPECT_EQ(RecordCount(), 1) << "the part that was read is there";
    EXPECT_STREQ(tail->number, "1");
    EXPECT_EQ(head->next, nullptr);
}

} // namespace
