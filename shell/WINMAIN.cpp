// The program's entry point: start-up in its fixed order, then the message loop.
#include "shell/WINMAIN.h"

#include "data/CHARSET.h"
#include "data/INIT.h"
#include "dialogs/FORMS.h"
#include "reports/REPORTS.h"
#include "resources/RESOURCES.h"
#include "shell/CLASSES.h"
#include "shell/GLOBAL.h"
#include "shell/OPENDLG.h"
#include "shell/POS.h"
#include "shell/WNDPROC.h"

#include <csignal>

void FInstallProgram() {
    // The account's texts are shown, typed and drawn in its code page.
    PlatformSetCodePage(kWindows1252High);
    FRegisterResources();
    FInstallForms();
    FInstallReports();
}

BOOL FStartup(HINSTANCE hInstance, HINSTANCE hPreInstance) {
    hInst = hInstance;
    // A file-size limit must not end the program in the middle of a save: the write then fails
    // with EFBIG, and the save is reported and undone like any other failure.
    std::signal(SIGXFSZ, SIG_IGN);
    // Loads the custom-controls library before the first dialog; the version is not used.
    BWCCGetVersion();

    // The list is never empty: it starts as a single pending record.
    head = tail = FInitMainStruct();
    if (head == nullptr)
        return FALSE;
    if (hPreInstance == 0 && !FRegisterWindowClasses(hInst))
        return FALSE;
    hAccel = LoadAccelerators(hInst, szApplName);
    FLoadWinPos();

    hWndFrame = CreateWindow(szProgName, "Tallowick V0.3", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                             g_main_x, g_main_y, g_main_cx, g_main_cy, 0, 0, hInst, nullptr);
    hWndClient = GetWindow(hWndFrame, GW_CHILD);
    // The show mode handed to the program is not used: the frame always starts maximised.
    ShowWindow(hWndFrame, SW_SHOWMAXIMIZED);
    UpdateWindow(hWndFrame);
    FCreateProgramToolbar();

    SendMessage(g_hWnd, WM_COMMAND, CMD_ABOUT, 0);
    return TRUE;
}

int FMessageLoop() {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        if (!TranslateAccelerator(hWndFrame, hAccel, &msg))
            TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}

int WINMAIN(HINSTANCE hInstance, HINSTANCE hPreInstance, LPSTR lpszCmdLine, int nCmdShow) {
    (void)nCmdShow;
    FInstallProgram();
    if (!FStartup(hInstance, hPreInstance))
        return 0;
    // An account file named on the command line is opened once the About box has closed.
    if (lpszCmdLine != nullptr && lpszCmdLine[0] != '\0')
        FOpenAccountFile(g_hWnd, lpszCmdLine);
    return FMessageLoop();
}
