// Checks the program's pictures as the program uses them: each XPM loads into a QImage with
// its size and at most sixteen colours of the standard VGA palette; the toolbar bitmaps are
// raised or pressed buttons with a coloured picture and a black word; the cursor is a black X
// ringed in white around its hot spot; the icons stand on a transparent ground.
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bitmaps/TWK_A_PIGGY_DOWN.xpm"
#include "bitmaps/TWK_A_PIGGY_UP.xpm"
#include "bitmaps/TWK_A_SPEND_DOWN.xpm"
#include "bitmaps/TWK_A_SPEND_UP.xpm"
#include "bitmaps/TWK_CR_CHG_DOWN.xpm"
#include "bitmaps/TWK_CR_CHRG_UP.xpm"
#include "bitmaps/TWK_CR_REF_DOWN.xpm"
#include "bitmaps/TWK_CR_REF_UP.xpm"
#include "bitmaps/TWK_C_CHK_DOWN.xpm"
#include "bitmaps/TWK_C_CHK_UP.xpm"
#include "bitmaps/TWK_C_DEP_DOWN.xpm"
#include "bitmaps/TWK_C_DEP_UP.xpm"
#include "bitmaps/TWK_C_INT_DOWN.xpm"
#include "bitmaps/TWK_C_INT_UP.xpm"
#include "bitmaps/TWK_C_MAC_DOWN.xpm"
#include "bitmaps/TWK_C_MAC_UP.xpm"
#include "bitmaps/TWK_S_SAV_DOWN.xpm"
#include "bitmaps/TWK_S_SAV_UP.xpm"
#include "cursors/X_Cursor.xpm"
#include "icons/DINERS_ICON.xpm"
#include "icons/DISCOVER_ICON.xpm"
#include "icons/MASTERCARD_ICON.xpm"
#include "icons/TWK_ICON.xpm"
#include "icons/VISA_ICON.xpm"
#include "icons/XPRESS_ICON.xpm"
#include "icons/ZIB.xpm"

namespace {

constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kLightGrey = 0xffc0c0c0;
constexpr QRgb kDarkGrey = 0xff808080;

// The sixteen standard VGA colours, the only ones the pictures may use.
const std::set<QRgb> kVga = {kBlack,     0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
                             0xff008080, kLightGrey, kDarkGrey,  0xffff0000, 0xff00ff00, 0xffffff00,
                             0xff0000ff, 0xffff00ff, 0xff00ffff, kWhite};

struct Picture {
    const char *name;
    const char *const *xpm;
    int width;
    int height;
};

// The values line of an XPM: width, height, number of colours, characters per pixel, and
// the hot spot when there is one.
struct Values {
    int width = 0, height = 0, colours = 0, chars = 0, hot_x = -1, hot_y = -1;
};

Values ReadValues(const char *const *xpm) {
    Values v;
    std::sscanf(xpm[0], "%d %d %d %d %d %d", &v.width, &v.height, &v.colours, &v.chars, &v.hot_x,
                &v.hot_y);
    return v;
}

// Test names and failure messages show a picture by its name.
void PrintTo(const Picture &p, std::ostream *os) {
    *os << p.name;
}

bool Transparent(const QImage &image, int x, int y) {
    return qAlpha(image.pixel(x, y)) == 0;
}

std::set<QRgb> ColoursIn(const QImage &image, int x0, int y0, int x1, int y1) {
    std::set<QRgb> colours;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

QImage Load(const Picture &p) {
    QImage image(p.xpm);
    return image.convertToFormat(QImage::Format_ARGB32);
}

std::string NameOf(const testing::TestParamInfo<Picture> &info) {
    return info.param.name;
}

// ---------------------------------------------------------------------------------------------
// Every picture.

const Picture kAll[] = {
    {"TWK_C_CHK_UP", twk_c_chk_up_xpm, 50, 35},
    {"TWK_C_CHK_DOWN", twk_c_chk_down_xpm, 50, 35},
    {"TWK_C_DEP_UP", twk_c_dep_up_xpm, 50, 35},
    {"TWK_C_DEP_DOWN", twk_c_dep_down_xpm, 50, 35},
    {"TWK_C_INT_UP", twk_c_int_up_xpm, 50, 35},
    {"TWK_C_INT_DOWN", twk_c_int_down_xpm, 50, 35},
    {"TWK_C_MAC_UP", twk_c_mac_up_xpm, 50, 35},
    {"TWK_C_MAC_DOWN", twk_c_mac_down_xpm, 50, 35},
    {"TWK_A_SPEND_UP", twk_a_spend_up_xpm, 50, 35},
    {"TWK_A_SPEND_DOWN", twk_a_spend_down_xpm, 50, 35},
    {"TWK_A_PIGGY_UP", twk_a_piggy_up_xpm, 50, 35},
    {"TWK_A_PIGGY_DOWN", twk_a_piggy_down_xpm, 50, 35},
    {"TWK_CR_CHRG_UP", twk_cr_chrg_up_xpm, 50, 35},
    {"TWK_CR_CHG_DOWN", twk_cr_chg_down_xpm, 50, 35},
    {"TWK_CR_REF_UP", twk_cr_ref_up_xpm, 50, 35},
    {"TWK_CR_REF_DOWN", twk_cr_ref_down_xpm, 50, 35},
    {"TWK_S_SAV_UP", twk_s_sav_up_xpm, 50, 35},
    {"TWK_S_SAV_DOWN", twk_s_sav_down_xpm, 50, 35},
    {"X_Cursor", x_cursor_xpm, 32, 32},
    {"ZIB", zib_xpm, 32, 32},
    {"TWK_ICON", twk_icon_xpm, 32, 32},
    {"MASTERCARD_ICON", mastercard_icon_xpm, 32, 32},
    {"VISA_ICON", visa_icon_xpm, 32, 32},
    {"DISCOVER_ICON", discover_icon_xpm, 32, 32},
    {"XPRESS_ICON", xpress_icon_xpm, 32, 32},
    {"DINERS_ICON", diners_icon_xpm, 32, 32},
};

class EveryPicture : public testing::TestWithParam<Picture> {};

TEST_P(EveryPicture, LoadsWithItsSizeAndAtMostSixteenVgaColours) {
    const Picture &p = GetParam();
    const Values v = ReadValues(p.xpm);
    EXPECT_EQ(v.width, p.width);
    EXPECT_EQ(v.height, p.height);
    EXPECT_EQ(v.chars, 1);
    EXPECT_LE(v.colours, 16);

    QImage image(p.xpm);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), p.width);
    EXPECT_EQ(image.height(), p.height);

    const QImage argb = Load(p);
    for (QRgb c : ColoursIn(argb, 0, 0, p.width - 1, p.height - 1)) {
        if (qAlpha(c) == 0)
            continue;
        EXPECT_TRUE(kVga.count(c)) << p.name << " uses #" << std::hex << (c & 0xffffff);
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, EveryPicture, testing::ValuesIn(kAll), NameOf);

// ---------------------------------------------------------------------------------------------
// The toolbar bitmaps, as raised and pressed pairs.

struct Button {
    const char *name;
    const char *const *up;
    const char *const *down;
};

const Button kButtons[] = {
    {"CHECK", twk_c_chk_up_xpm, twk_c_chk_down_xpm},
    {"DEPOSIT", twk_c_dep_up_xpm, twk_c_dep_down_xpm},
    {"INTEREST", twk_c_int_up_xpm, twk_c_int_down_xpm},
    {"MACHINE", twk_c_mac_up_xpm, twk_c_mac_down_xpm},
    {"CASH", twk_a_spend_up_xpm, twk_a_spend_down_xpm},
    {"SAVE", twk_a_piggy_up_xpm, twk_a_piggy_down_xpm},
    {"CHARGE", twk_cr_chrg_up_xpm, twk_cr_chg_down_xpm},
    {"CR", twk_cr_ref_up_xpm, twk_cr_ref_down_xpm},
    {"SAVINGS", twk_s_sav_up_xpm, twk_s_sav_down_xpm},
};

constexpr int kW = 50, kH = 35;
constexpr int kBevel = 2;
// The raised face inside the bevel, and the band the word is written in.
constexpr int kFaceLeft = 3, kFaceTop = 3, kFaceRight = 46, kFaceBottom = 31;
constexpr int kWordTop = 24, kWordBottom = 28;

class ToolbarButton : public testing::TestWithParam<Button> {
  protected:
    QImage up_ = QImage(GetParam().up).convertToFormat(QImage::Format_ARGB32);
    QImage down_ = QImage(GetParam().down).convertToFormat(QImage::Format_ARGB32);
};

void PrintTo(const Button &b, std::ostream *os) {
    *os << b.name;
}

std::string ButtonName(const testing::TestParamInfo<Button> &info) {
    return info.param.name;
}

TEST_P(ToolbarButton, BothHaveABlackOutline) {
    for (const QImage *image : {&up_, &down_}) {
        for (int x = 0; x < kW; ++x) {
            EXPECT_EQ(image->pixel(x, 0), kBlack) << "top, x " << x;
            EXPECT_EQ(image->pixel(x, kH - 1), kBlack) << "bottom, x " << x;
        }
        for (int y = 0; y < kH; ++y) {
            EXPECT_EQ(image->pixel(0, y), kBlack) << "left, y " << y;
            EXPECT_EQ(image->pixel(kW - 1, y), kBlack) << "right, y " << y;
        }
    }
}

TEST_P(ToolbarButton, RaisedHasWhiteTopLeftAndDarkGreyBottomRight) {
    // Ring r of the bevel: white along the top and left, dark grey along the bottom and
    // right, the two meeting at the top-right and bottom-left corners.
    for (int r = 1; r <= kBevel; ++r) {
        for (int x = r; x <= kW - 1 - r; ++x)
            EXPECT_EQ(up_.pixel(x, r), kWhite) << "top bevel " << x << "," << r;
        for (int y = r; y <= kH - 1 - r; ++y)
            EXPECT_EQ(up_.pixel(r, y), kWhite) << "left bevel " << r << "," << y;
        for (int x = r + 1; x <= kW - 1 - r; ++x)
            EXPECT_EQ(up_.pixel(x, kH - 1 - r), kDarkGrey) << "bottom bevel " << x << "," << r;
        for (int y = r + 1; y <= kH - 1 - r; ++y)
            EXPECT_EQ(up_.pixel(kW - 1 - r, y), kDarkGrey) << "right bevel " << r << "," << y;
    }
}

TEST_P(ToolbarButton, PressedHasItsShadowAtTopAndLeftOnly) {
    for (int i = 1; i <= kBevel; ++i) {
        for (int x = 1; x < kW - 1; ++x)
            EXPECT_EQ(down_.pixel(x, i), kDarkGrey) << "top shadow " << x << "," << i;
        for (int y = 1; y < kH - 1; ++y)
            EXPECT_EQ(down_.pixel(i, y), kDarkGrey) << "left shadow " << i << "," << y;
    }
    // No highlight: the bottom and right rims are the plain face.
    for (int x = kBevel + 1; x < kW - 1; ++x)
        EXPECT_EQ(down_.pixel(x, kH - 2), kLightGrey) << "bottom rim " << x;
    for (int y = kBevel + 1; y < kH - 1; ++y)
        EXPECT_EQ(down_.pixel(kW - 2, y), kLightGrey) << "right rim " << y;
}

TEST_P(ToolbarButton, PressedShowsTheRaisedFaceOnePixelFurtherRightAndDown) {
    for (int y = kFaceTop; y < kFaceBottom; ++y)
        for (int x = kFaceLeft; x < kFaceRight; ++x)
            ASSERT_EQ(down_.pixel(x + 1, y + 1), up_.pixel(x, y)) << "at " << x << "," << y;
}

TEST_P(ToolbarButton, HasAColouredPictureAboveABlackWord) {
    std::set<QRgb> picture = ColoursIn(up_, kFaceLeft, kFaceTop, kFaceRight, kWordTop - 2);
    for (QRgb plain : {kBlack, kWhite, kLightGrey, kDarkGrey})
        picture.erase(plain);
    EXPECT_FALSE(picture.empty()) << "the picture has no colour";

    const std::set<QRgb> word = ColoursIn(up_, kFaceLeft, kWordTop, kFaceRight, kWordBottom);
    EXPECT_EQ(word, (std::set<QRgb>{kBlack, kLightGrey})) << "the word is not black on grey";
    // Nothing but the face below the word and between the picture and the word.
    EXPECT_EQ(ColoursIn(up_, kFaceLeft, kWordBottom + 1, kFaceRight, kFaceBottom),
              std::set<QRgb>{kLightGrey});
    EXPECT_EQ(ColoursIn(up_, kFaceLeft, kWordTop - 1, kFaceRight, kWordTop - 1),
              std::set<QRgb>{kLightGrey});
}

TEST(ToolbarButtons, EachWordIsCentredAndAsWideAsItsLetters) {
    // The word's ink spans a width that grows with its letter count, and sits in the middle.
    for (const Button &b : kButtons) {
        const QImage up = QImage(b.up).convertToFormat(QImage::Format_ARGB32);
        int left = kW, right = -1;
        for (int y = kWordTop; y <= kWordBottom; ++y)
            for (int x = kFaceLeft; x <= kFaceRight; ++x)
                if (up.pixel(x, y) == kBlack) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        const int letters = static_cast<int>(std::string(b.name).size());
        const int width = right - left + 1;
        EXPECT_GE(width, letters * 4 - 2) << b.name;
        EXPECT_LE(width, letters * 6) << b.name;
        EXPECT_LE(std::abs((left + right) - (kW - 1)), 1) << b.name << " is off centre";
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, ToolbarButton, testing::ValuesIn(kButtons), ButtonName);

// ---------------------------------------------------------------------------------------------
// The cursor shown over a disabled toolbar button.

TEST(XCursor, IsABlackXRingedInWhiteAroundTheHotSpot) {
    const Values v = ReadValues(x_cursor_xpm);
    EXPECT_EQ(v.hot_x, 15);
    EXPECT_EQ(v.hot_y, 15);
    EXPECT_EQ(v.colours, 3);

    const QImage image = QImage(x_cursor_xpm).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(15, 15), kBlack);
    // The two strokes cross at the hot spot and reach towards all four corners.
    for (int d = 1; d <= 9; ++d) {
        EXPECT_EQ(image.pixel(15 - d, 15 - d), kBlack) << d;
        EXPECT_EQ(image.pixel(15 + d, 15 + d), kBlack) << d;
        EXPECT_EQ(image.pixel(15 + d, 15 - d), kBlack) << d;
        EXPECT_EQ(image.pixel(15 - d, 15 + d), kBlack) << d;
    }
    EXPECT_TRUE(Transparent(image, 15, 5));
    EXPECT_TRUE(Transparent(image, 0, 0));
    // Every black pixel is ringed: no black pixel touches the transparent ground.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (image.pixel(x, y) != kBlack)
                continue;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                EXPECT_FALSE(Transparent(image, x + dx, y + dy)) << x << "," << y;
        }
}

// ---------------------------------------------------------------------------------------------
// The icons: transparent corners, and the colours their pictures are known by.

struct Icon {
    const char *name;
    const char *const *xpm;
    std::vector<QRgb> colours; // colours the picture must show
};

const Icon kIcons[] = {
    {"ZIB", zib_xpm, {0xff00ff00, 0xff00ffff}}, // green dollar, light-blue cheque book
    {"TWK_ICON", twk_icon_xpm, {0xffffff00}},   // yellow dollar
    {"MASTERCARD_ICON", mastercard_icon_xpm, {0xffff0000, 0xffffff00}},
    {"VISA_ICON", visa_icon_xpm, {0xff0000ff, kWhite, 0xffffff00}},
    {"DISCOVER_ICON", discover_icon_xpm, {kBlack, 0xffff0000}},
    {"XPRESS_ICON", xpress_icon_xpm, {0xff008000, kLightGrey}},
    {"DINERS_ICON", diners_icon_xpm, {kWhite, 0xff0000ff}},
};

void PrintTo(const Icon &i, std::ostream *os) {
    *os << i.name;
}

std::string IconName(const testing::TestParamInfo<Icon> &info) {
    return info.param.name;
}

class IconPicture : public testing::TestWithParam<Icon> {};

TEST_P(IconPicture, StandsOnATransparentGroundInItsColours) {
    const QImage image = QImage(GetParam().xpm).convertToFormat(QImage::Format_ARGB32);
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_TRUE(Transparent(image, x, y)) << "corner " << x << "," << y;
    const std::set<QRgb> used = ColoursIn(image, 0, 0, 31, 31);
    for (QRgb c : GetParam().colours)
        EXPECT_TRUE(used.count(c)) << "missing #" << std::hex << (c & 0xffffff);
}

INSTANTIATE_TEST_SUITE_P(Resources, IconPicture, testing::ValuesIn(kIcons), IconName);

} // namespace
