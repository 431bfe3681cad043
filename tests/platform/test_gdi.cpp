// Tests of the drawing part of the window layer: pixel rules of rectangles, lines and pie slices,
// the anisotropic mapping, object selection and deletion, bit-block copies, text placement and
// the font mapping. Everything paints into images; no window is needed.
#include "platform/GDI.h"
#include "platform/GDI_INTERNAL.h"
#include "platform/GDI_OBJECTS.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Creates the process's one QApplication on the first call and returns at once on later calls, or
// when some other code has already made an application. Canvas and the fixture both call it, so
// neither depends on the other having run first.
void EnsureApplication() {
    if (QCoreApplication::instance())
        return;
    // QApplication keeps a reference to argc and uses argv for its whole life, so these are static
    // like the application itself; ordinary locals would be gone after the first call.
    static int argc = 1;
    static char name[] = "test_gdi";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

// Ink and the pixel checks compare with this value exactly, so anything drawn in this very colour
// would count as untouched. qRgb sets full alpha, which is also what pixel() answers for a
// Format_RGB32 image.
const QRgb kPaper = qRgb(10, 20, 30); // a colour no drawing here uses

// A window DC as BeginPaint makes it, on an image instead of a window.
class Canvas {
  public:
    explicit Canvas(int width = 200, int height = 100)
        : image(width, height, QImage::Format_RGB32) {
        // The application has to exist before anything paints text, and the paper has to be laid
        // before the painter opens, since the image is only painted through the DC from then on.
        EnsureApplication();
        image.fill(kPaper);
        painter = std::make_unique<QPainter>(&image);
        hdc = GdiCreatePainterDC(painter.get(), nullptr);
    }
    // A failed ASSERT leaves the test body early; the destructor still releases the DC and ends
    // the painter then, before the members go.
    ~Canvas() { Finish(); }
    // Ends the paint, so that the image can be read.
    const QImage &Finish() {
        // Safe to repeat: the first call releases the DC and then ends the painter it draws
        // through, and the zeroed handle turns later calls into a plain read. No drawing is
        // possible after it, because hdc is 0 from then on.
        if (hdc) {
            GdiReleasePainterDC(hdc);
            hdc = 0;
            painter->end();
        }
        return image;
    }
    // Ends the paint on the first probe, so all drawing has to be done before a test asks for a
    // pixel.
    QRgb At(int x, int y) { return Finish().pixel(x, y); }

    // Declared before the painter on purpose: members are destroyed in reverse order, so the
    // painter goes while the image it paints on still exists.
    QImage image;
    std::unique_ptr<QPainter> painter;
    HDC hdc = 0;
};

// A COLORREF keeps red in its lowest byte while a QRgb keeps blue there, so the two cannot be
// compared directly; RGB(255, 0, 0) is 0x0000FF but has to become 0xFFFF0000.
QRgb Rgb(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The bounding box of every pixel that is not the paper.
QRect Ink(const QImage &image) {
    // Starts as a null rectangle, which a union ignores, so the first inked pixel alone sets the
    // box and an untouched image answers a null rectangle. QRect's right() and bottom() are the
    // last inked column and row, not one past them.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kPaper)
                box |= QRect(x, y, 1, 1);
    return box;
}

struct Pixel {
    int x, y;
    QRgb expected;
};

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// Every test leaves behind no object it made.
class GdiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureApplication();
        // The count is taken as a baseline and compared again after the body's locals are gone, so
        // objects left by an earlier test do not fail a later one. A test that leaves early
        // through ASSERT, before its DeleteObject calls, reports a leak as well.
        live = GdiLiveObjectCount();
    }
    void TearDown() override { EXPECT_EQ(GdiLiveObjectCount(), live) << "objects leaked"; }
    int live = 0;
};
using GdiRectangle = GdiTest;
using GdiLine = GdiTest;
using GdiMapping = GdiTest;
using GdiPie = GdiTest;
using GdiObjects = GdiTest;
using GdiBitmap = GdiTest;
using GdiText = GdiTest;
using GdiColours = GdiTest;

// ---- Rectangles and lines --------------------------------------------------------------------

TEST_F(GdiRectangle, OutlineCoversLeftAndTopColumnsButStopsBeforeRightAndBottom) {
    Canvas canvas;
    // The right and bottom edges are exclusive: this covers columns 10 to 19 and rows 10 to 14,
    // outline included, so the last outline pixel is (19, 14).
    ASSERT_TRUE(Rectangle(canvas.hdc, 10, 10, 20, 15)); // black pen, white brush by default
    const Pixel cases[] = {
        {10, 10, kBlack}, {19, 10, kBlack}, {10, 14, kBlack}, {19, 14, kBlack}, // corners
        {15, 12, kWhite}, {11, 11, kWhite}, {18, 13, kWhite},                   // inside
        {20, 10, kPaper}, {10, 15, kPaper}, {9, 10, kPaper},  {10, 9, kPaper},  // outside
    };
    for (const Pixel &p : cases)
        EXPECT_EQ(canvas.At(p.x, p.y), p.expected) << "at " << p.x << "," << p.y;
}

TEST_F(GdiRectangle, WithoutPenTheFillIsOnePixelSmaller) {
    Canvas canvas;
    SelectObject(canvas.hdc, GetStockObject(NULL_PEN));
    SelectObject(canvas.hdc, GetStockObject(BLACK_BRUSH));
    Rectangle(canvas.hdc, 10, 10, 20, 15);
    // Both corner points of this QRect are inclusive, so the fill is 9 by 4 pixels where the
    // outlined rectangle covers 10 by 5: column 19 and row 14 stay paper.
    EXPECT_EQ(Ink(canvas.Finish()), QRect(QPoint(10, 10), QPoint(18, 13)));
}

TEST_F(GdiLine, EndPointIsNotDrawnAndBecomesTheCurrentPosition) {
    struct Case {
        const char *name;
        // The middle has to lie exactly on the line, or rounding would decide the answer. For the
        // steep case, 20 of the 50 rows down moves 2 of the 5 columns, giving (102, 30).
        POINT from, to, middle;
    } cases[] = {
        {"rightwards", {10, 50}, {30, 50}, {20, 50}}, {"leftwards", {30, 50}, {10, 50}, {20, 50}},
        {"downwards", {50, 10}, {50, 40}, {50, 25}},  {"upwards", {50, 40}, {50, 10}, {50, 25}},
        {"diagonal", {10, 10}, {40, 40}, {25, 25}},   {"steep", {100, 10}, {105, 60}, {102, 30}},
    };
    for (const Case &c : cases) {
        Canvas canvas;
        MoveToEx(canvas.hdc, c.from.x, c.from.y, nullptr);
        ASSERT_TRUE(LineTo(canvas.hdc, c.to.x, c.to.y));
        POINT position{};
        // A move hands back the position it replaces, which is how the point LineTo left behind is
        // read. It draws nothing, so the pixels checked below are unaffected.
        MoveToEx(canvas.hdc, 0, 0, &position);
        EXPECT_EQ(position.x, c.to.x) << c.name;
        EXPECT_EQ(position.y, c.to.y) << c.name;
        const QImage &image = canvas.Finish();
        EXPECT_EQ(image.pixel(c.from.x, c.from.y), kBlack) << c.name << ": start point";
        EXPECT_EQ(image.pixel(c.middle.x, c.middle.y), kBlack) << c.name << ": middle";
        EXPECT_EQ(image.pixel(c.to.x, c.to.y), kPaper) << c.name << ": end point";
    }
}

TEST_F(GdiLine, ABevelOfLineSegmentsLeavesTheCornerItsNextSegmentStartsAt) {
    // Two segments meeting at (30, 10): the first stops short of it, the second starts on it.
    Canvas canvas;
    SelectObject(canvas.hdc, GetStockObject(WHITE_PEN));
    MoveTo(canvas.hdc, 10, 10);
    LineTo(canvas.hdc, 30, 10);
    LineTo(canvas.hdc, 30, 20);
    // The first segment covers columns 10 to 29 of row 10 and the second covers rows 10 to 19 of
    // column 30. The corner (30, 10) therefore comes from the second segment alone; were start
    // points left out too, there would be a gap.
    EXPECT_EQ(Ink(canvas.Finish()), QRect(QPoint(10, 10), QPoint(30, 19)));
    EXPECT_EQ(canvas.image.pixel(30, 10), kWhite);
    EXPECT_EQ(canvas.image.pixel(30, 20), kPaper);
}

// ---- Mapping ---------------------------------------------------------------------------------

// The charts' set-up: 640 x 400 logical units over the whole client area, y downwards or upwards.
void MapLogical(HDC hdc, int cx, int cy, bool yUp) {
    // The mode has to be set first, because extents set in MM_TEXT are ignored. With y upwards the
    // negative extent flips the axis and the origin moves to the bottom edge: for cy = 200,
    // logical y 0 goes to 200, 100 to 150 and 400 to 0.
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowExt(hdc, 640, 400);
    SetViewportExt(hdc, cx, yUp ? -cy : cy);
    SetViewportOrg(hdc, 0, yUp ? cy : 0);
}

TEST_F(GdiMapping, A640By400DrawingFillsAnyClientArea) {
    const SIZE sizes[] = {{640, 400}, {320, 200}, {333, 517}, {1000, 90}};
    for (SIZE size : sizes) {
        for (bool yUp : {false, true}) {
            Canvas canvas(size.cx, size.cy);
            MapLogical(canvas.hdc, size.cx, size.cy, yUp);
            const RECT whole{0, 0, 640, 400};
            // With y upwards the rectangle's top maps to the bottom of the canvas and its bottom
            // to row 0, so the fill has to cope with device edges in reversed order. The odd sizes
            // check that scaling leaves no unfilled strip at the right or bottom.
            FillRect(canvas.hdc, &whole, GetStockObject(BLACK_BRUSH));
            EXPECT_EQ(Ink(canvas.Finish()), QRect(0, 0, size.cx, size.cy))
                << size.cx << "x" << size.cy << (yUp ? " y upwards" : "");
        }
    }
}

TEST_F(GdiMapping, LogicalPointsGoWhereTheFormulaSays) {
    struct Case {
        const char *name;
        bool yUp;
        POINT logical, device;
    } cases[] = {
        {"origin, y down", false, {0, 0}, {0, 0}},
        {"centre, y down", false, {320, 200}, {150, 100}},
        {"far corner, y down", false, {640, 400}, {300, 200}},
        {"rounded to nearest", false, {3, 3}, {1, 2}}, // 1.40625 and 1.5
        {"origin, y up", true, {0, 0}, {0, 200}},
        {"top, y up", true, {0, 400}, {0, 0}},
        {"a quarter up", true, {64, 100}, {30, 150}},
        {"below the bottom, y up", true, {0, -40}, {0, 220}},
    };
    // The canvas scales x by 300/640 and y by 200/400. Logical (64, 100) with y upwards gives x =
    // 30 and y = 200 - 50 = 150, while y = -40 gives 220, past the canvas, because the conversion
    // does not clip.
    for (const Case &c : cases) {
        Canvas canvas(300, 200);
        MapLogical(canvas.hdc, 300, 200, c.yUp);
        POINT p = c.logical;
        LPtoDP(canvas.hdc, &p, 1);
        EXPECT_EQ(p.x, c.device.x) << c.name;
        EXPECT_EQ(p.y, c.device.y) << c.name;
    }
}

TEST_F(GdiMapping, WithYUpwardsALowLogicalRectangleLandsAtTheBottom) {
    Canvas canvas(320, 200);
    MapLogical(canvas.hdc, 320, 200, true);
    SelectObject(canvas.hdc, GetStockObject(BLACK_BRUSH));
    Rectangle(canvas.hdc, 0, 0, 320, 200); // the lower-left quarter of the logical space
    // Logical x 320 maps to 160, and y 0 and 200 map to device rows 200 and 100. The exclusive
    // edges are those on the device, so columns 0 to 159 and rows 100 to 199 are inked, even
    // though logical y runs the other way.
    EXPECT_EQ(Ink(canvas.Finish()), QRect(0, 100, 160, 100));
}

TEST_F(GdiMapping, ExtentsDoNotApplyInTextModeAndZeroIsRefused) {
    Canvas canvas;
    EXPECT_EQ(SetMapMode(canvas.hdc, MM_ANISOTROPIC), MM_TEXT);
    // An extent is a divisor in the mapping, so a zero in either direction is refused.
    EXPECT_FALSE(SetWindowExtEx(canvas.hdc, 0, 10, nullptr));
    SetWindowExt(canvas.hdc, 2, 2);
    // The answer is the previous extent packed into one DWORD, x in the low word and y in the high
    // word, hence the comparison with MAKELONG(2, 2).
    EXPECT_EQ(SetWindowExt(canvas.hdc, 4, 4), static_cast<DWORD>(MAKELONG(2, 2)));
    EXPECT_EQ(SetMapMode(canvas.hdc, MM_TEXT), MM_ANISOTROPIC);
    SetWindowExt(canvas.hdc, 7, 7); // ignored: MM_TEXT stays one to one
    POINT p{10, 10};
    LPtoDP(canvas.hdc, &p, 1);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 10);
}

// ---- Pie slices ------------------------------------------------------------------------------

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kYellow = RGB(255, 255, 0);

// Draws one slice with a brush of the given colour and no outline.
void Slice(HDC hdc, COLORREF color, int left, int top, int right, int bottom, POINT start,
           POINT end) {
    // The previous pen and brush go back before the brush is deleted, because deleting an object a
    // DC still holds is refused and the brush would show up as a leak in TearDown.
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Pie(hdc, left, top, right, bottom, start.x, start.y, end.x, end.y);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
}

// Which quadrants of a 200 x 200 canvas (upper right, upper left, lower left, lower right, in the
// counter-clockwise order of the angles) a slice has filled, probed halfway out on the diagonals.
std::string Quadrants(const QImage &image, QRgb color) {
    // Each probe is 50 pixels across and 50 up or down from the centre (100, 100), about 71 pixels
    // out. That is inside a circle of radius 100, and also inside the radius of 80 used by the
    // chart test, and well away from the slices' straight edges.
    const QPoint probes[] = {{150, 50}, {50, 50}, {50, 150}, {150, 150}};
    std::string out;
    for (QPoint p : probes)
        out += image.pixel(p) == color ? '#' : '.';
    return out;
}

TEST_F(GdiPie, RunsCounterClockwiseFromTheStartRay) {
    struct Case {
        const char *name;
        POINT start, end;
        const char *filled; // upper right, upper left, lower left, lower right
    } cases[] = {
        {"three o'clock to twelve", {200, 100}, {100, 0}, "#..."},
        {"twelve to three o'clock", {100, 0}, {200, 100}, ".###"},
        {"nine to three o'clock", {0, 100}, {200, 100}, "..##"},
        {"points far outside the ellipse", {1000, 100}, {100, -1000}, "#..."},
        {"points near the centre", {101, 100}, {100, 99}, "#..."},
        {"equal rays: the whole ellipse", {200, 100}, {150, 100}, "####"},
    };
    // Only the direction of each point from the centre (100, 100) counts, not its distance: (1000,
    // 100), (200, 100) and (101, 100) are all three o'clock. When both points give the same
    // direction the slice is the full ellipse, not an empty one.
    for (const Case &c : cases) {
        Canvas canvas(200, 200);
        Slice(canvas.hdc, kRed, 0, 0, 200, 200, c.start, c.end);
        EXPECT_EQ(Quadrants(canvas.Finish(), Rgb(kRed)), c.filled) << c.name;
    }
}

TEST_F(GdiPie, WithYUpwardsTheChartsSlicesRunCounterClockwiseOnTheScreen) {
    // The pie chart of totals 10, 0 and 30: 500 x 500 logical units, origin in the centre,
    // y upwards; slot 0 from three o'clock a quarter round, slot 2 the remaining three quarters.
    Canvas canvas(200, 200);
    // Device x is 100 + x * 200 / 500 and device y is 100 - y * 200 / 500, so the circle's logical
    // radius of 200 becomes 80 pixels, enough to take in the probes of Quadrants.
    SetMapMode(canvas.hdc, MM_ANISOTROPIC);
    SetWindowExtEx(canvas.hdc, 500, 500, nullptr);
    SetViewportExtEx(canvas.hdc, 200, -200, nullptr);
    SetViewportOrgEx(canvas.hdc, 100, 100, nullptr);
    auto ray = [](double angle) {
        return POINT{static_cast<int>(std::cos(angle) * 180),
                     static_cast<int>(std::sin(angle) * 180)};
    };
    // Slot 0's share of a full turn, 10 of 40. Truncation to int makes its ray (0, 179), still
    // straight up, and the ray of the full turn (179, 0), still three o'clock. Slot 1, with a
    // total of 0, is not drawn: its two equal rays would fill the whole ellipse.
    const double quarter = 10 * 6.28318 / 40;
    Slice(canvas.hdc, kRed, -200, 200, 200, -200, ray(0), ray(quarter));
    Slice(canvas.hdc, kYellow, -200, 200, 200, -200, ray(quarter), ray(6.28318));
    const QImage &image = canvas.Finish();
    EXPECT_EQ(Quadrants(image, Rgb(kRed)), "#...");
    EXPECT_EQ(Quadrants(image, Rgb(kYellow)), ".###");
    EXPECT_EQ(image.pixel(3, 3), kPaper) << "the circle has radius 200 of 250";
}

TEST_F(GdiPie, TheStartIsWhereTheRayMeetsAStretchedEllipse) {
    // On a 400 x 200 box a ray at 45 degrees meets the ellipse well above the point at parameter
    // angle 45. A point at 35 degrees (as the ray goes) lies outside a slice from 45 up to twelve,
    // one at 55 degrees inside.
    Canvas canvas(400, 200);
    // From the centre (200, 100) the start point is 100 right and 100 up, a true 45 degrees. Taken
    // as a parameter angle instead, 45 would start the slice at about (141, 71) from the centre,
    // which is a ray of only 27 degrees, and the probe at 35 would then be red.
    Slice(canvas.hdc, kRed, 0, 0, 400, 200, {300, 0}, {200, 0});
    auto probe = [&](double degrees) {
        const double t = degrees * M_PI / 180;
        // The divisor turns a direction into the distance to the ellipse's edge, with half axes
        // 200 and 100; 0.8 stays inside it. At 35 degrees r is about 113 and the probe is (292,
        // 35); at 55 degrees r is about 92 and the probe is (252, 25).
        const double r = 0.8 / std::hypot(std::cos(t) / 200, std::sin(t) / 100); // 80% out
        return canvas.At(200 + static_cast<int>(r * std::cos(t)),
                         100 - static_cast<int>(r * std::sin(t)));
    };
    EXPECT_NE(probe(35), Rgb(kRed));
    EXPECT_EQ(probe(55), Rgb(kRed));
}

TEST_F(GdiPie, OutlineIsDrawnWithThePen) {
    // An odd size puts the centre on a whole pixel: the box covers 0 to 200, whose middle is 100.
    // The radii then lie exactly on row 100 and column 100.
    Canvas canvas(201, 201);
    Pie(canvas.hdc, 0, 0, 201, 201, 200, 100, 100, 0); // black pen, white brush; centre (100, 100)
    const QImage &image = canvas.Finish();
    EXPECT_EQ(image.pixel(150, 50), kWhite);
    EXPECT_EQ(image.pixel(150, 100), kBlack) << "the radius along three o'clock";
    EXPECT_EQ(image.pixel(100, 50), kBlack) << "the radius up to twelve";
    // This pixel is 70 right of and 71 above the centre, about 99.7 away, so it lies on the arc of
    // radius 100. The paper checks after it are one pixel beyond each radius, outside the slice.
    EXPECT_EQ(image.pixel(170, 29), kBlack) << "the arc at 45 degrees";
    EXPECT_EQ(image.pixel(150, 101), kPaper);
    EXPECT_EQ(image.pixel(99, 50), kPaper);
    EXPECT_EQ(image.pixel(50, 50), kPaper);
}

// ---- Objects ---------------------------------------------------------------------------------

TEST_F(GdiObjects, SelectObjectAnswersThePreviousObject) {
    Canvas canvas;
    HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HFONT font = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH, "Arial");
    // These three answers also fix what a fresh DC holds: a black pen, a white brush and the
    // system font. The next three put stock objects in place of the test's own, which frees those
    // for deletion while the DC is still open.
    EXPECT_EQ(SelectObject(canvas.hdc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(canvas.hdc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(canvas.hdc, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(canvas.hdc, GetStockObject(WHITE_PEN)), pen);
    EXPECT_EQ(SelectObject(canvas.hdc, GetStockObject(LTGRAY_BRUSH)), brush);
    EXPECT_EQ(SelectObject(canvas.hdc, GetStockObject(OEM_FIXED_FONT)), font);
    EXPECT_EQ(SelectObject(canvas.hdc, 0), 0u);
    EXPECT_EQ(SelectObject(0, pen), 0u);
    for (HGDIOBJ object : {pen, brush, font})
        EXPECT_TRUE(DeleteObject(object));
}

TEST_F(GdiObjects, ABitmapGoesIntoOneMemoryDCAtATime) {
    Canvas canvas;
    HDC first = CreateCompatibleDC(canvas.hdc);
    HDC second = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(canvas.hdc, 8, 8);
    HGDIOBJ initial = SelectObject(first, bitmap);
    EXPECT_NE(initial, 0u) << "a memory DC starts with a bitmap of its own";
    // The first DC still holds the bitmap, so the second is refused. Once the first takes its
    // initial bitmap back, the same call succeeds.
    EXPECT_EQ(SelectObject(second, bitmap), 0u);
    EXPECT_EQ(SelectObject(canvas.hdc, bitmap), 0u) << "a window DC takes no bitmap";
    EXPECT_EQ(SelectObject(first, initial), bitmap);
    EXPECT_NE(SelectObject(second, bitmap), 0u);
    // The second DC goes with the bitmap still selected into it. Deleting a DC lets go of what it
    // holds, which is why the bitmap can be deleted afterwards.
    DeleteDC(first);
    DeleteDC(second);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(GdiObjects, DeletionAnswers) {
    Canvas canvas;
    HBRUSH selected = CreateSolidBrush(RGB(9, 9, 9));
    HBRUSH loose = CreateSolidBrush(RGB(8, 8, 8));
    HGDIOBJ old = SelectObject(canvas.hdc, selected);
    HDC memory = CreateCompatibleDC(canvas.hdc);
    // The deletions run while this array is being filled, in the order written, which braces
    // guarantee. The rows depend on each other: "the same object again" only makes sense after the
    // row before it, and the memory DC has to survive being passed to DeleteObject.
    struct Case {
        const char *name;
        BOOL answer;
        BOOL expected;
    } cases[] = {
        {"a stock object", DeleteObject(GetStockObject(BLACK_PEN)), TRUE},
        {"an object selected into a DC", DeleteObject(selected), FALSE},
        {"an object no DC holds", DeleteObject(loose), TRUE},
        {"the same object again", DeleteObject(loose), FALSE},
        {"no object", DeleteObject(0), FALSE},
        {"a DC given as an object", DeleteObject(memory), FALSE},
        {"a window DC", DeleteDC(canvas.hdc), FALSE},
        {"a memory DC", DeleteDC(memory), TRUE},
        {"the same memory DC again", DeleteDC(memory), FALSE},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.answer != 0, c.expected != 0) << c.name;
    EXPECT_NE(GdiQBrush(GetStockObject(BLACK_BRUSH)).style(), Qt::NoBrush)
        << "a stock object survives DeleteObject";
    // The refused deletion left the brush intact, so once it is out of the DC the same handle can
    // be deleted.
    SelectObject(canvas.hdc, old);
    EXPECT_TRUE(DeleteObject(selected));
}

// A paint in the charts' and toolbar's manner: everything it makes is deselected and deleted.
void TidyPaint(HDC hdc) {
    // The two 900s are the escapement and the orientation in tenths of a degree, so the text runs
    // straight up.
    HFONT font = CreateFont(25, 15, 900, 900, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH, "Arial");
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 255));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ oldFont = SelectObject(hdc, font);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    TextOut(hdc, 5, 90, "Dollars", 7);
    Rectangle(hdc, 10, 10, 40, 40);
    HDC memory = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, 20, 20);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    BitBlt(hdc, 50, 50, 20, 20, memory, 0, 0, SRCCOPY);
    // The DC gets its first bitmap back before it is deleted, and the pen, brush and font leave
    // the window DC before the loop below; an object still selected would be refused by
    // DeleteObject and stay in the live count.
    SelectObject(memory, oldBitmap);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldFont);
    DeleteDC(memory);
    for (HGDIOBJ object : {bitmap, pen, brush, font})
        DeleteObject(object);
}

TEST_F(GdiObjects, APaintThatDeletesWhatItMadeLeavesTheLiveCountUnchanged) {
    GetStockObject(SYSTEM_FONT); // stock objects are made on first use and never counted
    const int before = GdiLiveObjectCount();
    {
        // The inner scope closes the canvas before the count is compared, so the comparison covers
        // the end of the paint too.
        Canvas canvas;
        TidyPaint(canvas.hdc);
    }
    EXPECT_EQ(GdiLiveObjectCount(), before);

    // And the count does see what a careless paint leaves behind.
    Canvas canvas;
    HBRUSH kept = CreateSolidBrush(RGB(1, 1, 1));
    HDC memory = CreateCompatibleDC(canvas.hdc);
    // The two are the brush and the memory DC. The canvas is open at this moment as well, so its
    // own DC evidently does not count.
    EXPECT_EQ(GdiLiveObjectCount(), before + 2);
    DeleteDC(memory);
    DeleteObject(kept);
    EXPECT_EQ(GdiLiveObjectCount(), before);
}

// ---- Bitmaps ---------------------------------------------------------------------------------

const char *const kFlag[] = {
    "4 3 3 1", "r c #FF0000", "g c #00FF00", "b c #0000FF", "rrgg", "rrgg", "bbbb",
};

TEST_F(GdiBitmap, BitBltCopiesTheBitmapsPixels) {
    RegisterBitmapResource("TEST_FLAG", kFlag);
    EXPECT_EQ(LoadBitmap(0, "NO_SUCH_BITMAP"), 0u);
    HBITMAP flag = LoadBitmap(0, "test_Flag"); // names match without regard to case
    ASSERT_NE(flag, 0u);
    BITMAP size{};
    // GetObject answers the number of bytes it filled in, so a full BITMAP is the success value.
    ASSERT_EQ(GetObject(flag, sizeof size, &size), static_cast<int>(sizeof size));
    EXPECT_EQ(size.bmWidth, 4);
    EXPECT_EQ(size.bmHeight, 3);

    Canvas canvas;
    HDC memory = CreateCompatibleDC(canvas.hdc);
    HGDIOBJ old = SelectObject(memory, flag);
    // Copies three columns starting at source column 1, so the rows "rgg", "rgg" and "bbb" land at
    // columns 5 to 7 and rows 6 to 8. Source pixel (3, 1), a green one, is canvas pixel (7, 7).
    ASSERT_TRUE(BitBlt(canvas.hdc, 5, 6, 3, 3, memory, 1, 0, SRCCOPY));

    // On into a second memory DC, read back as the window part reads bitmaps.
    HDC copy = CreateCompatibleDC(canvas.hdc);
    HBITMAP target = CreateCompatibleBitmap(canvas.hdc, 4, 3);
    HGDIOBJ oldTarget = SelectObject(copy, target);
    ASSERT_TRUE(BitBlt(copy, 0, 0, 4, 3, memory, 0, 0, SRCCOPY));
    // Both bitmaps leave their DCs before the DCs go and before they are deleted at the end; the
    // target outlives its DC and is read on its own.
    SelectObject(copy, oldTarget);
    SelectObject(memory, old);
    DeleteDC(copy);
    EXPECT_TRUE(DeleteDC(memory));

    const QImage &image = canvas.Finish();
    EXPECT_EQ(Ink(image), QRect(5, 6, 3, 3));
    EXPECT_EQ(image.pixel(5, 6), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(6, 6), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(7, 7), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(5, 8), qRgb(0, 0, 255));
    const QImage copied = GdiBitmapPixmap(target).toImage();
    EXPECT_EQ(copied.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(copied.pixel(3, 1), qRgb(0, 255, 0));
    EXPECT_EQ(copied.pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_TRUE(DeleteObject(target));
    EXPECT_TRUE(DeleteObject(flag));
}

// What a memory DC drew, read back pixel by pixel at logical coordinates.
TEST_F(GdiBitmap, GetPixelReadsAMemoryDCsBitmapAtLogicalPoints) {
    HDC memory = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 20, 10);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ oldBrush = SelectObject(memory, brush);
    // Columns 2 to 7 and rows 2 to 5 are covered, with the default black outline on the rim, so
    // the blue fill is columns 3 to 6 and rows 3 and 4.
    Rectangle(memory, 2, 2, 8, 6);
    EXPECT_EQ(GetPixel(memory, 2, 2), RGB(0, 0, 0)) << "the outline";
    EXPECT_EQ(GetPixel(memory, 4, 4), RGB(0, 0, 255)) << "the fill";
    EXPECT_EQ(GetPixel(memory, 8, 4), RGB(0, 0, 0)) << "a new bitmap is black; right exclusive";
    EXPECT_EQ(GetPixel(memory, 20, 0), CLR_INVALID) << "past the bitmap";
    EXPECT_EQ(GetPixel(memory, -1, 0), CLR_INVALID);

    // Logical 0..100 across the 20 pixels, y upwards: logical (20, 90) is pixel (4, 1).
    SetMapMode(memory, MM_ANISOTROPIC);
    // Device x is x * 20 / 100 and device y is 10 - y * 10 / 100. Logical (30, 60) is pixel (6,
    // 4), the last blue one in its row, and (20, 90) lies above the rectangle.
    SetWindowExt(memory, 100, 100);
    SetViewportExt(memory, 20, -10);
    SetViewportOrg(memory, 0, 10);
    EXPECT_EQ(GetPixel(memory, 30, 60), RGB(0, 0, 255)) << "pixel (6, 4)";
    EXPECT_EQ(GetPixel(memory, 20, 90), RGB(0, 0, 0)) << "pixel (4, 1)";
    // Back to one to one, so that logical (0, 0) is pixel (0, 0) again, the only pixel the DC's
    // own bitmap has.
    SetMapMode(memory, MM_TEXT);
    SetViewportOrg(memory, 0, 0);

    SelectObject(memory, oldBrush);
    SelectObject(memory, oldBitmap);
    EXPECT_EQ(GetPixel(memory, 0, 0), RGB(255, 255, 255)) << "the DC's own one-pixel bitmap";
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_EQ(GetPixel(memory, 0, 0), CLR_INVALID) << "a deleted DC";
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(bitmap));
}

// ---- Text ------------------------------------------------------------------------------------

HFONT Font(int height, int width, int escapement, BYTE pitch, const char *face) {
    // The angle is in tenths of a degree and serves as both escapement and orientation, so the
    // characters turn with their line. A width of 0 leaves the font its natural proportions.
    return CreateFont(height, width, escapement, escapement, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, pitch, face);
}

// Looks for an exact match, which antialiased edges do not give: at least one pixel has to be
// fully covered by the colour.
bool HasColor(const QImage &image, QRgb color) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                return true;
    return false;
}

TEST_F(GdiText, TextHangsBelowAndRightOfItsPointInTheTextColour) {
    Canvas canvas;
    HFONT font = Font(-20, 0, 0, VARIABLE_PITCH, "Arial");
    HGDIOBJ old = SelectObject(canvas.hdc, font);
    SetTextColor(canvas.hdc, kRed);
    // Transparent mode leaves the cell unpainted, so Ink measures the letters alone. The answer is
    // the previous mode, which shows that a fresh DC is opaque.
    EXPECT_EQ(SetBkMode(canvas.hdc, TRANSPARENT), OPAQUE);
    TextOut(canvas.hdc, 20, 30, "HH", 2);
    SIZE extent{};
    // Measured while the font is still selected; after the reselection the extent would be that of
    // the system font.
    GetTextExtentPoint(canvas.hdc, "HH", 2, &extent);
    SelectObject(canvas.hdc, old);
    DeleteObject(font);

    const QImage &image = canvas.Finish();
    const QRect ink = Ink(image);
    EXPECT_GE(ink.left(), 20);
    EXPECT_LE(ink.left(), 23);
    EXPECT_GE(ink.top(), 30);
    EXPECT_LE(ink.top(), 30 + 8) << "the capitals start a little below the cell's top";
    EXPECT_LE(ink.bottom(), 30 + extent.cy);
    EXPECT_LE(ink.right(), 20 + extent.cx);
    EXPECT_TRUE(HasColor(image, Rgb(kRed)));
}

TEST_F(GdiText, OpaqueTextFillsItsCellWithTheBackgroundColour) {
    Canvas canvas;
    SetTextColor(canvas.hdc, RGB(255, 255, 255));
    EXPECT_EQ(SetBkColor(canvas.hdc, RGB(0, 0, 255)), RGB(255, 255, 255));
    TextOut(canvas.hdc, 0, 0, "| Date |", 8);
    DWORD extent = GetTextExtent(canvas.hdc, "| Date |", 8);
    const QImage &image = canvas.Finish();
    // The text is drawn at (0, 0), so the inked box is the whole cell, with its width in the low
    // word of the extent and its height in the high word. Blue fills it even where no letter
    // reaches.
    EXPECT_EQ(Ink(image), QRect(0, 0, LOWORD(extent), HIWORD(extent)));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_TRUE(HasColor(image, kWhite));
}

TEST_F(GdiText, EscapementOf900RunsTheTextUpwardsFromItsPoint) {
    Canvas canvas(200, 200);
    HFONT font = Font(25, 15, 900, VARIABLE_PITCH, "Arial");
    HGDIOBJ old = SelectObject(canvas.hdc, font);
    SetBkMode(canvas.hdc, TRANSPARENT);
    TextOut(canvas.hdc, 50, 150, "Dollars", 7);
    SelectObject(canvas.hdc, old);
    DeleteObject(font);
    // Turned by 90 degrees, the cell's height of 25 spreads to the right of x = 50 and its width
    // runs up from y = 150. The first letter starts within 5 pixels of the point, and the ink is
    // much taller than wide.
    const QRect ink = Ink(canvas.Finish());
    EXPECT_GE(ink.left(), 50);
    EXPECT_LE(ink.right(), 50 + 25);
    EXPECT_LE(ink.bottom(), 150);
    EXPECT_GE(ink.bottom(), 145);
    EXPECT_GT(ink.height(), 2 * ink.width());
}

TEST_F(GdiText, FontSizesAreLogicalUnitsMappedToTheDevice) {
    // Height 25 and width 15 in a 640 x 400 space shown at twice the size: the metrics, in
    // logical units, stay those that were asked for.
    Canvas canvas(1280, 800);
    MapLogical(canvas.hdc, 1280, 800, false);
    HFONT font = Font(25, 15, 0, VARIABLE_PITCH, "Arial");
    HGDIOBJ old = SelectObject(canvas.hdc, font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(canvas.hdc, &tm));
    // The scale is 1280 / 640 = 2, so a cell of 25 logical units is 50 pixels high. The metrics
    // still say 25, while the ink below is measured in pixels and has to be over 25 but within 50.
    EXPECT_NEAR(tm.tmHeight, 25, 1);
    EXPECT_NEAR(tm.tmAveCharWidth, 15, 1);
    SetBkMode(canvas.hdc, TRANSPARENT);
    TextOut(canvas.hdc, 0, 0, "HHHH", 4);
    SelectObject(canvas.hdc, old);
    DeleteObject(font);
    const QRect ink = Ink(canvas.Finish());
    EXPECT_GT(ink.height(), 25) << "the capitals are drawn at device size";
    EXPECT_LE(ink.height(), 50);
}

TEST_F(GdiText, NegativeHeightIsTheCharacterHeightPositiveTheCell) {
    Canvas canvas;
    struct Case {
        int height;
        int cell, character;
    } cases[] = {{-20, 0, 20}, {20, 20, 0}, {-13, 0, 13}, {16, 16, 0}};
    for (const Case &c : cases) {
        HFONT font = Font(c.height, 0, 0, VARIABLE_PITCH, "Arial");
        HGDIOBJ old = SelectObject(canvas.hdc, font);
        TEXTMETRIC tm{};
        GetTextMetrics(canvas.hdc, &tm);
        // A zero marks the measure that does not apply. Negative heights ask for the character
        // height, which is the cell without its internal leading; positive ones ask for the whole
        // cell. One unit either way allows for rounding.
        if (c.cell)
            EXPECT_NEAR(tm.tmHeight, c.cell, 1) << c.height;
        else
            EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, c.character, 1) << c.height;
        SelectObject(canvas.hdc, old);
        DeleteObject(font);
    }
}

TEST_F(GdiText, FacesMapOntoTheInstalledFonts) {
    struct Case {
        const char *face;
        BYTE pitch;
        const char *family;
    } cases[] = {
        {"Arial", VARIABLE_PITCH, "Liberation Sans"},
        {"Courier", DEFAULT_PITCH, "DejaVu Sans Mono"},
        {"Courier New", FIXED_PITCH, "DejaVu Sans Mono"},
        {"System", FIXED_PITCH, "DejaVu Sans Mono"}, // the type legend's font
        {"MS Sans Serif", DEFAULT_PITCH, "Liberation Sans"},
        {"helv", VARIABLE_PITCH, "Liberation Sans"},
        {"", FIXED_PITCH | FF_MODERN, "DejaVu Sans Mono"},
    };
    for (const Case &c : cases) {
        HFONT font = Font(-12, 0, 0, c.pitch, c.face);
        // QFontInfo describes the font Qt really uses, not the one requested, so this needs the
        // Liberation and DejaVu families installed on the machine running the test.
        EXPECT_EQ(QFontInfo(GdiQFont(font)).family().toStdString(), c.family) << c.face;
        DeleteObject(font);
    }
    EXPECT_TRUE(QFontInfo(GdiQFont(GetStockObject(OEM_FIXED_FONT))).fixedPitch());
    EXPECT_FALSE(QFontInfo(GdiQFont(GetStockObject(SYSTEM_FONT))).fixedPitch());
    EXPECT_TRUE(GdiIsFont(GetStockObject(ANSI_VAR_FONT)));
    EXPECT_FALSE(GdiIsFont(GetStockObject(WHITE_BRUSH)));
}

// ---- System colours --------------------------------------------------------------------------

TEST_F(GdiColours, SystemColoursAreThePlainLightGreyScheme) {
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    // The toolbar's class background is given as COLOR_BTNFACE + 1.
    EXPECT_EQ(GdiClassBackground(COLOR_BTNFACE + 1).color(), QColor(192, 192, 192));
    EXPECT_EQ(GdiClassBackground(GetStockObject(LTGRAY_BRUSH)).color(), QColor(192, 192, 192));
}

} // namespace
