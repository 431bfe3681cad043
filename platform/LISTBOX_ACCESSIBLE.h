// What a screen reader reads of the list box: the list with one item a line, made only for the
// lines a client asks for, and the events that tell it of a line getting the focus, of the
// selection and of lines put in, taken out or all let go. The list box's seam to it; private to
// platform/.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;
class ListBoxAccessible;

// The lines as the accessible list reads them, answered by the list box from what it keeps: no
// line is read before a client asks for it.
class ListBoxLines {
  public:
    virtual int LineCount() const = 0;
    // The characters line n shows (its tabs as they are).
    virtual QString LineName(int line) const = 0;
    virtual int SelectedLine() const = 0; // -1 for none
    virtual int CurrentLine() const = 0;  // the line of the focus rectangle, -1 for none
    // Where line n is drawn in the widget's own coordinates, empty while it is out of view.
    virtual QRect LineRect(int line) const = 0;
    virtual int LineAt(QPoint inWidget) const = 0; // -1 beside the lines
    // Selects line n as a user would, with LBN_SELCHANGE; -1 lets the selection go.
    virtual void SelectLine(int line) = 0;

    // The list's interface while a client has one; the list box tells it of its lines.
    ListBoxAccessible *accessible = nullptr;

  protected:
    // Gone, the lines let their interface know: it answers for no line from then on.
    ~ListBoxLines();
};

// Makes the list's interface for a widget that is also ListBoxLines (once, with the class).
void ListBoxAccessibleInstall();

// Each tells the client only while one is active. The focus is told for a line that becomes
// current while the box has the focus, the selection when the selected line changed (-1: none).
// A change of the lines also moves the items a client holds to their lines' new places, whether
// or not a client is active, before the next question.
void ListBoxTellFocus(QWidget *box, int line);
void ListBoxTellSelection(QWidget *box, int before, int after);
// A line put in before others: told as soon as it is in.
void ListBoxTellInserted(QWidget *box, ListBoxLines *lines, int line);
// Lines added at the end, told together once the caller is done adding (no item of a client
// moves for them).
void ListBoxTellAppended(QWidget *box, int first, int last);
// A line about to be taken out: the selection and the focus pass to its heir, the line that takes
// its place (or the one before it, for the last; -1 for none), told by the lines' numbers before
// it goes.
void ListBoxTellRemoving(QWidget *box, int line, int heir, bool selected, bool current);
void ListBoxTellRemoved(QWidget *box, ListBoxLines *lines, int line);
void ListBoxTellReset(QWidget *box, ListBoxLines *lines);
