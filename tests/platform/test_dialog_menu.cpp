// Tests of a dialog's system menu as a user meets it: a press on the system-menu box opens it
// with the older items, Move and Close; Move lets the arrow keys move the dialog until Enter
// keeps it or Escape puts it back, keys that neither the dialog nor the program sees meanwhile;
// Close ends the dialog as its close box does.
#include "modal_kinds.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using modal_kinds::AboutProc;

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class DialogMenu : public testing::Test {
  protected:
    void SetUp() override {
        RegisterDialogResource(modal_kinds::kAbout);
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "MenuFormOwner";
        RegisterClass(&wc); // a second registration is refused, which is fine here
        owner = CreateWindow("MenuFormOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80,
                             500, 400, 0, 0, PlatformInstance(), nullptr);
        TestPumpUntilIdle();
    }
    void TearDown() override {
        DestroyWindow(owner);
        TestPumpUntilIdle();
    }
    int Run(std::function<void(TestModal &)> act) {
        TestModalHook hook(act);
        return DialogBox(PlatformInstance(), "modal_about", owner, AboutProc);
    }
    HWND owner = 0;
};

// A press on the system-menu box at the left end of the caption: answers the menu it opened.
QMenu *OpenMenu(TestModal &m) {
    auto *caption = m.Widget()->findChild<QWidget *>("twkCaption", Qt::FindDirectChildrenOnly);
    if (!caption)
        return nullptr;
    QTest::mousePress(caption, Qt::LeftButton, Qt::NoModifier,
                      QPoint(caption->height() / 2, caption->height() / 2));
    QTest::mouseRelease(caption, Qt::LeftButton, Qt::NoModifier,
                        QPoint(caption->height() / 2, caption->height() / 2));
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

std::vector<std::string> Texts(QMenu *menu) {
    std::vector<std::string> texts;
    for (QAction *a : menu->actions())
        texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return texts;
}

TEST_F(DialogMenu, MoveFollowsTheArrowKeysUntilEnterKeepsItOrEscapePutsItBack) {
    int result = Run([&](TestModal &m) {
        QWidget *dialog = m.Widget();
        const QPoint start = dialog->pos();
        QMenu *menu = OpenMenu(m);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Texts(menu), (std::vector<std::string>{"&Move", "-", "&Close\tAlt+F4"}));
        QTest::keyClick(menu, Qt::Key_M);
        for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return})
            m.Key(key);
        EXPECT_EQ(dialog->pos(), start + QPoint(16, 8)) << "Enter keeps it where the keys took it";

        menu = OpenMenu(m);
        ASSERT_NE(menu, nullptr);
        QAction *move = menu->actions().at(0);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(move).center());
        for (int key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Escape})
            m.Key(key);
        EXPECT_EQ(dialog->pos(), start + QPoint(16, 8)) << "Escape puts it back";
        EXPECT_FALSE(m.Ended()) << "the Escape was the move's, not the dialog's";

        m.Key(Qt::Key_Escape); // the dialog's own again
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogMenu, CloseEndsTheDialogAsItsCloseBoxDoes) {
    int result = Run([&](TestModal &m) {
        QMenu *menu = OpenMenu(m);
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_C);
        m.Pump();
        EXPECT_TRUE(m.Ended());
    });
    EXPECT_EQ(result, IDCANCEL);
}

} // namespace
