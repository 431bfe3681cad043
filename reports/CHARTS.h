// What the three chart windows share: the ten slot colours, the client size each window keeps,
// the one window procedure they all have (its paint step is theirs), and the arithmetic of the
// bars and slices, which never divides by zero or wraps.
#pragma once

#include "platform/WIN.h"

constexpr int kChartSlots = 10;

// The colours of slots 0-9, the same in the legend, the bar chart and the pie chart.
extern const COLORREF lColor[kChartSlots];

// Draws a chart of the ten totals over a client area of width x height pixels.
typedef void (*ChartPainter)(HDC hdc, int width, int height, const double totals[kChartSlots]);

// A chart window: keeps its client size from each size notification; on paint computes the
// totals (FCheckCalc) and draws them with paint, stretched over its own client area; on the
// refresh message (WM_TWK_REFRESH, after every change of the account) computes them again and
// has its whole client area painted anew, answering 0; answers 0 to its destruction; everything
// else is the plain MDI child's.
LRESULT FChartWndProc(ChartPainter paint, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Calls fn() with an object made for this paint (a font, a brush) selected into hdc, then
// deselects and deletes it.
template <typename Fn> void FWithObject(HDC hdc, HGDIOBJ object, Fn fn) {
    HGDIOBJ previous = SelectObject(hdc, object);
    fn();
    SelectObject(hdc, previous);
    DeleteObject(object);
}
// The same with a brush of the colour of slot.
template <typename Fn> void FWithSlotBrush(HDC hdc, int slot, Fn fn) {
    FWithObject(hdc, CreateSolidBrush(lColor[slot]), fn);
}

// A rectangle outlined with the default pen and filled with the colour of slot.
void FSlotRectangle(HDC hdc, int slot, int left, int top, int right, int bottom);

// The bar chart's scale: the largest total cut to an integer, or 1 when that is 0 or less. It
// is not held in 16 bits, so a largest total of 32768 or more gets its own scale.
long long FBarScaleTop(const double totals[kChartSlots]);
// A bar's height: total x (270 / scale top) cut towards zero; 0 for a negative total; at most
// kBarHeightMost, the height of the value axis, so that no bar runs past the axis top.
constexpr int kBarHeightMost = 301;
int FBarHeight(double total, long long scaleTop);

// The pie chart's slices, slot by slot, in its logical space (radius 200 around the origin,
// y upwards): drawn or not, and the start and end points of the slice (cos a x 180, sin a x 180
// cut towards zero, a = c(k) x 6.28318 / c(10) radians, c(k) the running whole dollars of
// the slots before k). A negative total counts as nothing; when every total is below a dollar
// the slices are of whole cents instead. A slot draws nothing when its span is empty, or when it
// is less than half the whole and too thin for its two points to differ in direction; a slot
// holding (nearly) the whole draws the disc.
struct PieSlice {
    bool drawn;
    int xStart, yStart, xEnd, yEnd;
};
void FPieSlices(const double totals[kChartSlots], PieSlice slices[kChartSlots]);
