// The bar chart window "Bar Chart": one bar per chart slot over a value axis, with a title, the
// axis labels and the scale's top value.
#pragma once

#include "reports/CHARTS.h"

LRESULT BARCHARTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The bar chart's logical space, stretched over the client area.
constexpr int kBarChartWidth = 640;
constexpr int kBarChartHeight = 400;
// The value axis runs up from y = 350; bar i spans x = 100 + 40 i to 140 + 40 i.
constexpr int kBarAxisY = 350;
constexpr int kBarLeft = 100;
constexpr int kBarWidth = 40;
void FPaintBarChart(HDC hdc, int width, int height, const double totals[kChartSlots]);
