// The pie chart window "Pie Chart": one slice per chart slot with spending, in whole dollars,
// without any text.
#include "reports/WINPIE.h"

void FPaintPieChart(HDC hdc, int width, int height, const double totals[kChartSlots]) {
    PieSlice slices[kChartSlots];
    FPieSlices(totals, slices);
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowExtEx(hdc, kPieExtent, kPieExtent, nullptr);
    SetViewportExtEx(hdc, width, -height, nullptr);
    SetViewportOrgEx(hdc, width / 2, height / 2, nullptr);
    for (int slot = 0; slot < kChartSlots; slot++) {
        const PieSlice &s = slices[slot];
        if (!s.drawn)
            continue;
        FWithSlotBrush(hdc, slot, [&] {
            Pie(hdc, -kPieRadius, kPieRadius, kPieRadius, -kPieRadius, s.xStart, s.yStart, s.xEnd,
                s.yEnd);
        });
    }
}

LRESULT PIECHARTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FChartWndProc(FPaintPieChart, hwnd, message, wParam, lParam);
}
