// What the three chart windows share: the slot colours, the client sizes, the window procedure
// and the arithmetic of bars and slices.
#include "reports/CHARTS.h"

#include "data/CALC.h"
#include "resources/NAMES.h"

#include <cmath>
#include <map>

const COLORREF lColor[kChartSlots] = {
    RGB(255, 0, 0),   RGB(0, 255, 0),     RGB(255, 255, 0), RGB(0, 0, 255),   RGB(255, 0, 255),
    RGB(0, 255, 255), RGB(255, 255, 255), RGB(128, 0, 0),   RGB(128, 128, 0), RGB(128, 128, 128),
};

namespace {

// The client size of each open chart window, from its last size notification.
std::map<HWND, SIZE> g_sizes;

SIZE FClientSize(HWND hwnd) {
    auto found = g_sizes.find(hwnd);
    if (found != g_sizes.end())
        return found->second;
    RECT client;
    GetClientRect(hwnd, &client);
    return SIZE{client.right, client.bottom};
}

void FOnPaint(ChartPainter paint, HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    FCheckCalc();
    SIZE size = FClientSize(hwnd);
    paint(hdc, size.cx, size.cy, g_chart_amount);
    ValidateRect(hwnd, nullptr);
    EndPaint(hwnd, &ps);
}

// The account changed (an entry stored, another account opened or read, a sort, the starting
// balances, the type table): the chart holds nothing of its own, so all of it is drawn again from
// the totals as they are now. Invalidating only what the user can see would leave the old picture
// under whatever covers a part of it, to come back beside the new one when that part is shown.
void FOnRefresh(HWND hwnd) {
    FCheckCalc();
    InvalidateRect(hwnd, nullptr, TRUE);
}

constexpr double kBarAxisHeight = 270.0;
constexpr double kTurn = 6.28318; // the slices' full turn, as the chart has always used
constexpr double kPointRadius = 180.0;

// A negative total is drawn as nothing.
double FDrawnTotal(double total) {
    return total > 0 ? total : 0;
}

// The running whole dollars of the slots before each slot, each sum cut towards zero, or the
// running cents, each total rounded to its cent; c[kChartSlots] is the whole.
void FCumulative(const double totals[kChartSlots], bool cents, double c[kChartSlots + 1]) {
    c[0] = 0;
    for (int i = 0; i < kChartSlots; i++)
        c[i + 1] = cents ? c[i] + std::round(FDrawnTotal(totals[i]) * 100)
                         : std::trunc(c[i] + FDrawnTotal(totals[i]));
}

// The cut point of the angle of a running value.
POINT FPiePoint(double running, double whole) {
    double angle = running * kTurn / whole;
    return POINT{(int)std::trunc(std::cos(angle) * kPointRadius),
                 (int)std::trunc(std::sin(angle) * kPointRadius)};
}

// Two points from the origin in one direction (the slice between them would be read as the
// whole disc).
bool FSameDirection(POINT a, POINT b) {
    long long cross = (long long)a.x * b.y - (long long)a.y * b.x;
    long long dot = (long long)a.x * b.x + (long long)a.y * b.y;
    return cross == 0 && dot > 0;
}

} // namespace

LRESULT FChartWndProc(ChartPainter paint, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: g_sizes[hwnd] = SIZE{LOWORD(lParam), HIWORD(lParam)}; break;
    case WM_PAINT: FOnPaint(paint, hwnd); return 0;
    case WM_TWK_REFRESH: FOnRefresh(hwnd); return 0;
    case WM_DESTROY: g_sizes.erase(hwnd); return 0;
    }
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

void FSlotRectangle(HDC hdc, int slot, int left, int top, int right, int bottom) {
    FWithSlotBrush(hdc, slot, [&] { Rectangle(hdc, left, top, right, bottom); });
}

long long FBarScaleTop(const double totals[kChartSlots]) {
    double largest = totals[0];
    for (int i = 1; i < kChartSlots; i++)
        largest = std::max(largest, totals[i]);
    // Past the range of a long long the scale stays at its largest value.
    if (!(largest < 9.2e18))
        return 9200000000000000000LL;
    long long top = (long long)std::trunc(largest);
    return top > 0 ? top : 1;
}

int FBarHeight(double total, long long scaleTop) {
    if (!(total > 0) || scaleTop <= 0)
        return 0;
    double height = std::trunc(total * (kBarAxisHeight / (double)scaleTop));
    return height < kBarHeightMost ? (int)height : kBarHeightMost;
}

void FPieSlices(const double totals[kChartSlots], PieSlice slices[kChartSlots]) {
    double c[kChartSlots + 1];
    FCumulative(totals, false, c);
    if (c[kChartSlots] == 0)
        FCumulative(totals, true, c); // every total below a dollar
    const double whole = c[kChartSlots];
    for (int i = 0; i < kChartSlots; i++) {
        PieSlice &slice = slices[i];
        slice = PieSlice{false, 0, 0, 0, 0};
        if (!(whole > 0) || !std::isfinite(whole) || !(c[i + 1] > c[i]))
            continue;
        POINT start = FPiePoint(c[i], whole), end = FPiePoint(c[i + 1], whole);
        // Points in one direction make the slice the whole disc: right for a slot of (nearly)
        // all the spending, wrong for a sliver, which then draws nothing.
        bool most = 2 * (c[i + 1] - c[i]) >= whole;
        if (!most && FSameDirection(start, end))
            continue;
        slice = PieSlice{true, start.x, start.y, end.x, end.y};
    }
}
