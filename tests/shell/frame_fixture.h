// Running the program headless for one test: start-up with the About box answered, small test
// forms under the real template names, test procedures for the register and chart classes, and
// a tear-down that leaves no window, no GDI object and no record behind.
#pragma once

#include "platform/TESTSUPPORT.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// The buttons of a test form, and what each does:
constexpr int kStoreButton = IDOK;      // stores kStoreKind and "101" into *head, ends with 1
constexpr int kCancelButton = IDCANCEL; // ends with 0
constexpr int kNextButton = 3;          // stores, ends with 1, then posts its own command again
constexpr int kMinusOneButton = 4;      // ends with -1
constexpr int kDetailButton = 1706;     // sends 1706 to the frame while it stays open

class FrameTest : public ::testing::Test {
  public:
    // How many refresh messages (6000) each test window has had, and the wParam of the last one
    // (a window that a child's answer passed the refresh on to gets the child in wParam).
    static std::map<HWND, int> refreshes;
    static std::map<HWND, WPARAM> lastRefreshFrom;
    // Commands forwarded to a test window: (window, wParam, lParam).
    struct Forwarded {
        HWND hwnd;
        WPARAM wParam;
        LPARAM lParam;
    };
    static std::vector<Forwarded> forwarded;

  protected:
    void SetUp() override;
    void TearDown() override;

    // FStartup with the About box answered by its button; fails the test unless it came up.
    void Start();
    // A test form (the buttons above) under templateName, whose Store button stores kind and
    // whose Next button posts command.
    void InstallForm(const std::string &templateName, short kind = 1, UINT command = 0);
    // The program's own loop until idle, accelerators first; answers false once WM_QUIT came.
    bool RunLoop();
    LRESULT Command(WPARAM command, LPARAM lParam = 0);
    // The records before the pending one, in list order.
    int RecordCount() const;

    // The windows directly below the client whose class is className, in creation order.
    std::vector<HWND> ChildrenOfClass(const char *className) const;

  private:
    int gdiAtStart_ = 0;
    int windowsAtStart_ = 0;
};

// A temporary folder for the test, removed with everything in it afterwards.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    std::string Path(const std::string &name) const { return path_ + "/" + name; }
    const std::string &path() const { return path_; }

  private:
    std::string path_;
};

std::string ReadWhole(const std::string &path);
void WriteWhole(const std::string &path, const std::string &content);
bool Exists(const std::string &path);
