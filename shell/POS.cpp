// The default window positions and the start-up contents of the type table.
#include "shell/POS.h"

#include "data/INIT.h"
#include "shell/GLOBAL.h"

namespace {

void FSetPlace(short &x, short &y, short &cx, short &cy, short px, short py, short pcx, short pcy) {
    x = px;
    y = py;
    cx = pcx;
    cy = pcy;
}

} // namespace

void FLoadWinPos() {
    // The registers stack below the 37-pixel toolbar, one pixel narrower than it; the charts sit
    // side by side on the credit card row.
    FSetPlace(g_main_x, g_main_y, g_main_cx, g_main_cy, 0, 0, 640, 480);
    FSetPlace(g_check_x, g_check_y, g_check_cx, g_check_cy, 0, 38, 639, 100);
    FSetPlace(g_money_x, g_money_y, g_money_cx, g_money_cy, 0, 138, 639, 100);
    FSetPlace(g_credit_x, g_credit_y, g_credit_cx, g_credit_cy, 0, 238, 639, 100);
    FSetPlace(g_savings_x, g_savings_y, g_savings_cx, g_savings_cy, 0, 338, 639, 100);
    FSetPlace(g_pie_x, g_pie_y, g_pie_cx, g_pie_cy, 0, 238, 175, 200);
    FSetPlace(g_types_x, g_types_y, g_types_cx, g_types_cy, 175, 238, 225, 200);
    FSetPlace(g_bar_x, g_bar_y, g_bar_cx, g_bar_cy, 400, 238, 240, 200);
    FInstallStartupTypes(g_types, g_types_length);
}
