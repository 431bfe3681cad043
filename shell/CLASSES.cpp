// The eight window classes of the program (the frame, the four registers and the three charts)
// and the registry of the register and chart procedures they are registered with.
#include "CLASSES.h"

#include "GLOBAL.h"
#include "NAMEDTABLE.h"
#include "WNDPROC.h"

namespace {

FNamedTable<WindowProcedure, 8> g_procs;

// The system colour brush value 5 is painted in COLOR_MENU.
const HBRUSH kMenuColourBrush = (HBRUSH)(COLOR_MENU + 1);

// Until a register's own procedure is registered, its class gets a plain MDI child that does
// the one thing the frame relies on a register for: it clears its one-window flag when it is
// destroyed, so that the register can be opened again once it is closed.
template <short *Flag>
LRESULT FPlainRegisterProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY)
        *Flag = 0;
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

struct ChildClass {
    const char *name;
    bool hasIcon;
    bool greyBackground;       // the light grey stock brush, else the menu colour
    WindowProcedure plainProc; // used while no procedure is registered for the class
};

constexpr ChildClass kChildClasses[] = {
    {szChild2Name, true, false, FPlainRegisterProc<&g_report_checking>},
    {szChildName, true, false, FPlainRegisterProc<&g_report_savings>},
    {"Credit Card", true, false, FPlainRegisterProc<&g_report_creditcard>},
    {"Money", true, false, FPlainRegisterProc<&g_report_money>},
    {"Pie Chart", false, true, DefMDIChildProc},
    {"Bar Chart", false, true, DefMDIChildProc},
    {"Type", true, true, DefMDIChildProc},
};

BOOL FRegisterFrameClass(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_BYTEALIGNWINDOW;
    wc.lpfnWndProc = WNDPROC;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, "ZIB");
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = kMenuColourBrush;
    wc.lpszMenuName = szApplName;
    wc.lpszClassName = szProgName;
    return RegisterClass(&wc) != 0;
}

BOOL FRegisterChildClass(HINSTANCE instance, const ChildClass &child) {
    WindowProcedure proc = FWindowProc(child.name);
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc != nullptr ? proc : child.plainProc;
    wc.cbWndExtra = 2;
    wc.hInstance = instance;
    wc.hIcon = child.hasIcon ? LoadIcon(0, IDI_APPLICATION) : 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = child.greyBackground ? GetStockObject(LTGRAY_BRUSH) : kMenuColourBrush;
    wc.lpszMenuName = szApplName;
    wc.lpszClassName = child.name;
    return RegisterClass(&wc) != 0;
}

} // namespace

void FRegisterWindowProc(const char *className, WindowProcedure proc) {
    g_procs.Set(className, proc);
}

WindowProcedure FWindowProc(const char *className) {
    return g_procs.Get(className);
}

BOOL FRegisterWindowClasses(HINSTANCE instance) {
    if (!FRegisterFrameClass(instance))
        return FALSE;
    for (const ChildClass &child : kChildClasses)
        if (!FRegisterChildClass(instance, child))
            return FALSE;
    return TRUE;
}
