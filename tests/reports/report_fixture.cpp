// The program headless with its real register and chart windows: the shell's test fixture with
// the report procedures put back, records added to the account as the forms add them, and the
// lines, rows and pixels a user sees.
#include "report_fixture.h"

#include "data/DEFAULT.h"
#include "reports/REPORTS.h"
#include "resources/NAMES.h"
#include "shell/GLOBAL.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// A window procedure receives nothing but the window's handle, so the replaced procedure and the
// count are kept in a map keyed by that handle.
struct Counted {
    WindowProcedure previous;
    int paints;
};
std::map<HWND, Counted> g_counted;

// Counts the paint and still hands each message on, so the window draws as before. The entry must
// exist before this procedure is installed, because the lookup with [] would otherwise make one
// with no procedure to call.
LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Counted &counted = g_counted[hwnd];
    if (message == WM_PAINT)
        counted.paints++;
    return CallWindowProc(counted.previous, hwnd, message, wParam, lParam);
}

} // namespace

void ReportTest::SetUp() {
    FrameTest::SetUp();
    // The shell's fixture puts stand-ins in place of the report windows; these tests want the
    // real ones.
    FInstallReports();
}

MainStruct *ReportTest::Add(short id, const char *amount, const char *order, const char *date,
                            const char *number) {
    // Here head is the blank record at the end of the list. Only head moves on, so the answered
    // pointer stays good for what Add leaves unset, such as the type.
    MainStruct *r = head;
    r->id = id;
    FCopyField(r->amount, amount);
    FCopyField(r->order, order);
    FCopyField(r->date, date);
    FCopyField(r->number, number);
    r->cleared = 'n';
    r->tax = 'n';
    r->next = FInitMainStruct();
    head = r->next;
    return r;
}

void ReportTest::AddGenerated(int count) {
    const char *payees[] = {"Corner Grocery Store", "Gas_Station", "Landlord", "Book Shop",
                            "A payee whose name is longer than thirty characters"};
    for (int i = 0; i < count; i++) {
        char amount[10], date[10], number[15];
        // For i = 11 this gives 407 % 400 + 1 = 8 and 143 % 100 = 43, so "8.43". The day below
        // stays within 1-28 and so exists in each month.
        std::snprintf(amount, sizeof amount, "%d.%02d", (i * 37) % 400 + 1, (i * 13) % 100);
        std::snprintf(date, sizeof date, "%02d/%02d/93", i % 12 + 1, i % 28 + 1);
        std::snprintf(number, sizeof number, "%d", 100 + i);
        MainStruct *r = Add((short)(1 + i % 14), amount, payees[i % 5], date, number);
        // i % 11 runs to 10, one past the last index used here; 10 falls back to 0, so g_types is
        // read at 0-9.
        FCopyField(r->type, g_types[i % 11 < 10 ? i % 11 : 0]);
        r->cleared = i % 3 == 0 ? 'y' : 'n';
        r->tax = i % 7 == 0 ? 'y' : 'n';
    }
}

HWND ReportTest::Open(UINT command) {
    HWND before = hWndChild;
    Command(command);
    TestPumpUntilIdle();
    return hWndChild != before ? hWndChild : 0;
}

HWND ReportTest::ListOf(HWND reg) {
    return GetDlgItem(reg, 1001);
}

std::vector<std::string> ReportTest::Lines(HWND list) {
    std::vector<std::string> lines;
    int count = (int)SendMessage(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; i++) {
        std::string line((size_t)SendMessage(list, LB_GETTEXTLEN, i, 0), '\0');
        // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, hence the extra
        // character.
        std::vector<char> buffer(line.size() + 1);
        SendMessage(list, LB_GETTEXT, i, (LPARAM)buffer.data());
        lines.emplace_back(buffer.data());
    }
    return lines;
}

int ReportTest::Selected(HWND list) {
    return (int)SendMessage(list, LB_GETCURSEL, 0, 0);
}

POINT ReportTest::LineCentre(HWND list, int n) {
    return TestListLinePoint(list, n);
}

void ReportTest::SetClientSize(HWND hwnd, int width, int height) {
    RECT outer, client;
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    POINT topLeft{outer.left, outer.top};
    // MoveWindow places a child in its parent's client coordinates; with the screen position the
    // window would jump by the parent's offset.
    ScreenToClient(GetParent(hwnd), &topLeft);
    // What the outer size has beyond the client area is the frame: 650 outside and 640 inside
    // leave 10, so a client width of 320 needs 330.
    int frameX = (outer.right - outer.left) - client.right;
    int frameY = (outer.bottom - outer.top) - client.bottom;
    MoveWindow(hwnd, topLeft.x, topLeft.y, width + frameX, height + frameY, TRUE);
    TestPumpUntilIdle();
}

QImage ReportTest::Grab(HWND hwnd, const std::string &name) {
    TestPumpUntilIdle();
    QImage image = TestWidget(hwnd)->grab().toImage();
    if (const char *dir = std::getenv("TWK_GRAB_DIR"); dir != nullptr && !name.empty())
        image.save(QString::fromStdString(std::string(dir) + "/" + name + ".png"), "PNG");
    return image;
}

QImage ReportTest::Shown(HWND hwnd) {
    TestPumpUntilIdle();
    QWidget *client = TestWidget(hwnd);
    QWidget *top = client->window();
    // The screen is read through the top-level window's handle, so the client's corner is first
    // expressed in that window's coordinates.
    QPoint at = client->mapTo(top, QPoint(0, 0));
    return top->screen()
        ->grabWindow(top->windowHandle()->winId(), at.x(), at.y(), client->width(),
                     client->height())
        .toImage();
}

void ReportTest::OpenAccount(const std::string &path) {
    // Installed before the command, since the dialogs open and wait for their answers while it
    // runs.
    TestModalHook hook([&](TestModal &m) {
        if (m.Kind() == TestModalKind::FileDialog)
            m.ChooseFile(path);
        else
            m.Answer(IDOK); // "Clear Current Account?"
    });
    Command(CMD_OPEN);
    TestPumpUntilIdle();
}

PaintCounter::PaintCounter(HWND hwnd) : hwnd_(hwnd) {
    // Stored before the procedure is swapped. The map has one entry per window, so a window takes
    // one counter at a time.
    g_counted[hwnd] = Counted{GetWindowProc(hwnd), 0};
    SetWindowProc(hwnd, CountingProc);
}

PaintCounter::~PaintCounter() {
    // The window may be gone before the counter. The old procedure goes back before the entry is
    // erased, as CountingProc reads it.
    if (IsWindow(hwnd_))
        SetWindowProc(hwnd_, g_counted[hwnd_].previous);
    g_counted.erase(hwnd_);
}

int PaintCounter::Paints() const {
    auto found = g_counted.find(hwnd_);
    return found != g_counted.end() ? found->second.paints : 0;
}

COLORREF PixelAt(const QImage &image, int x, int y) {
    QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}
