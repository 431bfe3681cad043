// The list box against the reference, the list box as it was before it kept its lines compactly
// (a QListView over a model of QStrings): the same steps, given to both side by side in one
// window, answer the same, leave the same line selected and the same line at the top, tell the
// parent the same notifications of what the user does and show the same pixels (lines,
// selection, focus rectangle, scroll bar and frame), with the registers' style and with the
// dialogs' bordered one. With a screen reader listening, the two answer it the same (the list,
// its lines' texts, states and places) and tell it the same of the focus, the selection and the
// lines.
#include "listbox_frame.h"
#include "reference_listbox.h"

#include "platform/TESTSUPPORT.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <Qt>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kReference = 1;
constexpr int kCompact = 2;

struct Told {
    WORD code;
    int selected; // the line selected when the parent was told
    bool operator==(const Told &) const = default;
};

std::vector<Told> g_told[3];

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The focus notifications come from the one code that both share.
    WORD code = HIWORD(lParam);
    if (message == WM_COMMAND && (wParam == kReference || wParam == kCompact) &&
        code != LBN_SETFOCUS && code != LBN_KILLFOCUS)
        g_told[wParam].push_back(
            {HIWORD(lParam), (int)SendMessage((HWND)LOWORD(lParam), LB_GETCURSEL, 0, 0)});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::ostream &operator<<(std::ostream &out, const Told &t) {
    return out << "{" << t.code << ", " << t.selected << "}";
}

// An event a screen reader hears from one of the two lists: its kind, the line it is about (-1:
// the list itself) and for a change of the lines which change and which lines.
struct Heard {
    int type;
    int child;
    int change = -1, first = -1, last = -1;
    bool operator==(const Heard &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Heard &h) {
    out << "{0x" << std::hex << h.type << std::dec << ", " << h.child;
    if (h.change >= 0)
        out << ", change " << h.change << " " << h.first << ".." << h.last;
    return out << "}";
}

std::vector<Heard> g_heard[3];
QWidget *g_listening[3];

void Hear(QAccessibleEvent *event) {
    static const QAccessible::Event kinds[] = {
        QAccessible::Focus, QAccessible::Selection, QAccessible::SelectionAdd,
        QAccessible::SelectionRemove, QAccessible::TableModelChanged};
    if (std::find(std::begin(kinds), std::end(kinds), event->type()) == std::end(kinds))
        return;
    for (int k : {kReference, kCompact}) {
        if (event->object() == nullptr || event->object() != g_listening[k])
            continue;
        // The list view tells of its current line getting the focus while the focus is
        // elsewhere too, which a screen reader would read out of place; the compact one tells of
        // it only while it has the focus.
        if (k == kReference && event->type() == QAccessible::Focus && event->child() >= 0 &&
            !g_listening[k]->hasFocus())
            continue;
        Heard heard{(int)event->type(), event->child()};
        if (event->type() == QAccessible::TableModelChanged) {
            auto *change = static_cast<QAccessibleTableModelChangeEvent *>(event);
            heard.change = change->modelChangeType();
            heard.first = change->firstRow();
            heard.last = change->lastRow();
        }
        g_heard[k].push_back(heard);
    }
}

// A screen reader listening for as long as it lives: accessibility active as a client makes it
// (Qt asks the platform), the events of the two lists heard.
class ScreenReader {
  public:
    ScreenReader(QWidget *reference, QWidget *compact) {
        g_listening[kReference] = reference;
        g_listening[kCompact] = compact;
        previous_ = QAccessible::installUpdateHandler(Hear);
        Platform()->setActive(true);
    }
    ~ScreenReader() {
        Platform()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
        g_listening[kReference] = g_listening[kCompact] = nullptr;
    }
    static QPlatformAccessibility *Platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }

  private:
    QAccessible::UpdateHandler previous_;
};

enum class Act {
    Message,
    Fill,
    Key,
    Type,
    Click,
    CtrlClick,
    DoubleClick,
    Drag,
    DragAndHold,
    Wheel,
    Focus,
    Enable,
    Wait
};

// One step. Positions are in lines from the top of the view (a half is the middle of a line).
struct Step {
    Act act;
    UINT message = 0;
    long long wParam = 0;
    const char *text = nullptr;
    int key = 0;
    int modifiers = 0;
    double line = 0, toLine = 0;
};

Step Msg(UINT message, long long wParam = 0, const char *text = nullptr) {
    return {Act::Message, message, wParam, text};
}
Step Fill(int lines) {
    Step s{Act::Fill};
    s.wParam = lines;
    return s;
}
Step Key(int key, int modifiers = 0) {
    Step s{Act::Key};
    s.key = key;
    s.modifiers = modifiers;
    return s;
}
Step Type(const char *text) {
    Step s{Act::Type};
    s.text = text;
    return s;
}
Step At(Act act, double line, double toLine = 0) {
    Step s{act};
    s.line = line;
    s.toLine = toLine;
    return s;
}
Step Wheel(int notches) {
    Step s{Act::Wheel};
    s.wParam = notches;
    return s;
}
Step Focus() {
    return Step{Act::Focus};
}
Step Enable(bool on) {
    Step s{Act::Enable};
    s.wParam = on;
    return s;
}
Step Wait(int ms) {
    Step s{Act::Wait};
    s.wParam = ms;
    return s;
}

constexpr DWORD kRegisterStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                                 LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kDialogStyle =
    WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

struct Scenario {
    const char *name;
    DWORD style;
    int lines; // made by Fill
    std::vector<Step> steps;
};

void PrintTo(const Scenario &s, std::ostream *out) {
    *out << s.name;
}

// Line i: a word (so that typing finds lines by their start), the number and a tab.
std::string LineText(int i) {
    static const char *const words[] = {"Apple", "apricot", "Banana", "blue", "Cherry",
                                        "cider", "date",    "Elder",  "fig",  "grape"};
    return std::string(words[i % 10]) + " " + std::to_string(i) + "\t" + std::to_string(i * 7);
}

// Lines longer than the list box's blocks of memory, and lines that together are.
const std::string kLong(150000, 'L');
const std::string kLonger(200000, 'M');
const std::string kHalf(40000, 'H');

const Scenario kScenarios[] = {
    {"SelectionAndTopByMessages",
     kRegisterStyle,
     100,
     {Msg(LB_SETCURSEL, 50), Msg(LB_SETCURSEL, 10), Msg(LB_SETCURSEL, 99), Msg(LB_SETCURSEL, -1),
      Msg(LB_SETCURSEL, 100), Msg(LB_SETTOPINDEX, 30), Msg(LB_SETTOPINDEX, 99),
      Msg(LB_SETTOPINDEX, 100), Msg(LB_SETTOPINDEX, -1), Msg(LB_SETCURSEL, 0),
      Msg(LB_GETTEXTLEN, 42), Msg(LB_GETTEXTLEN, 100), Msg(LB_GETTEXT, 100)}},
    {"MovingKeysFromNoSelection",
     kRegisterStyle,
     100,
     {Key(Qt::Key_Down), Key(Qt::Key_PageDown), Key(Qt::Key_PageDown), Key(Qt::Key_End),
      Key(Qt::Key_PageUp), Key(Qt::Key_Home, Qt::ControlModifier), Key(Qt::Key_Up),
      Key(Qt::Key_Down, Qt::ShiftModifier), Key(Qt::Key_Left), Key(Qt::Key_Right)}},
    {"SpaceSelectsTheCurrentLineAndControlSpaceLetsItGo",
     kRegisterStyle,
     20,
     {Focus(), Key(Qt::Key_Space), Key(Qt::Key_Space, Qt::ControlModifier), Key(Qt::Key_Space),
      Msg(LB_SETCURSEL, -1), Key(Qt::Key_Space)}},
    {"SidewaysKeysWithNoCurrentLine", kRegisterStyle, 20, {Key(Qt::Key_Left), Key(Qt::Key_Right)}},
    {"SidewaysKeysInAnEmptyList", kRegisterStyle, 0, {Key(Qt::Key_Left), Key(Qt::Key_Space)}},
    {"TypingTheStartOfALine",
     kRegisterStyle,
     60,
     {Type("b"), Type("b"), Type("b"), Wait(700), Type("ch"), Wait(700), Type("x"), Type("A"),
      Wait(700), Type("C"), Wait(700), Type("da"), Type("t"), Wait(700), Type("5")}},
    {"ClicksAndDoubleClicks",
     kRegisterStyle,
     5,
     {At(Act::Click, 3.5), At(Act::Click, 8.5), At(Act::CtrlClick, 3.5), At(Act::CtrlClick, 1.5),
      At(Act::DoubleClick, 2.5), At(Act::DoubleClick, 7.5), At(Act::Click, 0.2),
      At(Act::DoubleClick, 4.9)}},
    {"APartlyShownLineComesIntoViewAfterItsClick",
     kRegisterStyle,
     100,
     {Msg(LB_GETTOPINDEX), At(Act::Click, 10.4), Msg(LB_GETTOPINDEX), Wait(900),
      Msg(LB_GETTOPINDEX)}},
    {"DraggingSelectsTheLineUnderTheMouse",
     kRegisterStyle,
     10,
     {At(Act::Drag, 1.5, 4.5), At(Act::Drag, 6.5, 30.0), At(Act::Drag, 30.0, 2.5)}},
    {"DraggingPastTheEdgeOfALongList",
     kRegisterStyle,
     100,
     {At(Act::DragAndHold, 2.5, 14.0), At(Act::DragAndHold, 5.5, -2.0), Msg(LB_SETTOPINDEX, 50),
      At(Act::DragAndHold, 3.5, -1.0)}},
    {"TheWheelScrollsThreeLinesANotch",
     kRegisterStyle,
     200,
     {Wheel(-1), Msg(LB_GETTOPINDEX), Wheel(-2), Wheel(1), Wheel(5), Msg(LB_SETCURSEL, 190),
      Wheel(-4)}},
    {"InsertingAndDeletingMoveTheSelection",
     kDialogStyle,
     5,
     {Msg(LB_SETCURSEL, 2), Msg(LB_INSERTSTRING, 0, "first"), Msg(LB_INSERTSTRING, 6, "last"),
      Msg(LB_INSERTSTRING, 8, "beyond"), Msg(LB_INSERTSTRING, -1, "appended"),
      Msg(LB_INSERTSTRING, -2, "refused"), Msg(LB_DELETESTRING, 1), Msg(LB_DELETESTRING, 2),
      Msg(LB_DELETESTRING, 20), Msg(LB_DELETESTRING, -1), Msg(LB_ADDSTRING, 0, "added"),
      Focus(), Msg(LB_DELETESTRING, 0), Key(Qt::Key_Space), Msg(LB_RESETCONTENT),
      Msg(LB_ADDSTRING, 0, "again")}},
    {"DeletingTheCurrentLastLine",
     kDialogStyle,
     3,
     {Msg(LB_SETCURSEL, 2), Msg(LB_DELETESTRING, 2), Key(Qt::Key_Space), Msg(LB_DELETESTRING, 0),
      Msg(LB_DELETESTRING, 0), Key(Qt::Key_Space)}},
    {"FindingLines",
     kDialogStyle,
     30,
     {Msg(LB_FINDSTRING, -1, "ban"), Msg(LB_FINDSTRING, 2, "BAN"), Msg(LB_FINDSTRING, 29, "apple"),
      Msg(LB_FINDSTRING, 5, "kiwi"), Msg(LB_FINDSTRINGEXACT, -1, "banana 12\t84"),
      Msg(LB_FINDSTRINGEXACT, -1, "banana 12"), Msg(LB_FINDSTRING, -1, ""),
      Msg(LB_SELECTSTRING, 10, "cherry"), Msg(LB_SELECTSTRING, -1, "kiwi"),
      Msg(LB_FINDSTRING, 100, "fig")}},
    {"FindingInAnEmptyList", kDialogStyle, 0,
     {Msg(LB_FINDSTRING, -1, "a"), Msg(LB_SELECTSTRING, -1, "a"), Msg(LB_GETTOPINDEX)}},
    {"ASortedListPlacesEachLine",
     kDialogStyle | LBS_SORT,
     0,
     {Msg(LB_ADDSTRING, 0, "pear"), Msg(LB_ADDSTRING, 0, "Apple"), Msg(LB_ADDSTRING, 0, "banana"),
      Msg(LB_ADDSTRING, 0, "apple"), Msg(LB_ADDSTRING, 0, "Zucchini"), Msg(LB_SETCURSEL, 1),
      Msg(LB_ADDSTRING, 0, "aardvark")}},
    {"ARebuildKeepsTheSelectedLineWhereItWas",
     kRegisterStyle,
     300,
     {Msg(LB_SETCURSEL, 250), Msg(LB_SETCURSEL, 240), Fill(300), Msg(LB_SETCURSEL, 240),
      Fill(301), Msg(LB_SETCURSEL, 300), Fill(20), Msg(LB_SETCURSEL, -1), Msg(LB_SETTOPINDEX, 0),
      Fill(300), Msg(LB_SETCURSEL, 5)}},
    {"LinesLongerThanABlockAndRoomLeftByDeletions",
     kDialogStyle,
     3,
     {Msg(LB_ADDSTRING, 0, kLong.c_str()), Msg(LB_ADDSTRING, 0, "after the long one"),
      Msg(LB_INSERTSTRING, 1, kLonger.c_str()), Msg(LB_GETTEXTLEN, 3), Msg(LB_GETTEXTLEN, 4),
      Msg(LB_RESETCONTENT), Fill(5), Msg(LB_ADDSTRING, 0, kLonger.c_str()), Fill(2),
      Msg(LB_ADDSTRING, 0, kHalf.c_str()), Msg(LB_ADDSTRING, 0, kHalf.c_str()),
      Msg(LB_ADDSTRING, 0, kHalf.c_str()), Msg(LB_ADDSTRING, 0, "last"), Msg(LB_SETCURSEL, 5),
      Msg(LB_DELETESTRING, 2), Msg(LB_DELETESTRING, 2), Msg(LB_DELETESTRING, 0),
      Msg(LB_GETTEXTLEN, 1), Msg(LB_FINDSTRINGEXACT, -1, "last")}},
    {"ADisabledListShowsItsSelectionGreyedAndTakesNoClick",
     kDialogStyle,
     12,
     {Msg(LB_SETCURSEL, 2), Enable(false), At(Act::Click, 4.5), Key(Qt::Key_Down)}},
    {"TabStops",
     kRegisterStyle,
     12,
     {Focus(), Msg(LB_SETCURSEL, 3)}},
    {"TheFocusRectangleFollowsTheCurrentLine",
     kDialogStyle,
     8,
     {Focus(), Msg(LB_SETCURSEL, 4), Msg(LB_SETCURSEL, -1), Key(Qt::Key_Down)}},
    {"TheFocusMovesWithTheMovingKeys",
     kRegisterStyle,
     40,
     {Focus(), Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Up), Key(Qt::Key_PageDown),
      Key(Qt::Key_End), Key(Qt::Key_Down), Key(Qt::Key_Home), Key(Qt::Key_Up), Type("c"),
      At(Act::Click, 2.5), Key(Qt::Key_Space, Qt::ControlModifier), Key(Qt::Key_Down)}},
    {"LinesChangingAroundTheFocusedLine",
     kDialogStyle,
     12,
     {Focus(), Msg(LB_SETCURSEL, 5), Msg(LB_INSERTSTRING, 2, "put in before"),
      Msg(LB_INSERTSTRING, 9, "put in after"), Msg(LB_DELETESTRING, 0), Msg(LB_DELETESTRING, 5),
      Msg(LB_DELETESTRING, 12), Msg(LB_ADDSTRING, 0, "added"), Key(Qt::Key_Down),
      Msg(LB_RESETCONTENT), Fill(30), Key(Qt::Key_End)}},
};

class ListBoxAgainstReference : public testing::TestWithParam<Scenario> {
  protected:
    void SetUp() override {
        ReferenceListBoxRegisterClass();
        frame = ListBoxTestFrame("ListReferenceParent", ParentProc, 700);
        ASSERT_TRUE(IsWindow(frame));
        const Scenario &s = GetParam();
        lists[kReference] = CreateWindow("REFLISTBOX", "List Window", s.style, 0, 0, 320, 167,
                                         frame, (HMENU)kReference, PlatformInstance(), nullptr);
        lists[kCompact] = CreateWindow("LISTBOX", "List Window", s.style, 340, 0, 320, 167, frame,
                                       (HMENU)kCompact, PlatformInstance(), nullptr);
        for (int k : {kReference, kCompact}) {
            ASSERT_TRUE(IsWindow(lists[k]));
            SendMessage(lists[k], WM_SETFONT, (WPARAM)GetStockObject(OEM_FIXED_FONT), FALSE);
            if (s.style & LBS_USETABSTOPS) {
                int stops[] = {40, 90};
                SendMessage(lists[k], LB_SETTABSTOPS, 2, (LPARAM)stops);
            }
        }
        if (s.lines > 0)
            Apply(Fill(s.lines));
        TestPumpUntilIdle();
        g_told[kReference].clear();
        g_told[kCompact].clear();
    }
    void TearDown() override {
        DestroyWindow(frame);
        TestPumpUntilIdle();
    }

    int LineHeight(int k) { return TestWidget(lists[k])->fontMetrics().height(); }
    QWidget *Viewport(int k) {
        return qobject_cast<QAbstractScrollArea *>(TestWidget(lists[k]))->viewport();
    }
    int Y(int k, double line) { return (int)(line * LineHeight(k)); }

    // The step on one of the two, its answer for a message (0 for the rest).
    LRESULT Do(int k, const Step &s) {
        HWND list = lists[k];
        switch (s.act) {
        case Act::Message: {
            char text[256] = "";
            LPARAM lParam = s.text ? (LPARAM)s.text : s.message == LB_GETTEXT ? (LPARAM)text : 0;
            return SendMessage(list, s.message, (WPARAM)s.wParam, lParam);
        }
        case Act::Fill:
            SendMessage(list, LB_RESETCONTENT, 0, 0);
            for (int i = 0; i < (int)s.wParam; i++)
                SendMessage(list, LB_ADDSTRING, 0, (LPARAM)LineText(i).c_str());
            break;
        case Act::Key: TestKey(list, s.key, s.modifiers); break;
        case Act::Type: TestType(list, s.text); break;
        case Act::Click: TestClick(list, 20, Y(k, s.line)); break;
        case Act::CtrlClick:
            QTest::mouseClick(Viewport(k), Qt::LeftButton, Qt::ControlModifier,
                              QPoint(20, Y(k, s.line)));
            break;
        case Act::DoubleClick: TestDoubleClick(list, 20, Y(k, s.line)); break;
        case Act::Drag:
        case Act::DragAndHold:
            TestMousePress(list, 20, Y(k, s.line));
            TestMouseMove(list, 20, Y(k, (s.line + s.toLine) / 2));
            TestMouseMove(list, 20, Y(k, s.toLine));
            if (s.act == Act::DragAndHold)
                QTest::qWait(600);
            TestMouseRelease(list, 20, Y(k, s.toLine));
            break;
        case Act::Wheel: {
            QPoint at(20, 20);
            QWheelEvent wheel(at, Viewport(k)->mapToGlobal(at), QPoint(),
                              QPoint(0, 120 * (int)s.wParam), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(Viewport(k), &wheel);
            break;
        }
        case Act::Focus: SetFocus(list); break;
        case Act::Enable: EnableWindow(list, (BOOL)s.wParam); break;
        case Act::Wait: QTest::qWait((int)s.wParam); break;
        }
        TestPumpUntilIdle();
        return 0;
    }

    // What a user and the program see of each.
    struct Seen {
        LRESULT answer, selected, top, count;
        std::vector<Told> told;
        std::vector<std::string> texts;
    };
    Seen Look(int k, LRESULT answer) {
        Seen seen{answer, SendMessage(lists[k], LB_GETCURSEL, 0, 0),
                  SendMessage(lists[k], LB_GETTOPINDEX, 0, 0),
                  SendMessage(lists[k], LB_GETCOUNT, 0, 0), g_told[k], {}};
        for (int i = 0; i < (int)seen.count; i++) {
            std::string text((size_t)SendMessage(lists[k], LB_GETTEXTLEN, i, 0), '\0');
            std::vector<char> buffer(text.size() + 1);
            SendMessage(lists[k], LB_GETTEXT, i, (LPARAM)buffer.data());
            seen.texts.emplace_back(buffer.data());
        }
        g_told[k].clear();
        return seen;
    }
    // What a screen reader reads of each: the list, and every line as an item of it.
    struct Read {
        int role, count, focusChild;
        bool focused;
        QList<int> selectedRows;
        std::vector<std::string> names;
        std::vector<std::string> states; // selected, focused, focusable, selectable, invisible
        std::vector<std::string> rects;  // of the lines in view, from the list's corner
        // Where each line's item was at the read before (-1: a new item), as a client that
        // holds an item by its id finds it again after lines were put in or taken out.
        std::vector<int> itemWas;
        std::vector<Heard> heard;
    };
    Read Listen(int k) {
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(TestWidget(lists[k]));
        Read read{};
        if (list == nullptr || list->tableInterface() == nullptr) {
            ADD_FAILURE() << "no accessible list";
            return read;
        }
        read.role = list->role();
        read.count = list->childCount();
        read.focused = list->state().focused;
        read.selectedRows = list->tableInterface()->selectedRows();
        QAccessibleInterface *focus = list->focusChild();
        read.focusChild = focus ? list->indexOfChild(focus) : -2;
        std::map<QAccessible::Id, int> seen;
        for (int i = 0; i < read.count; i++) {
            QAccessibleInterface *line = list->child(i);
            if (line == nullptr) {
                ADD_FAILURE() << "no item for line " << i;
                break;
            }
            QAccessible::State state = line->state();
            // The part of the line the list shows: the list view's lines reach under its scroll
            // bar, and a line above or below the view counts as shown while it meets the frame.
            QRect rect = line->rect().translated(-TestWidget(lists[k])->mapToGlobal(QPoint()));
            rect &= Viewport(k)->geometry();
            if (k == kCompact) {
                EXPECT_EQ(state.invisible, line->rect().isEmpty()) << "line " << i;
            }
            bool shown = !state.invisible && !rect.isEmpty();
            QAccessible::Id id = QAccessible::uniqueId(line);
            read.itemWas.push_back(items[k].count(id) ? items[k][id] : -1);
            seen[id] = i;
            read.names.push_back(line->text(QAccessible::Name).toStdString());
            read.states.push_back(std::string(state.selected ? "S" : "-") +
                                  (state.focused ? "F" : "-") + (state.focusable ? "f" : "-") +
                                  (state.selectable ? "s" : "-") + (shown ? "-" : "I") + " " +
                                  std::to_string(line->role()) + " " +
                                  std::to_string(list->indexOfChild(line)));
            read.rects.push_back(!shown ? "" : std::to_string(rect.x()) + "," +
                                                   std::to_string(rect.y()) + " " +
                                                   std::to_string(rect.width()) + "x" +
                                                   std::to_string(rect.height()));
        }
        items[k] = seen;
        read.heard = g_heard[k];
        g_heard[k].clear();
        return read;
    }

    // What a screen reader reads of one of the two after each step, the steps given to that one
    // alone from the start, when no list has the focus. It reads once the program is idle, as a
    // client's questions come in through the loop.
    std::vector<Read> ListenThrough(int k) {
        SetFocus(frame);
        TestPumpUntilIdle();
        g_heard[k].clear();
        std::vector<Read> reads{Listen(k)};
        for (const Step &step : GetParam().steps) {
            Do(k, step);
            TestPumpUntilIdle();
            reads.push_back(Listen(k));
        }
        return reads;
    }

    // Both as they are drawn, each with the focus when focused is true.
    QImage Drawn(int k, bool focused) {
        if (focused) {
            SetFocus(lists[k]);
            TestPumpUntilIdle();
        }
        return TestWidget(lists[k])->grab().toImage();
    }

    void Apply(const Step &s) {
        Do(kReference, s);
        Do(kCompact, s);
    }

    HWND frame = 0;
    HWND lists[3] = {};
    std::map<QAccessible::Id, int> items[3]; // each list's items at the last read, by their lines
};

TEST_P(ListBoxAgainstReference, AnswersSelectsScrollsTellsAndDrawsAsTheReference) {
    const Scenario &s = GetParam();
    EXPECT_TRUE(Drawn(kReference, false) == Drawn(kCompact, false)) << "as filled";
    for (size_t i = 0; i < s.steps.size(); i++) {
        SCOPED_TRACE("step " + std::to_string(i));
        Seen reference = Look(kReference, Do(kReference, s.steps[i]));
        Seen compact = Look(kCompact, Do(kCompact, s.steps[i]));
        EXPECT_EQ(compact.answer, reference.answer);
        EXPECT_EQ(compact.selected, reference.selected);
        EXPECT_EQ(compact.top, reference.top);
        EXPECT_EQ(compact.count, reference.count);
        // What the program does itself tells nothing (the reference told the parent of some
        // lines put in or taken out before the selected one); what the user does tells the same.
        if (s.steps[i].act == Act::Message || s.steps[i].act == Act::Fill)
            EXPECT_EQ(compact.told, std::vector<Told>{});
        else
            EXPECT_EQ(compact.told, reference.told);
        EXPECT_EQ(compact.texts, reference.texts);
    }
    QImage reference = Drawn(kReference, true);
    QImage compact = Drawn(kCompact, true);
    if (const char *dir = std::getenv("TWK_GRAB_DIR")) {
        reference.save(QString("%1/%2-reference.png").arg(dir, s.name));
        compact.save(QString("%1/%2-compact.png").arg(dir, s.name));
    }
    EXPECT_TRUE(reference == compact) << "the two draw different pixels";
}

TEST_P(ListBoxAgainstReference, AnswersAScreenReaderAsTheReference) {
    ScreenReader reader(TestWidget(lists[kReference]), TestWidget(lists[kCompact]));
    std::vector<Read> reference = ListenThrough(kReference);
    std::vector<Read> compact = ListenThrough(kCompact);
    for (size_t i = 0; i < reference.size(); i++) {
        SCOPED_TRACE(i == 0 ? std::string("as filled") : "step " + std::to_string(i - 1));
        EXPECT_EQ(compact[i].role, reference[i].role);
        EXPECT_EQ(compact[i].count, reference[i].count);
        EXPECT_EQ(compact[i].focused, reference[i].focused);
        EXPECT_EQ(compact[i].focusChild, reference[i].focusChild);
        EXPECT_EQ(compact[i].selectedRows, reference[i].selectedRows);
        EXPECT_EQ(compact[i].names, reference[i].names);
        EXPECT_EQ(compact[i].states, reference[i].states);
        EXPECT_EQ(compact[i].rects, reference[i].rects);
        EXPECT_EQ(compact[i].itemWas, reference[i].itemWas);
        EXPECT_EQ(compact[i].heard, reference[i].heard);
    }
}

INSTANTIATE_TEST_SUITE_P(ListBox, ListBoxAgainstReference, testing::ValuesIn(kScenarios),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
