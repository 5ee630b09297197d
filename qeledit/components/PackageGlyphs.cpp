// The glyphs are shapes in the 16-unit square of the bitmaps (one unit per pixel at 96 dots
// per inch), filled by coverage: each pixel takes as much of a shape's colour as the share of
// its area the shape covers, measured on a grid of samples inside the pixel.

#include "qeledit/components/PackageGlyphs.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/graphics/GlyphScaling.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <vector>

using namespace fw;

namespace qel {

namespace {

constexpr int kDesignSide = 16;
// Samples per pixel along each axis: 64 levels of coverage.
constexpr int kSamples = 8;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGray = RGB(128, 128, 128);
constexpr COLORREF kSilver = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
// The folder's back, which the bitmap dithers from yellow and white.
constexpr COLORREF kPaleYellow = RGB(255, 255, 128);
constexpr COLORREF kOlive = RGB(128, 128, 0);

struct Point {
    double x;
    double y;
};

// Whether a point (in design units) is inside a shape.
using Inside = std::function<bool(double, double)>;

Inside Box(double Left, double Top, double Right, double Bottom) {
    return [=](double x, double y) { return x >= Left && x < Right && y >= Top && y < Bottom; };
}

Inside Polygon(std::vector<Point> Corners) {
    return [corners = std::move(Corners)](double x, double y) {
        bool in = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    };
}

// A line Width units wide through the points, with round joints and ends.
Inside Stroke(std::vector<Point> Points, double Width, bool Closed = false) {
    if (Closed)
        Points.push_back(Points.front());
    return [points = std::move(Points), reach = Width * Width / 4](double x, double y) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[i + 1];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double length = dx * dx + dy * dy;
            const double t =
                length > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length, 0.0, 1.0) : 0;
            const double ex = a.x + t * dx - x, ey = a.y + t * dy - y;
            if (ex * ex + ey * ey <= reach)
                return true;
        }
        return false;
    };
}

// One shape with its colour in the normal image and in the disabled one.
struct Layer {
    Inside shape;
    COLORREF normal;
    COLORREF disabled;
};

struct Drawing {
    std::vector<Layer> layers;
    // The disabled image shows its shapes etched: white one unit down and right beneath them.
    bool etched;
};

Drawing CheckBox(bool Checked) {
    Drawing d{{
                  // The sunken frame: shadow top and left, light bottom and right.
                  {Box(2, 2, 12, 3), kGray, kGray},
                  {Box(2, 2, 3, 12), kGray, kGray},
                  {Box(2, 12, 13, 13), kWhite, kWhite},
                  {Box(12, 2, 13, 13), kWhite, kWhite},
                  {Box(3, 3, 11, 4), kBlack, kGray},
                  {Box(3, 3, 4, 12), kBlack, kGray},
                  {Box(11, 3, 12, 12), kSilver, kSilver},
                  {Box(4, 11, 12, 12), kSilver, kSilver},
                  {Box(4, 4, 11, 11), kWhite, kSilver},
              },
              false};
    if (Checked)
        d.layers.push_back({Stroke({{5.4, 7.3}, {6.6, 8.9}, {9.6, 5.3}}, 1.45), kBlack, kGray});
    return d;
}

Drawing FileOpen() {
    const std::vector<Point> back{{0.5, 14.5}, {0.5, 4.5}, {1.5, 3.5},  {4.5, 3.5},
                                  {5.5, 4.5},  {6.5, 5.5}, {14.5, 5.5}, {14.5, 8.5}};
    std::vector<Point> backArea = back;
    backArea.push_back({10.5, 14.5});
    const std::vector<Point> flap{{5.5, 8.5}, {15.5, 8.5}, {10.5, 14.5}, {0.5, 14.5}};
    return {{
                {Polygon(backArea), kPaleYellow, kSilver},
                {Stroke(back, 1), kBlack, kGray},
                {Polygon(flap), kYellow, kSilver},
                {Stroke(flap, 1, true), kBlack, kGray},
            },
            true};
}

Drawing LookupEdit() {
    return {{
                {Polygon({{3, 5}, {12, 5}, {7.5, 10}}), kBlack, kGray},
                {Box(3, 11, 12, 13), kBlack, kGray},
            },
            true};
}

bool SameName(const std::string& A, const char* B) {
    std::size_t i = 0;
    for (; i < A.size() && B[i] != '\0'; ++i)
        if (std::toupper(static_cast<unsigned char>(A[i])) != B[i])
            return false;
    return i == A.size() && B[i] == '\0';
}

bool DrawingOf(const std::string& Name, Drawing* Out) {
    if (SameName(Name, "QELBMP_CHECKED"))
        *Out = CheckBox(true);
    else if (SameName(Name, "QELBMP_UNCHECKED"))
        *Out = CheckBox(false);
    else if (SameName(Name, "QELBMP_FILEOPEN"))
        *Out = FileOpen();
    else if (SameName(Name, "QELBMP_LOOKUPEDIT"))
        *Out = LookupEdit();
    else
        return false;
    return true;
}

// Colour with premultiplied coverage, for laying shapes over each other.
struct Paint {
    double r = 0, g = 0, b = 0, a = 0;
};

// The share of pixel (X, Y) that Shape covers, moved by Shift design units.
double Coverage(const Inside& Shape, int X, int Y, double Scale, double Shift) {
    int hits = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
            const double x = (X + (sx + 0.5) / kSamples) / Scale - Shift;
            const double y = (Y + (sy + 0.5) / kSamples) / Scale - Shift;
            if (Shape(x, y))
                ++hits;
        }
    return static_cast<double>(hits) / (kSamples * kSamples);
}

void Over(Paint& Below, COLORREF Color, double Coverage) {
    Below.r = GetRValue(Color) * Coverage + Below.r * (1 - Coverage);
    Below.g = GetGValue(Color) * Coverage + Below.g * (1 - Coverage);
    Below.b = GetBValue(Color) * Coverage + Below.b * (1 - Coverage);
    Below.a = Coverage + Below.a * (1 - Coverage);
}

} // namespace

bool HasPackageGlyphDrawing(const std::string& Name) {
    Drawing unused;
    return DrawingOf(Name, &unused);
}

void DrawPackageGlyph(const std::string& Name, int PixelsPerInch, TBitmap& Strip) {
    Drawing drawing;
    if (!DrawingOf(Name, &drawing))
        throw EInvalidOperation("The package has no drawing of the glyph " + Name);
    const int side = ScaledGlyphExtent(kDesignSide, PixelsPerInch);
    const double scale = static_cast<double>(side) / kDesignSide;
    const COLORREF face = ColorToRGB(clBtnFace);
    Strip.Assign(nullptr);
    Strip.SetPixelFormat(pf24bit);
    Strip.SetSize(2 * side, side);
    TCanvas& canvas = Strip.Canvas();
    for (int image = 0; image < 2; ++image) {
        const bool disabled = image == 1;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                Paint paint;
                if (disabled && drawing.etched)
                    for (const Layer& layer : drawing.layers)
                        Over(paint, kWhite, Coverage(layer.shape, x, y, scale, 1));
                for (const Layer& layer : drawing.layers)
                    Over(paint, disabled ? layer.disabled : layer.normal,
                         Coverage(layer.shape, x, y, scale, 0));
                COLORREF out = kOlive;
                // Pixels the shapes only graze stay transparent; the rest are the shapes
                // smoothed onto the face they are shown on.
                if (paint.a >= 1.0 / (kSamples * kSamples)) {
                    const auto channel = [&](double premultiplied, BYTE under) {
                        return static_cast<BYTE>(std::clamp(
                            std::lround(premultiplied + under * (1 - paint.a)), 0L, 255L));
                    };
                    out = RGB(channel(paint.r, GetRValue(face)), channel(paint.g, GetGValue(face)),
                              channel(paint.b, GetBValue(face)));
                    if (out == kOlive)
                        out ^= 1;
                }
                canvas.SetPixels(image * side + x, y, static_cast<TColor>(out));
            }
    }
    Strip.SetTransparentColor(static_cast<TColor>(kOlive));
}

} // namespace qel
