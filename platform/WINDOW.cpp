// The window table: classes, creation and destruction, procedures and sending, words,
// relations, placement, text, focus and capture. What the widgets of a class are, and what they
// need while they are made and placed, its class record's hooks say: the windows of registered
// classes are in HOST.cpp, the layer's own classes in their files.
#include "WINDOW.h"

#include "RESOURCE_INTERNAL.h"
#include "WINDOW_INTERNAL.h"

#include <QApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <deque>
#include <strings.h>

namespace {

// Handles have to fit in 16 bits, since GetWindowWord answers them as a WORD and WM_COMMAND
// carries them in half of lParam. With 0 meaning no window, 1 to 0xFFFF remain.
constexpr int kMaxWindows = 0xFFFF;

// The records behind the handles, grown as handles are first handed out; a deque, so that a
// record stays where it is while later ones are added (procedures run with records in hand).
std::deque<WindowRecord> &Table() {
    // Starts with one record, the place of handle 0, which is never handed out, so that a handle
    // is directly the index of its record.
    static std::deque<WindowRecord> table(1);
    return table;
}

std::deque<WindowClassRecord> &Classes() {
    // A deque for the same reason as the window table: WindowCreate holds a reference to its class
    // while procedures run, and they may register further classes. Records refer to a class by its
    // index here.
    static std::deque<WindowClassRecord> classes;
    return classes;
}

// Leads from a Qt widget back to its window. A window with a separate outer widget has two entries
// with the same handle, so an event on either one finds it.
QHash<const QWidget *, HWND> &WidgetMap() {
    static QHash<const QWidget *, HWND> map;
    return map;
}

HWND g_next_handle = 1;
HWND g_capture = 0; // the window that mouse input goes to, or 0

// Class names are compared without regard to case. Answers -1 for a null or unknown name.
int FindClassIndex(const char *name) {
    if (!name)
        return -1;
    auto &classes = Classes();
    for (size_t i = 0; i < classes.size(); ++i)
        if (strcasecmp(classes[i].name.c_str(), name) == 0)
            return (int)i;
    return -1;
}

// The table grows only while at least half of it is in use, and never below this size.
constexpr size_t kRound = 1024;

bool MostlyFree(const std::deque<WindowRecord> &table) {
    size_t live = 0;
    for (const WindowRecord &r : table)
        live += r.used ? 1 : 0;
    // With 1024 records the table counts as mostly free while fewer than 512 are in use. The count
    // walks the whole table, so AllocateHandle asks only when it has reached the end.
    return live < table.size() / 2;
}

// Handles are handed out in a round so that a destroyed window's handle is not reused at once;
// the round starts again at 1 rather than growing a table that is mostly free, so that opening
// and closing windows for ever keeps the table's size.
HWND AllocateHandle() {
    // Only finds a free handle and does not mark it: the caller must set used in the record before
    // anything else can ask for one. The number of tries is bounded, so a full table ends in 0 and
    // not in an endless loop.
    auto &table = Table();
    for (int tries = 0; tries < 2 * kMaxWindows; ++tries) {
        HWND h = g_next_handle;
        g_next_handle = g_next_handle == kMaxWindows ? 1 : g_next_handle + 1;
        if (h >= table.size()) {
            // For example, 1024 records with 300 in use: handle 1024 is not added, the round goes
            // back to 1 and the next free record is taken. With 600 in use the table grows by one
            // record.
            if (table.size() >= kRound && MostlyFree(table)) {
                g_next_handle = 1;
                continue;
            }
            table.resize(h + 1);
        }
        if (!table[h].used)
            return h;
    }
    return 0;
}

void MapWidgets(HWND hwnd, WindowRecord &record) {
    if (record.widget)
        WidgetMap().insert(record.widget.data(), hwnd);
    if (record.outer)
        WidgetMap().insert(record.outer.data(), hwnd);
}

void UnmapWidgets(WindowRecord &record) {
    if (record.widget)
        WidgetMap().remove(record.widget.data());
    if (record.outer)
        WidgetMap().remove(record.outer.data());
}

// The widget that is placed, shown, enabled and stacked. Windows without a separate outer widget
// use their client widget for this.
QWidget *Outer(WindowRecord *r) {
    return r->outer ? r->outer.data() : r->widget.data();
}

void ApplyCommonStyle(WindowRecord &record) {
    if (record.style & WS_DISABLED)
        Outer(&record)->setEnabled(false);
}

// Lists the windows below hwnd, without hwnd itself, each one before its own children: for
// children A and B, where A holds C, the order is A, C, B.
void CollectBelow(HWND hwnd, std::vector<HWND> &out) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return;
    for (HWND child : r->children) {
        out.push_back(child);
        CollectBelow(child, out);
    }
}

void SendDestroy(HWND hwnd) {
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // The procedure has just run and may have destroyed children itself, so the record is looked
    // up again and the list of children is read only now. It is copied because the children's
    // procedures can change it too.
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return;
    std::vector<HWND> children = r->children;
    for (HWND child : children)
        if (WindowRecord *c = WindowLookup(child); c && !c->destroying) {
            // Set before the message goes out, so that a DestroyWindow on this child from inside
            // its own WM_DESTROY returns at once and does not tear it down a second time.
            c->destroying = true;
            SendDestroy(child);
        }
}

void FreeRecord(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return;
    // Works on a copy, because each child freed removes itself from this record's list while the
    // loop runs.
    for (HWND child : std::vector<HWND>(r->children))
        FreeRecord(child);
    if (WindowRecord *p = WindowLookup(r->parent))
        p->children.erase(std::remove(p->children.begin(), p->children.end(), hwnd),
                          p->children.end());
    UnmapWidgets(*r);
    if (g_capture == hwnd)
        g_capture = 0;
    *r = WindowRecord{};
}

} // namespace

// The pointer stays good only while the window lives: a freed record is blanked and may later
// serve another window. After anything that runs a procedure, look the handle up again.
WindowRecord *WindowLookup(HWND hwnd) {
    if (hwnd == 0 || hwnd >= Table().size())
        return nullptr;
    WindowRecord &r = Table()[hwnd];
    return r.used ? &r : nullptr;
}

const WindowClassRecord *WindowClassOf(const WindowRecord &record) {
    // An index of -1 is normal here: WindowAdopt stores it for a class name that was never
    // registered.
    if (record.classIndex < 0 || record.classIndex >= (int)Classes().size())
        return nullptr;
    return &Classes()[record.classIndex];
}

HWND WindowOfWidget(const QWidget *widget) {
    return WidgetMap().value(widget, 0);
}

HWND WindowAtOrAbove(const QWidget *widget) {
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (HWND h = WindowOfWidget(w))
            return h;
        // Stops at the first Qt window on the way up, after trying that one too, so a widget
        // inside a popup is not taken for part of the window the popup belongs to.
        if (w->isWindow())
            break;
    }
    return 0;
}

// The widget that a window's children are placed in.
static QWidget *WindowChildContainer(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return nullptr;
    if (const WindowClassRecord *c = WindowClassOf(*r); c && c->hooks.container)
        return c->hooks.container(r->widget);
    return r->widget;
}

HWND WindowTopLevel(HWND hwnd) {
    // Climbs through parents and not through owners, so an owned dialog is its own top level. For
    // a button in a child window of a frame it goes button, child window, frame; an unknown handle
    // gives 0.
    for (WindowRecord *r = WindowLookup(hwnd); r; r = WindowLookup(r->parent)) {
        if (!(r->style & WS_CHILD) || r->parent == 0)
            return hwnd;
        hwnd = r->parent;
    }
    return 0;
}

ATOM WindowAddClass(const WindowClassRecord &cls) {
    // A second class of the same name is refused with 0 and the first stays as it was. The number
    // answered counts from 0xC001, so it is never 0 for a class that was added.
    if (FindClassIndex(cls.name.c_str()) >= 0)
        return 0;
    Classes().push_back(cls);
    return (ATOM)(0xC000 + Classes().size());
}

void WindowRegisterOwnClass(const char *name, WindowKind kind, WindowProcedure proc,
                            ControlFactory factory, const WindowClassHooks &hooks) {
    WindowClassRecord c;
    c.name = name;
    c.kind = kind;
    c.wc.lpfnWndProc = proc;
    c.wc.hCursor = ResourceLoadCursor(IDC_ARROW);
    c.factory = factory;
    c.hooks = hooks;
    WindowAddClass(c);
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
    int index = FindClassIndex(className);
    // A factory marks one of the layer's own classes, which cannot be taken away. A class with
    // living windows is kept as well, as their records still refer to it by index.
    if (index < 0 || Classes()[index].factory)
        return FALSE;
    for (const WindowRecord &r : Table())
        if (r.used && r.classIndex == index)
            return FALSE;
    Classes()[index].name.clear(); // the slot stays, so class indices stay valid
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS *out) {
    int index = FindClassIndex(className);
    if (index < 0 || !out)
        return FALSE;
    *out = Classes()[index].wc;
    // Points into the class record and is not a copy: the name is valid only until the class is
    // unregistered.
    out->lpszClassName = Classes()[index].name.c_str();
    return TRUE;
}

namespace {

// A window's record as its creation asks, before any widget exists.
void FillRecord(WindowRecord &r, int classIndex, const WindowCreation &c) {
    const WindowClassRecord &cls = Classes()[classIndex];
    bool child = (c.style & WS_CHILD) != 0;
    // Everything left in the slot goes first, so nothing of a former window shows through. The
    // kind is not set here but by MakeWidgets or the class's make hook.
    r = WindowRecord{};
    r.used = true;
    r.classIndex = classIndex;
    r.proc = cls.wc.lpfnWndProc;
    r.style = c.style;
    r.id = child ? c.id : 0;
    r.parent = child ? c.parent : 0;
    r.owner = child ? 0 : c.parent;
    r.instance = c.instance;
    // The extra bytes start as zeros, so a program can read a word it has never set and get 0. A
    // negative size counts as none.
    r.extra.assign(std::max(0, cls.wc.cbWndExtra), 0);
    r.text = c.windowName ? c.windowName : "";
}

// Carries the values as they were asked for, so a size may still be CW_USEDEFAULT here. The
// strings are the caller's own pointers, good only while the creation runs.
CREATESTRUCT CreateStructOf(const WindowCreation &c) {
    CREATESTRUCT cs{};
    cs.lpCreateParams = c.createParams;
    cs.hInstance = c.instance;
    cs.hMenu = (HMENU)c.id;
    cs.hwndParent = c.parent;
    cs.x = c.x;
    cs.y = c.y;
    cs.cx = c.width;
    cs.cy = c.height;
    cs.style = (LONG)c.style;
    cs.lpszName = c.windowName;
    cs.lpszClass = c.className;
    return cs;
}

// The widgets of the window, as its class says: the layer's own classes make theirs with their
// factory, the others with their class's hook. Answers false when none was made.
bool MakeWidgets(HWND hwnd, WindowRecord &r, const WindowClassRecord &cls, const WindowCreation &c,
                 const CREATESTRUCT &cs, QWidget *container) {
    if (cls.factory) {
        r.kind = cls.kind;
        r.widget = cls.factory(hwnd, cs, container);
    } else if (!cls.hooks.make || !cls.hooks.make(hwnd, r, c, container)) {
        return false;
    }
    // A make hook puts its widget into the record itself; this also catches one that answered true
    // without doing so.
    return r.widget != nullptr;
}

// Ties the new widgets to the window: the parent's children, the widget map, what the class
// prepares (a cursor, an icon), the disabled and hidden styles.
void Link(HWND hwnd, WindowRecord &r, const WindowClassRecord &cls) {
    if (WindowRecord *p = WindowLookup(r.parent))
        p->children.push_back(hwnd);
    MapWidgets(hwnd, r);
    if (cls.hooks.prepare)
        cls.hooks.prepare(hwnd, cls);
    ApplyCommonStyle(r);
    // Qt shows a child together with its parent unless it was hidden explicitly, so a child
    // without WS_VISIBLE has to be hidden here. A top-level window stays unseen until it is shown.
    if ((r.style & WS_CHILD) && !(r.style & WS_VISIBLE))
        Outer(&r)->hide();
}

// The first place and size; CW_USEDEFAULT lets the layer choose. An MDI child's container has
// placed it already.
void Place(WindowRecord &r, const WindowClassRecord &cls, const WindowCreation &c) {
    if (c.wrap)
        return;
    int w = c.width == CW_USEDEFAULT ? 400 : std::max(0, c.width);
    int h = c.height == CW_USEDEFAULT ? 300 : std::max(0, c.height);
    int x = c.x == CW_USEDEFAULT ? 0 : c.x;
    int y = c.y == CW_USEDEFAULT ? 0 : c.y;
    if (r.kind == WindowKind::TopLevel) {
        // A top-level window's x, y place its frame, as move() does for a Qt window.
        Outer(&r)->resize(w, h);
        Outer(&r)->move(x, y);
    } else {
        Outer(&r)->setGeometry(x, y, w, h);
    }
    if (cls.hooks.geometry)
        cls.hooks.geometry(r.widget);
}

} // namespace

HWND WindowCreate(const WindowCreation &c) {
    int classIndex = FindClassIndex(c.className);
    if (classIndex < 0)
        return 0;
    // Class and parent are checked before a handle is taken, so these failures leave nothing to
    // undo.
    QWidget *container = (c.style & WS_CHILD) ? WindowChildContainer(c.parent) : nullptr;
    if ((c.style & WS_CHILD) && !container)
        return 0;
    HWND hwnd = AllocateHandle();
    if (!hwnd)
        return 0;
    const WindowClassRecord &cls = Classes()[classIndex];
    WindowRecord &r = Table()[hwnd];
    FillRecord(r, classIndex, c);
    CREATESTRUCT cs = CreateStructOf(c);
    if (!MakeWidgets(hwnd, r, cls, c, cs, container)) {
        // Nothing has been linked to the parent or the widget map yet, so blanking the record is
        // enough to give the handle back.
        r = WindowRecord{};
        return 0;
    }
    Link(hwnd, r, cls);
    Place(r, cls, c);
    if (cls.hooks.placed)
        cls.hooks.placed(hwnd, cls, c);
    if (SendMessage(hwnd, WM_CREATE, 0, (LPARAM)&cs) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    // The procedure may have destroyed its window during WM_CREATE. The record behind r is then
    // blank, so this must be asked before r.kind is read.
    if (!IsWindow(hwnd))
        return 0;
    if ((c.style & WS_VISIBLE) && r.kind != WindowKind::MdiChild)
        ShowWindow(hwnd, (c.style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    // Showing can run the program's code again, so the handle is answered only if the window has
    // survived it.
    return IsWindow(hwnd) ? hwnd : 0;
}

// Gives a handle to widgets that exist already. Unlike WindowCreate it sends no WM_CREATE, places
// and shows nothing and enters the window in no parent's list; owner, style and procedure are
// stored as given.
HWND WindowAdopt(QWidget *client, QWidget *outer, WindowKind kind, const char *className,
                 WindowProcedure proc, HWND owner, DWORD style) {
    HWND hwnd = AllocateHandle();
    if (!hwnd)
        return 0;
    WindowRecord &r = Table()[hwnd];
    r = WindowRecord{};
    r.used = true;
    r.kind = kind;
    r.widget = client;
    r.outer = outer;
    r.classIndex = FindClassIndex(className);
    r.proc = proc;
    r.owner = owner;
    r.style = style;
    MapWidgets(hwnd, r);
    return hwnd;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    WindowCreation c;
    c.className = className;
    c.windowName = windowName;
    c.style = style;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.parent = parent;
    // One argument serves two purposes, as in the Windows call: for a child window it is the
    // control number, otherwise a menu.
    c.id = (int)menu;
    c.instance = instance;
    c.createParams = param;
    return WindowCreate(c);
}

BOOL DestroyWindow(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    // Answers TRUE for a window that is already being destroyed, so a repeated call from its own
    // WM_DESTROY is harmless, and FALSE for an unknown handle.
    if (!r || r->destroying)
        return r != nullptr;
    r->destroying = true;
    // Kept apart from the record, which is blank by the time the widget is deleted. A QPointer,
    // because a procedure may delete the widget in between and it then reads as null.
    QPointer<QWidget> outer = Outer(r);
    if (outer)
        outer->hide();
    SendDestroy(hwnd);
    // Collected only after every WM_DESTROY, so that children destroyed by a handler are not in
    // the list.
    std::vector<HWND> below;
    CollectBelow(hwnd, below);
    for (HWND h : below)
        SendMessage(h, WM_NCDESTROY, 0, 0);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    // The handles end here, before the widgets do: what Qt still delivers to a widget until it is
    // deleted no longer finds a window.
    FreeRecord(hwnd);
    // The deletion comes later, so the sub-window is taken out of its area now; otherwise the area
    // would go on listing a window that has no handle any more.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(outer.data()); sub && sub->mdiArea())
        sub->mdiArea()->removeSubWindow(sub);
    // Not deleted at once, because this call may come from inside an event handler of this very
    // widget.
    if (outer)
        outer->deleteLater();
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return WindowLookup(hwnd) != nullptr;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Calls the procedure directly and returns its answer, without the queue, so calls can nest.
    // An unknown window answers 0, which a caller cannot tell from a procedure's own 0.
    WindowRecord *r = WindowLookup(hwnd);
    if (!r || !r->proc)
        return 0;
    return r->proc(hwnd, message, wParam, lParam);
}

LRESULT CallWindowProc(WindowProcedure proc, HWND hwnd, UINT message, WPARAM wParam,
                       LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

WindowProcedure SetWindowProc(HWND hwnd, WindowProcedure proc) {
    WindowRecord *r = WindowLookup(hwnd);
    // A null procedure is refused and the old one stays. The old one is answered so that the new
    // one can pass messages on to it with CallWindowProc.
    if (!r || !proc)
        return nullptr;
    WindowProcedure old = r->proc;
    r->proc = proc;
    return old;
}

WindowProcedure GetWindowProc(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    return r ? r->proc : nullptr;
}

// The value of type T in the extra bytes at offset; 0 (and no change) outside them.
template <typename T> T SwapExtra(WindowRecord *r, int offset, const T *value) {
    // With 4 extra bytes a WORD fits at offset 2 (2 + 2 = 4) but not at 3 (5 is more than 4).
    // Negative offsets that no caller has handled end here as well and give 0.
    if (offset < 0 || offset + (int)sizeof(T) > (int)r->extra.size())
        return 0;
    T old;
    // Copied bytewise, since an offset need not be aligned for T.
    std::memcpy(&old, &r->extra[offset], sizeof(T));
    if (value)
        std::memcpy(&r->extra[offset], value, sizeof(T));
    return old;
}

WORD GetWindowWord(HWND hwnd, int offset) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return 0;
    switch (offset) {
    case GWW_ID: return (WORD)r->id;
    case GWW_HWNDPARENT: return r->parent ? r->parent : r->owner;
    case GWW_HINSTANCE: return (WORD)r->instance;
    }
    return SwapExtra<WORD>(r, offset, nullptr);
}

WORD SetWindowWord(HWND hwnd, int offset, WORD value) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return 0;
    if (offset == GWW_ID) {
        WORD old = (WORD)r->id;
        // GetDlgItem finds the control by this number and WindowNotifyParent reports it, so a
        // change takes effect in both at once.
        r->id = value;
        return old;
    }
    return SwapExtra<WORD>(r, offset, &value);
}

LONG GetWindowLong(HWND hwnd, int offset) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return 0;
    if (offset == GWL_STYLE)
        return (LONG)r->style;
    // The named indices are answered by the 16-bit call, so their values come back widened from a
    // WORD.
    if (offset < 0)
        return GetWindowWord(hwnd, offset);
    return SwapExtra<LONG>(r, offset, nullptr);
}

LONG SetWindowLong(HWND hwnd, int offset, LONG value) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return 0;
    if (offset == GWL_STYLE) {
        LONG old = (LONG)r->style;
        // Changes the recorded bits only and leaves the widget alone. To show or enable a window
        // use ShowWindow or EnableWindow, which keep both in step.
        r->style = (DWORD)value;
        return old;
    }
    if (offset < 0)
        return SetWindowWord(hwnd, offset, (WORD)value);
    return SwapExtra<LONG>(r, offset, &value);
}

void *SetWindowPtr(HWND hwnd, int index, void *pointer) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return nullptr;
    void *old = r->pointers[index];
    // Only the pointer is kept. Freeing the record drops it without deleting what it points to, so
    // that remains with whoever set it.
    r->pointers[index] = pointer;
    return old;
}

void *GetWindowPtr(HWND hwnd, int index) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return nullptr;
    // Looks up with find, because operator[] would add an empty entry for each index that is
    // merely asked for.
    auto it = r->pointers.find(index);
    return it == r->pointers.end() ? nullptr : it->second;
}

HWND GetParent(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return 0;
    return r->parent ? r->parent : r->owner;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return 0;
    if (relation == GW_CHILD)
        return r->children.empty() ? 0 : r->children.front();
    if (relation == GW_OWNER)
        return r->owner;
    // The remaining relations are between children of one parent, in the order they were created.
    // For children 4, 5, 6 the next of 6 and the previous of 4 are 0; a window without a parent
    // has no siblings here.
    WindowRecord *p = WindowLookup(r->parent);
    if (!p)
        return 0;
    const std::vector<HWND> &s = p->children;
    auto it = std::find(s.begin(), s.end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST: return s.front();
    case GW_HWNDLAST: return s.back();
    case GW_HWNDNEXT: return (it + 1) < s.end() ? *(it + 1) : 0;
    case GW_HWNDPREV: return it > s.begin() ? *(it - 1) : 0;
    }
    return 0;
}

HWND GetDlgItem(HWND dialog, int id) {
    WindowRecord *r = WindowLookup(dialog);
    if (!r)
        return 0;
    // Looks at direct children only and answers the first match. Numbers are compared as 16 bits,
    // so -1 finds a control numbered 65535.
    for (HWND child : r->children)
        if (WindowRecord *c = WindowLookup(child); c && (WORD)c->id == (WORD)id)
            return child;
    return 0;
}

int GetDlgCtrlID(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    return r ? r->id : 0;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    // Follows parents at any depth but not owners, and a window is not its own child.
    for (WindowRecord *r = WindowLookup(hwnd); r; r = WindowLookup(r->parent))
        if (r->parent == parent && parent != 0)
            return TRUE;
    return FALSE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int capacity) {
    WindowRecord *r = WindowLookup(hwnd);
    const WindowClassRecord *c = r ? WindowClassOf(*r) : nullptr;
    return WindowCopyText(c ? c->name : std::string(), buffer, capacity);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
    // The list is made before the first call, so the callback may create or destroy windows; those
    // that are gone by their turn are skipped. A callback answering 0 ends the walk.
    std::vector<HWND> below;
    CollectBelow(parent, below);
    for (HWND h : below)
        if (IsWindow(h) && !callback(h, lParam))
            return FALSE;
    return TRUE;
}

BOOL ShowWindow(HWND hwnd, int command) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return FALSE;
    QWidget *w = Outer(r);
    // isVisible is false for a child whose parent is hidden. Asking isHidden too makes the answer
    // the window's own state, whatever its parents are doing.
    BOOL wasVisible = w->isVisible() || !w->isHidden();
    switch (command) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: w->showMinimized(); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL: w->showNormal(); break;
    default: w->show(); break;
    }
    if (command != SW_HIDE && !(r->style & WS_CHILD))
        w->activateWindow();
    if (command == SW_HIDE)
        r->style &= ~WS_VISIBLE;
    else
        r->style |= WS_VISIBLE;
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    return r && Outer(r)->isVisible();
}

BOOL IsIconic(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    return r && Outer(r)->isMinimized();
}

BOOL IsZoomed(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    return r && Outer(r)->isMaximized();
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, 0, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return FALSE;
    QWidget *w = Outer(r);
    if (!(flags & SWP_NOMOVE))
        w->move(x, y);
    if (!(flags & SWP_NOSIZE)) {
        // The outer size includes the frame of a top-level window; Qt sizes the inside.
        QSize frame =
            w->isWindow() && w->isVisible() ? w->frameGeometry().size() - w->size() : QSize(0, 0);
        // With a frame that adds 8 across and 30 down, a size of 400 by 300 makes the inside 392
        // by 270. A window not yet visible gets the full size as its inside, and no size goes
        // below 0.
        w->resize(std::max(0, width - frame.width()), std::max(0, height - frame.height()));
        if (const WindowClassRecord *c = WindowClassOf(*r); c && c->hooks.geometry)
            c->hooks.geometry(w);
    }
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_BOTTOM)
            w->lower();
        else if (insertAfter == HWND_TOP)
            w->raise();
        else if (WindowRecord *a = WindowLookup(insertAfter))
            w->stackUnder(Outer(a));
    }
    // Shown or hidden last, so that a window appears at its new place and size and does not jump
    // there.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

void GetClientRect(HWND hwnd, LPRECT rect) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!rect)
        return;
    *rect = RECT{0, 0, 0, 0};
    // An unknown window leaves the empty rectangle set above, so the caller never reads
    // uninitialised numbers.
    if (r && r->widget) {
        rect->right = r->widget->width();
        rect->bottom = r->widget->height();
    }
}

void GetWindowRect(HWND hwnd, LPRECT rect) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!rect)
        return;
    *rect = RECT{0, 0, 0, 0};
    if (!r)
        return;
    QWidget *w = Outer(r);
    QRect g = w->isWindow() ? w->frameGeometry() : w->geometry();
    // A child's geometry counts from its parent widget and is mapped to the screen. The right edge
    // is left plus width, one past the last pixel: 10 and 100 give 110, where QRect::right() would
    // say 109.
    QPoint topLeft = w->isWindow() ? g.topLeft() : w->parentWidget()->mapToGlobal(g.topLeft());
    *rect = RECT{topLeft.x(), topLeft.y(), topLeft.x() + g.width(), topLeft.y() + g.height()};
}

void ClientToScreen(HWND hwnd, LPPOINT point) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r || !point)
        return;
    // Measured from the client widget and not the outer one, so 0, 0 is the corner inside any
    // frame.
    QPoint p = r->widget->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

void ScreenToClient(HWND hwnd, LPPOINT point) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r || !point)
        return;
    QPoint p = r->widget->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    // The text goes through the window's procedure and is not stored here. Null is passed on as an
    // empty text, so procedures need not expect it.
    return IsWindow(hwnd) && SendMessage(hwnd, WM_SETTEXT, 0, (LPARAM)(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int capacity) {
    if (!buffer || capacity <= 0)
        return 0;
    // Made empty first, so that the buffer is a proper string even if no procedure answers.
    buffer[0] = 0;
    return (int)SendMessage(hwnd, WM_GETTEXT, (WPARAM)capacity, (LPARAM)buffer);
}

int GetWindowTextLength(HWND hwnd) {
    return (int)SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
}

int WindowCopyText(const std::string &text, LPSTR buffer, int capacity) {
    if (!buffer || capacity <= 0)
        return 0;
    // Capacity includes the closing NUL: "Account" into 5 bytes becomes "Acco" and the answer is
    // 4, the characters copied without the NUL.
    int n = std::min((int)text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return n;
}

void WindowNotifyParent(HWND control, WORD code) {
    WindowRecord *r = WindowLookup(control);
    // A control being destroyed reports nothing more, so that losing focus on the way out, for
    // example, does not reach the parent as a command.
    if (!r || !r->parent || r->destroying)
        return;
    // For control 1702 with handle 12 and EN_CHANGE, wParam is 1702 and lParam is 0x0300000C.
    SendMessage(r->parent, WM_COMMAND, (WPARAM)(WORD)r->id, MAKELPARAM(control, code));
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return FALSE;
    QWidget *w = Outer(r);
    BOOL wasDisabled = !IsWindowEnabled(hwnd);
    // A top-level window is disabled while a modal window stands over it, and that window's
    // modality already keeps the input from it: it is not drawn greyed, menus and toolbar
    // included, as the older system did not, and it is not repainted for it at every dialog.
    if (!w->isWindow())
        w->setEnabled(enable != FALSE);
    if (enable)
        r->style &= ~WS_DISABLED;
    else
        r->style |= WS_DISABLED;
    // Equal means changed, since one side says disabled and the other enable: a disabled window
    // being enabled (true, true) or an enabled one being disabled (false, false). Repeating a
    // state sends no WM_ENABLE.
    if (wasDisabled == (enable != FALSE))
        SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r)
        return FALSE;
    QWidget *w = Outer(r);
    // The style bit is the answer for a top-level window, because EnableWindow leaves its widget
    // alone. For the others Qt answers, so a child of a disabled parent counts as disabled.
    return w->isWindow() ? !(r->style & WS_DISABLED) : w->isEnabled();
}

HWND SetFocus(HWND hwnd) {
    HWND previous = GetFocus();
    WindowRecord *r = WindowLookup(hwnd);
    if (r && r->widget) {
        QWidget *w = r->widget->focusProxy() ? r->widget->focusProxy() : r->widget.data();
        // Qt gives the keyboard only to a widget in the active window, so the window around it is
        // activated first. An unknown handle changes nothing, and the former focus is answered
        // either way.
        if (QWidget *top = w->window(); top && !top->isActiveWindow())
            top->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

HWND GetFocus() {
    QWidget *w = QApplication::focusWidget();
    // The focused widget may be an inner part of a control with no handle of its own, so the
    // search goes upwards to the window that holds it.
    return w ? WindowAtOrAbove(w) : 0;
}

HWND SetCapture(HWND hwnd) {
    HWND previous = g_capture;
    WindowRecord *r = WindowLookup(hwnd);
    // An unknown window leaves the capture where it was. Only the handle is recorded here; Qt is
    // not asked to grab the mouse.
    if (!r || !r->widget)
        return previous;
    g_capture = hwnd;
    return previous;
}

BOOL ReleaseCapture() {
    g_capture = 0;
    return TRUE;
}

HWND GetCapture() {
    return IsWindow(g_capture) ? g_capture : 0;
}
