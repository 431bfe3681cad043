// The list box as a screen reader reads it: a list (a table of one column, as Qt's own item views
// are) whose items are its lines, each with its text, its selected and focused states and its
// place while it is in view. The count comes from the list box; an item is made when a client
// first asks for its line and kept until the line goes, so that a million lines cost nothing
// until they are read.
#include "LISTBOX_ACCESSIBLE.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <map>
#include <vector>

class ListBoxAccessible;

namespace {

// One line of the list. It knows its line by number; the list moves the number when lines are
// put in or taken out before it.
class LineItem : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    LineItem(ListBoxAccessible *list, int line) : list_(list), line_(line) {}

    int Line() const { return line_; }
    void MoveTo(int line) { line_ = line; }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface *>(this)
                   : nullptr;
    }

    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return line_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

  private:
    ListBoxAccessible *list_;
    int line_;
};

} // namespace

// The list. Its lines are null once the list box is gone (its widget may still be asked about
// while it is taken down); it answers then for no line.
class ListBoxAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    ListBoxAccessible(QWidget *widget, ListBoxLines *lines)
        : QAccessibleWidget(widget, QAccessible::List), lines_(lines) {
        lines_->accessible = this;
    }
    ~ListBoxAccessible() override {
        if (lines_)
            lines_->accessible = nullptr;
        ForgetItems(0);
    }

    ListBoxLines *Lines() const { return lines_; }
    QWidget *Box() const { return widget(); }
    void Forget() {
        lines_ = nullptr;
        ForgetItems(0);
    }

    // The items of lines from `from` on move by `by` (a line taken out at `from` goes first).
    void Move(int from, int by) {
        std::vector<std::pair<int, QAccessible::Id>> moved;
        for (auto it = items_.lower_bound(from); it != items_.end(); it = items_.erase(it))
            moved.push_back(*it);
        for (auto [line, id] : moved) {
            if (by < 0 && line < from - by) {
                QAccessible::deleteAccessibleInterface(id);
                continue;
            }
            if (auto *item = static_cast<LineItem *>(QAccessible::accessibleInterface(id))) {
                item->MoveTo(line + by);
                items_.emplace(line + by, id);
            }
        }
    }
    void ForgetItems(int from) {
        for (auto it = items_.lower_bound(from); it != items_.end(); it = items_.erase(it))
            QAccessible::deleteAccessibleInterface(it->second);
    }

    bool isValid() const override { return lines_ != nullptr && QAccessibleWidget::isValid(); }
    QAccessible::Role role() const override { return QAccessible::List; }
    int childCount() const override { return lines_ ? lines_->LineCount() : 0; }
    QAccessibleInterface *child(int index) const override {
        if (!lines_ || index < 0 || index >= lines_->LineCount())
            return nullptr;
        auto found = items_.find(index);
        if (found != items_.end())
            if (QAccessibleInterface *item = QAccessible::accessibleInterface(found->second))
                return item;
        auto *item = new LineItem(const_cast<ListBoxAccessible *>(this), index);
        items_[index] = QAccessible::registerAccessibleInterface(item);
        return item;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        const auto *item = dynamic_cast<const LineItem *>(child);
        return item && item->table() == this && item->isValid() ? item->Line() : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        if (!lines_)
            return nullptr;
        return child(lines_->LineAt(widget()->mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface *focusChild() const override {
        return lines_ && lines_->CurrentLine() >= 0 ? child(lines_->CurrentLine()) : nullptr;
    }
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override {
        return column == 0 ? child(row) : nullptr;
    }
    int selectedCellCount() const override { return selectedRowCount(); }
    QList<QAccessibleInterface *> selectedCells() const override {
        QList<QAccessibleInterface *> cells;
        if (selectedRowCount() > 0)
            cells.append(child(lines_->SelectedLine()));
        return cells;
    }
    QString columnDescription(int) const override { return QString(); }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return lines_ && lines_->SelectedLine() >= 0; }
    int columnCount() const override { return 1; }
    int rowCount() const override { return childCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        return selectedRowCount() > 0 ? QList<int>{lines_->SelectedLine()} : QList<int>{};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override {
        return lines_ && row >= 0 && row == lines_->SelectedLine();
    }
    // A client selects as a user does, and no more than a user can: a disabled list box takes no
    // selection.
    bool selectRow(int row) override {
        if (!lines_ || !widget()->isEnabled() || row < 0 || row >= lines_->LineCount())
            return false;
        lines_->SelectLine(row);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override {
        if (!isRowSelected(row) || !widget()->isEnabled())
            return false;
        lines_->SelectLine(-1);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // The list box moves its items itself, as its lines change, before it tells the client.
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

  private:
    ListBoxLines *lines_;
    mutable std::map<int, QAccessible::Id> items_;
};

namespace {

bool LineItem::isValid() const {
    return list_->Lines() != nullptr && line_ < list_->Lines()->LineCount();
}
QWindow *LineItem::window() const {
    return list_->window();
}
QAccessibleInterface *LineItem::parent() const {
    return list_;
}
QAccessibleInterface *LineItem::table() const {
    return list_;
}

QString LineItem::text(QAccessible::Text t) const {
    return t == QAccessible::Name && isValid() ? list_->Lines()->LineName(line_) : QString();
}

QRect LineItem::rect() const {
    if (!isValid())
        return QRect();
    QRect shown = list_->Lines()->LineRect(line_);
    if (shown.isEmpty() || !list_->Box()->isVisible())
        return QRect();
    return shown.translated(list_->Box()->mapToGlobal(QPoint(0, 0)));
}

bool LineItem::isSelected() const {
    return isValid() && line_ == list_->Lines()->SelectedLine();
}

QAccessible::State LineItem::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    ListBoxLines *lines = list_->Lines();
    state.selectable = true;
    state.focusable = true;
    state.selected = line_ == lines->SelectedLine();
    state.focused = line_ == lines->CurrentLine();
    state.invisible = rect().isEmpty();
    state.disabled = !list_->Box()->isEnabled();
    return state;
}

QAccessibleInterface *MakeInterface(const QString &, QObject *object) {
    auto *lines = dynamic_cast<ListBoxLines *>(object);
    auto *widget = qobject_cast<QWidget *>(object);
    return lines && widget ? new ListBoxAccessible(widget, lines) : nullptr;
}

void Tell(QWidget *box, QAccessible::Event type, int line) {
    QAccessibleEvent event(box, type);
    event.setChild(line);
    QAccessible::updateAccessibility(&event);
}

void TellModel(QWidget *box, QAccessibleTableModelChangeEvent::ModelChangeType type, int first,
               int last) {
    QAccessibleTableModelChangeEvent event(box, type);
    event.setFirstRow(first);
    event.setLastRow(last);
    QAccessible::updateAccessibility(&event);
}

} // namespace

ListBoxLines::~ListBoxLines() {
    if (accessible)
        accessible->Forget();
}

void ListBoxAccessibleInstall() {
    QAccessible::installFactory(MakeInterface);
}

void ListBoxTellFocus(QWidget *box, int line) {
    if (line >= 0 && QAccessible::isActive() && box->hasFocus())
        Tell(box, QAccessible::Focus, line);
}

// As the list view before it: the line selected first, then the one let go.
void ListBoxTellSelection(QWidget *box, int before, int after) {
    if (before == after || !QAccessible::isActive())
        return;
    if (after >= 0)
        Tell(box, QAccessible::SelectionAdd, after);
    if (before >= 0)
        Tell(box, QAccessible::SelectionRemove, before);
}

void ListBoxTellInserted(QWidget *box, ListBoxLines *lines, int line) {
    if (lines->accessible)
        lines->accessible->Move(line, 1);
    if (QAccessible::isActive())
        TellModel(box, QAccessibleTableModelChangeEvent::RowsInserted, line, line);
}

void ListBoxTellAppended(QWidget *box, int first, int last) {
    if (QAccessible::isActive())
        TellModel(box, QAccessibleTableModelChangeEvent::RowsInserted, first, last);
}

// As the list view did, which named no line for the selection let go with the only line.
void ListBoxTellRemoving(QWidget *box, int line, int heir, bool selected, bool current) {
    if (!QAccessible::isActive() || (!selected && !current))
        return;
    if (selected && heir >= 0)
        ListBoxTellSelection(box, line, heir);
    else if (selected)
        Tell(box, QAccessible::SelectionRemove, -1);
    if (current)
        ListBoxTellFocus(box, heir);
}

void ListBoxTellRemoved(QWidget *box, ListBoxLines *lines, int line) {
    if (lines->accessible)
        lines->accessible->Move(line, -1);
    if (QAccessible::isActive())
        TellModel(box, QAccessibleTableModelChangeEvent::RowsRemoved, line, line);
}

void ListBoxTellReset(QWidget *box, ListBoxLines *lines) {
    if (lines->accessible)
        lines->accessible->ForgetItems(0);
    if (QAccessible::isActive())
        TellModel(box, QAccessibleTableModelChangeEvent::ModelReset, -1, -1);
}
