// A demonstration of the window layer: an MDI frame with a menu and accelerators, a painted
// chart child and a list child, a dialog from a template with every control kind, message
// boxes, the Open dialog and help. "--grab frame.png dialog.png" saves both pictures and ends.
#include "platform/TESTSUPPORT.h"
#include "platform/WIN.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Stores the two picture names in main, if given, and hands DemoMain to the layer's startup.
// DemoMain registers resources, then classes, then makes windows, since later steps look up
// earlier ones by name. Creating the frame runs FrameProc, which fills g_client, and OpenChild
// needs that handle to add the two children. Menu picks and accelerator keys both arrive as
// WM_COMMAND and go through OnCommand, which opens the modal windows. With picture names set,
// DemoMain skips the message loop and FormProc closes its own dialog, so the run needs no user.
constexpr int kOpen = 1101, kExit = 1104, kForm = 1110, kHelp = 1170, kAbout = 1172;
// Taken from the range above WM_USER so that it cannot collide with a system message.
constexpr int kGrab = WM_USER + 1;

HWND g_frame = 0, g_client = 0;
// Both stay null in an interactive run; main sets them together, and each doubles as the switch
// for its own grab.
const char *g_grab_frame = nullptr, *g_grab_dialog = nullptr;

// A flat list: MF_POPUP opens a menu and the next MF_END closes it. The text after a tab is only
// shown; the key itself works through kKeys, so change the two together.
constexpr MENUITEMTEMPLATE kMenu[] = {{MF_POPUP, 0, "&File"},
                                      {MF_STRING, kOpen, "&Open...\tF3"},
                                      {MF_SEPARATOR, 0, nullptr},
                                      {MF_STRING, kExit, "E&xit\tAlt+X"},
                                      {MF_END, 0, nullptr},
                                      {MF_POPUP, 0, "&Banking"},
                                      {MF_STRING, kForm, "&Check...\tF5"},
                                      {MF_END, 0, nullptr},
                                      {MF_POPUP, 0, "&Help"},
                                      {MF_STRING, kHelp, "&Index\tF1"},
                                      {MF_STRING, kAbout, "&About"},
                                      {MF_END, 0, nullptr}};
constexpr ACCEL kKeys[] = {{FVIRTKEY, VK_F1, kHelp},
                           {FVIRTKEY, VK_F3, kOpen},
                           {FVIRTKEY, VK_F5, kForm},
                           {FALT, 'x', kExit}};

// Positions and sizes are in dialog units, which scale with the template's font. The order of the
// rows is also the tab order. Controls with the id -1 are not addressed later; the other ids are
// repeated as numbers in FormProc. WS_GROUP on 2100 starts the radio group that 2101 belongs to.
constexpr DLGITEMTEMPLATE kFormItems[] = {
    {"STATIC", "ZIB", -1, 3, 3, 16, 16, SS_ICON},
    {"STATIC", "Check #", -1, 150, 6, 30, 8, SS_LEFT},
    {"EDIT", "", 1700, 185, 6, 40, 8, ES_LEFT | WS_TABSTOP},
    {"BorShade", "", 1710, 183, 14, 44, 2, BSS_HDIP},
    {"STATIC", "Pay to the  Order of", -1, 5, 27, 36, 15, SS_LEFT},
    {"EDIT", "", 1702, 42, 30, 120, 10, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
    {"STATIC", "$", -1, 170, 31, 4, 8, SS_LEFT},
    {"EDIT", "", 1703, 176, 30, 50, 10, WS_BORDER | ES_RIGHT | WS_TABSTOP},
    {"EDIT", "", 2001, 5, 45, 220, 8, ES_READONLY},
    {"COMBOBOX", "", 1705, 25, 60, 85, 45, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
    {"BUTTON", "Cleared", 1704, 118, 61, 40, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"BUTTON", "Bank", 2100, 118, 74, 30, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", "Cash", 2101, 150, 74, 30, 10, BS_AUTORADIOBUTTON},
    {"LISTBOX", "", 1800, 5, 90, 170, 30, LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER},
    {"BorShade", "", 1711, 180, 88, 66, 34, BSS_GROUP},
    {"BUTTON", "&Okay", IDOK, 185, 92, 56, 13, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Cancel", IDCANCEL, 185, 107, 56, 13, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kFormTemplate = {"DEMO_FORM",
                                       "D E M O   C H E C K",
                                       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                       30,
                                       50,
                                       250,
                                       125,
                                       "Arial",
                                       10,
                                       kFormItems,
                                       std::size(kFormItems)};

// An XPM picture: the first string gives width, height, number of colours and characters per
// pixel, then come three colour lines and 16 rows of 16 characters. A space is transparent. A new
// colour or row needs the first string changed too.
const char *const kIcon[] = {
    "16 16 3 1",        "  c None",         "y c #FFD700",      "k c #000000",
    "                ", "     kkkkkk     ", "   kkyyyyyykk   ", "  kyyyyyyyyyyk  ",
    " kyyyykkkkyyyyk ", " kyyykyyyyyyyyk ", "kyyyykyyyyyyyyyk", "kyyyyykkkkyyyyyk",
    "kyyyyyyyyykyyyyk", "kyyyyyyyyykyyyyk", " kyyykkkkkyyyyk ", " kyyyyyyyyyyyyk ",
    "  kyyyyyyyyyyk  ", "   kkyyyyyykk   ", "     kkkkkk     ", "                "};

// TRUE means the message was handled, FALSE leaves it to the dialog's default handling.
BOOL FormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemText(dialog, 1700, "101");
        SetDlgItemText(dialog, 1702, "Grocer on the corner");
        SetDlgItemText(dialog, 1703, "12.50");
        SetDlgItemText(dialog, 2001, "Twelve and 50/100 ------------------------------");
        for (const char *t : {"Gas", "Food", "Personal"})
            SendDlgItemMessage(dialog, 1705, CB_ADDSTRING, 0, (LPARAM)t);
        // Set after the list is filled; CBS_DROPDOWN has an edit field that takes the text.
        // CBS_SORT shows Food, Gas, Personal whatever the order of adding.
        SetDlgItemText(dialog, 1705, "Food");
        CheckDlgButton(dialog, 1704, BST_CHECKED);
        // Checks 2100 and clears the rest of the range 2100 to 2101.
        CheckRadioButton(dialog, 2100, 2101, 2100);
        for (const char *t : {"01/05\t101\tGROCER", "01/07\t102\tGAS STATION"})
            SendDlgItemMessage(dialog, 1800, LB_ADDSTRING, 0, (LPARAM)t);
        // Posted, not sent: the message waits in the queue until initialisation has returned, so
        // the picture is not taken of a half-built dialog.
        if (g_grab_dialog)
            PostMessage(dialog, kGrab, 0, 0);
        return TRUE;
    case kGrab:
        TestGrab(dialog, g_grab_dialog, true);
        // Ends the modal loop, which lets the SendMessage in DemoMain that opened the form return.
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    case WM_COMMAND:
        // wParam is compared whole, as it carries only the control's id; a notification code
        // travels in the high word of lParam, as ListProc reads it.
        if (wParam == IDOK || wParam == IDCANCEL) {
            if (wParam == IDOK)
                MessageBox(dialog, "Stored.", "DEMO", MB_OK | MB_ICONINFORMATION);
            EndDialog(dialog, (int)wParam);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

// The picture "ZIB" copied in through a memory DC, and a caption written upwards.
void PaintCorner(HDC dc, int height) {
    HBITMAP picture = LoadBitmap(PlatformInstance(), "ZIB");
    HDC memory = CreateCompatibleDC(dc);
    // The old object is kept because a bitmap must be out of the DC before it is deleted; the font
    // below follows the same rule.
    HGDIOBJ oldPicture = SelectObject(memory, picture);
    BitBlt(dc, 2, 2, 16, 16, memory, 0, 0, SRCCOPY);
    SelectObject(memory, oldPicture);
    DeleteDC(memory);
    DeleteObject(picture);
    // Angles are in tenths of a degree, so 900 turns the text a quarter turn to read upwards. The
    // negative height asks for characters 11 units high, without internal leading.
    HFONT font = CreateFont(-11, 0, 900, 900, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH, "Arial");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    // Starts 4 pixels above the bottom edge, since the text runs up from there.
    TextOut(dc, 4, height - 4, "SPENDING", 8);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

// A chart child painted through the GDI part: a 500 by 500 logical drawing, y upwards, with
// three pie slices.
void PaintChart(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    // Must come before the mapping changes, as it draws in device pixels from the top left.
    PaintCorner(dc, r.bottom);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 500, 500);
    // The negative height turns y upwards. With the origin in the middle of a 200 by 200 client
    // area, logical (200, 200) lands at x = 100 + 200 * 200 / 500 = 180 and y = 100 - 80 = 20.
    SetViewportExt(dc, r.right, -r.bottom);
    SetViewportOrg(dc, r.right / 2, r.bottom / 2);
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0)};
    // Slice borders in radians; slice i runs counterclockwise from cuts[i] to cuts[i + 1], so
    // there is one more cut than colours.
    const double cuts[] = {0, 1.57, 3.5, 6.28318};
    for (int i = 0; i < 3; ++i) {
        HBRUSH brush = CreateSolidBrush(colours[i]);
        HGDIOBJ old = SelectObject(dc, brush);
        // The last four numbers only give directions from the centre, so cutting them to integers
        // does little harm. The first slice runs from (180, 0) to (0, 179), the upper right
        // quarter.
        Pie(dc, -200, 200, 200, -200, (int)(std::cos(cuts[i]) * 180),
            (int)(std::sin(cuts[i]) * 180), (int)(std::cos(cuts[i + 1]) * 180),
            (int)(std::sin(cuts[i + 1]) * 180));
        SelectObject(dc, old);
        DeleteObject(brush);
    }
    EndPaint(hwnd, &ps);
}

LRESULT ChartProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: PaintChart(hwnd); return 0;
    // A press captures the mouse with the cross cursor until the button is released.
    case WM_LBUTTONDOWN:
        SetCapture(hwnd);
        SetCursor(LoadCursor(0, IDC_CROSS));
        return 0;
    case WM_LBUTTONUP:
        // Acts only if this window holds the capture, so a release without its press here changes
        // nothing.
        if (GetCapture() == hwnd) {
            ReleaseCapture();
            SetCursor(LoadCursor(0, IDC_ARROW));
        }
        return 0;
    }
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

LRESULT ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        HWND list =
            CreateWindow("LISTBOX", "List Window",
                         WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0,
                         0, 300, 100, hwnd, (HMENU)1001, PlatformInstance(), nullptr);
        // A fixed-width font keeps the padded columns of the lines aligned.
        SendMessage(list, WM_SETFONT, (WPARAM)GetStockObject(OEM_FIXED_FONT), 0);
        for (int i = 0; i < 50; ++i) {
            char line[80];
            // The day wraps after 28: i = 27 gives 01/28 and i = 28 gives 01/01 again, while the
            // number runs on from 101 to 150. A line is 64 characters, well within the buffer.
            std::snprintf(line, sizeof line, "01/%02d %-7d%-30s  %10s%9s", i % 28 + 1, 101 + i,
                          "GROCER", "", "12.50");
            SendMessage(list, LB_ADDSTRING, 0, (LPARAM)line);
        }
        return 0;
    }
    case WM_SIZE:
        MoveWindow(GetDlgItem(hwnd, 1001), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        // Breaks instead of returning, because DefMDIChildProc must also see WM_SIZE to keep track
        // of a maximised child.
        break;
    case WM_COMMAND:
        if (HIWORD(lParam) == LBN_DBLCLK)
            MessageBox(hwnd, "A line was double-clicked.", "DEMO", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

// Sent, not posted, so mcs on the stack outlives its use. g_client must already be set.
void OpenChild(const char *cls, const char *title, int x, int y, int cx, int cy) {
    MDICREATESTRUCT mcs{cls, title, PlatformInstance(), x, y, cx, cy, 0, 0};
    SendMessage(g_client, WM_MDICREATE, 0, (LPARAM)&mcs);
}

void OnOpen(HWND hwnd) {
    char file[256] = "";
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hwnd;
    // Pairs of label and pattern, ended by an empty string; the literal's own closing null
    // supplies the second of the two final nulls.
    ofn.lpstrFilter = "Accounts (*.acc)\0*.acc\0All Files (*.*)\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "ACCOUNT OPEN";
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    ofn.lpstrDefExt = "*";
    // False when the user cancels, and then nothing is shown.
    if (GetOpenFileName(&ofn))
        MessageBox(hwnd, file, "Chosen", MB_OK | MB_ICONINFORMATION);
}

LRESULT OnCommand(HWND hwnd, WPARAM command) {
    switch (command) {
    case kOpen: OnOpen(hwnd); return 0;
    // Goes through WM_CLOSE so that Exit asks the same question as the frame's close box.
    case kExit: SendMessage(hwnd, WM_CLOSE, 0, 0); return 0;
    // The name differs in case from the registered "DEMO_FORM", so the lookup has to ignore case.
    // The call returns only when FormProc ends the dialog.
    case kForm: DialogBox(PlatformInstance(), "demo_form", hwnd, FormProc); return 0;
    case kHelp: WinHelp(hwnd, "DEMO.HLP", HELP_INDEX, 0); return 0;
    case kAbout:
        MessageBox(hwnd, "Window layer demo", "ABOUT", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    return 0;
}

LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        // No window menu, and child ids from 1000: the two children take 1000 and 1001, below the
        // menu commands that start at 1101.
        CLIENTCREATESTRUCT ccs{0, 1000};
        // Created without a size; DefFrameProc fits it to the frame on WM_SIZE.
        g_client = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                0, 0, hwnd, (HMENU)1, PlatformInstance(), &ccs);
        return 0;
    }
    case WM_COMMAND: return OnCommand(hwnd, wParam);
    case WM_CLOSE:
        if (MessageBox(hwnd, "Quit the demo?", "WARNING", MB_YESNO | MB_ICONINFORMATION) == IDYES)
            DestroyWindow(hwnd);
        // Returned for "No" as well, since the default handling of WM_CLOSE would destroy the
        // frame.
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefFrameProc(hwnd, g_client, message, wParam, lParam);
}

// One structure serves three classes, so whatever is not set again carries over: the style, cursor
// and icon to both children, and the grey brush from the chart to the list.
void RegisterClasses() {
    WNDCLASS wc{};
    // Repaints the whole window on a resize, which the chart needs because its drawing scales with
    // the client area.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpfnWndProc = FrameProc;
    wc.hbrBackground = (HBRUSH)(COLOR_MENU + 1);
    wc.lpszMenuName = "DEMOMENU";
    wc.lpszClassName = "DemoFrame";
    wc.hIcon = LoadIcon(0, "ZIB");
    RegisterClass(&wc);
    wc.lpfnWndProc = ChartProc;
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "DemoChart";
    RegisterClass(&wc);
    wc.lpfnWndProc = ListProc;
    wc.lpszClassName = "DemoList";
    RegisterClass(&wc);
}

int DemoMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    BWCCGetVersion();
    RegisterIconResource("ZIB", kIcon);
    RegisterBitmapResource("ZIB", kIcon);
    RegisterMenuResource("DEMOMENU", kMenu);
    RegisterAcceleratorResource("DEMOMENU", kKeys);
    RegisterDialogResource(kFormTemplate);
    RegisterHelpDocument("DEMO.HLP", "# Demo help\n\nF5 opens the form, F3 the Open dialog.",
                         HelpFormat::Markdown);
    RegisterClasses();
    HACCEL keys = LoadAccelerators(instance, "DemoMenu");
    g_frame = CreateWindow("DemoFrame", "Window layer demo", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           0, 0, 640, 480, 0, 0, instance, nullptr);
    ShowWindow(g_frame, SW_SHOWNORMAL);
    UpdateWindow(g_frame);
    OpenChild("DemoList", "Checkbook Report", 0, 0, 420, 150);
    OpenChild("DemoChart", "Pie Chart", 420, 0, 200, 200);
    if (g_grab_frame) {
        // Lets the children finish painting before the picture is taken.
        TestPumpUntilIdle();
        bool ok = TestGrab(g_frame, g_grab_frame, true);
        SendMessage(g_frame, WM_COMMAND, kForm, 0); // the form grabs itself and ends
        // Destroys the frame directly, which avoids the question asked on WM_CLOSE.
        DestroyWindow(g_frame);
        TestPumpUntilIdle();
        return ok ? 0 : 1;
    }
    MSG msg;
    // Ends on WM_QUIT, posted from the frame's WM_DESTROY; its wParam becomes the exit code.
    while (GetMessage(&msg, 0, 0, 0)) {
        if (!TranslateAccelerator(g_frame, keys, &msg))
            TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}

} // namespace

int main(int argc, char **argv) {
    // Both names are required; with other arguments the demo runs interactively.
    if (argc == 4 && std::strcmp(argv[1], "--grab") == 0) {
        g_grab_frame = argv[2];
        g_grab_dialog = argv[3];
    }
    return WinMainStartup(argc, argv, DemoMain);
}
