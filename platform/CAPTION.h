// The caption and modal frame that the layer draws itself on dialogs and message boxes, so that
// they have a title, a system-menu box and a close box but never a minimise or maximise box,
// whatever the window manager would add; the look of captions, boxes and frames that MDI
// children share; and the keyboard move and size. Private to platform/.
#pragma once

class QPainter;
class QRect;
class QString;
class QWidget;

// Makes window (a top-level dialog) frameless and gives it the layer's modal frame and caption:
// its window title, a system-menu box at the left (a click opens a menu with Move and Close, a
// double click closes) and, when closeBox is true, a close box at the right. Closing asks the window
// through its close event, so that the window decides (a dialog's WM_CLOSE). Dragging the
// caption moves the window. The window's contents margins make room for both, so a layout or
// the client widget placed at CaptionClientOffset sits inside them.
void CaptionInstall(QWidget *window, bool closeBox);
// Where the client area starts inside a window with the layer's caption, and how much the frame
// and caption add to its size.
int CaptionClientLeft();
int CaptionClientTop();
int CaptionExtraWidth();
int CaptionExtraHeight();
// Moves window (or sizes it, by its bottom-right corner) a step at each arrow key until Enter
// keeps it where it is or Escape puts it back; a mouse press keeps it too. Every key is the
// tracking's while it lasts, so none reaches the program or a shortcut. A top-level window moves
// on the screen, a child window in its parent. The SC_MOVE and SC_SIZE of a system menu.
void CaptionTrackKeys(QWidget *window, bool size);

// The look, in the system colours. The height of a caption (its boxes are square) and the width
// of a frame.
int CaptionHeight();
int CaptionFrameWidth();
// A raised box (sunken when pressed).
void CaptionPaintBox(QPainter &p, const QRect &box, bool pressed);
// The system-menu box with its short bar.
void CaptionPaintMenuBox(QPainter &p, const QRect &box);
// A minimise (Down), maximise (Up) or restore (UpDown) button.
enum class CaptionArrow { Down, Up, UpDown };
void CaptionPaintButton(QPainter &p, const QRect &box, CaptionArrow arrow, bool pressed);
// The caption's face and its title, centred between boxes as wide as `boxes` at each end.
void CaptionPaintTitle(QPainter &p, const QRect &bar, int boxes, const QString &title,
                       bool active);
// The frame inside the rectangle r: a sizing frame shows the notches of its corners.
void CaptionPaintFrame(QPainter &p, const QRect &r, bool active, bool sizing);
