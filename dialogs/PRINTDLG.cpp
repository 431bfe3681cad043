// The Print Checks dialog: the checks marked in a list, the layout chosen from the installed ones
// or from a file, the first position and the offset, and the two ways of printing them.
#include "dialogs/PRINTDLG.h"

#include "print/JOBS.h"
#include "resources/NAMES.h"
#include "resources/TEMPLATES.h"

#include <cstdio>
#include <string>

namespace {

// Lets the user mark checks, pick a layout, a first position and an offset, and then print them or
// write a PDF. FPrintInit takes the caller's PrintChecksChoice, which the handlers share through
// g_choice, and fills the controls from it. Marks and layouts are written to it as they change,
// while FReadChoices collects the offsets and the position just before printing. FPrint and
// FPrintPdf both pass that check before calling the print callback, and the dialog ends with 1
// only when the callback answers true.
constexpr const char kOther[] = "Other...";
// Pairs of a label and a pattern, each ended by a NUL. The literal's own final NUL after the
// written one makes the double NUL that ends the whole list, so the last \0 must stay.
constexpr const char kLayoutFilter[] = "Check Layouts (*.chk)\0*.chk\0All Files (*.*)\0*.*\0";
constexpr const char kPdfFilter[] = "PDF Files (*.pdf)\0*.pdf\0";

// Borrowed from the caller, who must keep it alive while the dialog runs.
PrintChecksChoice *g_choice = nullptr;
// The list box's procedure before PRINTLISTPROC took its place; messages not handled there are
// passed on to it.
WindowProcedure g_old_list = nullptr;

void FWarn(HWND hDlg, const std::string &text, const char *caption = kWarning) {
    // One byte more than the text, for the terminator; the count returned then becomes the
    // string's length.
    std::string shown(text.size() + 1, '\0');
    shown.resize((size_t)FileNameText(text.c_str(), shown.data(), (int)shown.size()));
    MessageBox(hDlg, shown.c_str(), caption, MB_ICONEXCLAMATION | MB_OK);
}

void FShowLine(HWND hDlg, int line) {
    HWND list = GetDlgItem(hDlg, IDC_PRINT_LIST);
    std::string text =
        FPrintCheckLine(*g_choice->checks[(size_t)line], g_choice->marked[(size_t)line]);
    // A list box cannot change a line's text in place, so the line is deleted and inserted again
    // at the same index. This drops its selection, which FToggle restores.
    SendMessage(list, LB_DELETESTRING, (WPARAM)line, 0);
    SendMessage(list, LB_INSERTSTRING, (WPARAM)line, (LPARAM)text.c_str());
}

void FToggle(HWND hDlg) {
    HWND list = GetDlgItem(hDlg, IDC_PRINT_LIST);
    int line = (int)SendMessage(list, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives -1 when no line is selected, as in an empty list.
    if (line < 0 || (size_t)line >= g_choice->checks.size())
        return;
    g_choice->marked[(size_t)line] = !g_choice->marked[(size_t)line];
    FShowLine(hDlg, line);
    // Selected again so that the next Space acts on the same line.
    SendMessage(list, LB_SETCURSEL, (WPARAM)line, 0);
}

// Space marks and unmarks the selected line; every other key is the list's own.
LRESULT PRINTLISTPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_SPACE) {
        FToggle(GetParent(hwnd));
        return 0;
    }
    // The key press that marked the line is followed by a WM_CHAR for the same space; it is
    // dropped so that the list box does not act on it too.
    if (message == WM_CHAR && wParam == ' ')
        return 0;
    return CallWindowProc(g_old_list, hwnd, message, wParam, lParam);
}

void FShowLayouts(HWND hDlg) {
    HWND box = GetDlgItem(hDlg, IDC_PRINT_LAYOUT);
    SendMessage(box, CB_RESETCONTENT, 0, 0);
    for (const CheckLayout &layout : g_choice->layouts)
        SendMessage(box, CB_ADDSTRING, 0, (LPARAM)layout.title.c_str());
    // Must come last: its index is then the number of layouts, which is how FLayoutChanged knows
    // it. With three layouts they are 0 to 2 and "Other..." is 3.
    SendMessage(box, CB_ADDSTRING, 0, (LPARAM)kOther);
    SendMessage(box, CB_SETCURSEL, (WPARAM)g_choice->layout, 0);
}

// The positions of the layout chosen; the first position stays when the layout has it.
void FShowPositions(HWND hDlg) {
    HWND box = GetDlgItem(hDlg, IDC_PRINT_POSITION);
    SendMessage(box, CB_RESETCONTENT, 0, 0);
    std::vector<std::string> names;
    // With no layout installed there is nothing to index, and the box falls back to a single
    // entry.
    if (!g_choice->layouts.empty())
        names = g_choice->layouts[(size_t)g_choice->layout].positions;
    if (names.empty())
        names.push_back("Whole page");
    for (size_t i = 0; i < names.size(); i++) {
        std::string text = std::to_string(i + 1) + "  " + names[i];
        SendMessage(box, CB_ADDSTRING, 0, (LPARAM)text.c_str());
    }
    // Position 3 under a layout with two positions goes back to 1, so the selection below falls on
    // an entry that exists.
    if (g_choice->position > (int)names.size())
        g_choice->position = 1;
    // Positions count from 1, the box's entries from 0.
    SendMessage(box, CB_SETCURSEL, (WPARAM)(g_choice->position - 1), 0);
}

BOOL FPrintInit(HWND hDlg, LPARAM lParam) {
    g_choice = (PrintChecksChoice *)lParam;
    // Keeps the marks already given and adds unmarked ones for the rest, so each check's index is
    // valid in both vectors.
    g_choice->marked.resize(g_choice->checks.size(), false);
    HWND list = GetDlgItem(hDlg, IDC_PRINT_LIST);
    // The fixed-pitch font lines the columns up, as in the registers.
    SendMessage(list, WM_SETFONT, (WPARAM)GetStockObject(OEM_FIXED_FONT), FALSE);
    // Lines go in by the checks' order, as a line's index is used directly as the index of its
    // check and mark.
    for (size_t i = 0; i < g_choice->checks.size(); i++)
        SendMessage(list, LB_ADDSTRING, 0,
                    (LPARAM)FPrintCheckLine(*g_choice->checks[i], g_choice->marked[i]).c_str());
    if (!g_choice->checks.empty())
        SendMessage(list, LB_SETCURSEL, 0, 0);
    // The old procedure must be stored before the list gets its next message, since PRINTLISTPROC
    // forwards to it.
    g_old_list = SetWindowProc(list, PRINTLISTPROC);
    FShowLayouts(hDlg);
    FShowPositions(hDlg);
    return TRUE; // the list, the first control, takes the focus
}

// The request of a file dialog for the path buffer, owned by the dialog.
OPENFILENAME FFileRequest(HWND hDlg, const char *filter, const char *title, char (&path)[4096],
                          DWORD flags) {
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hDlg;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    // The request keeps only a pointer, so the caller's buffer must last until the file dialog has
    // returned.
    ofn.lpstrFile = path;
    // The whole 4096 bytes, because path is a reference to the array; as a plain pointer parameter
    // it would give the pointer's size.
    ofn.nMaxFile = sizeof path;
    ofn.lpstrTitle = title;
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | flags;
    return ofn;
}

// Other...: a layout file read and added to the list, or the layout before chosen again.
void FOtherLayout(HWND hDlg) {
    char path[4096] = "";
    OPENFILENAME ofn = FFileRequest(hDlg, kLayoutFilter, "CHECK LAYOUT", path, OFN_FILEMUSTEXIST);
    if (GetOpenFileName(&ofn)) {
        LayoutRead read = FReadLayoutFile(path);
        if (read.ok) {
            g_choice->layouts.push_back(read.layout);
            // The layout just read is the last one, so it becomes the one chosen. After a cancel
            // or a refused file the index is left alone.
            g_choice->layout = (int)g_choice->layouts.size() - 1;
        } else {
            FWarn(hDlg, std::string(path) + "\n\n" + read.error);
        }
    }
    // Done in every case: the box still stands on "Other...", and filling it again selects the
    // layout that the choice holds.
    FShowLayouts(hDlg);
    FShowPositions(hDlg);
    // The file dialog and the message took the focus; it comes back where the choice is made.
    SetFocus(GetDlgItem(hDlg, IDC_PRINT_LAYOUT));
}

void FLayoutChanged(HWND hDlg) {
    int chosen = (int)SendDlgItemMessage(hDlg, IDC_PRINT_LAYOUT, CB_GETCURSEL, 0, 0);
    if (chosen < 0)
        return;
    // "Other..." is not a layout, so its index must not be stored as one.
    if ((size_t)chosen == g_choice->layouts.size()) {
        FOtherLayout(hDlg);
        return;
    }
    g_choice->layout = chosen;
    FShowPositions(hDlg);
}

// The offset fields and the marks; false, told, when they do not let anything be printed.
bool FReadChoices(HWND hDlg) {
    for (int id : {IDC_PRINT_OFFSET_X, IDC_PRINT_OFFSET_Y}) {
        char text[32];
        GetDlgItemText(hDlg, id, text, sizeof text);
        // Refers straight into the choice, so a valid horizontal offset is already stored if the
        // vertical one is then refused.
        double &points = id == IDC_PRINT_OFFSET_X ? g_choice->offset_x : g_choice->offset_y;
        if (!FParseOffsetPoints(text, points)) {
            MessageBox(hDlg, "The offset is a number of points from -72 to 72.", kInvalidEntry,
                       MB_ICONEXCLAMATION | MB_OK);
            SetFocus(GetDlgItem(hDlg, id));
            // Selects the whole text, so that typing replaces the refused entry.
            SendDlgItemMessage(hDlg, id, EM_SETSEL, 0, -1);
            return false;
        }
    }
    bool any = false;
    for (bool marked : g_choice->marked)
        any = any || marked;
    if (!any) {
        MessageBox(hDlg, "Mark the checks to print: select a check and press Space.", kInvalidEntry,
                   MB_ICONEXCLAMATION | MB_OK);
        SetFocus(GetDlgItem(hDlg, IDC_PRINT_LIST));
        return false;
    }
    // Tested before the callback runs, so that it is not called with a layout index that has no
    // layout behind it.
    if (g_choice->layouts.empty()) {
        MessageBox(hDlg, "Choose a layout file with Other...", kInvalidEntry,
                   MB_ICONEXCLAMATION | MB_OK);
        SetFocus(GetDlgItem(hDlg, IDC_PRINT_LAYOUT));
        return false;
    }
    int position = (int)SendDlgItemMessage(hDlg, IDC_PRINT_POSITION, CB_GETCURSEL, 0, 0);
    // Entry 0 is position 1; no selection, -1, also gives 1.
    g_choice->position = position >= 0 ? position + 1 : 1;
    return true;
}

void FPrint(HWND hDlg) {
    // Evaluated from left to right: nothing is printed unless the choices are valid and a callback
    // is set. When it answers false the dialog stays open with the choices kept.
    if (FReadChoices(hDlg) && g_choice->print && g_choice->print(hDlg, *g_choice, ""))
        EndDialog(hDlg, 1);
}

void FPrintPdf(HWND hDlg) {
    // Checked before the file dialog opens, so the user is not asked for a name when nothing could
    // be printed.
    if (!FReadChoices(hDlg))
        return;
    char path[4096] = "checks.pdf";
    OPENFILENAME ofn =
        FFileRequest(hDlg, kPdfFilter, "SAVE CHECKS AS PDF", path, OFN_OVERWRITEPROMPT);
    // Added when the name is typed without an extension: "may" becomes "may.pdf".
    ofn.lpstrDefExt = "pdf";
    if (!GetSaveFileName(&ofn)) {
        // GetSaveFileName fails both on a cancel and on an error; the code is 0 for a cancel,
        // which is passed over without a message.
        if (long code = (long)CommDlgExtendedError(); code != 0) {
            char text[64];
            std::snprintf(text, sizeof text, "Save As File returned Error #%ld", code);
            MessageBox(hDlg, text, kWarning, MB_ICONSTOP | MB_OK);
        }
        return;
    }
    if (g_choice->print && g_choice->print(hDlg, *g_choice, path))
        EndDialog(hDlg, 1);
}

BOOL FPrintCommand(HWND hDlg, WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_PRINT_LIST:
        // The first click of the two has already selected the line, so FToggle finds it as the
        // current one.
        if (HIWORD(lParam) == LBN_DBLCLK)
            FToggle(hDlg);
        return TRUE;
    case IDC_PRINT_LAYOUT:
        if (HIWORD(lParam) == CBN_SELCHANGE)
            FLayoutChanged(hDlg);
        return TRUE;
    case IDOK: FPrint(hDlg); return TRUE;
    case IDC_PRINT_PDF: FPrintPdf(hDlg); return TRUE;
    case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
    }
    return FALSE;
}

} // namespace

std::string FPrintCheckLine(const MainStruct &check, bool marked) {
    char line[128];
    // Each width is paired with an equal precision, so short fields are padded and long ones cut,
    // and the columns stay in place. A line is 1 + 2 + 8 + 1 + 9 + 1 + 30 + 1 + 10 = 63
    // characters, well within the buffer.
    std::snprintf(line, sizeof line, "%c  %-8.8s %-9.9s %-30.30s %10.10s", marked ? 'x' : ' ',
                  check.number, check.date, check.order, check.amount);
    return line;
}

BOOL DLGPRINTCHECKS(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return FPrintInit(hDlg, lParam);
    case WM_COMMAND: return FPrintCommand(hDlg, wParam, lParam);
    }
    // As FALSE, the message goes on to the system's dialog handling.
    return FALSE;
}
