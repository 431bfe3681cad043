// The bar chart window "Bar Chart": one bar per chart slot over a value axis, with a title, the
// axis labels and the scale's top value.
#include "reports/WINBAR.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

HFONT FArial(int angle) {
    return CreateFont(25, 15, angle, angle, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH, "Arial");
}

// Texts stand left of a point by five units per character, so that they are centred on it.
void FCentred(HDC hdc, int x, int y, const char *text) {
    int n = (int)std::strlen(text);
    TextOut(hdc, x - 5 * n, y, text, n);
}

} // namespace

void FPaintBarChart(HDC hdc, int width, int height, const double totals[kChartSlots]) {
    long long scaleTop = FBarScaleTop(totals);
    SetTextColor(hdc, RGB(0, 0, 0));
    SetBkMode(hdc, TRANSPARENT);
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowExt(hdc, kBarChartWidth, kBarChartHeight);
    SetViewportExt(hdc, width, height);
    FWithObject(hdc, FArial(0), [&] {
        FCentred(hdc, 270, 15, "Checking Spendature Chart");
        FCentred(hdc, 270, 365, "Transaction Type");
        char scale[32];
        int n = std::snprintf(scale, sizeof scale, "%lld", scaleTop);
        // A scale of six digits or more would start left of the window: it starts at its edge.
        TextOut(hdc, std::max(0, 60 - 12 * n), 70, scale, n);
    });
    FWithObject(hdc, FArial(900), [&] {
        // Upward text starts at its bottom: "Dollars" is centred on y = 200.
        const char dollars[] = "Dollars";
        int n = (int)std::strlen(dollars);
        TextOut(hdc, 50, 200 + 5 * n, dollars, n);
    });
    MoveToEx(hdc, 99, 49, nullptr);
    LineTo(hdc, 99, kBarAxisY);
    LineTo(hdc, 500, kBarAxisY);
    for (int slot = 0; slot < kChartSlots; slot++) {
        int left = kBarLeft + kBarWidth * slot;
        FSlotRectangle(hdc, slot, left, kBarAxisY - FBarHeight(totals[slot], scaleTop),
                       left + kBarWidth, kBarAxisY);
    }
}

LRESULT BARCHARTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FChartWndProc(FPaintBarChart, hwnd, message, wParam, lParam);
}
