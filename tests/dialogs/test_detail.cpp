// The detail dialog through command 1706: what it shows and stores, Cancel, the field limits,
// the keyboard, and the detail staying with its record whatever the entry form does.
#include "dialog_steps.h"
#include "frame_fixture.h"

#include "data/INIT.h"
#include "reports/REPORTS.h"
#include "shell/GLOBAL.h"


#include <cstring>
#include <string>
#include <vector>

namespace {

// Opens the detail dialog with command 1706 and checks how it moves texts between its six fields
// and the detail of the record that head points at. The simple tests send the command straight to
// the frame through OpenDetail; the later ones reach it from an entry form's button, so two
// dialogs are open at once and one hook tells them apart by template name. In each case the
// dialog's own Okay stores at once, so the detail does not depend on how the entry form above it
// ends.
constexpr int kFor = 1711, kName = 1707, kAddress1 = 1708, kAddress2 = 1709, kAddress3 = 1710,
              kPhone = 1712;
// In tab order, which is not the order of the ids: the first field has 1711, after the name and
// the addresses.
constexpr int kFields[] = {kFor, kName, kAddress1, kAddress2, kAddress3, kPhone};

using DetailTest = FrameTest;

// Opens the detail dialog as an entry form's "&Detail..." does, answered by drive.
int OpenDetail(const std::function<void(TestModal &)> &drive) {
    // Every modal window opened meanwhile must be the detail dialog, so an unexpected message box
    // fails the test on its template name.
    TestModalHook hook([&](TestModal &m) {
        EXPECT_EQ(m.TemplateName(), "DETAIL_FORM");
        drive(m);
    });
    SendMessage(hWndFrame, WM_COMMAND, 1706, 0);
    TestPumpUntilIdle();
    return hook.Opened();
}

// Hangs a filled detail on record and returns it, so a test can check later that the record still
// has the same one. It expects a record without a detail, since the pointer is simply replaced.
// The memo "kept" differs from the "n/a" of a new detail, so a memo that was set afresh would
// show.
DetailStruct *GiveDetail(MainStruct *record) {
    record->detail = FInitDetailStruct();
    DetailStruct &d = *record->detail;
    FCopyField(d.comment, "Rent for May");
    FCopyField(d.name, "Ann Smith");
    FCopyField(d.address1, "12 Elm Street");
    FCopyField(d.address2, "Apt 3");
    FCopyField(d.address3, "Springfield");
    FCopyField(d.phone, "555-0100");
    FCopyField(d.memo, "kept");
    return record->detail;
}

TEST_F(DetailTest, OkayWithEmptyFieldsMakesADetailOfEmptyTextsWithMemoNa) {
    Start();
    // The result 1 is asserted because the checks inside the function would silently not run if no
    // dialog opened.
    ASSERT_EQ(OpenDetail([](TestModal &m) {
                  for (int id : kFields)
                      EXPECT_EQ(m.ItemText(id), "") << id;
                  m.Click(IDOK);
                  EXPECT_TRUE(m.Ended());
              }),
              1);
    // Okay makes a detail even when nothing was typed, so a detail that is present does not mean
    // that any of its texts is filled.
    ASSERT_NE(head->detail, nullptr);
    const DetailStruct &d = *head->detail;
    for (const char *text : {d.comment, d.name, d.address1, d.address2, d.address3, d.phone})
        EXPECT_STREQ(text, "");
    EXPECT_STREQ(d.memo, "n/a");
}

TEST_F(DetailTest, ShowsTheRecordsDetailAndStoresWhatIsTypedIntoTheSameDetail) {
    Start();
    DetailStruct *detail = GiveDetail(head);
    OpenDetail([](TestModal &m) {
        EXPECT_EQ(m.ItemText(kFor), "Rent for May");
        EXPECT_EQ(m.ItemText(kName), "Ann Smith");
        EXPECT_EQ(m.ItemText(kAddress1), "12 Elm Street");
        EXPECT_EQ(m.ItemText(kAddress2), "Apt 3");
        EXPECT_EQ(m.ItemText(kAddress3), "Springfield");
        EXPECT_EQ(m.ItemText(kPhone), "555-0100");
        m.Type(kName, "Bob Jones");
        // Selects the old text; the Delete on the next line removes it.
        m.Type(kAddress2, "");
        m.Key(Qt::Key_Delete);
        m.Click(IDOK);
    });
    // The pointer is compared, not the texts: Okay writes into the existing detail and does not
    // put a new one in its place.
    EXPECT_EQ(head->detail, detail) << "the record keeps its one detail";
    EXPECT_STREQ(detail->name, "Bob Jones");
    EXPECT_STREQ(detail->address2, "") << "an emptied field stores an empty text";
    EXPECT_STREQ(detail->address1, "12 Elm Street");
    EXPECT_STREQ(detail->memo, "kept") << "memo has no field and is never changed";
}

struct CloseRow {
    const char *name;
    std::function<void(TestModal &)> close;
};

// Shared by both halves of the test below, so a further way to cancel added here is tried with and
// without an existing detail.
const CloseRow kCancels[] = {
    {"Cancel", [](TestModal &m) { m.Click(IDCANCEL); }},
    {"Escape", [](TestModal &m) { m.Key(Qt::Key_Escape); }},
    {"Alt+C", [](TestModal &m) { m.Key(Qt::Key_C, Qt::AltModifier); }},
    {"close box", [](TestModal &m) { m.Close(); }},
};

TEST_F(DetailTest, CancelChangesNothingAndMakesNoDetail) {
    Start();
    for (const CloseRow &row : kCancels) {
        SCOPED_TRACE(row.name);
        OpenDetail([&](TestModal &m) {
            m.Type(kName, "Nobody");
            row.close(m);
            EXPECT_TRUE(m.Ended());
        });
        // Checked after each way of closing, since a detail made by one of them would stay on head
        // for the next.
        EXPECT_EQ(head->detail, nullptr) << "no detail is made";
    }
    // Second half: the same closings on a record that already has a detail.
    DetailStruct *detail = GiveDetail(head);
    DetailStruct before = *detail;
    for (const CloseRow &row : kCancels) {
        SCOPED_TRACE(row.name);
        OpenDetail([&](TestModal &m) {
            m.Type(kPhone, "999");
            row.close(m);
        });
        EXPECT_EQ(head->detail, detail);
        // Compares the whole struct byte for byte, so memo is covered too, though it has no field.
        EXPECT_EQ(std::memcmp(detail, &before, sizeof before), 0) << "the detail is as it was";
    }
}

// Each field takes what its text stores and no more, so what is shown is what is stored.
TEST_F(DetailTest, FieldsTakeNoMoreThanTheirTextsStore) {
    Start();
    // Each number is the size of the text with its terminating zero, so a field takes one
    // character less: 255 for the first and 49 for the others.
    const std::pair<int, size_t> rows[] = {{kFor, 256},     {kName, 50},     {kAddress1, 50},
                                           {kAddress2, 50}, {kAddress3, 50}, {kPhone, 50}};
    OpenDetail([&](TestModal &m) {
        for (auto [id, capacity] : rows) {
            SCOPED_TRACE(id);
            // Types one character more than the full capacity. The 'x' part fills the field
            // exactly, and a 'y' or 'z' in it would show that the limit is too wide.
            m.Type(id, std::string(capacity - 1, 'x') + "yz");
            EXPECT_EQ(m.ItemText(id), std::string(capacity - 1, 'x')) << "the field refuses more";
        }
        m.Click(IDOK);
    });
    ASSERT_NE(head->detail, nullptr);
    EXPECT_EQ(std::strlen(head->detail->comment), 255u);
    EXPECT_EQ(std::string(head->detail->name), std::string(49, 'x'));
    EXPECT_EQ(std::string(head->detail->phone), std::string(49, 'x'));
}

TEST_F(DetailTest, KeyboardFirstFieldSelectedTabInTemplateOrderEnterAndAltOAreOkay) {
    Start();
    GiveDetail(head);
    OpenDetail([](TestModal &m) {
        EXPECT_EQ(m.FocusId(), kFor);
        EXPECT_TRUE(AllSelected(m, kFor)) << "typing replaces the shown text";
        // Eight presses pass the other five fields and both buttons and end on the first field
        // again, which selects its text, so the X below replaces "Rent for May".
        EXPECT_EQ(TabWalk(m, 8), (std::vector<int>{kFor, kName, kAddress1, kAddress2, kAddress3,
                                                   kPhone, IDOK, IDCANCEL, kFor}));
        m.Key(Qt::Key_X);
        m.Key(Qt::Key_Tab);
        m.Key(Qt::Key_B);
        m.Key(Qt::Key_Return);
        EXPECT_TRUE(m.Ended()) << "Enter in a field is Okay";
    });
    EXPECT_STREQ(head->detail->comment, "x");
    EXPECT_STREQ(head->detail->name, "b") << "Tab selected the name, the key replaced it";
    OpenDetail([](TestModal &m) {
        // The "x" stored by the first run is shown selected, so this key replaces it and the
        // result is "y", not "xy".
        m.Key(Qt::Key_Y);
        m.Key(Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(m.Ended()) << "Alt+O is Okay";
    });
    EXPECT_STREQ(head->detail->comment, "y");
}

// The entry forms are stand-ins here: their "&Detail..." sends 1706 to the frame, as the
// program's forms do.
class DetailOfEntryTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Start();
        // 1110 is the command that EntryWithDetail sends to open this form.
        InstallForm("C_CHK_FORM", 1, 1110);
    }
    // Runs the check form: its Detail button, the detail dialog answered by detail, then the
    // form's own button.
    void EntryWithDetail(const std::function<void(TestModal &)> &detail, int formButton) {
        // The hook runs twice, one call inside the other: the form's call clicks Detail, which
        // opens the detail dialog and enters the hook again. The name test comes first so that the
        // inner call does not look for the form's buttons in the detail dialog.
        TestModalHook hook([&](TestModal &m) {
            if (m.TemplateName() == "DETAIL_FORM") {
                detail(m);
                return;
            }
            m.Click(kDetailButton);
            EXPECT_FALSE(m.Ended()) << "the form stays open over its detail";
            m.Click(formButton);
        });
        Command(1110);
        RunLoop();
        // The form and its detail dialog, with no message box in between.
        EXPECT_EQ(hook.Opened(), 2);
    }
};

TEST_F(DetailOfEntryTest, ACancelledNewEntryKeepsItsDetailForTheNextEntryForm) {
    // Kept to show that cancelling leaves the same pending record in place, which is why its
    // detail is still there for the next form.
    MainStruct *pending = head;
    EntryWithDetail(
        [](TestModal &m) {
            m.Type(kName, "Grocer");
            m.Click(IDOK);
        },
        kCancelButton);
    EXPECT_EQ(head, pending);
    EXPECT_EQ(RecordCount(), 0);
    ASSERT_NE(head->detail, nullptr);
    EXPECT_STREQ(head->detail->name, "Grocer");
    // The next form's detail dialog shows it again, and it goes with the entry that is stored.
    EntryWithDetail(
        [](TestModal &m) {
            EXPECT_EQ(m.ItemText(kName), "Grocer");
            // Cancelling the detail dialog here leaves "Grocer" on the record, so the store below
            // takes it along.
            m.Click(IDCANCEL);
        },
        kStoreButton);
    // With one record stored, tail is that record and head is the fresh pending one behind it. The
    // count is asserted first because the lines below read through tail.
    ASSERT_EQ(RecordCount(), 1);
    ASSERT_NE(tail->detail, nullptr);
    EXPECT_STREQ(tail->detail->name, "Grocer");
    EXPECT_EQ(head->detail, nullptr) << "the next entry starts without a detail";
    EntryWithDetail(
        [](TestModal &m) {
            EXPECT_EQ(m.ItemText(kName), "");
            m.Click(IDCANCEL);
        },
        kCancelButton);
}

// The program's own check form: its "&Detail..." runs the detail dialog on the pending record,
// and the detail stays with it when the form is cancelled.
TEST_F(DetailTest, TheCheckFormsDetailButtonAttachesTheDetailToThePendingRecord) {
    Start();
    MainStruct *pending = head;
    // Lives outside entry, so the names of both runs add up to the four expected in order.
    std::vector<std::string> opened;
    auto entry = [&](const std::function<void(TestModal &)> &detail) {
        TestModalHook hook([&](TestModal &m) {
            opened.push_back(m.TemplateName());
            if (m.TemplateName() == "DETAIL_FORM") {
                detail(m);
                return;
            }
            m.Click(1706);
            m.Click(IDCANCEL);
        });
        Command(1110);
        RunLoop();
    };
    entry([](TestModal &m) {
        m.Type(kName, "Corner Grocery");
        m.Click(IDOK);
    });
    entry([](TestModal &m) {
        EXPECT_EQ(m.ItemText(kName), "Corner Grocery");
        m.Click(IDCANCEL);
    });
    EXPECT_EQ(opened,
              (std::vector<std::string>{"C_CHK_FORM", "DETAIL_FORM", "C_CHK_FORM", "DETAIL_FORM"}));
    EXPECT_EQ(head, pending);
    ASSERT_NE(head->detail, nullptr);
    EXPECT_STREQ(head->detail->name, "Corner Grocery");
    EXPECT_EQ(RecordCount(), 0);
}

// A register edits an older record in place: a double click on its line runs the record's form
// on it, and the form ends with 0 when cancelled.
class DetailThroughRegisterTest : public FrameTest {
  protected:
    // The order matters: the reports are installed after the fixture's SetUp, so that they replace
    // what it set, and before Start.
    void SetUp() override {
        FrameTest::SetUp();
        FInstallReports(); // the real registers in place of the fixture's stand-ins
        Start();
        InstallForm("C_CHK_FORM", 1, 1110);
    }
};

TEST_F(DetailThroughRegisterTest, ADetailEnteredForAnOlderRecordStaysWithItWhenItsFormIsCancelled) {
    // Two stored records, so that the edited one is neither the pending record nor its direct
    // neighbour. A detail put on the wrong record would show on one of the others.
    MainStruct *older = AppendRecord(1, "12.00", 'n');
    AppendRecord(1, "30.00", 'n');
    MainStruct *pending = head;
    Command(1150);
    HWND list = GetDlgItem(ChildrenOfClass("Child2Name").at(0), 1001);
    POINT at = TestListLinePoint(list, 0);
    // A negative x means that the control is no list, and a double click there would test nothing.
    ASSERT_GE(at.x, 0);
    std::vector<std::string> opened;
    TestModalHook hook([&](TestModal &m) {
        opened.push_back(m.TemplateName());
        if (m.TemplateName() == "DETAIL_FORM") {
            m.Type(kPhone, "555-0199");
            m.Click(IDOK);
            return;
        }
        m.Click(kDetailButton);
        m.Click(kCancelButton);
    });
    // Row 0 is the older record. A register points head at the record while its form runs, so
    // command 1706 finds that record through head and hangs the detail on it.
    TestDoubleClick(list, at.x, at.y);
    TestPumpUntilIdle();
    EXPECT_EQ(opened, (std::vector<std::string>{"C_CHK_FORM", "DETAIL_FORM"}));
    // head is back on the pending record once the form has closed, so later entries go to the
    // right place.
    EXPECT_EQ(head, pending);
    ASSERT_NE(older->detail, nullptr);
    EXPECT_STREQ(older->detail->phone, "555-0199");
    EXPECT_EQ(older->next->detail, nullptr);
    EXPECT_EQ(head->detail, nullptr) << "the pending record got nothing";
    // Editing in place adds no record, so the two from the start remain.
    EXPECT_EQ(RecordCount(), 2);
}

} // namespace
