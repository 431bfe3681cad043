// The eight window classes of the program: the frame, and the four registers and the three charts
// of the report table.
#include "shell/CLASSES.h"

#include "reports/REPORTS.h"
#include "shell/GLOBAL.h"
#include "shell/WNDPROC.h"

namespace {

// The system colour brush value 5 is painted in COLOR_MENU.
const HBRUSH kMenuColourBrush = (HBRUSH)(COLOR_MENU + 1);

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

BOOL FRegisterChildClass(HINSTANCE instance, const ReportWindow &child) {
    WindowProcedure proc = FWindowProc(child.className);
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc != nullptr ? proc : DefMDIChildProc;
    wc.cbWndExtra = 2;
    wc.hInstance = instance;
    wc.hIcon = child.hasIcon ? LoadIcon(0, IDI_APPLICATION) : 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = child.greyBackground ? GetStockObject(LTGRAY_BRUSH) : kMenuColourBrush;
    wc.lpszMenuName = szApplName;
    wc.lpszClassName = child.className;
    return RegisterClass(&wc) != 0;
}

} // namespace

BOOL FRegisterWindowClasses(HINSTANCE instance) {
    if (!FRegisterFrameClass(instance))
        return FALSE;
    size_t count = 0;
    const ReportWindow *reports = FReportWindows(count);
    for (size_t i = 0; i < count; i++)
        if (!FRegisterChildClass(instance, reports[i]))
            return FALSE;
    return TRUE;
}
