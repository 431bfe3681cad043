// The type legend window "Types Show": one row per chart slot with its colour, its type name and
// its total, and a row with the sum of the ten.
#pragma once

#include "reports/CHARTS.h"

LRESULT TYPEWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The legend's logical space: 640 wide, and high enough for the eleventh row (the sum, at
// y = 403) to be seen below the ten slot rows, with the same 3 units under it as above the first.
constexpr int kLegendWidth = 640;
constexpr int kLegendHeight = 446;
// Draws the legend of the totals, with the type names of g_types, over width x height pixels.
void FPaintLegend(HDC hdc, int width, int height, const double totals[kChartSlots]);
