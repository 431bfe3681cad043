// The layer's controls other than the list box: "EDIT", "BUTTON", "STATIC", "COMBOBOX" and the
// custom-controls library's shaded "BorShade", each a Qt widget with its own window procedure.
#include "CONTROLS.h"

#include "RESOURCE_INTERNAL.h"
#include "TEXT.h"
#include "WINDOW_INTERNAL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

#include <cstring>
#include <strings.h>

namespace {

// Implements the window classes of the standard controls on top of Qt widgets.
// ControlsRegisterClasses pairs each class name with a Make function, which builds the widget from
// the creation parameters, and a Proc function, which answers messages by reading or changing that
// widget. Text comes in through Text and goes out through CopyOut, while Qt's signals and focus
// events become notifications sent with WindowNotifyParent. Radio buttons also need their group,
// which is worked out afresh from the sibling windows and their styles at each use, so no list of
// it has to be kept up to date.
QString Text(LPARAM lParam) {
    return TextToQt(reinterpret_cast<const char *>(lParam));
}

LRESULT CopyOut(const QString &text, WPARAM capacity, LPARAM buffer) {
    return WindowCopyText(TextFromQt(text), (LPSTR)buffer, (int)capacity);
}

// Null when the handle has no record, the widget is gone, or it is of another type, so callers
// test the result before using it.
template <typename T> T *Widget(HWND hwnd) {
    WindowRecord *r = WindowLookup(hwnd);
    return r ? qobject_cast<T *>(r->widget.data()) : nullptr;
}

DWORD StyleOf(HWND hwnd) {
    return (DWORD)GetWindowLong(hwnd, GWL_STYLE);
}

// Without WS_TABSTOP the control still takes focus from a click, but Tab passes it by.
Qt::FocusPolicy TabPolicy(DWORD style) {
    return (style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

// Focus changes of a control's widget (or of its inner widget) become its notifications.
class FocusNotifier : public QObject {
  public:
    FocusNotifier(QObject *parent, HWND hwnd, WORD gained, WORD lost)
        : QObject(parent), hwnd_(hwnd), gained_(gained), lost_(lost) {}
    // The filter runs before the widget handles the event, so the parent is notified first;
    // returning false lets the widget take the event as usual.
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::FocusIn)
            WindowNotifyParent(hwnd_, gained_);
        else if (event->type() == QEvent::FocusOut)
            WindowNotifyParent(hwnd_, lost_);
        return false;
    }

  private:
    HWND hwnd_;
    WORD gained_;
    WORD lost_;
};

void NotifyFocus(QWidget *watched, HWND hwnd, WORD gained, WORD lost) {
    // The notifier is a child of the widget it watches, so it is deleted with it.
    watched->installEventFilter(new FocusNotifier(watched, hwnd, gained, lost));
}

// ---- EDIT ----------------------------------------------------------------------------------

// A field takes only characters that the program's texts can hold, so that what is typed is
// what is stored; without ES_AUTOHSCROLL it also takes only what fits in its width.
class FieldValidator : public QValidator {
  public:
    FieldValidator(QLineEdit *edit, bool fit) : QValidator(edit), edit_(edit), fit_(fit) {}
    // Answering Invalid makes the line edit refuse the change and keep its former text.
    State validate(QString &input, int &) const override {
        if (!TextCanHold(input))
            return Invalid;
        // Four pixels are held back from the contents width: a field with 100 takes text up to 96
        // wide.
        int room = edit_->contentsRect().width() - 4;
        return !fit_ || edit_->fontMetrics().horizontalAdvance(input) <= room ? Acceptable
                                                                              : Invalid;
    }

  private:
    QLineEdit *edit_;
    bool fit_;
};

QWidget *MakeEdit(HWND hwnd, const CREATESTRUCT &cs, QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    DWORD style = (DWORD)cs.style;
    edit->setText(Text((LPARAM)cs.lpszName));
    edit->setFrame((style & WS_BORDER) != 0);
    edit->setReadOnly((style & ES_READONLY) != 0);
    // The low two bits hold the alignment as a number, so they are compared as a whole and not
    // tested one by one.
    edit->setAlignment(((style & 3) == ES_RIGHT    ? Qt::AlignRight
                        : (style & 3) == ES_CENTER ? Qt::AlignHCenter
                                                   : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    edit->setMaxLength(32767);
    if (style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    edit->setValidator(new FieldValidator(edit, !(style & ES_AUTOHSCROLL)));
    edit->setFocusPolicy(TabPolicy(style));
    // Connected after the first setText, so the creation text sends no EN_CHANGE. The textChanged
    // signal also fires for text set by the program, so a WM_SETTEXT that alters the text does
    // notify the parent.
    QObject::connect(edit, &QLineEdit::textChanged,
                     [hwnd]() { WindowNotifyParent(hwnd, EN_CHANGE); });
    NotifyFocus(edit, hwnd, EN_SETFOCUS, EN_KILLFOCUS);
    return edit;
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto *edit = Widget<QLineEdit>(hwnd);
    if (!edit)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_SETTEXT:
        // A text set from the program is shown from its start, the caret before it, as a long
        // line such as the amount in words must be read.
        edit->setText(Text(lParam));
        edit->setCursorPosition(0);
        return 1;
    case WM_GETTEXT: return CopyOut(edit->text(), wParam, lParam);
    case WM_GETTEXTLENGTH: return edit->text().size();
    // A limit of 0 means the largest one, the same that MakeEdit sets.
    case EM_LIMITTEXT: edit->setMaxLength(wParam ? (int)wParam : 32767); return 0;
    case EM_SETREADONLY: edit->setReadOnly(wParam != 0); return 1;
    // wParam is the start and lParam the end, while Qt wants a start and a length: 2 and 5 become
    // start 2, length 3. An end of -1 means the end of the text, so 0 and -1 select everything; a
    // start of -1 removes the selection.
    case EM_SETSEL: {
        int start = (int)wParam;
        int end = (int)lParam < 0 ? (int)edit->text().size() : (int)lParam;
        if (start < 0)
            edit->deselect();
        else
            edit->setSelection(start, end - start);
        return 0;
    }
    case EM_GETSEL: {
        // With nothing selected, start and end are both the caret's position. The start goes in
        // the low word and the end in the high word.
        int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        int end = start + (int)edit->selectedText().size();
        return MAKELONG(start, end);
    }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// ---- BUTTON --------------------------------------------------------------------------------

DWORD ButtonKind(DWORD style) {
    // The type is a number within these bits, not a set of flags, so callers compare the masked
    // value whole.
    return style & BS_TYPEMASK;
}

// The automatic radio buttons of hwnd's group, in template order: the run of siblings from the
// one before it that starts a group (WS_GROUP) up to the next that does.
std::vector<HWND> RadioGroup(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    std::vector<HWND> siblings;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        siblings.push_back(c);
    std::vector<HWND> group;
    auto self = std::find(siblings.begin(), siblings.end(), hwnd);
    // A handle that is not among its parent's children gives an empty group, and the callers'
    // loops then do nothing.
    if (self == siblings.end())
        return group;
    auto first = self;
    // Stops at the nearest WS_GROUP at or before the button, or at the first sibling when there is
    // none. For A (WS_GROUP), B, C, OK (WS_GROUP), starting from C leads back to A, and the group
    // is A, B, C.
    while (first != siblings.begin() && !(StyleOf(*first) & WS_GROUP))
        --first;
    for (auto it = first; it != siblings.end(); ++it) {
        if (it != first && (StyleOf(*it) & WS_GROUP))
            break;
        // Other controls within the run are skipped without ending it.
        if (ButtonKind(StyleOf(*it)) == BS_AUTORADIOBUTTON)
            group.push_back(*it);
    }
    return group;
}

// Tab reaches a group of radio buttons at its checked button, or at its first when none is
// checked; the others are reached with the arrow keys.
void FixRadioFocus(HWND hwnd) {
    // Depends on the current check marks, so it must run after they change. The target button gets
    // the policy its own style asks for, and the rest can be focused by a click but not by Tab.
    std::vector<HWND> group = RadioGroup(hwnd);
    HWND target = group.empty() ? 0 : group.front();
    for (HWND b : group)
        if (auto *w = Widget<QAbstractButton>(b); w && w->isChecked())
            target = b;
    for (HWND b : group)
        if (auto *w = Widget<QAbstractButton>(b))
            w->setFocusPolicy(b == target ? TabPolicy(StyleOf(b)) : Qt::ClickFocus);
}

// Clicking an automatic radio button clears the others of its group.
void ClearRadioGroup(HWND hwnd) {
    // Unchecking from code emits no clicked signal, so the buttons cleared here send no
    // BN_CLICKED.
    for (HWND b : RadioGroup(hwnd))
        if (b != hwnd)
            if (auto *w = Widget<QAbstractButton>(b))
                w->setChecked(false);
    FixRadioFocus(hwnd);
}

// A check box or radio button whose click changes its state only when it is automatic. In a
// group of automatic radio buttons the arrow keys move to the next or previous button of the
// group and choose it, as on the older system.
template <typename Base> class StateButton : public Base {
  public:
    StateButton(QWidget *parent, HWND hwnd, bool automatic, bool radio)
        : Base(parent), hwnd_(hwnd), automatic_(automatic), radio_(radio) {}

  protected:
    // Qt calls this on a click, before it emits clicked. A button that is not automatic keeps its
    // state, and the program changes it with BM_SETCHECK if it wants to. An automatic radio button
    // is set and not toggled, so clicking it again leaves it checked.
    void nextCheckState() override {
        if (!automatic_)
            return;
        if (radio_)
            this->setChecked(true);
        else
            this->setChecked(!this->isChecked());
    }

    // A button's later siblings may not exist yet while it is being created, so the group's Tab
    // stop is worked out when the button is shown.
    void showEvent(QShowEvent *event) override {
        Base::showEvent(event);
        if (radio_ && automatic_)
            FixRadioFocus(hwnd_);
    }

    void keyPressEvent(QKeyEvent *event) override {
        int step = 0;
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left: step = -1; break;
        case Qt::Key_Down:
        case Qt::Key_Right: step = 1; break;
        }
        std::vector<HWND> group =
            radio_ && automatic_ && step != 0 ? RadioGroup(hwnd_) : std::vector<HWND>();
        auto self = std::find(group.begin(), group.end(), hwnd_);
        // Covers every case left to Qt: a key that is not an arrow, a check box, and a radio
        // button that is not automatic all have an empty group.
        if (self == group.end()) {
            Base::keyPressEvent(event);
            return;
        }
        long count = (long)group.size();
        // Adding count keeps the remainder from going negative. In a group of three, going back
        // from the first gives (0 - 1 + 3) % 3 = 2, and going on from the last gives (2 + 1 + 3) %
        // 3 = 0.
        HWND next = group[(size_t)(((self - group.begin()) + step + count) % count)];
        SetFocus(next);
        // Goes through ButtonProc and Qt's click, so an arrow key checks the button, clears the
        // others and notifies the parent just as the mouse does.
        SendMessage(next, BM_CLICK, 0, 0);
    }

  private:
    HWND hwnd_;
    bool automatic_;
    bool radio_;
};

// Alt and the marked letter reach the dialog manager through the queue, as Enter and Escape
// do; Qt's own shortcut for the mark would take the key first and click only later.
void SetButtonText(QAbstractButton *button, const QString &text) {
    button->setText(text);
    // Must follow setText, which sets the shortcut again from the mark at each change of text.
    button->setShortcut(QKeySequence());
}

QWidget *MakeButton(HWND hwnd, const CREATESTRUCT &cs, QWidget *parent) {
    DWORD style = (DWORD)cs.style;
    QString text = Text((LPARAM)cs.lpszName);
    DWORD kind = ButtonKind(style);
    QAbstractButton *button = nullptr;
    switch (kind) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        button = new StateButton<QCheckBox>(
            parent, hwnd, kind == BS_AUTOCHECKBOX || kind == BS_AUTO3STATE, false);
        break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        button = new StateButton<QRadioButton>(parent, hwnd, kind == BS_AUTORADIOBUTTON, true);
        // Qt would otherwise treat all radio buttons of one parent as a single group, whatever
        // their WS_GROUP styles say, and would refuse to uncheck the checked one, as
        // ClearRadioGroup needs to.
        button->setAutoExclusive(false);
        break;
    case BS_GROUPBOX: {
        auto *box = new QGroupBox(text, parent);
        box->setFocusPolicy(Qt::NoFocus);
        // Returns early because a QGroupBox is not a QAbstractButton: it has no click to connect,
        // and ButtonProc looks it up separately.
        return box;
    }
    default: {
        auto *push = new QPushButton(parent);
        // Keeps Qt from making a button the default just because it has the focus; the style and
        // BM_SETSTYLE decide that here.
        push->setAutoDefault(false);
        push->setDefault(kind == BS_DEFPUSHBUTTON);
        button = push;
    }
    }
    SetButtonText(button, text);
    button->setFocusPolicy(TabPolicy(style));
    QObject::connect(button, &QAbstractButton::clicked, [hwnd]() {
        // The style is read at the click, as BM_SETSTYLE may have changed it since creation. The
        // group is cleared before the parent hears of the click, so its handler finds the other
        // buttons already unchecked.
        if (ButtonKind(StyleOf(hwnd)) == BS_AUTORADIOBUTTON)
            ClearRadioGroup(hwnd);
        WindowNotifyParent(hwnd, BN_CLICKED);
    });
    return button;
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord *r = WindowLookup(hwnd);
    // At most one of button and box is set, since no widget is both; every use tests for null.
    auto *button = Widget<QAbstractButton>(hwnd);
    auto *box = Widget<QGroupBox>(hwnd);
    switch (message) {
    case WM_SETTEXT:
        if (button)
            SetButtonText(button, Text(lParam));
        if (box)
            box->setTitle(Text(lParam));
        return 1;
    case WM_GETTEXT:
        return CopyOut(button ? button->text() : box ? box->title() : QString(), wParam, lParam);
    case WM_GETTEXTLENGTH: return button ? button->text().size() : 0;
    case BM_GETCHECK: return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        if (button) {
            // Qt ignores setChecked on a button that is not checkable, as a push button is by
            // default. The call sends no BN_CLICKED and leaves the other buttons of the group as
            // they are.
            button->setCheckable(true);
            button->setChecked(wParam == BST_CHECKED);
            if (ButtonKind(StyleOf(hwnd)) == BS_AUTORADIOBUTTON)
                FixRadioFocus(hwnd);
        }
        return 0;
    case BM_GETSTATE: return button && button->isChecked() ? BST_CHECKED : 0;
    case BM_CLICK:
        // Qt's click does nothing on a disabled button, so the message has no effect there either.
        if (button)
            button->click();
        return 0;
    case BM_SETSTYLE:
        if (r) {
            // Replaces just the type bits, so WS_GROUP, WS_TABSTOP and the others survive. The
            // widget is not rebuilt; a push button merely gains or loses its default mark.
            r->style = (r->style & ~(DWORD)BS_TYPEMASK) | (wParam & BS_TYPEMASK);
            if (auto *push = qobject_cast<QPushButton *>(button))
                push->setDefault((wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// ---- STATIC --------------------------------------------------------------------------------

// Statics show "&x" as x (the mnemonic mark), unless SS_NOPREFIX.
QString StaticText(const QString &text, DWORD style) {
    if (style & SS_NOPREFIX)
        return text;
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // The character after a mark is copied as it stands, so "Save && e&xit" shows as "Save &
        // exit". A mark at the very end has nothing to follow it and is kept.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

void ShowStatic(QLabel *label, HWND hwnd, const QString &text) {
    // Read from the window's record, which must therefore hold the style before the first call.
    DWORD style = StyleOf(hwnd);
    DWORD kind = style & SS_TYPEMASK;
    if (kind == SS_ICON) {
        // For an icon the control's text is not shown; it names the icon resource to load.
        QPixmap icon = ResourceIconPixmap(ResourceLoadIcon(TextFromQt(text).c_str()));
        label->setPixmap(icon);
        ControlAdjustGeometry(label);
        return;
    }
    label->setText(StaticText(text, style));
}

QWidget *MakeStatic(HWND hwnd, const CREATESTRUCT &cs, QWidget *parent) {
    auto *label = new QLabel(parent);
    DWORD style = (DWORD)cs.style;
    DWORD kind = style & SS_TYPEMASK;
    // Keeps Qt from taking text that looks like HTML as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    Qt::Alignment align = kind == SS_CENTER  ? Qt::AlignHCenter
                          : kind == SS_RIGHT ? Qt::AlignRight
                                             : Qt::AlignLeft;
    label->setAlignment(align | Qt::AlignTop);
    label->setWordWrap(kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT);
    if (kind >= SS_BLACKRECT && kind <= SS_WHITERECT) {
        static const char *fills[] = {"black", "gray", "white"};
        // The index relies on the three rectangle styles being consecutive numbers in the order
        // black, gray, white.
        label->setStyleSheet(QString("background: %1").arg(fills[kind - SS_BLACKRECT]));
    }
    WindowRecord *r = WindowLookup(hwnd);
    // Set before ShowStatic, which gets the style through the handle and not from cs.
    r->style = style;
    ShowStatic(label, hwnd, Text((LPARAM)cs.lpszName));
    return label;
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord *r = WindowLookup(hwnd);
    auto *label = Widget<QLabel>(hwnd);
    if (!r || !label)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_SETTEXT:
        // The record keeps the text as given, marks included; the label holds just the form that
        // is shown.
        r->text = lParam ? (const char *)lParam : "";
        ShowStatic(label, hwnd, Text(lParam));
        return 1;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// ---- COMBOBOX ------------------------------------------------------------------------------

int SortedPosition(QComboBox *combo, const QString &text) {
    int i = 0;
    while (i < combo->count() &&
           QString::compare(combo->itemText(i), text, Qt::CaseInsensitive) <= 0)
        ++i;
    return i;
}

// Adding items keeps the editable field as it was (Qt would show the first item).
int InsertItem(QComboBox *combo, int position, const QString &text) {
    // The field and the choice are both read before the insertion, because inserting can change
    // them.
    QString field = combo->currentText();
    int current = combo->currentIndex();
    combo->insertItem(position, text);
    // With no item chosen, the index goes back to -1 first and the text after it, since changing
    // the index rewrites the field.
    if (current < 0 && combo->isEditable()) {
        combo->setCurrentIndex(-1);
        combo->setEditText(field);
    }
    return position;
}

int FindItem(QComboBox *combo, int after, const QString &text, bool exact) {
    int n = combo->count();
    for (int k = 1; k <= n; ++k) {
        // Starts after the given item and wraps round to it last: with 3 items and after = 1 the
        // order is 2, 0, 1, and with after = -1 it is 0, 1, 2. An empty list never enters the
        // loop, so there is no division by zero.
        int i = (after + k) % n;
        if (i < 0)
            i += n;
        const QString item = combo->itemText(i);
        if (exact ? QString::compare(item, text, Qt::CaseInsensitive) == 0
                  : item.startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return CB_ERR;
}

QWidget *MakeCombo(HWND hwnd, const CREATESTRUCT &cs, QWidget *parent) {
    auto *combo = new QComboBox(parent);
    DWORD style = (DWORD)cs.style;
    combo->setEditable((style & 3) != CBS_DROPDOWNLIST);
    // Pressing Enter in the field does not add the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // What is typed stays as typed: no entry of the list completes it behind the user's back.
    if (combo->isEditable())
        combo->setCompleter(nullptr);
    combo->setFocusPolicy(TabPolicy(style));
    // The template's height is the dropped height; the field keeps its own.
    int line = combo->fontMetrics().height() + 2;
    // The height left below the field, in rows: a height of 100, a field of 24 and rows of 18 give
    // 76 / 18 = 4. At least one row is kept when the template leaves no room.
    combo->setMaxVisibleItems(std::max(1, (cs.cy - combo->sizeHint().height()) / line));
    // ControlAdjustGeometry reads this to bring the widget back to the field's height after it has
    // been given the template's.
    combo->setProperty("twkFieldHeight", combo->sizeHint().height());
    // Qt emits activated for the user's choice and not for setCurrentIndex, so CB_SETCURSEL and
    // CB_SELECTSTRING send no CBN_SELCHANGE.
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated),
                     [hwnd]() { WindowNotifyParent(hwnd, CBN_SELCHANGE); });
    if (QLineEdit *edit = combo->lineEdit()) {
        edit->setMaxLength(32767);
        edit->setValidator(new FieldValidator(edit, false));
        // The textEdited signal reports typing but not text set from code, so WM_SETTEXT sends no
        // CBN_EDITCHANGE, unlike EN_CHANGE of an edit field.
        QObject::connect(edit, &QLineEdit::textEdited,
                         [hwnd]() { WindowNotifyParent(hwnd, CBN_EDITCHANGE); });
        // In an editable combo box the inner line edit takes the typing, so its focus is the one
        // watched.
        NotifyFocus(edit, hwnd, CBN_SETFOCUS, CBN_KILLFOCUS);
    } else {
        NotifyFocus(combo, hwnd, CBN_SETFOCUS, CBN_KILLFOCUS);
    }
    return combo;
}

LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto *combo = Widget<QComboBox>(hwnd);
    if (!combo)
        return DefWindowProc(hwnd, message, wParam, lParam);
    bool sorted = (StyleOf(hwnd) & CBS_SORT) != 0;
    // Has a meaning just for the messages that pass an item or a starting position in wParam.
    int index = (int)wParam;
    switch (message) {
    case WM_SETTEXT:
        // A list without a field can show only its own items: a text that matches none gives -1
        // and clears the choice.
        if (combo->isEditable())
            combo->setEditText(Text(lParam));
        else
            combo->setCurrentIndex(combo->findText(Text(lParam)));
        return 1;
    case WM_GETTEXT: return CopyOut(combo->currentText(), wParam, lParam);
    case WM_GETTEXTLENGTH: return combo->currentText().size();
    case CB_ADDSTRING:
        return InsertItem(combo, sorted ? SortedPosition(combo, Text(lParam)) : combo->count(),
                          Text(lParam));
    case CB_INSERTSTRING:
        // An explicit position is used even in a sorted list; a negative one appends.
        return InsertItem(combo, index < 0 ? combo->count() : index, Text(lParam));
    case CB_DELETESTRING:
        if (index < 0 || index >= combo->count())
            return CB_ERR;
        combo->removeItem(index);
        return combo->count();
    case CB_RESETCONTENT:
        combo->clear();
        combo->clearEditText();
        return CB_OKAY;
    case CB_GETCOUNT: return combo->count();
    case CB_GETCURSEL: return combo->currentIndex();
    case CB_SETCURSEL:
        // An index outside the list clears the choice and answers CB_ERR. So does -1, the usual
        // way to ask for no choice, which also empties an editable field.
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
        if (index < 0 && combo->isEditable())
            combo->clearEditText();
        return index >= 0 && index < combo->count() ? index : CB_ERR;
    case CB_GETLBTEXT:
        if (index < 0 || index >= combo->count())
            return CB_ERR;
        // The message carries no buffer size, so this limit does not protect the caller's buffer:
        // it must have been sized beforehand, from CB_GETLBTEXTLEN plus the terminator.
        return CopyOut(combo->itemText(index), 0x7FFF, lParam);
    case CB_GETLBTEXTLEN:
        return index >= 0 && index < combo->count() ? combo->itemText(index).size() : CB_ERR;
    case CB_FINDSTRING: return FindItem(combo, index, Text(lParam), false);
    case CB_FINDSTRINGEXACT: return FindItem(combo, index, Text(lParam), true);
    case CB_SELECTSTRING: {
        // Takes the first item that starts with the text, searching from after index and wrapping
        // round. When there is none, the present choice stays.
        int found = FindItem(combo, index, Text(lParam), false);
        if (found >= 0)
            combo->setCurrentIndex(found);
        return found;
    }
    case CB_LIMITTEXT:
        if (combo->lineEdit())
            combo->lineEdit()->setMaxLength(wParam ? (int)wParam : 32767);
        return 1;
    case CB_SHOWDROPDOWN:
        if (wParam)
            combo->showPopup();
        else
            combo->hidePopup();
        return 1;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// ---- BorShade ------------------------------------------------------------------------------

// The shaded rules and boxes: dips are cut into the face (shadow above or left, light below or
// right), bumps stand out of it, a group box is sunken and a raised group box stands out.
class ShadeWidget : public QWidget {
  public:
    ShadeWidget(QWidget *parent, DWORD kind) : QWidget(parent), kind_(kind) {
        // Mouse events go to what lies beneath, so a shade drawn around other controls does not
        // catch their clicks.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    DWORD kind_;

  protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        const QColor dark(128, 128, 128), light(255, 255, 255);
        int w = width(), h = height();
        bool bump = kind_ == BSS_HBUMP || kind_ == BSS_VBUMP;
        QColor first = bump ? light : dark, second = bump ? dark : light;
        switch (kind_) {
        case BSS_HDIP:
        case BSS_HBUMP: {
            // The two lines sit side by side at the middle: a height of 10 gives rows 4 and 5. The
            // lower bound keeps the first line visible when the height is 1.
            int y = std::max(0, h / 2 - 1);
            p.fillRect(0, y, w, 1, first);
            p.fillRect(0, y + 1, w, 1, second);
            break;
        }
        case BSS_VDIP:
        case BSS_VBUMP: {
            int x = std::max(0, w / 2 - 1);
            p.fillRect(x, 0, 1, h, first);
            p.fillRect(x + 1, 0, 1, h, second);
            break;
        }
        // Any kind that is not a rule is drawn as a box; all but BSS_RGROUP look sunken. The
        // bottom and right edges are drawn last and take the shared corners.
        default: {
            QColor topLeft = kind_ == BSS_RGROUP ? light : dark;
            QColor bottomRight = kind_ == BSS_RGROUP ? dark : light;
            p.fillRect(0, 0, w, 1, topLeft);
            p.fillRect(0, 0, 1, h, topLeft);
            p.fillRect(0, h - 1, w, 1, bottomRight);
            p.fillRect(w - 1, 0, 1, h, bottomRight);
        }
        }
    }
};

QWidget *MakeShade(HWND, const CREATESTRUCT &cs, QWidget *parent) {
    DWORD kind = (DWORD)cs.style & BSS_TYPEMASK;
    // A style with no type bits becomes a sunken group box.
    return new ShadeWidget(parent, kind ? kind : BSS_GROUP);
}

LRESULT ShadeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

void ControlsRegisterClasses() {
    // The same geometry hook serves all five classes; widgets that are neither combo boxes nor
    // icon labels pass through it unchanged.
    WindowClassHooks hooks;
    hooks.geometry = ControlAdjustGeometry;
    WindowRegisterOwnClass("EDIT", WindowKind::Control, EditProc, MakeEdit, hooks);
    WindowRegisterOwnClass("BUTTON", WindowKind::Control, ButtonProc, MakeButton, hooks);
    WindowRegisterOwnClass("STATIC", WindowKind::Control, StaticProc, MakeStatic, hooks);
    WindowRegisterOwnClass("COMBOBOX", WindowKind::Control, ComboProc, MakeCombo, hooks);
    WindowRegisterOwnClass("BorShade", WindowKind::Control, ShadeProc, MakeShade, hooks);
}

void ControlAdjustGeometry(QWidget *widget) {
    if (!widget)
        return;
    // Set by MakeCombo alone here, so other controls keep the height they were given. The width is
    // left as it is.
    QVariant height = widget->property("twkFieldHeight");
    if (height.isValid())
        widget->resize(widget->width(), height.toInt());
    // A label that shows an icon takes the icon's own size, whatever the template says.
    if (auto *label = qobject_cast<QLabel *>(widget); label && !label->pixmap().isNull())
        label->resize(label->pixmap().size());
}

// Gives code outside this unit the same focus notifications, since NotifyFocus is local to it.
void ControlNotifyFocus(QWidget *watched, HWND hwnd, WORD gained, WORD lost) {
    NotifyFocus(watched, hwnd, gained, lost);
}
