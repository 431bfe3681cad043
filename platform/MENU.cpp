// Menus built from the menu resources and shown as a top-level window's Qt menu bar, item
// states, and accelerator tables with TranslateAccelerator.
#include "MENU.h"

#include "MENU_INTERNAL.h"
#include "QUEUE.h"
#include "QUEUE_INTERNAL.h"
#include "RESOURCE_INTERNAL.h"
#include "TEXT.h"
#include "WINDOW_INTERNAL.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <cstring>

namespace {

// Turns flat menu resources into trees of records, mirrors a tree as a Qt menu bar on a window,
// and matches key messages against accelerator tables. Handles are positions in two growing
// vectors, with 0 meaning none. The flags in a record are the lasting state: they can be changed
// before any bar exists, are applied when the bar is filled, and are pushed to the live action on
// later changes. Menu choices and accelerators both end as WM_COMMAND, the first posted through
// the queue, the second sent at once.
struct MenuItem {
    UINT flags = 0;
    UINT id = 0;
    std::string text;
    // Handle of the submenu's own record, 0 for a plain item or separator. DestroyMenu follows it
    // to free the whole tree.
    HMENU popup = 0;
    // Empty until the menu is shown, and always for separators. The QPointer clears itself when Qt
    // deletes the action with its bar, so a later state change cannot reach a dead object.
    QPointer<QAction> action;
};

struct MenuRecord {
    bool used = false;
    std::vector<MenuItem> items;
    HWND window = 0; // the window whose bar it is
};

// Slot 0 is a filler so that handle 0 can mean "no menu". Slots are only appended, and a destroyed
// one stays unused, so an old handle never comes to name a different menu.
std::vector<MenuRecord> g_menus(1);

struct AccelTable {
    std::vector<ACCEL> entries;
};
std::vector<AccelTable> g_accels;

MenuRecord *Menu(HMENU menu) {
    if (menu == 0 || menu >= g_menus.size() || !g_menus[menu].used)
        return nullptr;
    return &g_menus[menu];
}

HMENU NewMenu() {
    g_menus.emplace_back();
    g_menus.back().used = true;
    return (HMENU)(g_menus.size() - 1);
}

// Builds one level from the table at i, up to its MF_END entry or the table's end.
HMENU BuildLevel(const MENUITEMTEMPLATE *items, size_t count, size_t &i) {
    // The handle is kept, not a reference to the record: the recursive call below appends to
    // g_menus, which may move every record.
    HMENU menu = NewMenu();
    while (i < count) {
        const MENUITEMTEMPLATE &t = items[i++];
        // A bare MF_END entry only closes the level and adds no item. With text, or on a popup or
        // separator, the entry is added first and the level ends after it.
        if ((t.flags & MF_END) && !(t.flags & (MF_POPUP | MF_SEPARATOR)) && !t.text)
            break;
        MenuItem item;
        item.flags = t.flags & ~MF_END;
        item.id = t.id;
        item.text = t.text ? t.text : "";
        if (t.flags & MF_POPUP) {
            // The popup's entries follow it in the table, and i is shared by reference, so the
            // nested call leaves i just past them. For File (popup), Open, Exit with MF_END, Help
            // (popup), the inner level takes Open and Exit, and this one resumes at Help.
            HMENU popup = BuildLevel(items, count, i);
            item.popup = popup;
        }
        g_menus[menu].items.push_back(item);
        if (t.flags & MF_END)
            break;
    }
    return menu;
}

MenuItem *FindItem(HMENU menu, UINT item, UINT flags) {
    MenuRecord *m = Menu(menu);
    if (!m)
        return nullptr;
    // A position counts within this level alone, separators included; a command number is searched
    // depth first through the popups, and the first match wins.
    if (flags & MF_BYPOSITION)
        return item < m->items.size() ? &m->items[item] : nullptr;
    for (MenuItem &i : m->items) {
        if (!i.popup && !(i.flags & MF_SEPARATOR) && i.id == item)
            return &i;
        if (i.popup)
            if (MenuItem *found = FindItem(i.popup, item, flags))
                return found;
    }
    return nullptr;
}

void ApplyState(MenuItem &item) {
    if (!item.action)
        return;
    item.action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    // Once checkable, an action stays so; unchecking removes the mark without changing the kind of
    // item.
    item.action->setCheckable((item.flags & MF_CHECKED) != 0 || item.action->isCheckable());
    item.action->setChecked((item.flags & MF_CHECKED) != 0);
}

// Works for the bar and for each popup alike, as both take actions through QWidget. Everything
// created is parented to the widget being filled and goes away with it.
void Fill(QWidget *bar, HMENU menu, HWND hwnd) {
    MenuRecord *m = Menu(menu);
    if (!m)
        return;
    for (MenuItem &item : m->items) {
        QString text = TextToQt(item.text.c_str());
        if (item.flags & MF_SEPARATOR) {
            auto *separator = new QAction(bar);
            separator->setSeparator(true);
            bar->addAction(separator);
            continue;
        }
        if (item.popup) {
            auto *popup = new QMenu(text, bar);
            Fill(popup, item.popup, hwnd);
            item.action = popup->menuAction();
            bar->addAction(popup->menuAction());
        } else {
            auto *action = new QAction(text, bar);
            UINT id = item.id;
            // The lambda copies the window and number instead of pointing at the item, whose
            // record may be destroyed while the bar is still there.
            QObject::connect(action, &QAction::triggered,
                             [hwnd, id]() { PostMessage(hwnd, WM_COMMAND, id, 0); });
            item.action = action;
            bar->addAction(action);
        }
        ApplyState(item);
    }
}

int PreviousState(const MenuItem &item, UINT mask) {
    return (int)(item.flags & mask);
}

} // namespace

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
    size_t count = 0;
    const MENUITEMTEMPLATE *items = ResourceMenu(name, &count);
    if (!items)
        return 0;
    size_t i = 0;
    return BuildLevel(items, count, i);
}

// Puts the menu bar on a top-level window's main window, or removes it.
static void MenuAttach(HWND hwnd, HMENU menu) {
    WindowRecord *r = WindowLookup(hwnd);
    auto *main = r ? qobject_cast<QMainWindow *>(r->outer.data()) : nullptr;
    if (!main)
        return;
    if (!Menu(menu)) {
        main->setMenuBar(nullptr);
        return;
    }
    auto *bar = new QMenuBar();
    // Keeps the bar inside the window on platforms that would otherwise move it to a shared system
    // menu bar.
    bar->setNativeMenuBar(false);
    Fill(bar, menu, hwnd);
    main->setMenuBar(bar);
}

bool MenuActivateBar(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    auto *main = r ? qobject_cast<QMainWindow *>(r->outer.data()) : nullptr;
    // menuWidget() is asked because QMainWindow::menuBar() would create an empty bar where there
    // is none.
    auto *bar = main ? qobject_cast<QMenuBar *>(main->menuWidget()) : nullptr;
    if (!bar || !bar->isVisible() || !bar->isEnabled() || bar->actions().isEmpty())
        return false;
    // The bar's own handling of Alt pressed and released alone, which the layer's keyboard path
    // (keys through the program's queue) never lets it see: keyboard mode, first menu
    // highlighted, Left and Right move, Down or Enter opens, Escape leaves.
    QWidget *target = QApplication::focusWidget();
    // With the focus in another window or nowhere, the keys go to the bar's own top-level window.
    if (!target || target->window() != bar->window())
        target = bar->window();
    // (Qt's shortcut handling of the press gives the bar the shortcut override it watches for.)
    for (auto [type, modifiers] :
         {std::pair{QEvent::KeyPress, Qt::AltModifier}, {QEvent::KeyRelease, Qt::NoModifier}}) {
        QKeyEvent event(type, Qt::Key_Alt, modifiers);
        // Marks exactly this event for the queue's code. The event lives on the stack, so the mark
        // is taken off again before it goes out of scope.
        QueueSetReinjected(&event);
        QApplication::sendEvent(target, &event);
        QueueSetReinjected(nullptr);
    }
    return true;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    WindowRecord *r = WindowLookup(hwnd);
    if (!r || r->kind != WindowKind::TopLevel)
        return FALSE;
    // The old link is cleared before the new one is set: when the same menu is set again, the
    // reverse order would leave its window at 0.
    if (MenuRecord *old = Menu(r->menu))
        old->window = 0;
    r->menu = menu;
    if (MenuRecord *m = Menu(menu))
        m->window = hwnd;
    MenuAttach(hwnd, menu);
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    return r ? r->menu : 0;
}

BOOL DestroyMenu(HMENU menu) {
    MenuRecord *m = Menu(menu);
    if (!m)
        return FALSE;
    // The popup handles are collected first, because resetting the record discards the items that
    // hold them.
    std::vector<HMENU> popups;
    for (MenuItem &i : m->items)
        if (i.popup)
            popups.push_back(i.popup);
    *m = MenuRecord{};
    for (HMENU p : popups)
        DestroyMenu(p);
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
    // Nothing needs redrawing, since state changes go straight to the live actions.
    return IsWindow(hwnd);
}

int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem *i = FindItem(menu, item, flags);
    if (!i)
        return -1;
    int previous = PreviousState(*i, MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so flags with neither of them enables the item: a greyed
    // item then answers MF_GRAYED and ends up enabled.
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    ApplyState(*i);
    return previous;
}

int CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem *i = FindItem(menu, item, flags);
    if (!i)
        return -1;
    int previous = PreviousState(*i, MF_CHECKED);
    i->flags = (i->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    ApplyState(*i);
    return previous;
}

HMENU GetSubMenu(HMENU menu, int position) {
    MenuRecord *m = Menu(menu);
    if (!m || position < 0 || position >= (int)m->items.size())
        return 0;
    return m->items[position].popup;
}

int GetMenuItemCount(HMENU menu) {
    MenuRecord *m = Menu(menu);
    return m ? (int)m->items.size() : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    MenuRecord *m = Menu(menu);
    if (!m || position < 0 || position >= (int)m->items.size())
        return 0xFFFF;
    const MenuItem &i = m->items[position];
    // A popup gives the same 0xFFFF as a bad position; GetSubMenu tells the two apart.
    return i.popup ? 0xFFFF : i.id;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int capacity, UINT flags) {
    MenuItem *i = FindItem(menu, item, flags);
    if (!i)
        return 0;
    return WindowCopyText(i->text, buffer, capacity);
}

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
    size_t count = 0;
    const ACCEL *entries = ResourceAccelerators(name, &count);
    if (!entries)
        return 0;
    g_accels.push_back(AccelTable{std::vector<ACCEL>(entries, entries + count)});
    // The size after the push is the index plus one: the first table gets handle 1 and sits at
    // index 0. Loading a name again adds another copy under a new handle.
    return (HACCEL)g_accels.size();
}

int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg) {
    if (!msg || table == 0 || table > g_accels.size() || !IsWindow(hwnd))
        return 0;
    bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!keyDown && !character)
        return 0;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    // WM_SYSCHAR itself implies Alt, so it counts even when the key state no longer shows it held.
    bool alt = GetKeyState(VK_MENU) < 0 || msg->message == WM_SYSCHAR;
    for (const ACCEL &a : g_accels[table - 1].entries) {
        bool match = false;
        // All three modifiers must agree: an entry for S with FCONTROL matches Ctrl+S but not
        // Ctrl+Shift+S. Character entries compare only Alt, as Shift and Ctrl have already shaped
        // the character.
        if (a.fVirt & FVIRTKEY)
            match = keyDown && a.key == msg->wParam && shift == ((a.fVirt & FSHIFT) != 0) &&
                    control == ((a.fVirt & FCONTROL) != 0) && alt == ((a.fVirt & FALT) != 0);
        else
            match = character && a.key == msg->wParam && alt == ((a.fVirt & FALT) != 0);
        if (match) {
            // Sent, not posted, so the command has been handled before 1 is returned; the first
            // matching entry ends the search.
            SendMessage(hwnd, WM_COMMAND, a.cmd, MAKELPARAM(0, 1));
            return 1;
        }
    }
    return 0;
}
