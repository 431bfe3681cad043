// Device contexts and drawing: window DCs around the painters of paint events, memory DCs on
// bitmaps, object selection, the mapping from logical to device coordinates, text, rectangles,
// lines, pie slices and bit-block copies with the pixel rules of the older system.
#include "GDI.h"
#include "GDI_INTERNAL.h"
#include "GDI_OBJECTS.h"
#include "TEXT.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// DC handles live in a range of their own, so that a DC passed where an object is expected (or
// the reverse) is a bad handle and not some other thing.
constexpr HDC kFirstDC = 0x10000;

struct GdiDC {
    bool memory = false;
    QPainter *painter = nullptr;   // the one to draw with, or null
    std::unique_ptr<QPainter> own; // a memory DC's painter on its bitmap
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    HBITMAP bitmap = 0;      // memory DCs only
    HBITMAP firstBitmap = 0; // the 1 × 1 bitmap a memory DC starts with
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    POINT position{0, 0}; // logical
};

std::vector<std::unique_ptr<GdiDC>> &DCs() {
    static std::vector<std::unique_ptr<GdiDC>> dcs;
    return dcs;
}

GdiDC *LookupDC(HDC hdc) {
    auto &dcs = DCs();
    if (hdc < kFirstDC || hdc - kFirstDC >= dcs.size())
        return nullptr;
    return dcs[hdc - kFirstDC].get();
}

HDC AddDC(std::unique_ptr<GdiDC> dc) {
    auto &dcs = DCs();
    auto slot = std::find(dcs.begin(), dcs.end(), nullptr);
    if (slot == dcs.end())
        slot = dcs.insert(dcs.end(), nullptr);
    *slot = std::move(dc);
    return kFirstDC + static_cast<HDC>(slot - dcs.begin());
}

// a * b / c rounded to the nearest integer, halves away from zero, without overflow.
int MulDiv(int a, int b, int c) {
    int64_t product = static_cast<int64_t>(a) * b;
    int64_t half = std::llabs(c) / 2;
    int64_t rounded = ((product < 0) != (c < 0)) ? product - half : product + half;
    return static_cast<int>(rounded / c);
}

bool Scaled(const GdiDC &dc) {
    return dc.mapMode == MM_ANISOTROPIC;
}

QPoint ToDevice(const GdiDC &dc, int x, int y) {
    if (!Scaled(dc))
        return QPoint(x - dc.windowOrg.x + dc.viewportOrg.x, y - dc.windowOrg.y + dc.viewportOrg.y);
    return QPoint(MulDiv(x - dc.windowOrg.x, dc.viewportExt.cx, dc.windowExt.cx) + dc.viewportOrg.x,
                  MulDiv(y - dc.windowOrg.y, dc.viewportExt.cy, dc.windowExt.cy) +
                      dc.viewportOrg.y);
}

// A logical length along x or y as a device length (sign dropped).
int DeviceLengthX(const GdiDC &dc, int length) {
    return Scaled(dc) ? std::abs(MulDiv(length, dc.viewportExt.cx, dc.windowExt.cx))
                      : std::abs(length);
}

int DeviceLengthY(const GdiDC &dc, int length) {
    return Scaled(dc) ? std::abs(MulDiv(length, dc.viewportExt.cy, dc.windowExt.cy))
                      : std::abs(length);
}

int LogicalLengthX(const GdiDC &dc, double length) {
    double scale = Scaled(dc) ? std::abs(double(dc.windowExt.cx) / dc.viewportExt.cx) : 1.0;
    return static_cast<int>(std::lround(length * scale));
}

int LogicalLengthY(const GdiDC &dc, double length) {
    double scale = Scaled(dc) ? std::abs(double(dc.windowExt.cy) / dc.viewportExt.cy) : 1.0;
    return static_cast<int>(std::lround(length * scale));
}

// The device rectangle of a logical one, right and bottom exclusive, whatever the axis directions.
QRect DeviceRect(const GdiDC &dc, int left, int top, int right, int bottom) {
    QPoint a = ToDevice(dc, left, top);
    QPoint b = ToDevice(dc, right, bottom);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

GdiObject *SelectedPen(const GdiDC &dc) {
    return GdiLookup(dc.pen, GdiKind::Pen);
}

bool HasPen(const GdiDC &dc) {
    GdiObject *pen = SelectedPen(dc);
    return pen && pen->penStyle != PS_NULL;
}

int PenDeviceWidth(const GdiDC &dc) {
    GdiObject *pen = SelectedPen(dc);
    return pen && pen->penWidth > 0 ? std::max(1, DeviceLengthX(dc, pen->penWidth)) : 1;
}

// The thin solid pens are drawn pixel by pixel, to follow the older rules exactly.
bool ThinSolidPen(const GdiDC &dc) {
    GdiObject *pen = SelectedPen(dc);
    return pen && (pen->penStyle == PS_SOLID || pen->penStyle == PS_INSIDEFRAME) &&
           PenDeviceWidth(dc) == 1;
}

// Styled pens keep the older dash lengths (in pixels) and, as there, are styled only when thin.
QPen QtPen(const GdiDC &dc) {
    GdiObject *pen = SelectedPen(dc);
    if (!pen || pen->penStyle == PS_NULL)
        return QPen(Qt::NoPen);
    const int width = PenDeviceWidth(dc);
    QPen out(GdiColor(pen->color), width);
    out.setCapStyle(Qt::FlatCap);
    out.setJoinStyle(Qt::MiterJoin);
    if (width > 1)
        return out;
    switch (pen->penStyle) {
    case PS_DASH: out.setDashPattern({18, 6}); break;
    case PS_DOT: out.setDashPattern({3, 3}); break;
    case PS_DASHDOT: out.setDashPattern({9, 6, 3, 6}); break;
    case PS_DASHDOTDOT: out.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    }
    return out;
}

QBrush QtBrush(const GdiDC &dc) {
    return GdiQBrush(dc.brush);
}

// A painter ready for one drawing call: no antialiasing of shapes, pen and brush from the DC.
QPainter *Ready(GdiDC &dc) {
    if (!dc.painter || !dc.painter->isActive())
        return nullptr;
    dc.painter->setRenderHint(QPainter::Antialiasing, false);
    dc.painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    dc.painter->setPen(QtPen(dc));
    dc.painter->setBrush(QtBrush(dc));
    return dc.painter;
}

// The DC of a drawing call with its painter made ready, or null when it has nothing to draw on.
GdiDC *DrawingDC(HDC hdc) {
    GdiDC *dc = LookupDC(hdc);
    return dc && Ready(*dc) ? dc : nullptr;
}

// The pixels of a line from a up to but not including b, in the thin pen's colour.
void ThinLine(QPainter &painter, QPoint a, QPoint b, const QColor &color) {
    if (a == b)
        return;
    if (a.y() == b.y()) {
        int from = a.x() < b.x() ? a.x() : b.x() + 1;
        painter.fillRect(QRect(from, a.y(), std::abs(b.x() - a.x()), 1), color);
        return;
    }
    if (a.x() == b.x()) {
        int from = a.y() < b.y() ? a.y() : b.y() + 1;
        painter.fillRect(QRect(a.x(), from, 1, std::abs(b.y() - a.y())), color);
        return;
    }
    std::vector<QPoint> pixels;
    int dx = std::abs(b.x() - a.x()), sx = a.x() < b.x() ? 1 : -1;
    int dy = -std::abs(b.y() - a.y()), sy = a.y() < b.y() ? 1 : -1;
    int error = dx + dy;
    for (QPoint p = a; p != b;) {
        pixels.push_back(p);
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += sy;
        }
    }
    painter.setPen(QPen(color, 1));
    painter.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
}

// The outline of a device rectangle (inclusive corners) with a one-pixel solid pen.
void ThinFrame(QPainter &painter, const QRect &r, const QColor &color) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
}

// The Qt font to draw with: the selected font at its mapped size.
QFont DeviceFont(const GdiDC &dc) {
    GdiObject *font = GdiLookup(dc.font, GdiKind::Font);
    if (!font)
        font = GdiLookup(GetStockObject(SYSTEM_FONT));
    const GdiFontSpec &spec = font->font;
    return GdiMakeQFont(spec, DeviceLengthY(dc, spec.height), DeviceLengthX(dc, spec.width));
}

QImage *PainterImage(const GdiDC &dc) {
    if (!dc.painter || !dc.painter->device() || dc.painter->device()->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage *>(dc.painter->device());
}

// Points a memory DC's painter at the bitmap now selected into it.
void AttachBitmap(GdiDC &dc) {
    if (dc.own && dc.own->isActive())
        dc.own->end();
    dc.own.reset();
    dc.painter = nullptr;
    GdiObject *bitmap = GdiLookup(dc.bitmap, GdiKind::Bitmap);
    if (!bitmap || bitmap->image.isNull())
        return;
    dc.own = std::make_unique<QPainter>(&bitmap->image);
    dc.painter = dc.own.get();
}

HGDIOBJ *SlotFor(GdiDC &dc, GdiKind kind) {
    switch (kind) {
    case GdiKind::Pen: return &dc.pen;
    case GdiKind::Brush: return &dc.brush;
    case GdiKind::Font: return &dc.font;
    case GdiKind::Bitmap: return dc.memory ? &dc.bitmap : nullptr;
    }
    return nullptr;
}

void Hold(HGDIOBJ handle, int change) {
    if (GdiObject *object = GdiLookup(handle))
        object->selections += change;
}

// Gives up everything a DC holds selected; the objects themselves stay alive.
void ReleaseSelections(GdiDC &dc) {
    for (HGDIOBJ handle : {dc.pen, dc.brush, dc.font, dc.bitmap})
        Hold(handle, -1);
    dc.pen = dc.brush = dc.font = dc.bitmap = 0;
}

void SelectDefaults(GdiDC &dc) {
    dc.pen = GetStockObject(BLACK_PEN);
    dc.brush = GetStockObject(WHITE_BRUSH);
    dc.font = GetStockObject(SYSTEM_FONT);
    for (HGDIOBJ handle : {dc.pen, dc.brush, dc.font})
        Hold(handle, +1);
}

// The first count characters of a text, stopping early at a terminator.
QString ProgramText(LPCSTR text, int count) {
    return TextToQt(text, strnlen(text, count));
}

DWORD PackPoint(int x, int y) {
    return static_cast<DWORD>(MAKELONG(x, y));
}

// The answer of a packed call: the previous value, x in the low word, or 0 on failure.
template <typename T> DWORD Packed(BOOL done, const T &previous);
template <> DWORD Packed(BOOL done, const SIZE &previous) {
    return done ? PackPoint(previous.cx, previous.cy) : 0;
}
template <> DWORD Packed(BOOL done, const POINT &previous) {
    return done ? PackPoint(previous.x, previous.y) : 0;
}

} // namespace

HDC GdiCreatePainterDC(QPainter *painter, QWidget *widget) {
    if (!painter)
        return 0;
    auto dc = std::make_unique<GdiDC>();
    dc->painter = painter;
    (void)widget; // everything is drawn through the painter
    painter->save();
    SelectDefaults(*dc);
    return AddDC(std::move(dc));
}

void GdiReleasePainterDC(HDC hdc) {
    GdiDC *dc = LookupDC(hdc);
    if (!dc || dc->memory)
        return;
    ReleaseSelections(*dc);
    if (dc->painter->isActive())
        dc->painter->restore();
    DCs()[hdc - kFirstDC].reset();
}

QPainter *GdiPainter(HDC hdc) {
    GdiDC *dc = LookupDC(hdc);
    return dc ? dc->painter : nullptr;
}

int GdiLiveObjectCount() {
    auto &dcs = DCs();
    int memoryDCs = static_cast<int>(
        std::count_if(dcs.begin(), dcs.end(), [](const auto &dc) { return dc && dc->memory; }));
    return GdiLiveObjects() + memoryDCs;
}

HDC CreateCompatibleDC(HDC hdc) {
    if (hdc && !LookupDC(hdc))
        return 0;
    auto dc = std::make_unique<GdiDC>();
    dc->memory = true;
    // A memory DC starts with a one-pixel bitmap of its own, as in the older system; it goes
    // with the DC and is not one of the program's objects.
    GdiObject first;
    first.kind = GdiKind::Bitmap;
    first.stock = true;
    first.image = QImage(1, 1, QImage::Format_RGB32);
    first.image.fill(Qt::white);
    dc->firstBitmap = dc->bitmap = GdiAdd(std::move(first));
    Hold(dc->bitmap, +1);
    SelectDefaults(*dc);
    AttachBitmap(*dc);
    return AddDC(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
    GdiDC *dc = LookupDC(hdc);
    if (!dc || !dc->memory)
        return FALSE;
    if (dc->own && dc->own->isActive())
        dc->own->end();
    HBITMAP first = dc->firstBitmap;
    ReleaseSelections(*dc);
    // The DC's own first bitmap goes with it, unless the program has put it into another DC.
    if (GdiObject *bitmap = GdiLookup(first); bitmap && bitmap->selections == 0)
        GdiFree(first);
    DCs()[hdc - kFirstDC].reset();
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
    GdiDC *dc = LookupDC(hdc);
    GdiObject *object = GdiLookup(obj);
    if (!dc || !object)
        return 0;
    HGDIOBJ *slot = SlotFor(*dc, object->kind);
    if (!slot)
        return 0;
    HGDIOBJ previous = *slot;
    if (previous == obj)
        return previous;
    // A bitmap can be selected into one memory DC at a time.
    if (object->kind == GdiKind::Bitmap && object->selections > 0)
        return 0;
    Hold(previous, -1);
    Hold(obj, +1);
    *slot = obj;
    if (object->kind == GdiKind::Bitmap)
        AttachBitmap(*dc);
    return previous;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT objectType) {
    GdiDC *dc = LookupDC(hdc);
    if (!dc)
        return 0;
    switch (objectType) {
    case OBJ_PEN: return dc->pen;
    case OBJ_BRUSH: return dc->brush;
    case OBJ_FONT: return dc->font;
    case OBJ_BITMAP: return dc->bitmap;
    }
    return 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    GdiDC *dc = LookupDC(hdc);
    if (!dc)
        return 0;
    return std::exchange(dc->textColor, color & 0xFFFFFF);
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    GdiDC *dc = LookupDC(hdc);
    if (!dc)
        return 0;
    return std::exchange(dc->bkColor, color & 0xFFFFFF);
}

int SetBkMode(HDC hdc, int mode) {
    GdiDC *dc = LookupDC(hdc);
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT))
        return 0;
    return std::exchange(dc->bkMode, mode);
}

COLORREF GetTextColor(HDC hdc) {
    GdiDC *dc = LookupDC(hdc);
    return dc ? dc->textColor : 0;
}

COLORREF GetBkColor(HDC hdc) {
    GdiDC *dc = LookupDC(hdc);
    return dc ? dc->bkColor : 0;
}

int GetBkMode(HDC hdc) {
    GdiDC *dc = LookupDC(hdc);
    return dc ? dc->bkMode : 0;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    GdiDC *dc = LookupDC(hdc);
    if (!dc || !text || count < 0)
        return FALSE;
    QPainter *painter = Ready(*dc);
    if (!painter)
        return FALSE;
    const QString string = ProgramText(text, count);
    const QFont font = DeviceFont(*dc);
    const QFontMetricsF metrics(font);
    const GdiObject *selected = GdiLookup(dc->font, GdiKind::Font);
    const double degrees = selected ? selected->font.escapement / 10.0 : 0.0;

    // The text cell hangs below and to the right of its reference point, both turned by the
    // escapement, which counts counter-clockwise as seen on the device.
    painter->save();
    painter->translate(ToDevice(*dc, x, y));
    painter->rotate(-degrees);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    if (dc->bkMode == OPAQUE)
        painter->fillRect(QRectF(0, 0, metrics.horizontalAdvance(string), metrics.height()),
                          GdiColor(dc->bkColor));
    painter->setFont(font);
    painter->setPen(GdiColor(dc->textColor));
    painter->drawText(QPointF(0, metrics.ascent()), string);
    painter->restore();
    return TRUE;
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE *size) {
    GdiDC *dc = LookupDC(hdc);
    if (!dc || !text || count < 0 || !size)
        return FALSE;
    const QFontMetricsF metrics(DeviceFont(*dc));
    size->cx = LogicalLengthX(*dc, metrics.horizontalAdvance(ProgramText(text, count)));
    size->cy = LogicalLengthY(*dc, metrics.height());
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    SIZE size{0, 0};
    return Packed(GetTextExtentPoint(hdc, text, count, &size), size);
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC *tm) {
    GdiDC *dc = LookupDC(hdc);
    if (!dc || !tm)
        return FALSE;
    GdiObject *font = GdiLookup(dc->font, GdiKind::Font);
    if (!font)
        font = GdiLookup(GetStockObject(SYSTEM_FONT));
    const GdiFontSpec &spec = font->font;
    const QFont qfont = DeviceFont(*dc);
    const QFontMetricsF metrics(qfont);
    const bool fixed = QFontInfo(qfont).fixedPitch();

    *tm = TEXTMETRIC{};
    tm->tmAscent = LogicalLengthY(*dc, metrics.ascent());
    tm->tmDescent = LogicalLengthY(*dc, metrics.descent());
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = std::max(0, tm->tmHeight - LogicalLengthY(*dc, qfont.pixelSize()));
    tm->tmExternalLeading = std::max(0, LogicalLengthY(*dc, metrics.leading()));
    tm->tmAveCharWidth = LogicalLengthX(*dc, metrics.averageCharWidth());
    tm->tmMaxCharWidth = LogicalLengthX(*dc, metrics.maxWidth());
    tm->tmWeight = spec.weight ? spec.weight : FW_NORMAL;
    tm->tmItalic = spec.italic;
    tm->tmUnderlined = spec.underline;
    tm->tmStruckOut = spec.strikeOut;
    tm->tmFirstChar = 32;
    tm->tmLastChar = 255;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    // The older API sets the low bit for a variable-pitch font, despite its name.
    tm->tmPitchAndFamily = static_cast<BYTE>((spec.pitchAndFamily & 0xF0) | (fixed ? 0 : 1));
    tm->tmCharSet = spec.charSet;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    GdiDC *dc = DrawingDC(hdc);
    if (!dc)
        return FALSE;
    QPainter *painter = dc->painter;
    const QRect r = DeviceRect(*dc, left, top, right, bottom);
    if (r.isEmpty())
        return TRUE;
    const QBrush brush = QtBrush(*dc);
    if (!HasPen(*dc)) {
        // Without a pen the filled area is one pixel smaller, as in the older system.
        if (brush.style() != Qt::NoBrush)
            painter->fillRect(r.adjusted(0, 0, -1, -1), brush);
        return TRUE;
    }
    if (brush.style() != Qt::NoBrush && r.width() > 2 && r.height() > 2)
        painter->fillRect(r.adjusted(1, 1, -1, -1), brush);
    if (ThinSolidPen(*dc)) {
        ThinFrame(*painter, r, GdiColor(SelectedPen(*dc)->color));
    } else {
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    return TRUE;
}

int FillRect(HDC hdc, const RECT *rect, HBRUSH brush) {
    GdiDC *dc = DrawingDC(hdc);
    if (!dc || !rect)
        return FALSE;
    QPainter *painter = dc->painter;
    const QRect r = DeviceRect(*dc, rect->left, rect->top, rect->right, rect->bottom);
    if (!r.isEmpty())
        painter->fillRect(r, GdiClassBackground(brush));
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT *previous) {
    GdiDC *dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->position;
    dc->position = POINT{x, y};
    return TRUE;
}

DWORD MoveTo(HDC hdc, int x, int y) {
    POINT previous{0, 0};
    return Packed(MoveToEx(hdc, x, y, &previous), previous);
}

BOOL LineTo(HDC hdc, int x, int y) {
    GdiDC *dc = DrawingDC(hdc);
    if (!dc)
        return FALSE;
    QPainter *painter = dc->painter;
    const QPoint from = ToDevice(*dc, dc->position.x, dc->position.y);
    const QPoint to = ToDevice(*dc, x, y);
    dc->position = POINT{x, y};
    if (!HasPen(*dc))
        return TRUE;
    if (ThinSolidPen(*dc))
        ThinLine(*painter, from, to, GdiColor(SelectedPen(*dc)->color));
    else
        painter->drawLine(from, to);
    return TRUE;
}

BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd) {
    GdiDC *dc = DrawingDC(hdc);
    if (!dc)
        return FALSE;
    QPainter *painter = dc->painter;
    const QRect box = DeviceRect(*dc, left, top, right, bottom);
    if (box.width() < 2 || box.height() < 2)
        return TRUE;
    // The outline runs through the centres of the box's edge pixels, as for Rectangle.
    const QRectF ellipse(box.left(), box.top(), box.width() - 1, box.height() - 1);
    const QPointF centre = ellipse.center();
    const double a = ellipse.width() / 2, b = ellipse.height() / 2;

    // Where a ray from the centre meets the ellipse, as the ellipse's parameter angle measured
    // counter-clockwise on the device (y grows downwards there, hence the minus).
    auto parameter = [&](int lx, int ly) {
        QPointF p = QPointF(ToDevice(*dc, lx, ly)) - centre;
        return std::atan2(-p.y() / b, p.x() / a) * 180.0 / M_PI;
    };
    const double start = parameter(xStart, yStart);
    double span = parameter(xEnd, yEnd) - start;
    while (span <= 0)
        span += 360.0; // equal rays give the whole ellipse
    if (span > 360.0)
        span = 360.0;

    QPainterPath slice;
    slice.moveTo(centre);
    slice.arcTo(ellipse, start, span);
    slice.closeSubpath();
    painter->drawPath(slice);
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
    GdiDC *to = DrawingDC(dest);
    if (!to)
        return FALSE;
    QPainter *painter = to->painter;
    const QRect target = DeviceRect(*to, x, y, x + width, y + height);
    if (rop == BLACKNESS || rop == WHITENESS) {
        painter->fillRect(target, rop == BLACKNESS ? Qt::black : Qt::white);
        return TRUE;
    }
    GdiDC *from = LookupDC(src);
    if (rop != SRCCOPY || !from)
        return FALSE;
    const QImage *source = PainterImage(*from);
    if (!source)
        return FALSE;
    const QRect area = DeviceRect(*from, xSrc, ySrc, xSrc + width, ySrc + height);
    // A copy first, so that source and target may overlap (or be the same bitmap).
    const QImage pixels = source->copy(area);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(target, pixels);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return TRUE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    GdiDC *dc = LookupDC(hdc);
    const QImage *image = dc ? PainterImage(*dc) : nullptr;
    if (!image)
        return CLR_INVALID;
    const QPoint p = ToDevice(*dc, x, y);
    if (!image->rect().contains(p))
        return CLR_INVALID;
    const QRgb pixel = image->pixel(p);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

int SetMapMode(HDC hdc, int mode) {
    GdiDC *dc = LookupDC(hdc);
    if (!dc || (mode != MM_TEXT && mode != MM_ANISOTROPIC))
        return 0;
    int previous = std::exchange(dc->mapMode, mode);
    if (mode == MM_TEXT)
        dc->windowExt = dc->viewportExt = SIZE{1, 1};
    return previous;
}

int GetMapMode(HDC hdc) {
    GdiDC *dc = LookupDC(hdc);
    return dc ? dc->mapMode : 0;
}

namespace {

// Extents are fixed at 1 : 1 in MM_TEXT (a call then changes nothing and succeeds), and an
// extent of 0 is refused.
BOOL SetExtent(HDC hdc, int x, int y, SIZE *previous, SIZE GdiDC::*which) {
    GdiDC *dc = LookupDC(hdc);
    if (!dc || x == 0 || y == 0)
        return FALSE;
    if (previous)
        *previous = dc->*which;
    if (dc->mapMode == MM_ANISOTROPIC)
        dc->*which = SIZE{x, y};
    return TRUE;
}

BOOL SetOrigin(HDC hdc, int x, int y, POINT *previous, POINT GdiDC::*which) {
    GdiDC *dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->*which;
    dc->*which = POINT{x, y};
    return TRUE;
}

} // namespace

BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE *previous) {
    return SetExtent(hdc, x, y, previous, &GdiDC::windowExt);
}

BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE *previous) {
    return SetExtent(hdc, x, y, previous, &GdiDC::viewportExt);
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT *previous) {
    return SetOrigin(hdc, x, y, previous, &GdiDC::viewportOrg);
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT *previous) {
    return SetOrigin(hdc, x, y, previous, &GdiDC::windowOrg);
}

DWORD SetWindowExt(HDC hdc, int x, int y) {
    SIZE previous{0, 0};
    return Packed(SetWindowExtEx(hdc, x, y, &previous), previous);
}

DWORD SetViewportExt(HDC hdc, int x, int y) {
    SIZE previous{0, 0};
    return Packed(SetViewportExtEx(hdc, x, y, &previous), previous);
}

DWORD SetViewportOrg(HDC hdc, int x, int y) {
    POINT previous{0, 0};
    return Packed(SetViewportOrgEx(hdc, x, y, &previous), previous);
}

DWORD SetWindowOrg(HDC hdc, int x, int y) {
    POINT previous{0, 0};
    return Packed(SetWindowOrgEx(hdc, x, y, &previous), previous);
}

BOOL LPtoDP(HDC hdc, POINT *points, int count) {
    GdiDC *dc = LookupDC(hdc);
    if (!dc || !points || count < 0)
        return FALSE;
    for (int i = 0; i < count; ++i) {
        QPoint p = ToDevice(*dc, points[i].x, points[i].y);
        points[i] = POINT{p.x(), p.y()};
    }
    return TRUE;
}

BOOL DPtoLP(HDC hdc, POINT *points, int count) {
    GdiDC *dc = LookupDC(hdc);
    if (!dc || !points || count < 0)
        return FALSE;
    const bool scaled = Scaled(*dc);
    for (int i = 0; i < count; ++i) {
        int dx = points[i].x - dc->viewportOrg.x, dy = points[i].y - dc->viewportOrg.y;
        points[i].x =
            (scaled ? MulDiv(dx, dc->windowExt.cx, dc->viewportExt.cx) : dx) + dc->windowOrg.x;
        points[i].y =
            (scaled ? MulDiv(dy, dc->windowExt.cy, dc->viewportExt.cy) : dy) + dc->windowOrg.y;
    }
    return TRUE;
}
