// The eight window classes of the program: the frame, the four registers and the three charts.
#include "shell/CLASSES.h"

#include "reports/REPORTS.h"
#include "shell/GLOBAL.h"
#include "shell/WNDPROC.h"

namespace {

// The system colour brush value 5 is painted in COLOR_MENU.
const HBRUSH kMenuColourBrush = (HBRUSH)(COLOR_MENU + 1);

struct ChildClass {
    const char *name;
    bool hasIcon;
    bool greyBackground; // the light grey stock brush, else the menu colour
};

constexpr ChildClass kChildClasses[] = {
    {szChild2Name, true, false}, {szChildName, true, false}, {"Credit Card", true, false},
    {"Money", true, false},      {"Pie Chart", false, true}, {"Bar Chart", false, true},
    {"Type", true, true},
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
    wc.lpfnWndProc = proc != nullptr ? proc : DefMDIChildProc;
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

BOOL FRegisterWindowClasses(HINSTANCE instance) {
    if (!FRegisterFrameClass(instance))
        return FALSE;
    for (const ChildClass &child : kChildClasses)
        if (!FRegisterChildClass(instance, child))
            return FALSE;
    return TRUE;
}
