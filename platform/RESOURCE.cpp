// The resource registries: menus, accelerator tables, dialog templates, icons, cursors and help
// documents by name (without regard to case), and the handles of loaded cursors and icons.
#include "RESOURCE.h"

#include "RESOURCE_INTERNAL.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QStyle>

#include <map>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Neither of two names that differ only in case is less than the other, so a map with this order
// holds them as one key: "Commands" finds what "COMMANDS" registered.
struct NameLess {
    bool operator()(const std::string &a, const std::string &b) const {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

template <typename T> using Registry = std::map<std::string, T, NameLess>;

// Keeps the pointer and the length only; the items stay where the caller has them.
struct MenuEntry {
    const MENUITEMTEMPLATE *items;
    size_t count;
};
struct AccelEntry {
    const ACCEL *entries;
    size_t count;
};
// The hot spot matters for cursors only; icons are stored with 0, 0.
struct ImageEntry {
    const char *const *xpm;
    int hotX;
    int hotY;
};
// The text is copied here, unlike the menu, accelerator and dialog tables, so the caller's buffer
// may go after registration.
struct HelpEntry {
    std::string text;
    HelpFormat format;
};

struct Registries {
    Registry<MenuEntry> menus;
    Registry<AccelEntry> accels;
    Registry<const DLGTEMPLATE *> dialogs;
    Registry<ImageEntry> icons;
    Registry<ImageEntry> cursors;
    Registry<HelpEntry> helps;
};

// The maps are built on the first call, so a menu, accelerator, dialog or help registration made
// while another file's static objects are being set up finds its map ready.
Registries &All() {
    static Registries registries;
    return registries;
}
Registry<MenuEntry> &Menus() {
    return All().menus;
}
Registry<AccelEntry> &Accels() {
    return All().accels;
}
Registry<const DLGTEMPLATE *> &Dialogs() {
    return All().dialogs;
}
Registry<ImageEntry> &Icons() {
    return All().icons;
}
Registry<ImageEntry> &Cursors() {
    return All().cursors;
}
Registry<HelpEntry> &Helps() {
    return All().helps;
}

// Loaded cursors and icons; a handle is an index + 1, and a name keeps its handle.
std::vector<QCursor> g_cursors;
// Only ever appended to: taking an element out would shift the ones after it and make handles
// already given out mean other pictures.
std::vector<QPixmap> g_icons;
Registry<HCURSOR> g_cursor_handles;
Registry<HICON> g_icon_handles;

// A number carried in the pointer is never read as text; it becomes "#" and its decimal digits, so
// 32513 gives "#32513". Callers rule out null before they come here.
std::string ResourceKey(LPCSTR name) {
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string((uintptr_t)name);
    return name;
}

Qt::CursorShape StockCursor(uintptr_t id) {
    switch (id) {
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32515: return Qt::CrossCursor;
    case 32516: return Qt::UpArrowCursor;
    }
    // A number without a case of its own gets the arrow, so a numbered cursor always loads.
    return Qt::ArrowCursor;
}

// The picture comes from the application's current style, so the QApplication must exist first. A
// number without a case gets the desktop icon.
QPixmap StockIcon(uintptr_t id) {
    QStyle::StandardPixmap which = QStyle::SP_DesktopIcon;
    switch (id) {
    case 32513: which = QStyle::SP_MessageBoxCritical; break;
    case 32514: which = QStyle::SP_MessageBoxQuestion; break;
    case 32515: which = QStyle::SP_MessageBoxWarning; break;
    case 32516: which = QStyle::SP_MessageBoxInformation; break;
    }
    return QApplication::style()->standardIcon(which).pixmap(32, 32);
}

} // namespace

void RegisterMenuResource(const char *name, const MENUITEMTEMPLATE *items, size_t count) {
    if (name && items)
        Menus()[name] = MenuEntry{items, count};
}

void RegisterAcceleratorResource(const char *name, const ACCEL *entries, size_t count) {
    if (name && entries)
        Accels()[name] = AccelEntry{entries, count};
}

void RegisterDialogResource(const DLGTEMPLATE &dialog) {
    if (dialog.name)
        Dialogs()[dialog.name] = &dialog;
}

const DLGTEMPLATE *FindDialogResource(const char *name) {
    if (!name)
        return nullptr;
    auto it = Dialogs().find(ResourceKey(name));
    return it == Dialogs().end() ? nullptr : it->second;
}

void RegisterIconResource(const char *name, const char *const *xpm) {
    if (!name || !xpm)
        return;
    Icons()[name] = ImageEntry{xpm, 0, 0};
    // Forgets the handle of the older picture, so that the next load builds the new one. Handles
    // already given out go on showing the old picture, which stays in g_icons.
    g_icon_handles.erase(name);
}

void RegisterCursorResource(const char *name, const char *const *xpm, int hotX, int hotY) {
    if (!name || !xpm)
        return;
    Cursors()[name] = ImageEntry{xpm, hotX, hotY};
    g_cursor_handles.erase(name);
}

void RegisterHelpDocument(const char *helpFile, const char *text, HelpFormat format) {
    if (helpFile && text)
        Helps()[helpFile] = HelpEntry{text, format};
}

// Answers the remembered handle when the name was loaded before; otherwise builds the cursor,
// stores it and remembers its handle under the key.
HCURSOR ResourceLoadCursor(LPCSTR name) {
    if (!name)
        return 0;
    std::string key = ResourceKey(name);
    if (auto it = g_cursor_handles.find(key); it != g_cursor_handles.end())
        return it->second;
    QCursor cursor;
    if (IS_INTRESOURCE(name)) {
        cursor = QCursor(StockCursor((uintptr_t)name));
    } else {
        auto it = Cursors().find(key);
        // A miss is not remembered, so the name can still be loaded once it has been registered.
        if (it == Cursors().end())
            return 0;
        cursor = QCursor(QPixmap(it->second.xpm), it->second.hotX, it->second.hotY);
    }
    g_cursors.push_back(cursor);
    // The size after the append is the index + 1: the first cursor gets 1, and 0 stays free to
    // mean none.
    HCURSOR handle = (HCURSOR)g_cursors.size();
    g_cursor_handles[key] = handle;
    return handle;
}

HICON ResourceLoadIcon(LPCSTR name) {
    if (!name)
        return 0;
    std::string key = ResourceKey(name);
    if (auto it = g_icon_handles.find(key); it != g_icon_handles.end())
        return it->second;
    QPixmap pixmap;
    if (IS_INTRESOURCE(name)) {
        pixmap = StockIcon((uintptr_t)name);
    } else {
        auto it = Icons().find(key);
        if (it == Icons().end())
            return 0;
        pixmap = QPixmap(it->second.xpm);
    }
    g_icons.push_back(pixmap);
    HICON handle = (HICON)g_icons.size();
    g_icon_handles[key] = handle;
    return handle;
}

// Valid handles run from 1 to the size of g_cursors. For others the answer is false and *out is
// left as it was.
bool ResourceCursor(HCURSOR cursor, QCursor *out) {
    if (cursor == 0 || cursor > g_cursors.size())
        return false;
    *out = g_cursors[cursor - 1];
    return true;
}

QPixmap ResourceIconPixmap(HICON icon) {
    if (icon == 0 || icon > g_icons.size())
        return QPixmap();
    return g_icons[icon - 1];
}

const MENUITEMTEMPLATE *ResourceMenu(const char *name, size_t *count) {
    // A null name takes the same way out as an unknown one: null is answered and *count is not
    // written.
    auto it = name ? Menus().find(ResourceKey(name)) : Menus().end();
    if (it == Menus().end())
        return nullptr;
    *count = it->second.count;
    return it->second.items;
}

const ACCEL *ResourceAccelerators(const char *name, size_t *count) {
    auto it = name ? Accels().find(ResourceKey(name)) : Accels().end();
    if (it == Accels().end())
        return nullptr;
    *count = it->second.count;
    return it->second.entries;
}

bool ResourceHelpDocument(const char *helpFile, std::string *text, HelpFormat *format) {
    // The file name is looked up as it stands; help documents have no numbered form.
    auto it = helpFile ? Helps().find(helpFile) : Helps().end();
    if (it == Helps().end())
        return false;
    *text = it->second.text;
    *format = it->second.format;
    return true;
}
