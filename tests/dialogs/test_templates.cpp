// The templates of the detail, type setup and balance dialogs: name, caption, size and font,
// their numbered controls in tab order with their texts, and the labels; each dialog opened by
// its command and grabbed beside them (the pictures go to the build folder).
#include "dialog_steps.h"
#include "frame_fixture.h"

#include "platform/RESOURCE.h"

#include <QImage>
#include <QWidget>

#include <set>
#include <string>
#include <vector>

namespace {

// One numbered control, on either side of the comparison: the expected ones stand in kTemplates,
// the actual ones are rebuilt from the template's items. The strings are borrowed pointers, so
// they are compared by content with EXPECT_STREQ.
struct Control {
    int id;
    const char *className;
    const char *text;
};

// What one dialog must look like, and the parameter of both tests below. cx and cy are dialog
// units, not pixels.
struct TemplateRow {
    const char *name;
    UINT command;
    const char *caption;
    int cx, cy;
    std::vector<Control> numbered; // in template order
    std::set<std::string> labels;  // the unnumbered statics, icons included
};

// The order inside numbered counts, since the controls are compared position by position. An id
// means something only within its own dialog: 111 is a BorShade in DETAIL_FORM and an EDIT in
// TYPE_SETUP_FORM.
const TemplateRow kTemplates[] = {
    {"DETAIL_FORM",
     1706,
     "D E T A I L   I N F O R M A T I O N ",
     250,
     90,
     {{1711, "EDIT", ""},
      {106, "BorShade", ""},
      {1707, "EDIT", ""},
      {107, "BorShade", ""},
      {1708, "EDIT", ""},
      {109, "BorShade", ""},
      {1709, "EDIT", ""},
      {110, "BorShade", ""},
      {1710, "EDIT", ""},
      {111, "BorShade", ""},
      {1712, "EDIT", ""},
      {113, "BorShade", ""},
      {1, "BUTTON", "&Okay"},
      {2, "BUTTON", "&Cancel"}},
     {"ZIB", "For", "Name", "Address", "Phone"}},
    {"TYPE_SETUP_FORM",
     3444,
     "T Y P E   S E T U P",
     150,
     110,
     {{111, "EDIT", ""},
      {1703, "BUTTON", "&Default"},
      {1702, "EDIT", ""},
      {1705, "LISTBOX", ""},
      {44445, "BUTTON", "&Add"},
      {21092, "BUTTON", "&Remove"},
      {2, "BUTTON", "&Cancel"},
      {1, "BUTTON", "&Okay"}},
     {"Default Type"}},
    {"INIT_BAL_FORM",
     5551,
     "I N I T I A L   S T A R T I N G   B A L A N C E S",
     200,
     70,
     {{5000, "EDIT", ""},
      {105, "BorShade", ""},
      {5001, "EDIT", ""},
      {106, "BorShade", ""},
      {5002, "EDIT", ""},
      {107, "BorShade", ""},
      {5003, "EDIT", ""},
      {108, "BorShade", ""},
      {1, "BUTTON", "&Okay"},
      {2, "BUTTON", "&Cancel"}},
     {"ZIB", "Checking Account $", "Savings Account $", "Credit Card Account $", "Money $"}},
    {"CUR_BAL_FORM",
     5550,
     "C U R R E N T   B A L A N C E S",
     230,
     103,
     {{5000, "STATIC", ""},
      {105, "BorShade", ""},
      {5004, "STATIC", ""},
      {109, "BorShade", ""},
      {5001, "STATIC", ""},
      {106, "BorShade", ""},
      {5005, "STATIC", ""},
      {110, "BorShade", ""},
      {5002, "STATIC", ""},
      {107, "BorShade", ""},
      {5006, "STATIC", ""},
      {111, "BorShade", ""},
      {5003, "STATIC", ""},
      {108, "BorShade", ""},
      {1, "BUTTON", "&Okay"}},
     {"ZIB", "Your Balance", "Bank's Balance", "Checking Account $", "Savings Account $",
      "Credit Card Account $", "Money $", "$"}},
};

// Adds a table row to the frame fixture, so each TEST_P below runs once for each of the four rows.
class TemplateTest : public FrameTest, public testing::WithParamInterface<TemplateRow> {};

// Reads the template data alone; unlike the next test it neither calls Start nor sends the
// command.
TEST_P(TemplateTest, HasItsCaptionSizeFontAndControls) {
    const TemplateRow &row = GetParam();
    const DLGTEMPLATE *t = FindDialogResource(row.name);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->caption, row.caption);
    EXPECT_EQ(t->cx, row.cx);
    EXPECT_EQ(t->cy, row.cy);
    EXPECT_STREQ(t->fontFace, "Arial");
    EXPECT_EQ(t->pointSize, 10);
    std::vector<Control> numbered;
    std::set<std::string> labels;
    for (size_t i = 0; i < t->count; i++) {
        const DLGITEMTEMPLATE &c = t->items[i];
        // An id of -1 marks a control without a number. Its text goes into a set, where order does
        // not matter and a repeated text counts once.
        if (c.id == -1)
            labels.insert(c.text);
        else
            numbered.push_back({c.id, c.className, c.text});
    }
    // The loop below indexes both vectors with the same i, so a difference in size has to end the
    // test here.
    ASSERT_EQ(numbered.size(), row.numbered.size());
    for (size_t i = 0; i < numbered.size(); i++) {
        SCOPED_TRACE(row.numbered[i].id);
        EXPECT_EQ(numbered[i].id, row.numbered[i].id);
        EXPECT_STREQ(numbered[i].className, row.numbered[i].className);
        EXPECT_STREQ(numbered[i].text, row.numbered[i].text);
    }
    EXPECT_EQ(labels, row.labels);
}

// The picture of the dialog as it opens on an empty account, its client area as large as the
// template's dialog units make it.
TEST_P(TemplateTest, OpensByItsCommandAndIsGrabbed) {
    const TemplateRow &row = GetParam();
    Start();
    std::string png = std::string(TWK_GRAB_DIR) + "/" + row.name + ".png";
    // The hook must be in place before the command is sent, because the dialog is modal and is
    // driven from inside this lambda while it is open.
    TestModalHook hook([&](TestModal &m) {
        EXPECT_EQ(m.TemplateName(), row.name);
        EXPECT_EQ(m.Caption(), row.caption);
        // MapDialogRect converts the rectangle in place. With left and top at 0, right and bottom
        // come out as the width and height in pixels.
        RECT units{0, 0, row.cx, row.cy};
        MapDialogRect(m.Window(), &units);
        QWidget *client = TestWidget(m.Window());
        EXPECT_EQ(client->width(), units.right);
        EXPECT_EQ(client->height(), units.bottom);
        EXPECT_TRUE(TestGrab(m.Window(), png, true));
        // Loading the file again shows that a readable picture was written, beyond what the grab
        // itself returned.
        EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
        m.Click(IDOK);
    });
    Command(row.command);
    TestPumpUntilIdle();
    // The checks inside the lambda run only if a dialog opens; without this count a command that
    // opened nothing would pass.
    EXPECT_EQ(hook.Opened(), 1);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, TemplateTest, testing::ValuesIn(kTemplates),
                         [](const auto &info) {
                             // GoogleTest advises against underscores in test names, so
                             // DETAIL_FORM becomes DETAILFORM. The names must stay distinct after
                             // that.
                             std::string name = info.param.name;
                             std::erase(name, '_');
                             return name;
                         });

} // namespace
