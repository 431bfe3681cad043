// Drawing for the window layer: device contexts, pens, brushes, fonts, bitmaps, stock objects,
// mapping modes, text and shapes, with the meanings the program's painting code relies on.
#pragma once

#include "WINTYPES.h"

// What BeginPaint hands to a window procedure during WM_PAINT.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;  // nonzero when the background still has to be erased
    RECT rcPaint; // the part of the client area to paint, right and bottom exclusive
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
typedef PAINTSTRUCT *LPPAINTSTRUCT;

struct TEXTMETRIC {
    int tmHeight; // ascent + descent, in logical units
    int tmAscent;
    int tmDescent;
    int tmInternalLeading;
    int tmExternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
    int tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily; // low bit set for a VARIABLE-pitch font, as the older API has it
    BYTE tmCharSet;
    int tmOverhang;
    int tmDigitizedAspectX;
    int tmDigitizedAspectY;
};
typedef TEXTMETRIC *LPTEXTMETRIC;

// A bitmap's description, as GetObject answers it.
struct BITMAP {
    int bmType;
    int bmWidth;
    int bmHeight;
    int bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void *bmBits;
};

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16

// Pen styles.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Mapping modes: MM_TEXT (device pixels) and MM_ANISOTROPIC (independent x and y scales).
#define MM_TEXT 1
#define MM_ANISOTROPIC 8

// Raster operations (BitBlt serves SRCCOPY, BLACKNESS and WHITENESS).
#define SRCCOPY 0x00CC0020UL
#define BLACKNESS 0x00000042UL
#define WHITENESS 0x00FF0062UL

// CreateFont arguments.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255

#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7

#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2

#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2

#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// System colour indices for GetSysColor; a class background may also be given as index + 1.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20

// Device contexts.
HDC CreateCompatibleDC(HDC hdc);            // a memory DC; hdc may be 0 (the screen)
BOOL DeleteDC(HDC hdc);                     // memory DCs only; nonzero on success
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj); // answers the object it replaced, 0 on failure
HGDIOBJ GetCurrentObject(HDC hdc, UINT objectType);

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_FONT 6
#define OBJ_BITMAP 7

// Objects. DeleteObject answers nonzero and does nothing for a stock object; an object still
// selected into a DC is not deleted and the call answers 0, as does a bad handle.
BOOL DeleteObject(HGDIOBJ obj);
HGDIOBJ GetStockObject(int which);
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
// Height in logical units: negative is the character height, positive the cell height, 0 a
// default size. Escapement and orientation in tenths of degrees, counter-clockwise.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face);
int GetObject(HGDIOBJ obj, int size, void *out); // a BITMAP for a bitmap; answers bytes copied

// Bitmaps come from the layer's resource registry, filled by the program's resources from XPM
// text arrays; names are matched without regard to case. A registered name replaces its older
// image. LoadBitmap answers a new bitmap each time, which the caller deletes.
void RegisterBitmapResource(const char *name, const char *const *xpm);
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);

// Colours and text.
COLORREF SetTextColor(HDC hdc, COLORREF color); // these three answer the previous value
COLORREF SetBkColor(HDC hdc, COLORREF color);
int SetBkMode(HDC hdc, int mode);
COLORREF GetTextColor(HDC hdc);
COLORREF GetBkColor(HDC hdc);
int GetBkMode(HDC hdc);
// (x, y) is the top-left corner of the text cell; the text is count characters of text.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC *metrics);
// Width in the low word and height in the high word, in logical units.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE *size);

// Shapes. Rectangles are right- and bottom-exclusive; lines do not draw their end point.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
int FillRect(HDC hdc, const RECT *rect, HBRUSH brush);
BOOL MoveToEx(HDC hdc, int x, int y, POINT *previous);
DWORD MoveTo(HDC hdc, int x, int y); // the previous position, x in the low word
BOOL LineTo(HDC hdc, int x, int y);
// The slice of the ellipse in the box runs counter-clockwise (as seen on the device) from where
// the ray from the centre through (xStart, yStart) meets the ellipse to where the ray through
// (xEnd, yEnd) does. Equal rays give the whole ellipse.
BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
// The colour of the pixel at logical (x, y) of the bitmap a DC draws on (a memory DC's selected
// bitmap); CLR_INVALID outside the bitmap, for a bad handle, or for a DC on a window.
#define CLR_INVALID 0xFFFFFFFFUL
COLORREF GetPixel(HDC hdc, int x, int y);

// Mapping. Logical (x, y) goes to device ((x - wox) * vex / wex + vox, (y - woy) * vey / wey +
// voy); extents apply in MM_ANISOTROPIC only. The packed forms answer the previous value with x
// in the low word and y in the high word.
int SetMapMode(HDC hdc, int mode); // answers the previous mode, 0 for a mode not served
int GetMapMode(HDC hdc);
DWORD SetWindowExt(HDC hdc, int x, int y);
BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE *previous);
DWORD SetViewportExt(HDC hdc, int x, int y);
BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE *previous);
DWORD SetViewportOrg(HDC hdc, int x, int y);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT *previous);
DWORD SetWindowOrg(HDC hdc, int x, int y);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT *previous);
BOOL LPtoDP(HDC hdc, POINT *points, int count);
BOOL DPtoLP(HDC hdc, POINT *points, int count);

// The system colour table: the plain light-grey colours of the older system.
COLORREF GetSysColor(int index);

// Pens, brushes, fonts, bitmaps and DCs the program has created and not yet deleted (stock
// objects and the DCs of BeginPaint excluded); tests compare it before and after a paint.
int GdiLiveObjectCount();
