// The three chart windows: the bars and slices of the totals as drawn, the arithmetic that never
// divides by zero or wraps, the legend's rows with the sum, each window stretching its drawing
// to its own client area, the totals taken at every paint, and no GDI object left behind.
#include "report_fixture.h"

#include "data/CALC.h"
#include "data/DEFAULT.h"
#include "reports/CHARTS.h"
#include "reports/W-GRAPH.h"
#include "reports/WINBAR.h"
#include "reports/WINPIE.h"
#include "resources/NAMES.h"
#include "resources/TEMPLATES.h"
#include "shell/GLOBAL.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// White is the ground of a Canvas, light grey that of the real chart windows, so each marks
// "nothing drawn here" in its own tests.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kLightGrey = RGB(192, 192, 192);

// A memory DC with a white bitmap of width x height, for drawing a chart as a window would.
class Canvas {
  public:
    Canvas(int width, int height) : width_(width), height_(height) {
        // The bitmap has to be selected before the fill, or the white would not land in it. What
        // it displaced is kept for the destructor.
        dc_ = CreateCompatibleDC(0);
        bitmap_ = CreateCompatibleBitmap(dc_, width, height);
        previous_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, width, height};
        FillRect(dc_, &all, GetStockObject(WHITE_BRUSH));
    }
    // Runs in the reverse order of the constructor: GDI does not delete a bitmap that is still
    // selected in a DC, so the earlier object goes back in first.
    ~Canvas() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    void Paint(ChartPainter paint, const std::vector<double> &values) {
        // Slots without a value stay 0, so a test may name just the first few totals. values must
        // hold no more than kChartSlots entries.
        double totals[kChartSlots] = {};
        for (size_t i = 0; i < values.size(); i++)
            totals[i] = values[i];
        paint(dc_, width_, height_, totals);
    }
    // A pixel at logical (x, y) of the mapping the paint left in the DC.
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

  private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

std::vector<double> Totals(std::initializer_list<double> values) {
    return std::vector<double>(values);
}

// The pixel at a point of the pie's circle: radius r, angle a counter-clockwise from three
// o'clock.
COLORREF PieAt(const Canvas &canvas, double r, double a) {
    // cos and sin go in without shift or flip, which needs the origin at the circle's centre and y
    // growing upwards in the mapping the painter left. For r = 150 and a = 0.1 the point is (149,
    // 15).
    return canvas.At((int)std::lround(r * std::cos(a)), (int)std::lround(r * std::sin(a)));
}

TEST(BarChart, TotalsOf150_75And30GiveScale150AndBars271And54) {
    double totals[kChartSlots] = {150.75, 30};
    long long top = FBarScaleTop(totals);
    EXPECT_EQ(top, 150);
    // The scale is the largest total in whole dollars and stands for 270 units of height: 150.75 x
    // 270 / 150 = 271.35, cut to 271, and 30 x 270 / 150 = 54. A bar can therefore pass 270 by the
    // cents the scale dropped.
    EXPECT_EQ(FBarHeight(150.75, top), 271);
    EXPECT_EQ(FBarHeight(30, top), 54);
    Canvas canvas(640, 400);
    // Taken after the canvas is made, so its own DC and bitmap are in both counts and only what
    // the painter leaves behind makes a difference.
    int gdi = GdiLiveObjectCount();
    canvas.Paint(FPaintBarChart, Totals({150.75, 30}));
    // Bar 0 spans x 100-140 up from the axis at 350 to 79, bar 1 x 140-180 up to 296.
    EXPECT_EQ(canvas.At(120, 81), lColor[0]);
    EXPECT_EQ(canvas.At(120, 348), lColor[0]);
    // The probes stay two pixels off the tops at 79 and 296: 81 and 298 lie inside the bars, 77
    // and 294 above them. A changed scale shows without the test hanging on the edge pixel itself.
    EXPECT_EQ(canvas.At(120, 77), kWhite);
    EXPECT_EQ(canvas.At(160, 298), lColor[1]);
    EXPECT_EQ(canvas.At(160, 294), kWhite);
    EXPECT_EQ(canvas.At(200, 340), kWhite) << "an empty slot has no visible bar";
    EXPECT_EQ(canvas.At(99, 200), RGB(0, 0, 0)) << "the value axis";
    EXPECT_EQ(canvas.At(300, 350), RGB(0, 0, 0)) << "the type axis";
    EXPECT_EQ(GdiLiveObjectCount(), gdi) << "every font and brush deleted";
}

// One set of totals with the scale and bar heights expected of it. Both lists start at slot 0;
// slots past the end of totals are 0 and those past the end of heights are not checked.
struct ScaleCase {
    const char *name;
    std::vector<double> totals;
    long long top;
    std::vector<int> heights;
};

// The scale is never 0 and never wraps; negative totals have no bar; no bar runs past the axis.
const ScaleCase kScales[] = {
    {"NoSpendingScalesToOne", {}, 1, {0, 0}},
    {"EveryTotalBelowADollar", {0.5, 0.25}, 1, {135, 67}},
    {"LargestPast32767GetsItsOwnScale", {40000, 20000}, 40000, {270, 135}},
    {"LargestPast65535", {100000.5, 1000}, 100000, {270, 2}},
    {"NegativeTotalsHaveNoBar", {-50, 25}, 25, {0, 270}},
    {"AllNegativeScalesToOne", {-50, -1}, 1, {0, 0}},
    {"ABarNeverRunsPastTheAxisTop", {1.99, 1}, 1, {301, 270}},
};

class BarScale : public ::testing::TestWithParam<ScaleCase> {};

// Checks the arithmetic alone, without drawing. Totals of 0.5 and 0.25 get scale 1 and the heights
// 135 and 67, the latter cut from 67.5. With 1.99 and 1 the scale is 1 too; 1.99 x 270 = 537 would
// leave the picture and is held at 301.
TEST_P(BarScale, IsSensibleForEveryTotal) {
    double totals[kChartSlots] = {};
    for (size_t i = 0; i < GetParam().totals.size(); i++)
        totals[i] = GetParam().totals[i];
    long long top = FBarScaleTop(totals);
    EXPECT_EQ(top, GetParam().top);
    for (size_t i = 0; i < GetParam().heights.size(); i++)
        EXPECT_EQ(FBarHeight(totals[i], top), GetParam().heights[i]) << "slot " << i;
}

// The case's name becomes part of the test's name, so GoogleTest needs it unique within the table
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Decisions, BarScale, ::testing::ValuesIn(kScales),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PieChart, TotalsOf10_0_30GiveAQuarterFromThreeOClockAndThreeQuarters) {
    Canvas canvas(500, 500);
    int gdi = GdiLiveObjectCount();
    canvas.Paint(FPaintPieChart, Totals({10, 0, 30}));
    // 10 of 40 dollars is a quarter turn and 30 the other three. The probes lie 0.1 radian to
    // either side of the border at a quarter and just short of the full turn, which pins both the
    // starting point and the direction.
    const double quarter = M_PI / 2;
    EXPECT_EQ(PieAt(canvas, 150, 0.1), lColor[0]);
    EXPECT_EQ(PieAt(canvas, 150, quarter - 0.1), lColor[0]);
    EXPECT_EQ(PieAt(canvas, 150, quarter + 0.1), lColor[2]);
    EXPECT_EQ(PieAt(canvas, 150, 2 * M_PI - 0.1), lColor[2]);
    EXPECT_EQ(PieAt(canvas, 215, 1), kWhite) << "outside the circle of radius 200";
    PieSlice slices[kChartSlots];
    double totals[kChartSlots] = {10, 0, 30};
    // Asks for the slices' geometry without drawing. The end points lie on a radius of 180 and not
    // on the visible 200; they only set the direction of each cut.
    FPieSlices(totals, slices);
    EXPECT_TRUE(slices[0].drawn);
    EXPECT_FALSE(slices[1].drawn);
    EXPECT_EQ(slices[0].xStart, 180);
    EXPECT_EQ(slices[0].yStart, 0);
    EXPECT_EQ(slices[0].xEnd, 0) << "cos a x 180 cut towards zero";
    // The product comes out below 180, so the cut leaves 179 where exact arithmetic would have
    // 180. The same holds for slot 2's xEnd at the full turn.
    EXPECT_EQ(slices[0].yEnd, 179) << "sin a x 180 cut towards zero";
    EXPECT_EQ(slices[2].xEnd, 179);
    EXPECT_EQ(slices[2].yEnd, 0);
    EXPECT_EQ(GdiLiveObjectCount(), gdi) << "every font and brush deleted";
}

TEST(PieChart, ASlotOf5_99Counts5Dollars) {
    Canvas canvas(500, 500);
    canvas.Paint(FPaintPieChart, Totals({5.99, 5}));
    // 5 and 5 whole dollars: two halves. Counted with its cents slot 0 would reach past nine
    // o'clock.
    EXPECT_EQ(PieAt(canvas, 150, M_PI - 0.1), lColor[0]);
    // With its cents, slot 0 would take 5.99 / 10.99 of the turn and end near 3.42 radians,
    // covering this point at 3.24.
    EXPECT_EQ(PieAt(canvas, 150, M_PI + 0.1), lColor[1]);
}

// Totals for one pie and the slot whose colour is expected at four fixed angles, one in each
// quarter of the circle.
struct PieCase {
    const char *name;
    std::vector<double> totals;
    // Expected colour slot (-1: nothing drawn) at angles 0.25, 1.8, 3.3, 4.9 radians.
    int at[4];
};

const PieCase kPies[] = {
    {"NoSpendingDrawsNothing", {}, {-1, -1, -1, -1}},
    {"ASingleSlotIsTheWholeDisc", {0, 0, 0, 12}, {3, 3, 3, 3}},
    {"EveryTotalBelowADollarIsSlicedByCents", {0.25, 0.75}, {0, 1, 1, 1}},
    {"WholePast65535", {40000, 40000}, {0, 0, 1, 1}},
    {"NegativeTotalsAreNothing", {-10, 10}, {1, 1, 1, 1}},
    {"ASlotOfNoWholeDollarDrawsNotTheDisc", {10, 10, 0, 0, 0, 0, 0, 0, 0, 0.5}, {0, 0, 1, 1}},
    {"ASliverTooThinToSeeDrawsNotTheDisc", {5000, 1}, {0, 0, 0, 0}},
};

class PieDecision : public ::testing::TestWithParam<PieCase> {};

TEST_P(PieDecision, DrawsASensiblePicture) {
    Canvas canvas(500, 500);
    canvas.Paint(FPaintPieChart, GetParam().totals);
    const double angles[4] = {0.25, 1.8, 3.3, 4.9};
    for (int k = 0; k < 4; k++) {
        int slot = GetParam().at[k];
        // The -1 for "nothing drawn" is turned into white before it could serve as an index into
        // lColor.
        EXPECT_EQ(PieAt(canvas, 120, angles[k]), slot < 0 ? kWhite : lColor[slot])
            << "at " << angles[k];
    }
}

INSTANTIATE_TEST_SUITE_P(Decisions, PieDecision, ::testing::ValuesIn(kPies),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Legend, ShowsEachSlotsColourAndTheSumInAnEleventhRowThatCanBeSeen) {
    Canvas canvas(640, kLegendHeight);
    int gdi = GdiLiveObjectCount();
    canvas.Paint(FPaintLegend, Totals({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Rows are 40 units apart and the probe sits at 22 within each, so slot 9 is read at 382 and
    // the sum's row at 422.
    for (int slot = 0; slot < kChartSlots; slot++)
        EXPECT_EQ(canvas.At(25, 22 + 40 * slot), lColor[slot]) << "slot " << slot;
    EXPECT_EQ(canvas.At(25, 22 + 40 * 10), kWhite) << "the sum has no colour box";
    // Counts inked pixels in the area of the sum's amount rather than comparing letters, so the
    // check does not depend on how a font draws its digits.
    int dark = 0;
    for (int y = 405; y < 443; y++)
        for (int x = 420; x < 600; x++)
            dark += canvas.At(x, y) != kWhite;
    EXPECT_GT(dark, 50) << "the sum's amount is written in the eleventh row";
    EXPECT_EQ(GdiLiveObjectCount(), gdi) << "every font and brush deleted";
}

using ChartTest = ReportTest;

// A menu command with the title its window must carry. className only labels the failures.
struct ChartRow {
    UINT command;
    const char *className;
    const char *title;
};

// EveryChartIsRedrawnWhole opens its windows in this order and pairs them with these rows by
// index.
const ChartRow kCharts[] = {{1163, "Bar Chart", "Bar Chart"},
                            {1162, "Pie Chart", "Pie Chart"},
                            {5553, "Type", "Types Show"}};

TEST_F(ChartTest, SeveralWindowsOfAKindEachStretchTheirDrawingAndReleaseWhatTheyMade) {
    Start();
    // Add does not touch the type, so it is set through the answered record: one check with an
    // empty type, one with the first type of the table.
    Add(KIND_CHECK, "150.75")->type[0] = '\0';
    FCopyField(Add(KIND_CHECK, "150.75")->type, g_types[0]);
    for (const ChartRow &chart : kCharts) {
        SCOPED_TRACE(chart.className);
        // Two windows of one kind are open at once, so each must keep its own size; the handles
        // have to differ, or the second command only answered the first window.
        HWND wide = Open(chart.command);
        HWND narrow = Open(chart.command);
        ASSERT_NE(wide, 0);
        ASSERT_NE(narrow, 0);
        ASSERT_NE(wide, narrow);
        char title[32];
        GetWindowText(wide, title, sizeof title);
        EXPECT_STREQ(title, chart.title);
        SetClientSize(wide, 640, 400);
        SetClientSize(narrow, 320, 400);
        // Counted once both windows are open and sized, so the difference is what the two paints
        // made and did not release.
        int gdi = GdiLiveObjectCount();
        QImage w = Grab(wide), n = Grab(narrow);
        EXPECT_EQ(GdiLiveObjectCount(), gdi) << "every font and brush deleted";
        ASSERT_EQ(w.width(), 640);
        ASSERT_EQ(n.width(), 320);
        int same = 0, coloured = 0;
        for (int y = 0; y < 400; y += 4)
            for (int x = 0; x < 320; x += 4) {
                // The narrow window is half as wide, so its x matches 2x in the wide one. Steps of
                // 4 give 80 x 100 = 8000 samples.
                COLORREF a = PixelAt(w, 2 * x, y);
                same += a == PixelAt(n, x, y);
                coloured += a != kLightGrey;
            }
        // Two blank windows would agree everywhere, so the comparison below means something only
        // when enough samples differ from the background.
        EXPECT_GT(coloured, 100) << "something is drawn";
        // More than 7200 of the 8000 samples must agree; the rest is left for text and edges,
        // which do not shrink pixel by pixel.
        EXPECT_GT(same, 0.9 * (100 * 80)) << "the same picture compressed horizontally";
    }
}

TEST_F(ChartTest, ChartsTakeTheTotalsAtEachPaintAndAtTheRefreshMessageDrawThemWhole) {
    Start();
    HWND bar = Open(CMD_BAR_CHART);
    SetClientSize(bar, 640, 400);
    // At 640 x 400 the window has the same coordinates as the canvas above: x 120 lies in bar 0
    // and x 160 in bar 1, and y 340 is just above the axis at 350.
    EXPECT_EQ(PixelAt(Shown(bar), 120, 340), kLightGrey) << "no spending, no bar";
    FCopyField(Add(KIND_CHECK, "100.00")->type, g_types[0]);
    {
        // Lives only in this block, so the chart has its own procedure back before the screen is
        // read.
        PaintCounter paints(bar);
        Command(CMD_REFRESH_ALL);
        TestPumpUntilIdle();
        EXPECT_GT(paints.Paints(), 0);
    }
    EXPECT_EQ(PixelAt(Shown(bar), 120, 340), lColor[0]);
    FCopyField(Add(KIND_CHECK, "100.00")->type, g_types[1]);
    // No refresh command this time: the window is merely marked for painting, and Shown pumps the
    // messages that bring the paint.
    InvalidateRect(bar, nullptr, TRUE);
    EXPECT_EQ(PixelAt(Shown(bar), 160, 340), lColor[1]) << "a paint of its own takes them too";
}

// Two accounts whose checks fall into other slots: a's to Food, Rent and (a type the table does
// not have) Other, b's to Personal alone.
constexpr char kAccountA[] =
    "TWK\n\n"
    "CHECKING_STARTING_BALANCE 500.00\n"
    "SAVINGS_STARTING_BALANCE _\n"
    "MONEY_STARTING_BALANCE _\n"
    "CREDITCARD_STARTING_BALANCE _\n\n"
    "TYPE_BEGIN\nPersonal\nFood\nRent\nTYPE_END\n\n"
    "CHECKING_CHECK 101 01/05/93 Grocer 120.50 Food _ n n \nNO_DETAIL \n"
    "CHECKING_CHECK 102 01/06/93 Landlord 300.00 Rent _ n n \nNO_DETAIL \n"
    "CHECKING_CHECK 103 01/07/93 Nursery 80.00 Garden _ n n \nNO_DETAIL \n";
// The type table equals that of account a, so the charts differ through the totals and not through
// the names in the legend.
constexpr char kAccountB[] = "TWK\n\n"
                             "CHECKING_STARTING_BALANCE 900.00\n"
                             "SAVINGS_STARTING_BALANCE _\n"
                             "MONEY_STARTING_BALANCE _\n"
                             "CREDITCARD_STARTING_BALANCE _\n\n"
                             "TYPE_BEGIN\nPersonal\nFood\nRent\nTYPE_END\n\n"
                             "CHECKING_CHECK 101 01/05/93 Shop 45.00 Personal _ n n \nNO_DETAIL \n";

// The pixels in which two pictures of one size differ.
int Differing(const QImage &a, const QImage &b) {
    // One more than the pixels of a, so the answer is above 0 even for an empty picture, and
    // pixels outside the smaller image are never read.
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    // A grab of the widget and one of the screen may come in different formats; in RGB32 both are
    // opaque, so only the colours count.
    QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int row = 0; row < x.height(); row++)
        for (int column = 0; column < x.width(); column++)
            differing += x.pixel(column, row) != y.pixel(column, row);
    return differing;
}

TEST_F(ChartTest, EveryChartIsRedrawnWholeWhenTheAccountChangesEvenWherePartlyCovered) {
    TempFolder folder;
    WriteWhole(folder.Path("a.acc"), kAccountA);
    WriteWhole(folder.Path("b.acc"), kAccountB);
    Start();
    struct Change {
        const char *name;
        std::function<void()> make;
    };
    // Each change is a function that drives the real command, run later with the cover in place.
    // The captures are by reference, so folder must outlive the loop.
    const Change changes[] = {
        {"File / Open of another account", [&] { OpenAccount(folder.Path("b.acc")); }},
        {"a new check with a type the table does not have",
         [&] {
             // No slot is named Boat, so the 700 joins Garden's 80 in Other, which grows to 780
             // and becomes the largest total.
             TestModalHook hook([](TestModal &m) {
                 m.Type(IDC_ORDER, "Marina");
                 m.Type(IDC_AMOUNT, "700");
                 m.Type(IDC_TYPE, "Boat");
                 m.Click(IDOK);
             });
             Command(CMD_CHECK);
             RunLoop();
         }},
        {"a type set up that a check has",
         [&] {
             // No record changes here. Once Garden is in the table, the Nursery check's 80.00
             // leaves Other for a slot of its own.
             TestModalHook hook([](TestModal &m) {
                 m.Type(IDC_TYPE_NAME, "Garden");
                 m.Click(IDC_TYPE_ADD);
                 m.Click(IDOK);
             });
             Command(CMD_TYPES_SETUP);
             RunLoop();
         }},
    };
    // Opened once and kept through all the changes, so a chart can be right only by repainting a
    // window that already exists.
    std::vector<HWND> charts;
    for (const ChartRow &chart : kCharts)
        charts.push_back(Open(chart.command));
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        // Going back to a.acc at each turn keeps one change from building on the one before.
        OpenAccount(folder.Path("a.acc"));
        std::vector<QImage> before;
        for (HWND chart : charts)
            before.push_back(Shown(chart));
        // A register lies over a part of each chart while the account changes, and is closed
        // afterwards: what it covered is painted then, the rest must be of the same account.
        HWND cover = Open(CMD_REPORT_CHECKING);
        ASSERT_NE(cover, 0);
        MoveWindow(cover, 100, 300, 450, 90, TRUE);
        TestPumpUntilIdle();
        change.make();
        SendMessage(cover, WM_CLOSE, 0, 0);
        for (size_t i = 0; i < charts.size(); i++) {
            SCOPED_TRACE(kCharts[i].title);
            // The screen is read before Grab, which paints anew and serves as the picture of what
            // a full paint would show now.
            QImage shown = Shown(charts[i]);
            QImage now = Grab(charts[i]);
            // Without this the next check would pass for a change that left the chart alone.
            EXPECT_GT(Differing(before[i], now), 0) << "the change changes the picture";
            EXPECT_EQ(Differing(shown, now), 0) << "the chart shows the account as it now is";
        }
    }
}

TEST_F(ChartTest, GrabsOfAllFourRegistersAndTheThreeChartsOverAGeneratedAccount) {
    Start();
    FCopyField(checking_starting_balance, "2500.00");
    FCopyField(savings_starting_balance, "1000");
    FCopyField(money_starting_balance, "40");
    // 400 records are at least 28 of each of the fourteen kinds, enough to give each register a
    // long list.
    AddGenerated(400);
    struct Shot {
        UINT command;
        const char *name;
    };
    const Shot shots[] = {
        {1150, "register_checking"}, {1151, "register_savings"}, {1157, "register_creditcard"},
        {1158, "register_money"},    {5553, "chart_legend"},     {1163, "chart_bar"},
        {1162, "chart_pie"}};
    for (const Shot &shot : shots) {
        SCOPED_TRACE(shot.name);
        HWND window = Open(shot.command);
        ASSERT_NE(window, 0);
        SetClientSize(window, 640, 400);
        // The name makes Grab save the picture when a folder is set; otherwise the test only looks
        // at its colours.
        QImage image = Grab(window, shot.name);
        ASSERT_EQ(image.width(), 640);
        // Gathers the distinct colours on a grid of every third pixel. A bare background would
        // give one.
        std::vector<COLORREF> colours;
        for (int y = 0; y < 400; y += 3)
            for (int x = 0; x < 640; x += 3)
                if (std::find(colours.begin(), colours.end(), PixelAt(image, x, y)) ==
                    colours.end())
                    colours.push_back(PixelAt(image, x, y));
        EXPECT_GE(colours.size(), 3u) << "a picture, not an empty window";
        SendMessage(window, WM_CLOSE, 0, 0);
        TestPumpUntilIdle();
    }
}

} // namespace
