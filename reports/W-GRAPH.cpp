// The type legend window "Types Show": one row per chart slot with its colour, its type name and
// its total, and a row with the sum of the ten.
#include "reports/W-GRAPH.h"

#include "data/INIT.h"
#include "reports/LINES.h"

#include <cstring>

namespace {

// Paints the legend in a fixed logical space that is stretched over the client area. TYPEWNDPROC
// passes FPaintLegend to the shared chart procedure; the painter draws a row per slot, adding up
// the totals, and then the sum row.
constexpr int kRowHeight = 40;
constexpr int kTotalRow = kChartSlots;

int FRowTop(int row) {
    return 3 + kRowHeight * row;
}

void FText(HDC hdc, int x, int y, const char *text) {
    TextOut(hdc, x, y, text, (int)std::strlen(text));
}

void FRow(HDC hdc, int row, const char *name, double total) {
    char amount[64];
    FLegendAmount(total, amount, sizeof amount);
    FText(hdc, 50, FRowTop(row), name);
    FText(hdc, 420, FRowTop(row), amount);
}

} // namespace

void FPaintLegend(HDC hdc, int width, int height, const double totals[kChartSlots]) {
    SetTextColor(hdc, RGB(0, 0, 0));
    SetBkMode(hdc, TRANSPARENT);
    // The mapping mode has to come first: the extents set next are ignored in the fixed-scale
    // modes.
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowExt(hdc, kLegendWidth, kLegendHeight);
    SetViewportExt(hdc, width, height);
    HFONT font = CreateFont(40, 15, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH, "System");
    FWithObject(hdc, font, [&] {
        double sum = 0;
        for (int slot = 0; slot < kChartSlots; slot++) {
            char name[64];
            // g_types is read only for slots below kLegendOtherSlot; from there on an empty name
            // is passed instead.
            FLegendName(slot, slot < kLegendOtherSlot ? g_types[slot] : "", name, sizeof name);
            // The swatch is 30 units high, 4 below its row's top: slot 2 starts its text at y = 83
            // and its swatch spans 87 to 117.
            FSlotRectangle(hdc, slot, 10, 7 + kRowHeight * slot, 40, 37 + kRowHeight * slot);
            FRow(hdc, slot, name, totals[slot]);
            sum += totals[slot];
        }
        char total[32];
        FLegendTotalName(total, sizeof total);
        FRow(hdc, kTotalRow, total, sum);
    });
}

LRESULT TYPEWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return FChartWndProc(FPaintLegend, hwnd, message, wParam, lParam);
}
