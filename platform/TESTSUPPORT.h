// Test support for the window layer (library twk_platform_testsupport, linked only into tests):
// running headless, acting as a user with real Qt input events, answering the modal dialogs,
// message boxes and file dialogs the program opens, pumping until idle and grabbing windows.
//
// A GUI test program runs with QT_QPA_PLATFORM=offscreen in its environment and calls
// TestStartup() once (TestMain below does it for GoogleTest). A modal call (DialogBox,
// MessageBox, GetOpenFileName ...) made while a test runs shows its window, then calls the
// installed hook from inside its loop; the hook reads and drives it and ends it:
//
//     TestModalHook hook([&](TestModal &m) {
//         if (m.Kind() == TestModalKind::MessageBox) {   // "INVALID ENTRY" inside the form
//             seen = m.Text();
//             m.Answer(IDOK);
//             return;
//         }
//         m.Type(1702, "Grocer");     // clicks into the field, selects all, types
//         m.Click(IDOK);              // a real click: the box above opens and is answered
//         m.Key(Qt::Key_Escape);      // through the queue, handled before Key returns
//     });
//     SendMessage(hWndFrame, WM_COMMAND, 1110, 0);
//
// Each modal window that opens calls the hook once (nested ones too, while the outer one's
// hook is still running). Key actions go through the program's queue and are handled before
// they return (they pump as the modal loop would, stopping once the window has ended). A modal
// window still open after the hook has returned and its
// messages have been handled is a test failure; it is then closed with IDCANCEL (or Cancel) so
// that the test does not hang. With no hook installed, every modal window is such a failure.
#pragma once

#include "WIN.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

// Makes the Qt application and prepares the layer; safe to call more than once.
void TestStartup();
// A main() for GoogleTest programs: TestStartup, then all tests; answers their result.
int TestMain(int argc, char **argv);

enum class TestModalKind { Dialog, MessageBox, FileDialog };

class TestModal {
  public:
    TestModalKind Kind() const;
    std::string Caption() const; // the window title
    QWidget *Widget() const;     // the QDialog, QMessageBox or QFileDialog
    bool Ended() const;          // EndDialog was called, or the box was answered
    void Pump();                 // handles queued messages as the modal loop would

    // Dialogs from templates.
    HWND Window() const; // the dialog's window
    std::string TemplateName() const;
    HWND Item(int id) const;            // GetDlgItem
    std::string ItemText(int id) const; // GetDlgItemText without a limit: the program's bytes
    bool IsChecked(int id) const;
    bool IsEnabled(int id) const;
    int FocusId() const; // the control number of the focused control, or 0
    void Click(int id);  // a left click at the control's centre
    // Clicks into the control, selects all (Ctrl+A) and types text, written in UTF-8 ("é").
    void Type(int id, const std::string &text);
    void Key(int qtKey, int modifiers = 0); // press and release on the focused widget
    void Close(); // a click on the close box (where a box has none, nothing happens)

    // Message boxes.
    std::string Text() const; // as the program gave it (without the marks where it may wrap)
    UINT Icon() const;    // MB_ICONINFORMATION, MB_ICONSTOP, MB_ICONEXCLAMATION, MB_ICONQUESTION, 0
    UINT Buttons() const; // MB_OK, MB_OKCANCEL, MB_YESNO ...
    void Answer(int answer); // clicks the button that answers IDOK, IDCANCEL, IDYES, IDNO ...

    // File dialogs. Names are given and answered as shown (UTF-8), folders as bytes.
    bool IsSave() const;
    std::vector<std::string> NameFilters() const; // as shown, in order
    std::string Directory() const;                // the folder listed
    std::vector<std::string> FileNames() const;   // the files listed, in order
    std::vector<std::string> FolderNames() const; // the folders in the folder listed, in order
    std::string FileNameText() const;             // the "File Name:" field
    void TypeFileName(const std::string &text);   // click into the field, select all, type
    void ClickFile(const std::string &shown, bool twice = false); // a click on a listed file
    void OpenFolder(const std::string &shown); // a double click on a folder in the folder list
    void ChooseFile(const std::string &name);  // types the name (or a full path), clicks OK
    void Cancel();                             // presses the dialog's Cancel button

    struct Private;
    explicit TestModal(Private *p) : d(p) {}

  private:
    Private *d;
};

// Installs a hook for as long as the object lives (the previous one comes back afterwards).
class TestModalHook {
  public:
    explicit TestModalHook(std::function<void(TestModal &)> hook);
    ~TestModalHook();
    TestModalHook(const TestModalHook &) = delete;
    TestModalHook &operator=(const TestModalHook &) = delete;
    int Opened() const; // modal windows that called this hook

  private:
    std::function<void(TestModal &)> previous_;
    int opened_ = 0;
    friend struct TestModalHookAccess;
};

// Pumping. TestPumpUntilIdle handles Qt's events, deferred deletions and the queued messages
// (dispatched as a modal loop would: TranslateMessage, DispatchMessage, no accelerators) until
// nothing is left. TestRunLoopUntilIdle runs the program's own loop instead: accelerators of
// table against frame first. Both answer false when WM_QUIT was taken (it is not put back).
bool TestPumpUntilIdle();
bool TestRunLoopUntilIdle(HWND frame, HACCEL table);
// The program's own loop as an entry point runs it (GetMessage, TranslateAccelerator against
// frame, TranslateMessage, DispatchMessage) until it takes WM_QUIT; answers the quit's code. Post
// the quit (PostQuitMessage) after what the test queues, or have the program post it.
int TestRunProgramLoop(HWND frame, HACCEL table);

// Windows and their Qt widgets.
QWidget *TestWidget(HWND hwnd);      // the client widget (the one painted, holding children)
QWidget *TestOuterWidget(HWND hwnd); // the one placed and shown (an MDI child's sub-window ...)
HWND TestWindowOf(QWidget *widget);  // the window of a widget or of its nearest owning widget

// Real input on a window, in client coordinates (x, y -1: the centre). Mouse events are
// handled at once; keys are queued, so pump afterwards (TestPumpUntilIdle or
// TestRunLoopUntilIdle) to have them handled.
void TestClick(HWND hwnd, int x = -1, int y = -1);
void TestDoubleClick(HWND hwnd, int x = -1, int y = -1);
void TestMousePress(HWND hwnd, int x, int y);
void TestMouseMove(HWND hwnd, int x, int y); // with the left button held when pressed before
void TestMouseRelease(HWND hwnd, int x, int y);
void TestKey(HWND hwnd, int qtKey, int modifiers = 0); // modifiers: Qt::KeyboardModifiers bits
void TestType(HWND hwnd, const std::string &text);     // text in UTF-8

// Grabs the window (its whole top-level window when top is true) into a PNG file.
bool TestGrab(HWND hwnd, const std::string &pngPath, bool top = false);
bool TestGrabWidget(QWidget *widget, const std::string &pngPath);

// What is left: the visible top-level Qt windows (frames, dialogs, boxes, help windows) and
// the windows of the layer's table. TestCloseAll destroys every window of the table and closes
// every top-level Qt window, for a test's tear-down.
int TestVisibleTopLevelCount();
int TestWindowCount();
void TestCloseAll();

// List boxes: the point a user clicks line n at (its centre, in client coordinates as the mouse
// functions above take them), the line scrolled into view first; the lines shown whole at once;
// and the characters line n shows, in UTF-8.
POINT TestListLinePoint(HWND list, int line);
int TestListLinesShown(HWND list);
std::string TestListLineShown(HWND list, int line);
