// The list box control: its lines kept as the program's bytes in blocks of memory, one offset a
// line, and a scroll area that draws only the lines it shows, with tab stops; its messages and
// notifications. It scrolls a line at a time as the older list box did, keeps one line selected
// at most and a current line for its focus rectangle, and selects by click, by drag, by typing
// the start of a line and by the moving keys. A screen reader reads it through
// LISTBOX_ACCESSIBLE, which asks it for no line before a client does.
#include "LISTBOX.h"

#include "CONTROLS.h"
#include "LISTBOX_ACCESSIBLE.h"
#include "TEXT.h"
#include "WINDOW_INTERNAL.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBasicTimer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// The lines, each with its terminator, in blocks of kBlock bytes (a longer line has a block of
// its own); a line is found by its position, the block's number times kBlock plus its place in
// the block. Appending copies the line once; removing leaves its bytes behind until they are
// more than the lines kept, when the lines are copied into fresh blocks. Emptied, the store keeps
// its blocks for the lines that follow (a rebuild fills the same memory again) until Trim.
class LineStore {
  public:
    int Count() const { return (int)starts_.size(); }
    const char *At(int i) const { return Pointer(starts_[(size_t)i]); }
    size_t Length(int i) const { return std::strlen(At(i)); }

    // False when there is no memory, or no position left, for the line.
    bool Insert(int at, const char *text) {
        size_t size = std::strlen(text) + 1;
        uint32_t position;
        if (!Place(size, &position))
            return false;
        std::memcpy(Pointer(position), text, size);
        if (at == Count())
            starts_.push_back(position);
        else
            starts_.insert(starts_.begin() + at, position);
        kept_ += size;
        return true;
    }
    void Remove(int at) {
        size_t size = Length(at) + 1;
        starts_.erase(starts_.begin() + at);
        kept_ -= size;
        left_ += size;
        if (left_ > kBlock && left_ > kept_)
            Compact();
    }
    void Clear() {
        starts_.clear();
        end_ = 0;
        kept_ = left_ = 0;
    }
    // Frees the blocks past the last line, and the room for offsets when it is twice what the
    // lines take.
    void Trim() {
        size_t used = (size_t)((end_ + kBlock - 1) >> kShift);
        if (blocks_.size() > used)
            blocks_.resize(used);
        if (starts_.capacity() > 2 * starts_.size() + 1024)
            starts_.shrink_to_fit();
    }

  private:
    static constexpr unsigned kShift = 16;
    static constexpr uint64_t kBlock = uint64_t{1} << kShift;
    static constexpr uint64_t kPositions = uint64_t{1} << 32;

    char *Pointer(uint32_t position) const {
        return blocks_[position >> kShift].get() + (position & (kBlock - 1));
    }
    bool Place(size_t size, uint32_t *position) {
        uint64_t start = end_;
        if ((start & (kBlock - 1)) != 0 && (start & (kBlock - 1)) + size > kBlock)
            start = ((start >> kShift) + 1) << kShift;
        bool own = size > kBlock;
        uint64_t spans = own ? (size + kBlock - 1) >> kShift : 1;
        size_t slot = (size_t)(start >> kShift);
        if ((start & (kBlock - 1)) == 0) {
            if (start + (spans << kShift) > kPositions)
                return false;
            // A block kept from before (none is shorter than kBlock) serves a line of the usual
            // size.
            bool kept = !own && slot < blocks_.size() && blocks_[slot] != nullptr;
            if (!kept) {
                char *block = new (std::nothrow) char[own ? size : kBlock];
                if (block == nullptr)
                    return false;
                blocks_.resize(slot);
                blocks_.emplace_back(block);
                blocks_.resize(slot + spans);
            }
        }
        *position = (uint32_t)start;
        end_ = own ? start + (spans << kShift) : start + size;
        return true;
    }
    void Compact() {
        LineStore fresh;
        fresh.starts_.reserve(starts_.size());
        for (int i = 0; i < Count(); i++)
            if (!fresh.Insert(i, At(i)))
                return; // no memory for the copy: the lines stay where they are
        std::swap(*this, fresh);
    }

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<uint32_t> starts_;
    uint64_t end_ = 0;
    size_t kept_ = 0, left_ = 0;
};

class ListBoxView;

// The list box the last message went to, which the next one most often goes to as well; a view
// forgets itself here when it goes.
QWidget *g_last_widget = nullptr;
ListBoxView *g_last_view = nullptr;

class ListBoxView : public QAbstractScrollArea, public ListBoxLines {
  public:
    ~ListBoxView() override {
        if (g_last_view == this) {
            g_last_widget = nullptr;
            g_last_view = nullptr;
        }
    }
    ListBoxView(HWND hwnd, DWORD style, QWidget *parent)
        : QAbstractScrollArea(parent), hwnd_(hwnd), notify_((style & LBS_NOTIFY) != 0) {
        viewport()->setBackgroundRole(QPalette::Base);
        viewport()->setAutoFillBackground(true);
        setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                          : Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                        : Qt::ScrollBarAlwaysOff);
        setFrameShape((style & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
        setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        verticalScrollBar()->setSingleStep(1);
        horizontalScrollBar()->setRange(0, 0);
        lineHeight_ = std::max(1, fontMetrics().height());
    }

    LineStore lines;
    std::vector<int> stops; // empty: every 32 units

    int Selected() const { return selected_; }
    int Top() const { return lines.Count() > 0 ? verticalScrollBar()->value() : 0; }
    // The lines shown whole at once, at least one.
    int PageLines() const {
        return lines.Count() > 0 ? std::max(1, viewport()->height() / lineHeight_) : 1;
    }
    int LineHeight() const { return lineHeight_; }

    // The list changed: the scroll bar learns the count once the caller is done.
    void Changed() {
        scrollStale_ = true;
        if (!syncQueued_) {
            syncQueued_ = true;
            QMetaObject::invokeMethod(this, [this]() { Sync(); }, Qt::QueuedConnection);
        }
    }
    void Sync() {
        syncQueued_ = false;
        TellAppended();
        lines.Trim();
        if (scrollStale_) {
            scrollStale_ = false;
            // The bar counts the lines the top may be, so that the last line ends the view.
            int count = lines.Count();
            int shown = count * lineHeight_ <= viewport()->height()
                            ? count
                            : std::max(0, viewport()->height() / lineHeight_);
            verticalScrollBar()->setPageStep(std::max(1, shown));
            verticalScrollBar()->setRange(0, std::max(0, count - shown));
        }
        viewport()->update();
    }

    // Lines added at the end are told to a screen reader together, as the scroll bar learns of
    // them; a change anywhere else is told at once, after the lines added before it.
    int Insert(int at, const char *text) {
        bool appended = at == lines.Count();
        if (!appended)
            TellAppended();
        if (!lines.Insert(at, text))
            return LB_ERRSPACE;
        if (appended) {
            if (appendedFrom_ < 0)
                appendedFrom_ = at;
        } else {
            selected_ = Moved(selected_, at);
            current_ = Moved(current_, at);
            pressed_ = Moved(pressed_, at);
            ListBoxTellInserted(this, this, at);
        }
        Changed();
        return at;
    }
    void Remove(int at) {
        TellAppended();
        int heir = at + 1 < lines.Count() ? at + 1 : at - 1;
        ListBoxTellRemoving(this, at, heir, selected_ == at, current_ == at);
        lines.Remove(at);
        pressed_ = pressed_ == at ? -1 : Moved(pressed_, at, -1);
        // The line that takes the place of the selected or current line is selected or current,
        // or the one before it when the last line went.
        selected_ = selected_ == at ? std::min(at, lines.Count() - 1) : Moved(selected_, at, -1);
        current_ = current_ == at ? std::min(at, lines.Count() - 1) : Moved(current_, at, -1);
        ListBoxTellRemoved(this, this, at);
        Changed();
    }
    void Clear() {
        appendedFrom_ = -1;
        lines.Clear();
        selected_ = current_ = pressed_ = -1;
        currentSet_ = false;
        ListBoxTellReset(this, this);
        Changed();
    }

    // Selects the line (none for a row outside the list) and scrolls it into view. A selection
    // made for a message tells nothing; one the user made (byUser) tells the parent
    // LBN_SELCHANGE when it changed anything, as a click does.
    int Select(int row, bool byUser = false) {
        if (row < 0 || row >= lines.Count()) {
            SetSelected(-1, byUser);
            return LB_ERR;
        }
        // A screen reader hears of the selection first, then of the focus, as from the list view.
        bool moved = row != current_;
        SetCurrent(row, false);
        SetSelected(row, byUser);
        if (moved && current_ == row)
            ListBoxTellFocus(this, row);
        ScrollTo(row, false);
        return row;
    }
    // What a screen reader reads of the lines.
    int LineCount() const override { return lines.Count(); }
    QString LineName(int line) const override { return TextToQt(At(line)); }
    int SelectedLine() const override { return selected_; }
    int CurrentLine() const override { return current_; }
    QRect LineRect(int line) const override {
        int y = (line - Top()) * lineHeight_;
        if (line < Top() || line >= lines.Count() || y >= viewport()->height())
            return QRect();
        return QRect(viewport()->mapTo(this, QPoint(0, y)),
                     QSize(viewport()->width(), lineHeight_));
    }
    int LineAt(QPoint inWidget) const override {
        QPoint at = viewport()->mapFrom(this, inWidget);
        return viewport()->rect().contains(at) ? RowAt(at) : -1;
    }
    void SelectLine(int line) override {
        if (line < 0)
            SetSelected(-1, true);
        else
            Select(line, true);
    }

    void ScrollTo(int row, bool atTop) {
        Sync();
        int top = verticalScrollBar()->value();
        if (atTop || row < top)
            top = row;
        else if ((row - top + 1) * lineHeight_ > viewport()->height())
            top = std::max(0, row - PageLines() + 1);
        verticalScrollBar()->setValue(top);
    }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int, int) override { viewport()->update(); }
    void resizeEvent(QResizeEvent *event) override {
        QAbstractScrollArea::resizeEvent(event);
        scrollStale_ = true;
        Sync();
    }
    void changeEvent(QEvent *event) override {
        QAbstractScrollArea::changeEvent(event);
        if (event->type() == QEvent::FontChange) {
            lineHeight_ = std::max(1, fontMetrics().height());
            scrollStale_ = true;
            Sync();
        }
    }
    void focusInEvent(QFocusEvent *event) override {
        QAbstractScrollArea::focusInEvent(event);
        // The keyboard's focus shows on the first line until a line is made current.
        if (!currentSet_ && current_ < 0 && lines.Count() > 0 &&
            event->reason() != Qt::MouseFocusReason) {
            current_ = 0;
            ListBoxTellFocus(this, current_);
        }
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent *event) override {
        QAbstractScrollArea::focusOutEvent(event);
        viewport()->update();
    }
    void mousePressEvent(QMouseEvent *event) override {
        int row = RowAt(event->position().toPoint());
        pressed_ = row;
        pressedBeside_ = row < 0;
        if (row < 0)
            return;
        SetCurrent(row);
        bool deselect = (event->modifiers() & Qt::ControlModifier) && row == selected_;
        SetSelected(deselect ? -1 : row, true);
        // A line pressed at the edge comes into view once a double click can no longer follow.
        autoScroll_.start(QApplication::doubleClickInterval() + 100, this);
    }
    // A click beside the lines lets the selected line go when it is let go there too; pressed
    // beside them and let go on a line, it selects that line.
    void mouseReleaseEvent(QMouseEvent *event) override {
        if (!pressedBeside_)
            return;
        pressedBeside_ = false;
        SetSelected(RowAt(event->position().toPoint()), true);
    }
    // Dragged, the selection follows the line under the mouse, above or below the view too,
    // and that line is scrolled into view.
    void mouseMoveEvent(QMouseEvent *event) override {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        int row = RowAt(event->position().toPoint());
        if (row < 0)
            return;
        SetCurrent(row);
        SetSelected(row, true);
        ScrollTo(row, false);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override {
        int row = RowAt(event->position().toPoint());
        if (row < 0 || row != pressed_) {
            mousePressEvent(event);
            return;
        }
        pressed_ = -1;
        Tell(LBN_DBLCLK);
    }
    void timerEvent(QTimerEvent *event) override {
        if (event->timerId() != autoScroll_.timerId())
            return QAbstractScrollArea::timerEvent(event);
        autoScroll_.stop();
        if (pressed_ >= 0 && pressed_ == current_)
            ScrollTo(current_, false);
    }
    void keyPressEvent(QKeyEvent *event) override;

  private:
    static int Moved(int row, int at, int by = 1) { return row >= at ? row + by : row; }

    void Tell(WORD code) {
        if (notify_)
            WindowNotifyParent(hwnd_, code);
    }
    void SetCurrent(int row, bool tell = true) {
        bool moved = row != current_;
        current_ = row;
        currentSet_ = true;
        viewport()->update();
        if (moved && tell)
            ListBoxTellFocus(this, row);
    }
    void SetSelected(int row, bool tell) {
        if (row == selected_)
            return;
        int before = selected_;
        selected_ = row;
        viewport()->update();
        ListBoxTellSelection(this, before, row);
        if (tell)
            Tell(LBN_SELCHANGE);
    }
    // The line at a point of the view, or at its height above or below the view; -1 for none.
    int RowAt(QPoint at) const {
        if (at.x() < 0 || at.x() >= viewport()->width())
            return -1;
        int offset = at.y() >= 0 ? at.y() / lineHeight_ : -((lineHeight_ - 1 - at.y()) / lineHeight_);
        int row = Top() + offset;
        return row >= 0 && row < lines.Count() ? row : -1;
    }
    int NextStop(int x, int unit, int index) const {
        if (stops.size() > 1 && index < (int)stops.size())
            return stops[(size_t)index] * unit / 4;
        int every = (stops.size() == 1 ? stops[0] : 32) * unit / 4;
        every = std::max(1, every);
        return (x / every + 1) * every;
    }
    void PaintLine(QPainter &painter, int row, const QRect &rect, const QFontMetrics &metrics,
                   const QPalette &palette);
    // Typing selects the first line from the current one on, round to the first, that starts
    // with what was typed within the keyboard's interval of each other; a new start, and one
    // key typed again, look from the line after the current one.
    void TypeAhead(const QString &typed);
    bool StartsWith(int row, const QString &text) const {
        const char *line = At(row);
        size_t length = std::strlen(line);
        if (length < (size_t)text.size())
            return false;
        return TextToQt(line, (size_t)text.size()).compare(text, Qt::CaseInsensitive) == 0;
    }
    const char *At(int row) const { return lines.At(row); }
    void TellAppended() {
        if (appendedFrom_ >= 0 && appendedFrom_ < lines.Count())
            ListBoxTellAppended(this, appendedFrom_, lines.Count() - 1);
        appendedFrom_ = -1;
    }

    HWND hwnd_;
    bool notify_;
    int lineHeight_ = 1;
    int selected_ = -1;
    int current_ = -1;
    bool currentSet_ = false;
    int pressed_ = -1;
    bool pressedBeside_ = false;
    bool scrollStale_ = false;
    bool syncQueued_ = false;
    int appendedFrom_ = -1; // the first line added at the end since the last Sync
    QBasicTimer autoScroll_;
    QElapsedTimer typedAt_;
    QString typed_;
};

void ListBoxView::paintEvent(QPaintEvent *event) {
    QPainter painter(viewport());
    QPalette palette = this->palette();
    palette.setCurrentColorGroup(isEnabled() ? QPalette::Active : QPalette::Disabled);
    painter.setFont(font());
    QFontMetrics metrics(font());
    int top = Top();
    int width = viewport()->width();
    QRect exposed = event->rect();
    int first = top + std::max(0, exposed.top()) / lineHeight_;
    int last = std::min(lines.Count() - 1, top + std::max(0, exposed.bottom()) / lineHeight_);
    for (int row = first; row <= last; row++)
        PaintLine(painter, row, QRect(0, (row - top) * lineHeight_, width, lineHeight_), metrics,
                  palette);
}

// A line with its tabs expanded to the tab stops (in dialog units), in the highlight when it is
// selected, in the focus rectangle when it is current and the list box has the focus.
void ListBoxView::PaintLine(QPainter &painter, int row, const QRect &rect,
                            const QFontMetrics &metrics, const QPalette &palette) {
    bool selected = row == selected_;
    painter.fillRect(rect, selected ? palette.highlight() : palette.base());
    painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
    int x = rect.left() + 2;
    int unit = std::max(1, metrics.averageCharWidth());
    int tab = 0;
    const char *line = At(row);
    for (const char *part = line;;) {
        const char *end = std::strchr(part, '\t');
        size_t length = end ? (size_t)(end - part) : std::strlen(part);
        if (part != line)
            x = rect.left() + 2 + NextStop(x - rect.left() - 2, unit, tab++);
        QString text = TextToQt(part, length);
        painter.drawText(QRect(x, rect.top(), rect.right() - x + 1, rect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        x += metrics.horizontalAdvance(text);
        if (end == nullptr)
            break;
        part = end + 1;
    }
    if (row == current_ && hasFocus())
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void ListBoxView::keyPressEvent(QKeyEvent *event) {
    bool modified = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select: {
        bool deselect = (event->modifiers() & Qt::ControlModifier) && current_ >= 0 &&
                        current_ == selected_;
        SetSelected(deselect ? -1 : current_, true);
        if (event->key() == Qt::Key_Space)
            TypeAhead(event->text());
        return;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Sideways there is no other line; with none current the first becomes current.
        if (current_ < 0 && lines.Count() > 0) {
            Select(0, true);
            return;
        }
        event->ignore();
        return;
    default: break;
    }
    if (event->matches(QKeySequence::Copy)) {
        if (current_ >= 0)
            QGuiApplication::clipboard()->setText(TextToQt(At(current_)));
        return;
    }
    if (!event->text().isEmpty() && !modified && event->key() != Qt::Key_Return &&
        event->key() != Qt::Key_Enter && event->key() != Qt::Key_Escape &&
        event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab &&
        event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete) {
        TypeAhead(event->text());
        return;
    }
    event->ignore();
}

void ListBoxView::TypeAhead(const QString &typed) {
    int count = lines.Count();
    if (count == 0)
        return;
    bool skip = false;
    bool timely = typedAt_.isValid() && typedAt_.elapsed() <= QApplication::keyboardInputInterval();
    typedAt_.start();
    if (typed.isEmpty() || !timely) {
        typed_ = typed;
        skip = current_ >= 0;
    } else {
        typed_ += typed;
    }
    if (typed_.size() > 1 && typed_.count(typed_.back()) == typed_.size())
        skip = true;
    int start = current_ >= 0 ? current_ : 0;
    if (skip)
        start = start < count - 1 ? start + 1 : 0;
    for (int k = 0; k < count; k++) {
        int row = (start + k) % count;
        if (StartsWith(row, typed_)) {
            Select(row, true);
            return;
        }
    }
}

ListBoxView *View(WindowRecord *r) {
    if (r == nullptr)
        return nullptr;
    QWidget *widget = r->widget.data();
    if (widget != g_last_widget) {
        g_last_view = dynamic_cast<ListBoxView *>(widget);
        g_last_widget = g_last_view ? widget : nullptr;
    }
    return g_last_view;
}

const char *Text(LPARAM lParam) {
    const char *text = reinterpret_cast<const char *>(lParam);
    return text ? text : "";
}

bool IsMovingKey(WPARAM key) {
    return key == VK_HOME || key == VK_END || key == VK_UP || key == VK_DOWN || key == VK_PRIOR ||
           key == VK_NEXT;
}

// The line a moving key selects from the selected line (LB_ERR: none is, and the key starts at
// the first line). Up and PageUp stop at the first line, Down and PageDown at the last; a page
// keeps one line of the one before in view.
int KeyTarget(ListBoxView *view, WPARAM key, int selected) {
    int last = view->lines.Count() - 1;
    int from = std::max(0, selected);
    int page = std::max(1, view->PageLines() - 1);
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
// the older list box did. Answers false for other keys.
bool MoveKey(ListBoxView *view, WPARAM key) {
    if (!IsMovingKey(key))
        return false;
    if (view->lines.Count() == 0)
        return true;
    int selected = view->Selected();
    int to = KeyTarget(view, key, selected);
    if (to == selected)
        view->ScrollTo(to, false);
    else
        view->Select(to, true);
    return true;
}

// Case does not count; LB_FINDSTRING matches the start of a line, LB_FINDSTRINGEXACT the whole.
int Find(ListBoxView *view, int after, const char *text, bool exact) {
    int n = view->lines.Count();
    QString wanted = TextToQt(text);
    for (int k = 1; k <= n; ++k) {
        int i = ((after + k) % n + n) % n;
        const char *line = view->lines.At(i);
        size_t length = std::strlen(line);
        if (exact ? length == (size_t)wanted.size() &&
                        TextToQt(line, length).compare(wanted, Qt::CaseInsensitive) == 0
                  : length >= (size_t)wanted.size() &&
                        TextToQt(line, (size_t)wanted.size()).compare(wanted, Qt::CaseInsensitive) ==
                            0)
            return i;
    }
    return LB_ERR;
}

int SortedPosition(ListBoxView *view, const char *text) {
    QString wanted = TextToQt(text);
    int low = 0, high = view->lines.Count();
    while (low < high) {
        int mid = (low + high) / 2;
        if (QString::compare(TextToQt(view->lines.At(mid)), wanted, Qt::CaseInsensitive) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

void SetTabStops(ListBoxView *view, int count, const int *stops) {
    view->stops.assign(stops ? stops : nullptr, stops ? stops + std::max(0, count) : nullptr);
    view->viewport()->update();
}

QWidget *MakeListBox(HWND hwnd, const CREATESTRUCT &cs, QWidget *parent) {
    auto *view = new ListBoxView(hwnd, (DWORD)cs.style, parent);
    ControlNotifyFocus(view, hwnd, LBN_SETFOCUS, LBN_KILLFOCUS);
    return view;
}

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord *record = WindowLookup(hwnd);
    ListBoxView *view = View(record);
    if (!view)
        return DefWindowProc(hwnd, message, wParam, lParam);
    LineStore &lines = view->lines;
    int index = (int)wParam;
    bool valid = index >= 0 && index < lines.Count();
    switch (message) {
    case LB_ADDSTRING:
        if (record->style & LBS_SORT)
            return view->Insert(SortedPosition(view, Text(lParam)), Text(lParam));
        return view->Insert(lines.Count(), Text(lParam));
    case LB_INSERTSTRING:
        if (index == -1)
            return view->Insert(lines.Count(), Text(lParam));
        if (index < 0 || index > lines.Count())
            return LB_ERR;
        return view->Insert(index, Text(lParam));
    case LB_DELETESTRING:
        if (!valid)
            return LB_ERR;
        view->Remove(index);
        return lines.Count();
    case LB_RESETCONTENT: view->Clear(); return 0;
    case LB_GETCOUNT: return lines.Count();
    case LB_GETCURSEL: return view->Selected() >= 0 ? view->Selected() : LB_ERR;
    case LB_SETCURSEL: return view->Select(index);
    case LB_GETTEXT: {
        if (!valid)
            return LB_ERR;
        if (lParam == 0)
            return 0;
        size_t length = lines.Length(index);
        std::memcpy(reinterpret_cast<char *>(lParam), lines.At(index), length + 1);
        return (LRESULT)length;
    }
    case LB_GETTEXTLEN: return valid ? (LRESULT)lines.Length(index) : LB_ERR;
    case LB_FINDSTRING: return Find(view, index, Text(lParam), false);
    case LB_FINDSTRINGEXACT: return Find(view, index, Text(lParam), true);
    case LB_SELECTSTRING: {
        int found = Find(view, index, Text(lParam), false);
        return found == LB_ERR ? LB_ERR : view->Select(found);
    }
    case LB_SETTABSTOPS: SetTabStops(view, index, reinterpret_cast<const int *>(lParam)); return 1;
    case LB_GETTOPINDEX: view->Sync(); return view->Top();
    case LB_SETTOPINDEX:
        if (!valid)
            return LB_ERR;
        view->ScrollTo(index, true);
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

void ListBoxRegisterClass() {
    WindowRegisterOwnClass("LISTBOX", WindowKind::Control, ListBoxProc, MakeListBox);
    ListBoxAccessibleInstall();
}

int ListBoxLineHeight(QWidget *listBox) {
    auto *view = dynamic_cast<ListBoxView *>(listBox);
    return view ? view->LineHeight() : 0;
}

QString ListBoxLineShown(QWidget *listBox, int line) {
    auto *view = dynamic_cast<ListBoxView *>(listBox);
    if (!view || line < 0 || line >= view->lines.Count())
        return QString();
    return TextToQt(view->lines.At(line));
}
