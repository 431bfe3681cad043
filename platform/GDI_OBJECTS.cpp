// The GDI object table: creation and deletion of pens, brushes, fonts and bitmaps, the stock
// objects, bitmap resources from XPM arrays, the mapping of face names onto the installed fonts,
// and the system colour table.
#include "GDI_OBJECTS.h"
#include "GDI_INTERNAL.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Object handles start above the system colour values (1 to 21) that may stand for a brush in
// a class background or FillRect, so that the two can never be confused.
constexpr HGDIOBJ kFirstHandle = 0x100;
constexpr int kStockCount = 17;

std::vector<std::unique_ptr<GdiObject>> &Table() {
    static std::vector<std::unique_ptr<GdiObject>> table;
    return table;
}

HGDIOBJ &StockHandle(int which) {
    static HGDIOBJ handles[kStockCount] = {};
    return handles[which];
}

struct BitmapResource {
    const char *const *xpm = nullptr;
    QImage image; // decoded on first use
};

std::map<std::string, BitmapResource> &Bitmaps() {
    static std::map<std::string, BitmapResource> bitmaps;
    return bitmaps;
}

std::string Lower(const char *text) {
    std::string out = text ? text : "";
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

GdiObject Colored(GdiKind kind, COLORREF color) {
    GdiObject object;
    object.kind = kind;
    object.color = color;
    return object;
}

GdiObject StockPen(COLORREF color, int style) {
    GdiObject pen = Colored(GdiKind::Pen, color);
    pen.penStyle = style;
    return pen;
}

GdiObject StockBrush(COLORREF color, bool hollow) {
    GdiObject brush = Colored(GdiKind::Brush, color);
    brush.hollow = hollow;
    return brush;
}

GdiObject StockFont(int height, int weight, BYTE pitchAndFamily, const char *face, BYTE charSet) {
    GdiObject font;
    font.kind = GdiKind::Font;
    font.font.height = height;
    font.font.weight = weight;
    font.font.pitchAndFamily = pitchAndFamily;
    font.font.charSet = charSet;
    snprintf(font.font.face, sizeof font.font.face, "%s", face);
    return font;
}

// The stock objects as the older system offered them on a VGA display: the OEM and system fixed
// fonts are 8 pixels wide, the system font is a bold proportional face with a 16-pixel cell.
bool MakeStock(int which, GdiObject &out) {
    switch (which) {
    case WHITE_BRUSH: out = StockBrush(RGB(255, 255, 255), false); return true;
    case LTGRAY_BRUSH: out = StockBrush(RGB(192, 192, 192), false); return true;
    case GRAY_BRUSH: out = StockBrush(RGB(128, 128, 128), false); return true;
    case DKGRAY_BRUSH: out = StockBrush(RGB(64, 64, 64), false); return true;
    case BLACK_BRUSH: out = StockBrush(RGB(0, 0, 0), false); return true;
    case NULL_BRUSH: out = StockBrush(0, true); return true;
    case WHITE_PEN: out = StockPen(RGB(255, 255, 255), PS_SOLID); return true;
    case BLACK_PEN: out = StockPen(RGB(0, 0, 0), PS_SOLID); return true;
    case NULL_PEN: out = StockPen(0, PS_NULL); return true;
    case OEM_FIXED_FONT:
        out = StockFont(-13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal", OEM_CHARSET);
        return true;
    case ANSI_FIXED_FONT:
        out = StockFont(-11, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier", ANSI_CHARSET);
        return true;
    case ANSI_VAR_FONT:
        out = StockFont(13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif", ANSI_CHARSET);
        return true;
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        out = StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System", ANSI_CHARSET);
        return true;
    case SYSTEM_FIXED_FONT:
        out = StockFont(-13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys", ANSI_CHARSET);
        return true;
    }
    return false;
}

bool IsOneOf(const std::string &face, std::initializer_list<const char *> names) {
    return std::any_of(names.begin(), names.end(), [&](const char *n) { return face == n; });
}

constexpr const char *kSans = "Liberation Sans";
constexpr const char *kSerif = "Liberation Serif";
constexpr const char *kMono = "DejaVu Sans Mono";

// Pixel size of a font whose cell (ascent + descent) is cellHeight pixels.
int PixelSizeForCell(QFont font, int cellHeight) {
    constexpr int kProbe = 100;
    font.setPixelSize(kProbe);
    QFontMetricsF metrics(font);
    double cell = metrics.ascent() + metrics.descent();
    if (cell <= 0)
        return cellHeight;
    return std::max(1, static_cast<int>(std::lround(cellHeight * kProbe / cell)));
}

} // namespace

GdiObject *GdiLookup(HGDIOBJ handle) {
    auto &table = Table();
    if (handle < kFirstHandle || handle - kFirstHandle >= table.size())
        return nullptr;
    return table[handle - kFirstHandle].get();
}

GdiObject *GdiLookup(HGDIOBJ handle, GdiKind kind) {
    GdiObject *object = GdiLookup(handle);
    return object && object->kind == kind ? object : nullptr;
}

HGDIOBJ GdiAdd(GdiObject object) {
    auto &table = Table();
    auto slot = std::find(table.begin(), table.end(), nullptr);
    if (slot == table.end())
        slot = table.insert(table.end(), nullptr);
    *slot = std::make_unique<GdiObject>(std::move(object));
    return kFirstHandle + static_cast<HGDIOBJ>(slot - table.begin());
}

void GdiFree(HGDIOBJ handle) {
    if (GdiLookup(handle))
        Table()[handle - kFirstHandle].reset();
}

int GdiLiveObjects() {
    auto &table = Table();
    return static_cast<int>(std::count_if(
        table.begin(), table.end(), [](const auto &object) { return object && !object->stock; }));
}

HGDIOBJ GetStockObject(int which) {
    if (which < 0 || which >= kStockCount)
        return 0;
    HGDIOBJ &handle = StockHandle(which);
    if (!handle) {
        GdiObject object;
        if (!MakeStock(which, object))
            return 0;
        object.stock = true;
        handle = GdiAdd(std::move(object));
    }
    return handle;
}

BOOL DeleteObject(HGDIOBJ handle) {
    GdiObject *object = GdiLookup(handle);
    if (!object)
        return FALSE;
    if (object->stock)
        return TRUE;
    if (object->selections > 0)
        return FALSE;
    GdiFree(handle);
    return TRUE;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return 0;
    GdiObject pen = StockPen(color, style);
    pen.penWidth = std::max(0, width);
    return GdiAdd(std::move(pen));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return GdiAdd(StockBrush(color, false));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face) {
    // The precisions only steer the older font mapper's choice among raster and outline fonts;
    // every face here is an outline font.
    (void)outPrecision;
    (void)clipPrecision;
    GdiObject font = StockFont(height, weight, pitchAndFamily, face ? face : "", charSet);
    font.font.width = width;
    font.font.escapement = escapement;
    font.font.orientation = orientation;
    font.font.italic = italic != 0;
    font.font.underline = underline != 0;
    font.font.strikeOut = strikeOut != 0;
    font.font.quality = quality;
    return GdiAdd(std::move(font));
}

int GetObject(HGDIOBJ handle, int size, void *out) {
    GdiObject *bitmap = GdiLookup(handle, GdiKind::Bitmap);
    if (!bitmap || !out || size < static_cast<int>(sizeof(BITMAP)))
        return 0;
    BITMAP description{};
    description.bmWidth = bitmap->image.width();
    description.bmHeight = bitmap->image.height();
    description.bmWidthBytes = bitmap->image.width() * 4;
    description.bmPlanes = 1;
    description.bmBitsPixel = 32;
    std::memcpy(out, &description, sizeof description);
    return static_cast<int>(sizeof description);
}

void RegisterBitmapResource(const char *name, const char *const *xpm) {
    if (!name || !xpm)
        return;
    BitmapResource &resource = Bitmaps()[Lower(name)];
    resource.xpm = xpm;
    resource.image = QImage();
}

QImage GdiBitmapResource(const char *name) {
    auto found = Bitmaps().find(Lower(name));
    if (found == Bitmaps().end())
        return QImage();
    BitmapResource &resource = found->second;
    if (resource.image.isNull()) {
        // Bitmaps have no transparency: a "None" colour in the picture shows white.
        QImage decoded(resource.xpm);
        if (decoded.isNull())
            return QImage();
        QImage opaque(decoded.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, decoded);
        painter.end();
        resource.image = opaque;
    }
    return resource.image;
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    (void)instance; // every resource of the program lives in the one registry
    QImage image = GdiBitmapResource(name);
    if (image.isNull())
        return 0;
    GdiObject bitmap;
    bitmap.kind = GdiKind::Bitmap;
    bitmap.image = image.copy(); // its own pixels, so drawing on it leaves the resource alone
    return GdiAdd(std::move(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    (void)hdc; // every DC draws in 32-bit colour
    if (width <= 0 || height <= 0)
        return 0;
    GdiObject bitmap;
    bitmap.kind = GdiKind::Bitmap;
    bitmap.image = QImage(width, height, QImage::Format_RGB32);
    if (bitmap.image.isNull())
        return 0;
    bitmap.image.fill(Qt::black);
    return GdiAdd(std::move(bitmap));
}

const char *GdiFamilyFor(const char *face, BYTE pitchAndFamily) {
    const std::string name = Lower(face);
    const int pitch = pitchAndFamily & 0x03;
    const int family = pitchAndFamily & 0xF0;
    if (IsOneOf(name, {"courier", "courier new", "fixedsys", "terminal", "lucida console"}))
        return kMono;
    // The older font mapper weighs a fixed-pitch request above the face name, so a proportional
    // face asked for in fixed pitch comes out fixed.
    if (pitch == FIXED_PITCH)
        return kMono;
    if (IsOneOf(name, {"times new roman", "times", "tms rmn", "roman"}))
        return kSerif;
    if (IsOneOf(name, {"arial", "helvetica", "helv", "ms sans serif", "system", "ms shell dlg"}))
        return kSans;
    if (family == FF_MODERN)
        return kMono;
    if (family == FF_ROMAN)
        return kSerif;
    return kSans;
}

QFont GdiMakeQFont(const GdiFontSpec &spec, int deviceHeight, int deviceWidth) {
    QFont font(GdiFamilyFor(spec.face, spec.pitchAndFamily));
    font.setStyleHint(GdiFamilyFor(spec.face, spec.pitchAndFamily) == kMono ? QFont::Monospace
                                                                            : QFont::SansSerif);
    font.setWeight(
        static_cast<QFont::Weight>(std::clamp(spec.weight ? spec.weight : 400, 1, 1000)));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    font.setKerning(false);
    if (spec.quality == DRAFT_QUALITY)
        font.setStyleStrategy(QFont::NoAntialias);
    // A negative height is the character height (the em), a positive one the cell height; 0
    // asks for the default size, a 16-pixel cell.
    if (spec.height < 0)
        font.setPixelSize(std::max(1, deviceHeight));
    else
        font.setPixelSize(PixelSizeForCell(font, spec.height ? deviceHeight : 16));
    if (spec.width != 0 && deviceWidth > 0) {
        QFontMetricsF metrics(font);
        double natural = metrics.averageCharWidth();
        if (natural > 0)
            font.setStretch(
                std::clamp(static_cast<int>(std::lround(100.0 * deviceWidth / natural)), 1, 4000));
    }
    return font;
}

bool GdiIsFont(HGDIOBJ obj) {
    return GdiLookup(obj, GdiKind::Font) != nullptr;
}

QFont GdiQFont(HFONT handle) {
    GdiObject *font = GdiLookup(handle, GdiKind::Font);
    if (!font)
        font = GdiLookup(GetStockObject(SYSTEM_FONT));
    const GdiFontSpec &spec = font->font;
    return GdiMakeQFont(spec, std::abs(spec.height), std::abs(spec.width));
}

QColor GdiQColor(COLORREF color) {
    return GdiColor(color);
}

QBrush GdiQBrush(HBRUSH handle) {
    GdiObject *brush = GdiLookup(handle, GdiKind::Brush);
    if (!brush || brush->hollow)
        return QBrush(Qt::NoBrush);
    return QBrush(GdiColor(brush->color));
}

QBrush GdiClassBackground(HBRUSH brushOrColor) {
    if (brushOrColor >= 1 && brushOrColor <= COLOR_BTNHIGHLIGHT + 1)
        return QBrush(GdiColor(GetSysColor(static_cast<int>(brushOrColor) - 1)));
    return GdiQBrush(brushOrColor);
}

QPixmap GdiBitmapPixmap(HBITMAP handle) {
    GdiObject *bitmap = GdiLookup(handle, GdiKind::Bitmap);
    if (!bitmap)
        return QPixmap();
    // A deep copy: the bitmap may be selected into a memory DC whose painter is still drawing.
    return QPixmap::fromImage(bitmap->image.copy());
}

COLORREF GetSysColor(int index) {
    static const COLORREF colors[] = {
        RGB(192, 192, 192), // COLOR_SCROLLBAR
        RGB(192, 192, 192), // COLOR_BACKGROUND
        RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
        RGB(255, 255, 255), // COLOR_INACTIVECAPTION
        RGB(255, 255, 255), // COLOR_MENU
        RGB(255, 255, 255), // COLOR_WINDOW
        RGB(0, 0, 0),       // COLOR_WINDOWFRAME
        RGB(0, 0, 0),       // COLOR_MENUTEXT
        RGB(0, 0, 0),       // COLOR_WINDOWTEXT
        RGB(255, 255, 255), // COLOR_CAPTIONTEXT
        RGB(192, 192, 192), // COLOR_ACTIVEBORDER
        RGB(192, 192, 192), // COLOR_INACTIVEBORDER
        RGB(255, 255, 255), // COLOR_APPWORKSPACE
        RGB(0, 0, 128),     // COLOR_HIGHLIGHT
        RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
        RGB(192, 192, 192), // COLOR_BTNFACE
        RGB(128, 128, 128), // COLOR_BTNSHADOW
        RGB(128, 128, 128), // COLOR_GRAYTEXT
        RGB(0, 0, 0),       // COLOR_BTNTEXT
        RGB(0, 0, 0),       // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    };
    if (index < 0 || index >= static_cast<int>(sizeof colors / sizeof colors[0]))
        return 0;
    return colors[index];
}
