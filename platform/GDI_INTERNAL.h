// The seam between the drawing part of the window layer and its window part: DCs around the
// painters of paint events, and the Qt forms of fonts, brushes, colours and bitmaps.
// Private to platform/.
#pragma once

#include "GDI.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

// A window DC around a live painter (BeginPaint). The painter stays the caller's; the DC starts
// with the black pen, the white brush, the system font, black text on an opaque white background
// and MM_TEXT. widget may be null (a painter on an image).
HDC GdiCreatePainterDC(QPainter *painter, QWidget *widget);
// EndPaint: deselects everything (objects stay alive), restores the painter and frees the DC.
void GdiReleasePainterDC(HDC hdc);
QPainter *GdiPainter(HDC hdc); // null for a bad handle or a memory DC with nothing to draw on

QFont GdiQFont(HFONT font); // for WM_SETFONT on controls and dialog fonts; stock fonts too
bool GdiIsFont(HGDIOBJ obj);
QBrush GdiQBrush(HBRUSH brush);          // class backgrounds; Qt::NoBrush for a null or bad brush
QPixmap GdiBitmapPixmap(HBITMAP bitmap); // a copy; null for a bad handle

QColor GdiQColor(COLORREF color);
// A class background given as a brush or as a system colour index + 1 (values 1 to 21).
QBrush GdiClassBackground(HBRUSH brushOrColor);
// The registered image of a bitmap resource by name (any case); null when none is registered.
QImage GdiBitmapResource(const char *name);
