// The list box as a screen reader's client uses it beyond reading it (what it reads is compared
// with the list view's in test_listbox_reference.cpp): a line named by the characters it shows,
// the line at a point, a line selected and let go as a user would, and the items a client holds
// following their lines and going with them and with the list box.
#include "listbox_frame.h"

#include <QAccessible>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> &g_changes = g_listbox_changes;

class ListBoxClient : public ListBoxInFrame {
  protected:
    static QAccessibleInterface *Accessible(HWND list) {
        return QAccessible::queryAccessibleInterface(TestWidget(list));
    }
    // The line of the item at a point of the list box, -1 for none.
    static int LineAt(HWND list, POINT at) {
        QAccessibleInterface *box = Accessible(list);
        QPoint global = TestWidget(list)->mapToGlobal(QPoint(at.x, at.y));
        QAccessibleInterface *line = box->childAt(global.x(), global.y());
        return line ? box->indexOfChild(line) : -1;
    }
};

TEST_F(ListBoxClient, ALineIsNamedByTheCharactersItShowsInTheProgramsCodePage) {
    HWND list = List(0);
    SendMessage(list, LB_ADDSTRING, 0, (LPARAM) "Caf\xE9\t12.50");
    SendMessage(list, LB_ADDSTRING, 0, (LPARAM) "");
    TestPumpUntilIdle();
    QAccessibleInterface *box = Accessible(list);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->childCount(), 2);
    EXPECT_EQ(box->child(0)->text(QAccessible::Name), QString::fromUtf8("Café\t12.50"));
    EXPECT_EQ(box->child(1)->text(QAccessible::Name), QString());
    EXPECT_EQ(box->child(2), nullptr);
    EXPECT_EQ(box->child(-1), nullptr);
}

TEST_F(ListBoxClient, TheLineAtAPointIsTheOneShownThere) {
    HWND list = List(100);
    EXPECT_EQ(LineAt(list, TestListLinePoint(list, 3)), 3);
    SendMessage(list, LB_SETTOPINDEX, 50, 0);
    TestPumpUntilIdle();
    EXPECT_EQ(LineAt(list, TestListLinePoint(list, 50)), 50);
    EXPECT_EQ(LineAt(list, TestListLinePoint(list, 52)), 52);
    HWND shortList = List(0);
    SendMessage(shortList, LB_ADDSTRING, 0, (LPARAM) "only");
    TestPumpUntilIdle();
    POINT below{TestListLinePoint(shortList, 0).x, 140}; // the list box is 150 high
    EXPECT_EQ(LineAt(shortList, below), -1) << "beside the lines there is none";
}

TEST_F(ListBoxClient, AClientSelectsAndLetsGoOfALineAsAUserWould) {
    HWND list = List(100);
    QAccessibleTableInterface *table = Accessible(list)->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->selectRow(100));
    EXPECT_FALSE(table->selectRow(-1));
    EXPECT_TRUE(g_changes.empty());

    EXPECT_TRUE(table->selectRow(60));
    TestPumpUntilIdle();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 60);
    EXPECT_EQ(g_changes, std::vector<int>{60});
    int top = (int)SendMessage(list, LB_GETTOPINDEX, 0, 0);
    EXPECT_TRUE(top <= 60 && 60 < top + TestListLinesShown(list)) << "scrolled into view";
    QAccessibleInterface *line = Accessible(list)->child(60);
    EXPECT_TRUE(line->state().selected && line->state().focused && !line->state().invisible);
    EXPECT_EQ(Accessible(list)->focusChild(), line) << "the focus rectangle follows";
    EXPECT_EQ(table->selectedRows(), QList<int>{60});

    EXPECT_FALSE(table->unselectRow(59));
    EXPECT_TRUE(table->unselectRow(60));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(g_changes, (std::vector<int>{60, LB_ERR}));
    EXPECT_EQ(table->selectedCellCount(), 0);

    // A disabled list box takes no click, and no client's selection either.
    SendMessage(list, LB_SETCURSEL, 7, 0);
    EnableWindow(list, FALSE);
    EXPECT_FALSE(table->selectRow(8));
    EXPECT_FALSE(table->unselectRow(7));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 7);
    EXPECT_EQ(g_changes, (std::vector<int>{60, LB_ERR}));
    EXPECT_TRUE(Accessible(list)->child(7)->state().disabled);
}

TEST_F(ListBoxClient, TheItemsAClientHoldsFollowTheirLinesAndGoWithThemAndTheListBox) {
    HWND list = List(10);
    QAccessibleInterface *box = Accessible(list);
    QAccessible::Id goes = QAccessible::uniqueId(box->child(2));
    QAccessible::Id stays = QAccessible::uniqueId(box->child(5));
    QAccessible::Id boxId = QAccessible::uniqueId(box);

    SendMessage(list, LB_INSERTSTRING, 0, (LPARAM) "put in first");
    SendMessage(list, LB_DELETESTRING, 3, 0); // line 2 of before
    TestPumpUntilIdle();
    EXPECT_EQ(QAccessible::accessibleInterface(goes), nullptr);
    QAccessibleInterface *held = QAccessible::accessibleInterface(stays);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(box->indexOfChild(held), 5);
    EXPECT_EQ(held->text(QAccessible::Name), "line 5");
    EXPECT_EQ(box->child(5), held);

    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(QAccessible::accessibleInterface(stays), nullptr) << "a new list has new items";
    SendMessage(list, LB_ADDSTRING, 0, (LPARAM) "again");
    QAccessible::Id again = QAccessible::uniqueId(box->child(0));
    DestroyWindow(list);
    TestPumpUntilIdle();
    EXPECT_EQ(QAccessible::accessibleInterface(again), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(boxId), nullptr);
}

} // namespace
