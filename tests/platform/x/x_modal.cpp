// At a real X display with a window manager: each kind of modal window (dialog, message box,
// file dialog) opens above its maximised frame with the focus, and a click on the frame leaves
// it on top and focused. Run through run_under_x.sh (Xvfb, openbox, xdotool).
#include "../modal_kinds.h"
#include "platform/TESTSUPPORT.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace modal_kinds;

constexpr UINT kCmdOpen = 1101;

Kind g_kind = Kind::Dialog;

int g_closes = 0; // WM_CLOSE reaching the frame

LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        ++g_closes;
        return 0;
    }
    if (message == WM_COMMAND && wParam == kCmdOpen) {
        RunModal(g_kind, hwnd);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Handles events until none has come for a short while: the window manager is another program,
// so what it does arrives when it arrives.
void PumpUntilQuiet() {
    struct Counter : QObject {
        int events = 0;
        bool eventFilter(QObject *, QEvent *e) override {
            switch (e->type()) {
            case QEvent::Expose:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowActivate:
            case QEvent::WindowDeactivate:
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::ZOrderChange:
            case QEvent::WindowStateChange:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::Enter:
            case QEvent::Leave: ++events; break;
            default: break;
            }
            return false;
        }
    } counter; // what the window system tells of windows
    qApp->installEventFilter(&counter);
    QElapsedTimer total;
    total.start();
    for (int quiet = 0; quiet < 3 && total.elapsed() < 5000;) {
        int before = counter.events;
        QEventLoop slice;
        QTimer::singleShot(50, &slice, &QEventLoop::quit);
        slice.exec();
        quiet = counter.events == before ? quiet + 1 : 0;
    }
    qApp->removeEventFilter(&counter);
}

std::vector<unsigned long> RootWindows(const char *property) {
    std::vector<unsigned long> ids;
    std::string command = std::string("xprop -root -notype ") + property;
    if (FILE *out = popen(command.c_str(), "r")) {
        char line[4096] = "";
        if (std::fgets(line, sizeof line, out)) {
            std::string text(line);
            size_t hash = text.find('#');
            std::istringstream list(hash == std::string::npos ? "" : text.substr(hash + 1));
            std::string id;
            while (std::getline(list, id, ','))
                ids.push_back(std::stoul(id, nullptr, 16));
        }
        pclose(out);
    }
    return ids;
}

long StackPlace(unsigned long id) {
    std::vector<unsigned long> stack = RootWindows("_NET_CLIENT_LIST_STACKING"); // bottom first
    for (size_t i = 0; i < stack.size(); ++i)
        if (stack[i] == id)
            return (long)i;
    return -1;
}

void ExpectOnTopAndFocused(QWidget *modal, QWidget *frame, const char *when) {
    PumpUntilQuiet();
    EXPECT_EQ(QApplication::activeWindow(), modal) << when;
    std::vector<unsigned long> active = RootWindows("_NET_ACTIVE_WINDOW");
    EXPECT_EQ(active, std::vector<unsigned long>{(unsigned long)modal->winId()})
        << "the window manager's active window " << when;
    EXPECT_GT(StackPlace(modal->winId()), StackPlace(frame->winId()))
        << "stacked above the frame " << when;
}

class XModal : public testing::TestWithParam<KindCase> {};

TEST_P(XModal, StaysOnTopOfItsFrameWithTheFocusWhenTheFrameIsClicked) {
    g_kind = GetParam().kind;
    g_closes = 0;
    WNDCLASS wc{};
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = "XFrame";
    RegisterClass(&wc); // a second registration is refused, which is fine here
    HWND frame = CreateWindow("XFrame", "Tallowick", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MAXIMIZE,
                              0, 0, 640, 480, 0, 0, PlatformInstance(), nullptr);
    QWidget *frameWindow = TestOuterWidget(frame);
    PumpUntilQuiet();
    ASSERT_TRUE(frameWindow->isMaximized());
    bool checked = false;
    TestModalHook hook([&](TestModal &m) {
        QWidget *modal = m.Widget();
        ExpectOnTopAndFocused(modal, frameWindow, "when it opens");
        // A click near the frame's bottom right corner, well away from the modal window.
        QRect area = frameWindow->geometry();
        QPoint at = area.bottomRight() - QPoint(12, 12);
        ASSERT_FALSE(modal->frameGeometry().contains(at));
        std::string click = "xdotool mousemove " + std::to_string(at.x()) + " " +
                            std::to_string(at.y()) + " click 1";
        ASSERT_EQ(std::system(click.c_str()), 0);
        ExpectOnTopAndFocused(modal, frameWindow, "after a click on the frame");
        // The close box of the window manager's title bar, at the frame's top right corner.
        QRect outside = frameWindow->frameGeometry();
        QPoint box(outside.right() - 9, outside.top() + 9);
        std::string close = "xdotool mousemove " + std::to_string(box.x()) + " " +
                            std::to_string(box.y()) + " click 1";
        ASSERT_EQ(std::system(close.c_str()), 0);
        ExpectOnTopAndFocused(modal, frameWindow, "after a click on the frame's close box");
        EXPECT_EQ(g_closes, 0) << "the disabled frame ignores its close box";
        checked = true;
        EndAsUser(m);
    });
    PostMessage(frame, WM_COMMAND, kCmdOpen, 0);
    TestRunProgramLoop(frame, 0);
    EXPECT_TRUE(checked);
    DestroyWindow(frame);
    TestPumpUntilIdle();
}
INSTANTIATE_TEST_SUITE_P(Kinds, XModal, testing::ValuesIn(kKinds),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
