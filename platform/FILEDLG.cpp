// The Open and Save As dialog: reading a folder byte for byte, showing its names, and the
// dialog itself with its keys, its checks and its messages.
#include "FILEDLG.h"

#include "MSGBOX.h"
#include "TEXT.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr int kBytesRole = Qt::UserRole; // an item's name or path, as bytes

constexpr char32_t kReplacement = 0xFFFD;

bool Continuation(const std::string &s, size_t i) {
    return i < s.size() && ((unsigned char)s[i] & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at i (0 when there is none) and its code point.
size_t Utf8At(const std::string &s, size_t i, char32_t *cp) {
    unsigned char c = (unsigned char)s[i];
    if (c < 0x80) {
        *cp = c;
        return 1;
    }
    size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    if (length == 0)
        return 0;
    for (size_t k = 1; k < length; ++k)
        if (!Continuation(s, i + k))
            return 0;
    unsigned char second = (unsigned char)s[i + 1];
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second >= 0xA0) ||
        (c == 0xF0 && second < 0x90) || (c == 0xF4 && second >= 0x90))
        return 0;
    char32_t value = c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k)
        value = (value << 6) | ((unsigned char)s[i + k] & 0x3F);
    *cp = value;
    return length;
}

bool IsControl(char32_t cp) {
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
}

bool IsControlChar(QChar c) {
    return IsControl(c.unicode());
}

bool StatOf(const std::string &path, struct stat *st) {
    return ::stat(path.c_str(), st) == 0;
}

bool IsFolder(const std::string &path) {
    struct stat st;
    return StatOf(path, &st) && S_ISDIR(st.st_mode);
}

bool Exists(const std::string &path) {
    struct stat st;
    return StatOf(path, &st);
}

// There as a name, a link that leads nowhere included.
bool Present(const std::string &path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string &folder, const std::string &name) {
    if (!name.empty() && name[0] == '/')
        return name;
    if (name.empty())
        return folder;
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string FolderPart(const std::string &path) {
    size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NamePart(const std::string &path) {
    return path.substr(path.rfind('/') + 1);
}

bool HasWildcard(const QString &text) {
    return text.contains('*') || text.contains('?');
}

char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
}

bool WildcardMatch(const char *p, const char *n) {
    const char *star = nullptr;
    const char *resume = nullptr;
    while (*n) {
        if (*p == '*') {
            star = p++;
            resume = n;
        } else if (*p && (*p == '?' || Folded(*p) == Folded(*n))) {
            ++p;
            ++n;
        } else if (star) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (*p == '*')
        ++p;
    return *p == 0;
}

bool MatchesOne(const std::string &name, const std::string &pattern) {
    if (!name.empty() && name[0] == '.' && (pattern.empty() || pattern[0] != '.'))
        return false;
    if (WildcardMatch(pattern.c_str(), name.c_str()))
        return true;
    // "*.*" and "name.*" also take the names without extension, as they always did.
    const size_t n = pattern.size();
    return n >= 2 && pattern.compare(n - 2, 2, ".*") == 0 && name.find('.') == std::string::npos &&
           WildcardMatch(pattern.substr(0, n - 2).c_str(), name.c_str());
}

// A folder's files that match the patterns and its folders, each sorted by the name shown.
struct Listing {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    int error = 0;
};

void SortShown(std::vector<std::string> &names) {
    std::vector<std::pair<QString, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string &n : names)
        keyed.emplace_back(FileNameShown(n), std::move(n));
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        int c = a.first.compare(b.first, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.second < b.second;
    });
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[i].second);
}

Listing ReadFolder(const std::string &folder, const std::vector<std::string> &patterns) {
    Listing listing;
    DIR *dir = ::opendir(folder.c_str());
    if (!dir) {
        listing.error = errno;
        return listing;
    }
    while (dirent *entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // The entry's own type where the file system gives it; a link is followed.
        const bool isFolder =
            entry->d_type == DT_DIR || ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) &&
                                        IsFolder(Join(folder, name)));
        if (isFolder) {
            if (name[0] != '.')
                listing.folders.push_back(name);
        } else if (FileNameMatches(name, patterns)) {
            listing.files.push_back(name);
        }
    }
    ::closedir(dir);
    SortShown(listing.files);
    SortShown(listing.folders);
    return listing;
}

// The bytes of a name as typed in folder: its UTF-8 form, or the name in the folder that shows
// as the text typed when the UTF-8 form is not there (a name that is not UTF-8, typed as shown).
std::string NameInFolder(const std::string &folder, const QString &name) {
    std::string utf8 = name.toUtf8().toStdString();
    if (name.isEmpty() || name == "." || name == ".." || Present(Join(folder, utf8)))
        return utf8;
    if (DIR *dir = ::opendir(folder.c_str())) {
        std::string found;
        while (dirent *entry = ::readdir(dir))
            if (FileNameShown(entry->d_name) == name) {
                found = entry->d_name;
                break;
            }
        ::closedir(dir);
        if (!found.empty())
            return found;
    }
    return utf8;
}

// A name in a message: at most kMostNameShown characters, its start and its end, so that the
// box of a name as long as the field holds stays small.
constexpr qsizetype kMostNameShown = 120;

QString NameInMessage(const std::string &path) {
    return TextCut(FileNameShown(path), kMostNameShown);
}

QLabel *Label(const char *text, QWidget *buddy) {
    auto *label = new QLabel(TextToQt(text));
    label->setBuddy(buddy);
    return label;
}

} // namespace

QString FileNameShown(const std::string &bytes) {
    QString shown;
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        size_t length = Utf8At(bytes, i, &cp);
        if (length == 0) {
            cp = TextToQt(bytes.data() + i, 1).at(0).unicode();
            length = 1;
        }
        if (IsControl(cp))
            cp = kReplacement;
        shown += QString::fromUcs4(&cp, 1);
        i += length;
    }
    return shown;
}

std::vector<std::string> FilePatterns(const std::string &text) {
    std::vector<std::string> patterns;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = std::min(text.find(';', start), text.size());
        std::string p = text.substr(start, end - start);
        p.erase(0, p.find_first_not_of(' '));
        p.erase(p.find_last_not_of(' ') + 1);
        if (!p.empty())
            patterns.push_back(p);
        start = end + 1;
    }
    return patterns;
}

bool FileNameMatches(const std::string &name, const std::vector<std::string> &patterns) {
    for (const std::string &p : patterns)
        if (MatchesOne(name, p))
            return true;
    return false;
}

std::string FilePathCleaned(const std::string &absolutePath) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= absolutePath.size()) {
        size_t end = std::min(absolutePath.find('/', start), absolutePath.size());
        std::string part = absolutePath.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string cleaned;
    for (const std::string &p : parts)
        cleaned += "/" + p;
    return cleaned.empty() ? "/" : cleaned;
}

FileDialog::FileDialog(const FileDialogSetup &setup) : setup_(setup) {
    setWindowTitle(setup.title);
    name_ = new QLineEdit;
    name_->setObjectName("fileName");
    files_ = new QListWidget;
    files_->setObjectName("fileList");
    types_ = new QComboBox;
    types_->setObjectName("fileTypes");
    path_ = new QLabel;
    path_->setObjectName("folderPath");
    folders_ = new QTreeWidget;
    folders_->setObjectName("folderTree");
    ok_ = new QPushButton("OK");
    cancel_ = new QPushButton("Cancel");
    ok_->setObjectName("ok");
    cancel_->setObjectName("cancel");
    ok_->setDefault(true);

    const int unit = fontMetrics().averageCharWidth();
    const int row = fontMetrics().height();
    files_->setMinimumSize(50 * unit, 11 * row);
    folders_->setMinimumSize(38 * unit, 11 * row);
    for (QAbstractItemView *list : {(QAbstractItemView *)files_, (QAbstractItemView *)folders_}) {
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setTextElideMode(Qt::ElideNone);
        list->installEventFilter(this);
    }
    folders_->setHeaderHidden(true);
    folders_->setRootIsDecorated(false);
    folders_->setItemsExpandable(false);
    folders_->setIndentation(unit * 2);
    // Every level of the tree is always open: no expand arrows.
    folders_->setStyleSheet("QTreeView::branch { image: none; border-image: none; }");
    folders_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    folders_->header()->setStretchLastSection(false);
    path_->setMinimumWidth(38 * unit);
    for (const FileType &t : setup.types)
        types_->addItem(t.description);
    ok_->setMinimumWidth(12 * unit);
    cancel_->setMinimumWidth(12 * unit);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label("File &Name:", name_), 0, 0);
    grid->addWidget(name_, 1, 0);
    grid->addWidget(files_, 2, 0);
    grid->addWidget(Label(setup.save ? "Save File as &Type:" : "List Files of &Type:", types_), 3,
                    0);
    grid->addWidget(types_, 4, 0);
    grid->addWidget(Label("&Directories:", folders_), 0, 1);
    grid->addWidget(path_, 1, 1);
    grid->addWidget(folders_, 2, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 5, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(name_, files_);
    setTabOrder(files_, types_);
    setTabOrder(types_, folders_);
    setTabOrder(folders_, ok_);
    setTabOrder(ok_, cancel_);

    connect(ok_, &QPushButton::clicked, this, &FileDialog::Ok);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(files_, &QListWidget::itemSelectionChanged, this, &FileDialog::FileSelected);
    connect(files_, &QListWidget::itemDoubleClicked, this, &FileDialog::Ok);
    connect(folders_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { FolderActivated(item); });
    connect(types_, &QComboBox::activated, this, &FileDialog::TypeChosen);

    // The first text: a pattern chooses what is listed, a name is kept byte for byte and a
    // folder in front of it is where the dialog starts.
    int type = std::clamp(setup.type, 0, std::max(0, (int)setup.types.size() - 1));
    types_->setCurrentIndex(setup.types.empty() ? -1 : type);
    patterns_ = setup.types.empty() ? std::vector<std::string>{"*.*"} : setup.types[type].patterns;
    std::string start = setup.folder;
    std::string name = setup.name;
    if (name.find('/') != std::string::npos) {
        std::string folder = FolderPart(Join(start, name));
        if (IsFolder(folder)) {
            start = FilePathCleaned(folder);
            name = NamePart(name);
        }
    }
    const QString shown = FileNameShown(name);
    const bool pattern = HasWildcard(shown) && !Present(Join(start, name));
    if (pattern)
        patterns_ = FilePatterns(name);
    if (!ChangeFolder(start, How::FromList))
        ChangeFolder("/", How::FromList);
    name_->setText(shown);
    if (!pattern && !name.empty())
        picked_ = Picked{shown, name};
    FocusName();
}

int FileDialog::Type() const {
    return types_->currentIndex();
}

void FileDialog::FocusName() {
    name_->setFocus(Qt::TabFocusReason);
    name_->selectAll();
}

QString FileDialog::PatternText() const {
    QString text;
    for (const std::string &p : patterns_)
        text += (text.isEmpty() ? "" : ";") + FileNameShown(p);
    return text;
}

bool FileDialog::ChangeFolder(const std::string &folder, How how) {
    Listing listing = ReadFolder(folder, patterns_);
    if (listing.error) {
        if (isVisible()) {
            Refuse(QString("This folder cannot be read (%1):").arg(std::strerror(listing.error)),
                   folder);
            Relist(); // it may be gone from the current folder too
        }
        return false;
    }
    folder_ = folder;
    Fill(listing.files, listing.folders);
    // A folder entered by name shows the pattern again; one chosen in the list keeps a name
    // typed for Save As, so that the name can be typed first and the folder chosen after.
    const QString text = name_->text();
    if (how == How::Typed || text.isEmpty() || HasWildcard(text)) {
        name_->setText(PatternText());
        picked_.reset();
        FocusName();
    }
    return true;
}

void FileDialog::Relist() {
    Listing listing = ReadFolder(folder_, patterns_);
    if (!listing.error)
        Fill(listing.files, listing.folders);
}

void FileDialog::TypeChosen(int index) {
    if (index < 0 || index >= (int)setup_.types.size())
        return;
    patterns_ = setup_.types[index].patterns;
    Relist();
    if (name_->text().isEmpty() || HasWildcard(name_->text()))
        name_->setText(PatternText());
}

void FileDialog::Fill(const std::vector<std::string> &files,
                      const std::vector<std::string> &folders) {
    files_->clear();
    for (const std::string &f : files) {
        auto *item = new QListWidgetItem(FileNameShown(f), files_);
        item->setData(kBytesRole, QByteArray::fromStdString(f));
        item->setToolTip(item->text()); // a name longer than the list is read whole
    }
    folders_->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The folders above the current one, the current one and the folders in it, as a tree.
    // A tree without the toolkit's expand arrows: every level is always open.
    auto add = [](QTreeWidgetItem *item, const QIcon &icon, const std::string &path) {
        item->setIcon(0, icon);
        item->setData(0, kBytesRole, QByteArray::fromStdString(path));
        item->setToolTip(0, item->text(0));
        return item;
    };
    QTreeWidgetItem *parent = add(new QTreeWidgetItem(folders_, QStringList("/")), open, "/");
    std::string path;
    size_t start = 1;
    while (start < folder_.size()) {
        size_t end = std::min(folder_.find('/', start), folder_.size());
        path += "/" + folder_.substr(start, end - start);
        parent = add(new QTreeWidgetItem(parent, QStringList(FileNameShown(NamePart(path)))), open,
                     path);
        start = end + 1;
    }
    QTreeWidgetItem *current = parent;
    for (const std::string &f : folders)
        add(new QTreeWidgetItem(current, QStringList(FileNameShown(f))), closed, Join(folder_, f));
    folders_->expandAll();
    folders_->setCurrentItem(current);
    folders_->scrollToItem(current);
    ShowPath();
}

void FileDialog::ShowPath() {
    const QString full = FileNameShown(folder_);
    path_->setToolTip(full);
    path_->setText(path_->fontMetrics().elidedText(full, Qt::ElideMiddle, path_->width()));
}

void FileDialog::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    ShowPath();
}

void FileDialog::FileSelected() {
    const QList<QListWidgetItem *> selected = files_->selectedItems();
    if (selected.isEmpty())
        return;
    QListWidgetItem *item = selected.first();
    picked_ = Picked{item->text(), item->data(kBytesRole).toByteArray().toStdString()};
    name_->setText(item->text());
}

void FileDialog::FolderActivated(QTreeWidgetItem *item) {
    if (item)
        ChangeFolder(item->data(0, kBytesRole).toByteArray().toStdString(), How::FromList);
}

bool FileDialog::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Enter in the folders enters the folder; in the files it is OK.
    if (watched == folders_)
        FolderActivated(folders_->currentItem());
    else
        Ok();
    return true;
}

// The path of a typed text, each part as the folder before it holds it.
std::string FileDialog::TypedPath(const QString &text) const {
    std::string path = text.startsWith('/') ? "/" : folder_;
    const QStringList parts = text.split('/');
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i].isEmpty() && i + 1 < parts.size())
            continue;
        std::string part = NameInFolder(path, parts[i]);
        path = part.empty() ? path + (path == "/" ? "" : "/") : Join(path, part);
    }
    return path;
}

std::string FileDialog::WithDefaultExtension(const std::string &path) const {
    const std::string name = NamePart(path);
    if (name.empty() || name.find('.') != std::string::npos || setup_.defaultExtension.empty())
        return path;
    std::string extension;
    if (!patterns_.empty()) {
        const std::string &first = patterns_.front();
        size_t dot = first.rfind('.');
        if (dot != std::string::npos && first.find_first_of("*?", dot) == std::string::npos)
            extension = first.substr(dot + 1);
    }
    if (extension.empty() && setup_.defaultExtension.find('*') == std::string::npos)
        extension = setup_.defaultExtension;
    return extension.empty() ? path : path + "." + extension;
}

bool FileDialog::Refuse(const QString &what, const std::string &path) {
    return Refuse(what + "\n" + NameInMessage(path));
}

bool FileDialog::Refuse(const QString &message) {
    MessageBox(setup_.owner, TextFromQt(message).c_str(), TextFromQt(windowTitle()).c_str(),
               MB_OK | MB_ICONEXCLAMATION);
    // Back in the dialog, ready for the name to be typed again.
    activateWindow();
    FocusName();
    return false;
}

void FileDialog::Ok() {
    const QString text = name_->text();
    if (text.isEmpty()) {
        FocusName();
        return;
    }
    // A line end, a tab or a NUL gets into the field only by pasting or dropping text, and no
    // name is meant to hold one. The field shows a line end as a space and a NUL as nothing:
    // the first run of them is selected, to be taken out or typed over.
    if (auto first = std::find_if(text.begin(), text.end(), IsControlChar); first != text.end()) {
        const auto last = std::find_if_not(first, text.end(), IsControlChar);
        Refuse("A file name cannot hold control characters, such as line ends or tabs. The "
               "first of them in this name is selected.");
        name_->setSelection(first - text.begin(), last - first);
        return;
    }
    // A name taken from the list and left as it was is that file's name, byte for byte.
    if (picked_ && text == picked_->shown) {
        OkPath(Join(folder_, picked_->bytes));
        return;
    }
    const std::string path = TypedPath(text);
    const QString last = text.section('/', -1);
    if (HasWildcard(last) && !Present(path)) {
        const std::string folder = FolderPart(path);
        if (!IsFolder(folder)) {
            Refuse("The folder of this file does not exist:", path);
            return;
        }
        patterns_ = FilePatterns(NamePart(path));
        ChangeFolder(FilePathCleaned(folder), How::Typed);
        return;
    }
    OkPath(path);
}

void FileDialog::OkPath(const std::string &typed) {
    if (IsFolder(typed)) {
        ChangeFolder(FilePathCleaned(typed), How::Typed);
        return;
    }
    const std::string path = WithDefaultExtension(typed);
    if (IsFolder(path)) {
        ChangeFolder(FilePathCleaned(path), How::Typed);
        return;
    }
    const std::string folder = FolderPart(path);
    if (NamePart(path).empty() || (setup_.folderMustExist && !IsFolder(folder))) {
        Refuse("The folder of this file does not exist:", path);
        return;
    }
    if (setup_.fileMustExist && !Exists(path)) {
        Refuse("This file does not exist:", path);
        return;
    }
    if (setup_.save && setup_.askToReplace && Present(path)) {
        const std::string text =
            TextFromQt(NameInMessage(path) + "\nThis file already exists.\nReplace it?");
        if (MessageBox(setup_.owner, text.c_str(), TextFromQt(windowTitle()).c_str(),
                       MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
            activateWindow();
            FocusName();
            return;
        }
    }
    chosen_ = FilePathCleaned(path);
    accept();
}
