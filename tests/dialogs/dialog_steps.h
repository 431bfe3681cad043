// What the dialog tests do as a user beyond the modal hook's own steps: waiting for a modal
// window to be active, picking a row of a list box with the mouse, reading a list and a field's
// selection, walking the tab order, and the records the entry forms would have stored.
#pragma once

#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "platform/TESTSUPPORT.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <Qt>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Waits until the modal window is the active one: at a real display the window manager, another
// program, activates it when it gets to it; headless it is at once.
inline void UntilModalActive(TestModal &m) {
    QDeadlineTimer deadline(5000);
    while (QApplication::activeWindow() != m.Widget()->window() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Clicks (or double-clicks) the row of the list box `id`, scrolled into view first.
inline void ClickRow(TestModal &m, int id, int row, bool twice = false) {
    POINT at = TestListLinePoint(m.Item(id), row);
    if (at.x < 0) {
        ADD_FAILURE() << "control " << id << " is no list";
        return;
    }
    if (twice)
        TestDoubleClick(m.Item(id), at.x, at.y);
    else
        TestClick(m.Item(id), at.x, at.y);
    m.Pump();
}

inline std::vector<std::string> ListRows(TestModal &m, int id) {
    std::vector<std::string> rows;
    int count = (int)SendMessage(m.Item(id), LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; i++) {
        char text[256] = "";
        SendMessage(m.Item(id), LB_GETTEXT, i, (LPARAM)text);
        rows.push_back(text);
    }
    return rows;
}

// True when the whole text of the edit `id` is selected (an empty one counts).
inline bool AllSelected(TestModal &m, int id) {
    LRESULT sel = SendMessage(m.Item(id), EM_GETSEL, 0, 0);
    return LOWORD(sel) == 0 && HIWORD(sel) == m.ItemText(id).size();
}

// The focused control after each of `steps` presses of Tab, starting with the focus at opening.
inline std::vector<int> TabWalk(TestModal &m, int steps) {
    std::vector<int> walk{m.FocusId()};
    for (int i = 0; i < steps; i++) {
        m.Key(Qt::Key_Tab);
        walk.push_back(m.FocusId());
    }
    return walk;
}

// A transaction as an entry form stores it into the pending record, with the fresh pending
// record the frame links behind it.
inline MainStruct *AppendRecord(short id, const char *amount, char cleared) {
    MainStruct *record = head;
    record->id = id;
    FCopyField(record->amount, amount);
    record->cleared = cleared;
    head->next = FInitMainStruct();
    head = head->next;
    return record;
}
