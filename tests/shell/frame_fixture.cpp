// Running the program headless for one test: start-up with the About box answered, small test
// forms under the real template names, test procedures for the register and chart classes, and
// a tear-down that leaves no window, no GDI object and no record behind.
#include "frame_fixture.h"

#include "data/INIT.h"
#include "dialogs/FORMS.h"
#include "reports/REPORTS.h"
#include "shell/CLASSES.h"
#include "shell/GLOBAL.h"
#include "shell/WINMAIN.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>

// These are static because TestChildProc, a plain window procedure, has no fixture object to write
// to. They outlive a test, so SetUp clears them.
std::map<HWND, int> FrameTest::refreshes;
std::map<HWND, WPARAM> FrameTest::lastRefreshFrom;
std::vector<FrameTest::Forwarded> FrameTest::forwarded;

namespace {

// The frame's class must stay first: SetUp starts at index 1 to leave its procedure alone, while
// TearDown goes through the whole array.
constexpr const char *kClassNames[] = {"ProgName", "Child2Name", "ChildName", "Credit Card",
                                       "Money",    "Pie Chart",  "Bar Chart", "Type"};

// What one test form does when used: kind becomes the id of the pending record, and command is
// what its Next button posts to start another entry.
struct TestFormSettings {
    short kind;
    UINT command;
};
std::map<std::string, TestFormSettings> g_form_settings;
// A list, because push_back never moves the elements already in it; a growing vector would break
// those pointers.
std::list<DLGTEMPLATE> g_templates; // the layer keeps pointers to them

constexpr DLGITEMTEMPLATE kTestFormControls[] = {
    {"EDIT", "", 1700, 10, 10, 60, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"BUTTON", "&Okay", kStoreButton, 10, 30, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Next...", kNextButton, 55, 30, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Detail...", kDetailButton, 100, 30, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "-1", kMinusOneButton, 145, 30, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Cancel", kCancelButton, 190, 30, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

// One dialog procedure serves all the test forms, and this is how it tells them apart. It relies
// on InstallForm using the same string for name and caption, shorter than the 64-byte buffer.
std::string TemplateNameOf(HWND dialog) {
    // The caption of a test form is its template name.
    char caption[64];
    GetWindowText(dialog, caption, sizeof caption);
    return caption;
}

// Stores as an entry form does, and says so to the tables beside the list as it does.
void StoreIntoPending(HWND dialog) {
    const TestFormSettings &settings = g_form_settings[TemplateNameOf(dialog)];
    // The record is filled before FEntryStored is told of it, so whatever that call reads is
    // already the new entry.
    head->id = settings.kind;
    std::snprintf(head->number, sizeof head->number, "%s", "101");
    FEntryStored(head);
}

BOOL TestFormCommand(HWND dialog, WPARAM command) {
    switch (command) {
    case kStoreButton:
        StoreIntoPending(dialog);
        EndDialog(dialog, 1);
        return TRUE;
    case kCancelButton: EndDialog(dialog, 0); return TRUE;
    case kMinusOneButton: EndDialog(dialog, -1); return TRUE;
    // Sent, not posted: the parent handles the command while this form is still open.
    case kDetailButton: SendMessage(GetParent(dialog), WM_COMMAND, 1706, 0); return TRUE;
    case kNextButton:
        StoreIntoPending(dialog);
        EndDialog(dialog, 1);
        // Posted, so the command waits in the queue until the caller of this dialog has received
        // result 1 and dealt with the stored record. Sending it would start the next entry while
        // head is still the record just filled.
        PostMessage(GetParent(dialog), WM_COMMAND, g_form_settings[TemplateNameOf(dialog)].command,
                    0);
        return TRUE;
    }
    return FALSE;
}

BOOL TestFormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND: return TestFormCommand(dialog, wParam);
    }
    return FALSE;
}

// Returns null for the chart and "Type" classes, which have no open flag here; the caller must
// test for that.
short *FlagOfClass(HWND hwnd) {
    char name[32];
    GetClassName(hwnd, name, sizeof name);
    std::string cls = name;
    if (cls == "Child2Name")
        return &g_report_checking;
    if (cls == "ChildName")
        return &g_report_savings;
    if (cls == "Credit Card")
        return &g_report_creditcard;
    if (cls == "Money")
        return &g_report_money;
    return nullptr;
}

// Stands in for the register and chart windows: counts refreshes, keeps forwarded commands, and
// clears a register's flag when it is destroyed, as the registers do.
LRESULT TestChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case 6000:
        FrameTest::refreshes[hwnd]++;
        FrameTest::lastRefreshFrom[hwnd] = wParam;
        return 0;
    // Recorded and swallowed, so a test can check which child received a command and with which
    // parameters.
    case WM_COMMAND: FrameTest::forwarded.push_back({hwnd, wParam, lParam}); return 0;
    case WM_DESTROY:
        if (short *flag = FlagOfClass(hwnd))
            *flag = 0;
        // Leaves the switch instead of returning, so the default MDI handling still sees the
        // destruction.
        break;
    }
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

void FreeWholeList() {
    // A test that never called Start may have no list at all.
    if (tail == nullptr)
        return;
    FClearAllStruct(tail);
    // The pending record at head is released separately from the call above, its detail first
    // because it is reached through head.
    delete head->detail;
    delete head;
    // Without this the next test would begin with pointers to freed records, and its own tear-down
    // would free them again.
    head = tail = temp = nullptr;
}

void ResetShellGlobals() {
    hWndFrame = hWndClient = hWndChild = g_hWnd = hWndToolbar = 0;
    g_report_checking = g_report_savings = g_report_money = g_report_creditcard = 0;
    filename[0] = '\0';
    checking_starting_balance[0] = savings_starting_balance[0] = '\0';
    money_starting_balance[0] = creditcard_starting_balance[0] = '\0';
    for (LastStatement &statement : g_last_statements)
        statement = LastStatement{};
}

} // namespace

void FrameTest::SetUp() {
    // The baselines are taken before anything is installed, so TearDown also counts what
    // installation itself leaves behind.
    gdiAtStart_ = GdiLiveObjectCount();
    windowsAtStart_ = TestWindowCount();
    refreshes.clear();
    lastRefreshFrom.clear();
    forwarded.clear();
    // The program's own parts first, then the stand-ins for its report windows over them.
    FInstallProgram();
    for (size_t i = 1; i < std::size(kClassNames); i++)
        FRegisterWindowProc(kClassNames[i], TestChildProc);
}

void FrameTest::TearDown() {
    // The test may already have closed the program, leaving a handle that no longer names a
    // window.
    if (hWndFrame != 0 && IsWindow(hWndFrame))
        DestroyWindow(hWndFrame);
    TestPumpUntilIdle();
    // The help window is closed before the counts, or a test that opened help would be reported as
    // leaving a window.
    WinHelp(0, "MENU.HLP", HELP_QUIT, 0);
    TestPumpUntilIdle();
    EXPECT_EQ(TestVisibleTopLevelCount(), 0) << "a window was left open";
    EXPECT_EQ(TestWindowCount(), windowsAtStart_) << "a window was left in the layer's table";
    EXPECT_EQ(GdiLiveObjectCount(), gdiAtStart_) << "a GDI object leaked";
    // Comes after the checks, so that they see what the program left and not the result of this
    // clean-up.
    TestCloseAll();
    for (const char *name : kClassNames) {
        UnregisterClass(name, PlatformInstance());
        FRegisterWindowProc(name, nullptr);
    }
    // The names are the map's own keys, so the forms are unregistered before the map is cleared.
    for (const auto &[name, settings] : g_form_settings)
        FRegisterForm(name.c_str(), nullptr);
    g_form_settings.clear();
    // Freed only once the windows are gone, so no window procedure can reach a deleted record
    // while closing.
    FreeWholeList();
    ResetShellGlobals();
}

void FrameTest::Start() {
    // The hook must exist before FStartup, which opens the About box and returns only after it is
    // answered.
    TestModalHook about([](TestModal &m) {
        EXPECT_EQ(m.TemplateName(), "ABOUT");
        m.Click(IDOK);
    });
    ASSERT_TRUE(FStartup(PlatformInstance(), 0));
    ASSERT_EQ(about.Opened(), 1);
    TestPumpUntilIdle();
}

void FrameTest::InstallForm(const std::string &templateName, short kind, UINT command) {
    // Installing the same name again replaces the settings but keeps the key, so pointers to its
    // text stay valid.
    g_form_settings[templateName] = {kind, command};
    // The name and caption must outlive the registration: keep them in the settings' key.
    const char *name = g_form_settings.find(templateName)->first.c_str();
    g_templates.push_back({name, name, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 10, 10,
                           240, 50, "Arial", 10, kTestFormControls, std::size(kTestFormControls)});
    RegisterDialogResource(g_templates.back());
    FRegisterForm(name, TestFormProc);
}

bool FrameTest::RunLoop() {
    return TestRunLoopUntilIdle(hWndFrame, hAccel);
}

// Returns only when the command is finished, including any dialog it opens, so a test needs its
// TestModalHook in place first.
LRESULT FrameTest::Command(WPARAM command, LPARAM lParam) {
    return SendMessage(hWndFrame, WM_COMMAND, command, lParam);
}

// Counts from the oldest record up to, but not including, head, which is the pending one. A fresh
// list with tail equal to head gives 0; after one stored entry the result is 1.
int FrameTest::RecordCount() const {
    int count = 0;
    for (MainStruct *node = tail; node != head; node = node->next)
        count++;
    return count;
}

std::vector<HWND> FrameTest::ChildrenOfClass(const char *className) const {
    std::vector<HWND> found;
    for (HWND child = GetWindow(hWndClient, GW_CHILD); child != 0;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char name[32];
        GetClassName(child, name, sizeof name);
        if (std::string(name) == className)
            found.push_back(child);
    }
    return found;
}

TempFolder::TempFolder() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/twk-shell-XXXXXX";
    const char *made = mkdtemp(pattern);
    path_ = made != nullptr ? made : "/tmp";
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// A missing file reads as an empty string; use Exists to tell it from an empty one.
std::string ReadWhole(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteWhole(const std::string &path, const std::string &content) {
    // Replaces any earlier content, and the stream closes on return, so the program can open the
    // file at once.
    std::ofstream out(path, std::ios::binary);
    out << content;
}

bool Exists(const std::string &path) {
    return std::filesystem::exists(path);
}
