// A frame for the list box tests: its parent keeps what its list boxes tell it, and it makes list
// boxes as the registers do.
#pragma once

#include "platform/TESTSUPPORT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the list box's parent was told: the line selected when each LBN_SELCHANGE came.
inline std::vector<int> g_listbox_changes;

inline LRESULT ListBoxParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(lParam) == LBN_SELCHANGE)
        g_listbox_changes.push_back((int)SendMessage((HWND)LOWORD(lParam), LB_GETCURSEL, 0, 0));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A shown frame "Lines" of its own class, width by 300, for list boxes to live in.
inline HWND ListBoxTestFrame(const char *className, WindowProcedure proc, int width) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = className;
    RegisterClass(&wc); // a second registration is refused, which is fine here
    return CreateWindow(className, "Lines", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width, 300, 0,
                        0, PlatformInstance(), nullptr);
}

class ListBoxInFrame : public testing::Test {
  protected:
    void SetUp() override {
        g_listbox_changes.clear();
        frame = ListBoxTestFrame("ListBoxTestParent", ListBoxParentProc, 400);
        ASSERT_TRUE(IsWindow(frame));
    }
    void TearDown() override {
        DestroyWindow(frame);
        TestPumpUntilIdle();
    }

    // A list box of count lines "line N" as the registers make it, 300 by 150, with the focus,
    // as the register gives it its list when it gets the focus itself.
    HWND List(int count) {
        HWND list = CreateWindow("LISTBOX", "List Window",
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                                     LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT,
                                 0, 0, 300, 150, frame, (HMENU)1001, PlatformInstance(), nullptr);
        for (int i = 0; i < count; i++)
            SendMessage(list, LB_ADDSTRING, 0, (LPARAM)("line " + std::to_string(i)).c_str());
        TestPumpUntilIdle();
        SetFocus(list);
        TestPumpUntilIdle();
        g_listbox_changes.clear();
        return list;
    }

    HWND frame = 0;
};
