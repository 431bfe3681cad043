// Modal dialogs from templates: making the dialog and its controls in dialog units, running it
// with the dialog keys, ending it, and the calls on its controls.
#include "DIALOG.h"

#include "CAPTION.h"
#include "DIALOG_INTERNAL.h"
#include "GDI_INTERNAL.h"
#include "GDI_OBJECTS.h"
#include "MODAL.h"
#include "RESOURCE.h"
#include "TEXT.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

// The record of a dialog (its running state and dialog units), or null.
WindowRecord *Info(HWND dialog) {
    WindowRecord *r = WindowLookup(dialog);
    return r && r->kind == WindowKind::Dialog ? r : nullptr;
}

// Escape, Enter and the close box are the dialog's, not the widget's.
class DialogWidget : public QDialog {
  public:
    DialogWidget() : QDialog(nullptr) {}

  protected:
    void closeEvent(QCloseEvent *event) override {
        event->ignore();
        // A dialog that runs a dialog of its own is disabled and ignores its close box.
        if (HWND hwnd = WindowOfWidget(this); hwnd && isEnabled())
            SendMessage(hwnd, WM_CLOSE, 0, 0);
    }
    void keyPressEvent(QKeyEvent *event) override { event->ignore(); }
    void reject() override {}
    void accept() override {}
};

QFont TemplateFont(const char *face, int pointSize) {
    if (!face || !*face)
        return GdiQFont(GetStockObject(SYSTEM_FONT));
    QFont font(GdiFamilyFor(face, DEFAULT_PITCH));
    font.setPointSize(pointSize > 0 ? pointSize : 10);
    return font;
}

void FontUnits(const QFont &font, int *unitX, int *unitY) {
    QFontMetrics metrics(font);
    *unitX = std::max(1, metrics.averageCharWidth());
    *unitY = std::max(1, metrics.height());
}

// Dialog units to pixels, rounded to the nearest pixel.
int ToPixelsX(int units, int unitX) {
    return (units * unitX + (units >= 0 ? 2 : -2)) / 4;
}
int ToPixelsY(int units, int unitY) {
    return (units * unitY + (units >= 0 ? 4 : -4)) / 8;
}

LRESULT DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord *r = WindowLookup(hwnd);
    DLGPROC proc = r ? r->dlgProc : nullptr;
    BOOL handled = proc ? proc(hwnd, message, wParam, lParam) : FALSE;
    if (message == WM_INITDIALOG || handled)
        return handled;
    switch (message) {
    case WM_CLOSE:
        SendMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELPARAM(GetDlgItem(hwnd, IDCANCEL), BN_CLICKED));
        return 0;
    case WM_COMMAND: return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

bool IsButtonOfStyle(HWND control, DWORD style) {
    char name[16];
    GetClassName(control, name, sizeof name);
    return strcasecmp(name, "BUTTON") == 0 &&
           (GetWindowLong(control, GWL_STYLE) & BS_TYPEMASK) == style;
}

int EnterCommand(HWND dialog) {
    HWND focus = GetFocus();
    if (focus && GetParent(focus) == dialog &&
        (IsButtonOfStyle(focus, BS_PUSHBUTTON) || IsButtonOfStyle(focus, BS_DEFPUSHBUTTON)))
        return GetDlgCtrlID(focus);
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (IsButtonOfStyle(c, BS_DEFPUSHBUTTON) && IsWindowEnabled(c))
            return GetDlgCtrlID(c);
    return IDOK;
}

void SendButtonCommand(HWND dialog, int id) {
    SendMessage(dialog, WM_COMMAND, (WPARAM)(WORD)id,
                MAKELPARAM(GetDlgItem(dialog, id), BN_CLICKED));
}

// True when the control's text marks `letter` with "&" (without regard to case).
bool HasMnemonic(HWND control, char letter) {
    char text[256];
    GetWindowText(control, text, sizeof text);
    for (const char *c = text; *c != '\0' && c[1] != '\0'; c++) {
        if (*c != '&')
            continue;
        if (c[1] != '&')
            return std::tolower((unsigned char)c[1]) == std::tolower((unsigned char)letter);
        c++; // "&&" is a plain "&"
    }
    return false;
}

// Alt and a letter clicks the enabled button whose text marks that letter.
bool MnemonicKey(HWND dialog, char letter) {
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char name[16];
        GetClassName(c, name, sizeof name);
        if (strcasecmp(name, "BUTTON") == 0 && IsWindowEnabled(c) && HasMnemonic(c, letter)) {
            SendMessage(c, BM_CLICK, 0, 0);
            return true;
        }
    }
    return false;
}

// A letter alone is a mnemonic where the focus is on a button (or on none of the dialog's
// controls): edits, combo boxes and list boxes take letters as their own input.
bool LettersAreMnemonics(HWND dialog, HWND target) {
    if (target == dialog)
        return true;
    char name[16];
    GetClassName(target, name, sizeof name);
    return strcasecmp(name, "BUTTON") == 0;
}

// The dialog manager's keys: Escape and Enter become commands, Alt and a letter (or the letter
// alone where the focus is on a button) clicks its button; Tab moves in the widget itself.
bool DialogKey(ModalState &state, const MSG &msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSCHAR && msg.message != WM_CHAR)
        return false;
    if (msg.hwnd != state.hwnd && !IsChild(state.hwnd, msg.hwnd))
        return false;
    if (msg.message == WM_SYSCHAR)
        return MnemonicKey(state.hwnd, (char)msg.wParam);
    if (msg.message == WM_CHAR)
        return std::isalnum((unsigned char)msg.wParam) &&
               LettersAreMnemonics(state.hwnd, msg.hwnd) &&
               MnemonicKey(state.hwnd, (char)msg.wParam);
    if (msg.wParam == VK_ESCAPE) {
        SendButtonCommand(state.hwnd, IDCANCEL);
        return true;
    }
    if (msg.wParam == VK_RETURN) {
        SendButtonCommand(state.hwnd, EnterCommand(state.hwnd));
        return true;
    }
    return false;
}

HWND FirstTabStop(HWND dialog) {
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if ((GetWindowLong(c, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(c))
            return c;
    return 0;
}

HWND MakeDialog(const DLGTEMPLATE &t, HWND owner, DLGPROC proc, HINSTANCE instance) {
    auto *widget = new DialogWidget();
    QFont font = TemplateFont(t.fontFace, t.pointSize);
    int unitX, unitY;
    FontUnits(font, &unitX, &unitY);
    // The caption is the layer's own, so that no window manager adds minimise or maximise boxes
    // to a dialog; the close box comes with the system menu.
    bool caption = (t.style & WS_CAPTION) == WS_CAPTION;
    if (caption)
        CaptionInstall(widget, (t.style & WS_SYSMENU) != 0);
    else
        widget->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    widget->setFont(font);
    widget->setWindowTitle(TextToQt(t.caption));
    // The template gives the client area: its size, and its place in the owner's client area.
    QSize client(ToPixelsX(t.cx, unitX), ToPixelsY(t.cy, unitY));
    QPoint inside = caption ? QPoint(CaptionClientLeft(), CaptionClientTop()) : QPoint(0, 0);
    QSize extra = caption ? QSize(CaptionExtraWidth(), CaptionExtraHeight()) : QSize(0, 0);
    widget->setFixedSize(client + extra);
    auto *area = new QWidget(widget);
    area->setGeometry(QRect(inside, client));

    HWND top = WindowTopLevel(owner);
    HWND hwnd =
        WindowAdopt(area, widget, WindowKind::Dialog, "#Dialog", DialogWindowProc, top, t.style);
    WindowRecord *r = WindowLookup(hwnd);
    r->dlgProc = proc;
    r->instance = instance;
    r->text = t.caption ? t.caption : "";
    r->unitX = unitX;
    r->unitY = unitY;

    QPoint origin(0, 0);
    if (WindowRecord *o = WindowLookup(owner); o && o->widget && !(t.style & DS_ABSALIGN))
        origin = o->widget->mapToGlobal(QPoint(0, 0));
    widget->move(origin + QPoint(ToPixelsX(t.x, unitX), ToPixelsY(t.y, unitY)) - inside);

    for (size_t i = 0; i < t.count; ++i) {
        const DLGITEMTEMPLATE &c = t.items[i];
        CreateWindow(c.className, c.text ? c.text : "", c.style | WS_CHILD | WS_VISIBLE,
                     ToPixelsX(c.x, unitX), ToPixelsY(c.y, unitY), ToPixelsX(c.cx, unitX),
                     ToPixelsY(c.cy, unitY), hwnd, (HMENU)(WORD)c.id, instance, nullptr);
    }
    return hwnd;
}

} // namespace

void DialogRegisterClass() {
    WindowRegisterOwnClass("#Dialog", WindowKind::Dialog, DialogWindowProc, nullptr);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                   LPARAM initParam) {
    const DLGTEMPLATE *t = FindDialogResource(templateName);
    if (!t)
        return -1;
    HWND dialog = MakeDialog(*t, owner, dialogProc, instance);
    ModalState state;
    state.kind = ModalKind::Dialog;
    state.hwnd = dialog;
    state.widget = WindowLookup(dialog)->outer;
    state.templateName = t->name;
    state.result = 0;
    state.forceEnd = [](ModalState &s) { EndDialog(s.hwnd, IDCANCEL); };
    Info(dialog)->modal = &state;

    HWND first = FirstTabStop(dialog);
    LRESULT focusFirst = SendMessage(dialog, WM_INITDIALOG, (WPARAM)first, initParam);
    state.shown = [focusFirst, first]() {
        if (focusFirst && IsWindow(first))
            SetFocus(first);
    };
    if (IsWindow(dialog))
        ModalRunWindow(owner, state, DialogKey);
    if (WindowRecord *info = Info(dialog))
        info->modal = nullptr;
    DestroyWindow(dialog);
    // No handler of the dialog's widgets runs any more (its loop has returned), so they go now,
    // native window and all, not when some loop next deletes what destroyed windows left.
    delete state.widget.data();
    return state.result;
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc) {
    return DialogBoxParam(instance, templateName, owner, dialogProc, 0);
}

BOOL EndDialog(HWND dialog, int result) {
    WindowRecord *info = Info(dialog);
    if (!info || !info->modal)
        return FALSE;
    info->modal->ended = true;
    info->modal->result = result;
    return TRUE;
}

WORD BWCCGetVersion() {
    return 0x0200;
}

int BWCCDialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc) {
    return DialogBoxParam(instance, templateName, owner, dialogProc, 0);
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    return SetWindowText(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int capacity) {
    if (!buffer || capacity <= 0)
        return 0;
    buffer[0] = 0;
    return (UINT)GetWindowText(GetDlgItem(dialog, id), buffer, capacity);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", (int)value);
    else
        std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL *translated, BOOL isSigned) {
    char text[32];
    GetDlgItemText(dialog, id, text, sizeof text);
    char *end = nullptr;
    long value = std::strtol(text, &end, 10);
    bool ok = end != text && *end == 0 && (isSigned || value >= 0);
    if (translated)
        *translated = ok;
    return ok ? (UINT)value : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND button = GetDlgItem(dialog, id);
    SendMessage(button, BM_SETCHECK, check, 0);
    return button != 0;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return (UINT)SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0);
}

BOOL CheckRadioButton(HWND dialog, int idFirst, int idLast, int idCheck) {
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(c);
        if (id >= idFirst && id <= idLast)
            SendMessage(c, BM_SETCHECK, id == idCheck ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

DWORD GetDialogFontUnits(const char *face, int pointSize) {
    int x, y;
    FontUnits(TemplateFont(face, pointSize), &x, &y);
    return (DWORD)MAKELONG(x, y);
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    WindowRecord *info = Info(dialog);
    if (!info || !rect)
        return FALSE;
    rect->left = ToPixelsX(rect->left, info->unitX);
    rect->right = ToPixelsX(rect->right, info->unitX);
    rect->top = ToPixelsY(rect->top, info->unitY);
    rect->bottom = ToPixelsY(rect->bottom, info->unitY);
    return TRUE;
}
