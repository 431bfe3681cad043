// The widgets that stand for windows of registered classes: they turn Qt's paint, size, mouse,
// focus and close events into messages to the window's procedure. Private to platform/.
#pragma once

#include "WINDOW_INTERNAL.h"

#include <QMainWindow>
#include <QWidget>

class HostWidget : public QWidget {
  public:
    explicit HostWidget(QWidget *parent);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// A top-level window: the menu bar and the caption around a HostWidget.
class HostMainWindow : public QMainWindow {
  public:
    HostMainWindow() = default;

  protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
};

// The WM_SIZE kind of a window's present state.
WPARAM HostSizeKind(HWND hwnd);
