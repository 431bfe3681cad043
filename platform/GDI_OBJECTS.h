// The table of GDI objects behind the handles: pens, brushes, fonts and bitmaps, the stock
// objects, the bitmap resource registry, the font mapping onto the installed faces and the system
// colours. Private to platform/; the drawing calls in GDI.cpp work on these records.
#pragma once

#include "GDI.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>

enum class GdiKind { Pen, Brush, Font, Bitmap };

// What CreateFont was given; the Qt font is made from it per DC, because its size depends on the
// DC's mapping.
struct GdiFontSpec {
    int height;
    int width;
    int escapement;
    int orientation;
    int weight;
    bool italic;
    bool underline;
    bool strikeOut;
    BYTE charSet;
    BYTE quality;
    BYTE pitchAndFamily;
    char face[32];
};

struct GdiObject {
    GdiKind kind = GdiKind::Pen;
    bool stock = false; // never deleted, not counted as live
    int selections = 0; // how many DCs hold it selected; such an object is not deleted
    int penStyle = PS_SOLID;
    int penWidth = 0;    // logical units; 0 is one device pixel whatever the mapping
    COLORREF color = 0;  // pen or brush colour
    bool hollow = false; // the null brush
    GdiFontSpec font{};
    QImage image; // a bitmap's pixels, RGB32
};

// The object behind a handle, or null for 0, a bad handle or a deleted object.
GdiObject *GdiLookup(HGDIOBJ handle);
GdiObject *GdiLookup(HGDIOBJ handle, GdiKind kind);
HGDIOBJ GdiAdd(GdiObject object);
void GdiFree(HGDIOBJ handle);
int GdiLiveObjects(); // the live objects of the table, not the DCs

// Font height and width in device pixels (already mapped), giving the Qt font to draw with.
QFont GdiMakeQFont(const GdiFontSpec &spec, int deviceHeight, int deviceWidth);
// The family that serves a face name and pitch request.
const char *GdiFamilyFor(const char *face, BYTE pitchAndFamily);

inline QColor GdiColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}
