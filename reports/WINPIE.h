// The pie chart window "Pie Chart": one slice per chart slot with spending, in whole dollars,
// without any text.
#pragma once

#include "reports/CHARTS.h"

LRESULT PIECHARTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The pie chart's logical space: 500 x 500 with the origin in the middle and y upwards; the
// circle has radius 200.
constexpr int kPieExtent = 500;
constexpr int kPieRadius = 200;
void FPaintPieChart(HDC hdc, int width, int height, const double totals[kChartSlots]);
