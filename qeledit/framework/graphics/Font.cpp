/*
 * Keeps the attributes of a text font and makes its HFONT when Handle is first called. The height
 * in pixels is what is stored; Size is worked out from it through pixelsPerInch_. The setters
 * store a value and call Changed, and Handle keeps the font it gets from the shared pool until
 * FreeHandle gives it back. Face names are pointers into one set of strings that lasts as long as
 * the program.
 */
#include "qeledit/framework/graphics/Font.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/Style.h"
#include "qeledit/framework/graphics/SharedGdiHandles.h"
#include "qeledit/framework/win/ScreenResolution.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <utility>

namespace fw {

namespace {

// MulDiv of kernel32: the product over the divisor, rounded half away from zero.
int MulDiv(int number, int numerator, int denominator) {
    // The product of two ints fits in 64 bits, so it cannot overflow here. The denominator must
    // not be 0.
    const long long product = static_cast<long long>(number) * numerator;
    const long long divisor = denominator;
    // Half the divisor is added to the magnitude before dividing: 8 * 96 / 72 becomes (768 + 36) /
    // 72 = 11. Working without the sign makes halves round away from zero on both sides.
    const long long magnitude =
        (std::llabs(product) + std::llabs(divisor) / 2) / std::llabs(divisor);
    return static_cast<int>((product < 0) != (divisor < 0) ? -magnitude : magnitude);
}

} // namespace

// Height is set through SetDesignHeight, which marks it as design pixels; Size goes through
// SetHeight, which clears that mark.
void TFont::Publish(TPropertyBuilder<TFont>& p) {
    // Size follows Height, which is the one stored.
    p.Int("Charset", &TFont::Charset, &TFont::SetCharset)
        .Int("Color", &TFont::Color, &TFont::SetColor)
        .Int("Height", &TFont::Height, &TFont::SetDesignHeight)
        .Str("Name", &TFont::Name, &TFont::SetName)
        .Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, {"fpDefault", "fpVariable", "fpFixed"},
              fpDefault)
        .Int("Size", &TFont::Size, &TFont::SetSize)
        .Stored(false)
        .Set("Style", &TFont::Style, &TFont::SetStyle,
             {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
}

TFont::TFont() : pixelsPerInch_(ScreenPixelsPerInch()) {
    TStyleFont font = CurrentStyle().DefaultFont();
    name_ = Interned(font.Name);
    // 9 points at 96 pixels per inch give -12.
    height_ = -MulDiv(font.Points, pixelsPerInch_, 72);
}

TFont::~TFont() {
    FreeHandle();
}

void TFont::Assign(const TPersistent* Source) {
    if (const auto* font = dynamic_cast<const TFont*>(Source))
        Assign(*font);
    else
        TGraphicsObject::Assign(Source);
}

void TFont::Assign(const TFont& source) {
    if (&source == this)
        return;
    // Copying the pointer is enough, since interned names are never removed.
    name_ = source.name_;
    height_ = source.height_;
    color_ = source.color_;
    style_ = source.style_;
    charset_ = source.charset_;
    pitch_ = source.pitch_;
    // Goes together with height_, so that Size gives the same points as in the source.
    pixelsPerInch_ = source.pixelsPerInch_;
    designHeight_ = source.designHeight_;
    Changed();
}

void TFont::SetName(const std::string& name) {
    if (name.empty())
        return; // as the classic font does: an empty name keeps the face
    name_ = Interned(name);
    Changed();
}

int TFont::Size() const {
    // Rounding gives back the usual sizes: 8 points at 96 are stored as -11, and 11 * 72 / 96 =
    // 8.25 reads as 8. A positive height reads as a negative size.
    return -MulDiv(height_, 72, pixelsPerInch_);
}

void TFont::SetSize(int size) {
    SetHeight(-MulDiv(size, pixelsPerInch_, 72));
}

void TFont::SetHeight(int height) {
    height_ = height;
    designHeight_ = false;
    Changed();
}

void TFont::SetDesignHeight(int height) {
    SetHeight(height);
    // Must follow SetHeight, which clears the flag.
    designHeight_ = true;
}

void TFont::SetColor(TColor color) {
    color_ = color;
    // The colour is not part of what Handle describes to the pool, but the canvas needs the
    // notification to set its text colour again.
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    style_ = style;
    Changed();
}

void TFont::SetCharset(TFontCharset charset) {
    charset_ = charset;
    Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
    pitch_ = pitch;
    Changed();
}

const std::string* TFont::Interned(const std::string& name) {
    // Never shrinks: bounded by the distinct face names the program uses.
    static std::unordered_set<std::string> names;
    // A name already present yields the existing entry. Elements of an unordered_set keep their
    // address when it grows, so the pointer stays valid.
    return &*names.insert(name).first;
}

const std::string* TFont::DefaultName() {
    static const std::string* const name = Interned("MS Sans Serif");
    return name;
}

HFONT TFont::Handle() {
    if (handle_)
        return handle_;
    LOGFONTA log;
    log.lfHeight = height_;
    log.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    log.lfItalic = style_.Contains(fsItalic) ? 1 : 0;
    log.lfUnderline = style_.Contains(fsUnderline) ? 1 : 0;
    log.lfStrikeOut = style_.Contains(fsStrikeOut) ? 1 : 0;
    log.lfCharSet = charset_;
    log.lfPitchAndFamily = pitch_ == fpFixed      ? FIXED_PITCH
                           : pitch_ == fpVariable ? VARIABLE_PITCH
                                                  : DEFAULT_PITCH;
    std::strncpy(log.lfFaceName, name_->c_str(), LF_FACESIZE - 1);
    handle_ = TSharedGdiHandles::Instance().AcquireFont(log);
    if (!handle_)
        throw EOutOfResources("Cannot create the font \"" + *name_ + "\"");
    return handle_;
}

void TFont::FreeHandle() {
    if (handle_)
        TSharedGdiHandles::Instance().Release(handle_);
    // Cleared so that the next Handle asks the pool again and a second FreeHandle releases
    // nothing.
    handle_ = nullptr;
}

} // namespace fw
