// The reference the list box is tested against: the list box as it was before it kept its lines
// compactly, its lines in a Qt list model (a QString each) shown by a QListView with uniform
// line heights and a delegate that expands tabs to the tab stops; its messages and
// notifications. Registered as the class "REFLISTBOX".
#include "reference_listbox.h"

#include "platform/CONTROLS.h"
#include "platform/TEXT.h"
#include "platform/WINDOW_INTERNAL.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

namespace {

// Lines added at the end wait in rows_ until the next flush tells the view about all of them at
// once; every other change flushes first.
class LineModel : public QAbstractListModel {
  public:
    explicit LineModel(QObject *parent) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent) const override {
        return parent.isValid() ? 0 : (int)shown_;
    }
    QVariant data(const QModelIndex &index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= (int)shown_)
            return QVariant();
        return rows_[index.row()];
    }

    int Count() const { return (int)rows_.size(); }
    const QString &At(int i) const { return rows_[i]; }
    int Shown() const { return (int)shown_; }

    int Append(QString text) {
        rows_.push_back(std::move(text));
        if (!flushQueued_) {
            flushQueued_ = true;
            QMetaObject::invokeMethod(
                this, [this]() { Flush(); }, Qt::QueuedConnection);
        }
        return (int)rows_.size() - 1;
    }
    void Flush() {
        flushQueued_ = false;
        if (shown_ == rows_.size())
            return;
        beginInsertRows(QModelIndex(), (int)shown_, (int)rows_.size() - 1);
        shown_ = rows_.size();
        endInsertRows();
    }
    int Insert(int at, QString text) {
        Flush();
        beginInsertRows(QModelIndex(), at, at);
        rows_.insert(rows_.begin() + at, std::move(text));
        shown_ = rows_.size();
        endInsertRows();
        return at;
    }
    void Remove(int at) {
        Flush();
        beginRemoveRows(QModelIndex(), at, at);
        rows_.erase(rows_.begin() + at);
        shown_ = rows_.size();
        endRemoveRows();
    }
    void Clear() {
        beginResetModel();
        rows_.clear();
        shown_ = 0;
        endResetModel();
    }

  private:
    std::vector<QString> rows_;
    size_t shown_ = 0;
    bool flushQueued_ = false;
};

// Draws a line with its tabs expanded to the list box's tab stops (in dialog units).
class TabDelegate : public QStyledItemDelegate {
  public:
    explicit TabDelegate(QObject *parent) : QStyledItemDelegate(parent) {}
    std::vector<int> stops; // empty: every 32 units

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        QString text = index.data().toString();
        bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect,
                          selected ? option.palette.highlight() : option.palette.base());
        painter->setPen(selected ? option.palette.highlightedText().color()
                                 : option.palette.text().color());
        painter->setFont(option.font);
        QFontMetrics metrics(option.font);
        int x = option.rect.left() + 2;
        int unit = std::max(1, metrics.averageCharWidth());
        int tab = 0;
        const QStringList parts = text.split('\t');
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0)
                x = option.rect.left() + 2 + NextStop(x - option.rect.left() - 2, unit, tab++);
            painter->drawText(
                QRect(x, option.rect.top(), option.rect.right() - x + 1, option.rect.height()),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
            x += metrics.horizontalAdvance(parts[i]);
        }
        if (option.state & QStyle::State_HasFocus)
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override {
        return QSize(option.rect.width(), QFontMetrics(option.font).height());
    }

  private:
    int NextStop(int x, int unit, int index) const {
        if (stops.size() > 1 && index < (int)stops.size())
            return stops[index] * unit / 4;
        int every = (stops.size() == 1 ? stops[0] : 32) * unit / 4;
        every = std::max(1, every);
        return (x / every + 1) * every;
    }
};

class ListBoxView : public QListView {
  public:
    explicit ListBoxView(QWidget *parent) : QListView(parent) {}
    LineModel *lines = nullptr;
    TabDelegate *delegate = nullptr;
    bool quiet = false; // selection changes made by messages send no notification
};

ListBoxView *View(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    return r ? dynamic_cast<ListBoxView *>(r->widget.data()) : nullptr;
}

QString Text(LPARAM lParam) {
    return TextToQt(reinterpret_cast<const char *>(lParam));
}

int Selected(ListBoxView *view) {
    QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? LB_ERR : rows.first().row();
}

// Selects the line (none for a row outside the list) and scrolls it into view. A selection made
// for a message sends no notification; one the user made (byUser) sends LBN_SELCHANGE as a
// click does.
int Select(ListBoxView *view, int row, bool byUser = false) {
    view->lines->Flush();
    view->quiet = !byUser;
    if (row < 0 || row >= view->lines->Count()) {
        view->selectionModel()->clearSelection();
        view->quiet = false;
        return LB_ERR;
    }
    QModelIndex index = view->lines->index(row);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    view->scrollTo(index);
    view->quiet = false;
    return row;
}

// The lines shown whole at once, at least one.
int PageLines(ListBoxView *view) {
    int line = view->lines->Shown() > 0 ? view->sizeHintForRow(0) : 0;
    return line > 0 ? std::max(1, view->viewport()->height() / line) : 1;
}

bool IsMovingKey(WPARAM key) {
    return key == VK_HOME || key == VK_END || key == VK_UP || key == VK_DOWN || key == VK_PRIOR ||
           key == VK_NEXT;
}

// The line a moving key selects from the selected line (LB_ERR: none is, and the key starts at
// the first line). Up and PageUp stop at the first line, Down and PageDown at the last; a page
// keeps one line of the one before in view.
int KeyTarget(ListBoxView *view, WPARAM key, int selected) {
    int last = view->lines->Count() - 1;
    int from = std::max(0, selected);
    int page = std::max(1, PageLines(view) - 1);
    int to = from;
    switch (key) {
    case VK_HOME: to = 0; break;
    case VK_END: to = last; break;
    case VK_UP: to = from - 1; break;
    case VK_DOWN: to = selected < 0 ? 0 : from + 1; break;
    case VK_PRIOR: to = from - page; break;
    case VK_NEXT: to = from + page; break;
    }
    return std::clamp(to, 0, last);
}

// The moving keys select the line they move to, whether a line was selected before or not, as
// the older list box did (Qt's own moves the current line, which an empty selection leaves on
// the first line, and selects nothing where it does not move). Answers false for other keys.
bool MoveKey(ListBoxView *view, WPARAM key) {
    if (!IsMovingKey(key))
        return false;
    view->lines->Flush();
    if (view->lines->Count() == 0)
        return true;
    int selected = Selected(view);
    int to = KeyTarget(view, key, selected);
    if (to == selected)
        view->scrollTo(view->lines->index(to));
    else
        Select(view, to, true);
    return true;
}

int Find(ListBoxView *view, int after, const QString &text, bool exact) {
    int n = view->lines->Count();
    for (int k = 1; k <= n; ++k) {
        int i = ((after + k) % n + n) % n;
        const QString &line = view->lines->At(i);
        if (exact ? QString::compare(line, text, Qt::CaseInsensitive) == 0
                  : line.startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return LB_ERR;
}

int SortedPosition(ListBoxView *view, const QString &text) {
    int low = 0, high = view->lines->Count();
    while (low < high) {
        int mid = (low + high) / 2;
        if (QString::compare(view->lines->At(mid), text, Qt::CaseInsensitive) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

void SetTabStops(ListBoxView *view, int count, const int *stops) {
    view->delegate->stops.assign(stops ? stops : nullptr,
                                 stops ? stops + std::max(0, count) : nullptr);
    view->viewport()->update();
}

QWidget *MakeListBox(HWND hwnd, const CREATESTRUCT &cs, QWidget *parent) {
    DWORD style = (DWORD)cs.style;
    auto *view = new ListBoxView(parent);
    view->lines = new LineModel(view);
    view->delegate = new TabDelegate(view);
    view->setModel(view->lines);
    view->setItemDelegate(view->delegate);
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTextElideMode(Qt::ElideNone);
    view->setWordWrap(false);
    view->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                          : Qt::ScrollBarAlwaysOff);
    view->setFrameShape((style & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
    view->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    bool notify = (style & LBS_NOTIFY) != 0;
    QObject::connect(view, &QAbstractItemView::doubleClicked, [hwnd, notify]() {
        if (notify)
            WindowNotifyParent(hwnd, LBN_DBLCLK);
    });
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged,
                     [hwnd, view, notify]() {
                         if (notify && !view->quiet)
                             WindowNotifyParent(hwnd, LBN_SELCHANGE);
                     });
    ControlNotifyFocus(view, hwnd, LBN_SETFOCUS, LBN_KILLFOCUS);
    return view;
}

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ListBoxView *view = View(hwnd);
    if (!view)
        return DefWindowProc(hwnd, message, wParam, lParam);
    LineModel *lines = view->lines;
    int index = (int)wParam;
    bool valid = index >= 0 && index < lines->Count();
    switch (message) {
    case LB_ADDSTRING:
        if (GetWindowLong(hwnd, GWL_STYLE) & LBS_SORT)
            return lines->Insert(SortedPosition(view, Text(lParam)), Text(lParam));
        return lines->Append(Text(lParam));
    case LB_INSERTSTRING:
        if (index == -1)
            return lines->Append(Text(lParam));
        if (index < 0 || index > lines->Count())
            return LB_ERR;
        return lines->Insert(index, Text(lParam));
    case LB_DELETESTRING:
        if (!valid)
            return LB_ERR;
        lines->Remove(index);
        return lines->Count();
    case LB_RESETCONTENT: lines->Clear(); return 0;
    case LB_GETCOUNT: return lines->Count();
    case LB_GETCURSEL: lines->Flush(); return Selected(view);
    case LB_SETCURSEL: return Select(view, index);
    case LB_GETTEXT:
        if (!valid)
            return LB_ERR;
        return WindowCopyText(TextFromQt(lines->At(index)), (LPSTR)lParam, 0x7FFFFFFF);
    case LB_GETTEXTLEN: return valid ? lines->At(index).size() : LB_ERR;
    case LB_FINDSTRING: return Find(view, index, Text(lParam), false);
    case LB_FINDSTRINGEXACT: return Find(view, index, Text(lParam), true);
    case LB_SELECTSTRING: {
        int found = Find(view, index, Text(lParam), false);
        return found == LB_ERR ? LB_ERR : Select(view, found);
    }
    case LB_SETTABSTOPS: SetTabStops(view, index, reinterpret_cast<const int *>(lParam)); return 1;
    case LB_GETTOPINDEX: {
        lines->Flush();
        QModelIndex top = view->indexAt(QPoint(1, 1));
        return top.isValid() ? top.row() : 0;
    }
    case LB_SETTOPINDEX:
        if (!valid)
            return LB_ERR;
        lines->Flush();
        view->scrollTo(lines->index(index), QAbstractItemView::PositionAtTop);
        return 0;
    case WM_SETREDRAW: view->setUpdatesEnabled(wParam != 0); return 0;
    case WM_KEYDOWN:
        if (MoveKey(view, wParam))
            return 0;
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

void ReferenceListBoxRegisterClass() {
    WindowRegisterOwnClass("REFLISTBOX", WindowKind::Control, ListBoxProc, MakeListBox);
}
