#pragma once
// TFont: the attributes of a text font and the HFONT made from them. Size is in points and Height
// in pixels (negative: the character height), related at the screen's resolution when the font
// was made (PixelsPerInch, 96 on a screen of scale 1) by Height = -MulDiv(Size, PixelsPerInch,
// 72); setting one changes the other. A new font is the current style's default (classic: "MS
// Sans Serif" at 8 points).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/Set.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/graphics/GraphicsObject.h"

#include <string>

namespace fw {

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = BYTE;

class QEL_API TFont : public TGraphicsObject {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TFont, TGraphicsObject>("TFont");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TFont>& p);

    TFont();
    ~TFont() override;

    // Copies every attribute (not the handle) and notifies once.
    void Assign(const TFont& source);
    void Assign(const TPersistent* Source) override;

    const std::string& Name() const { return *name_; }
    void SetName(const std::string& name);
    int Size() const;
    void SetSize(int size);
    int Height() const { return height_; }
    void SetHeight(int height);
    // A height in the pixels of the resolution the form was designed at, as a form file gives
    // it: a form scaled to the screen scales such a font, and leaves a made one at its size.
    void SetDesignHeight(int height);
    bool HasDesignHeight() const { return designHeight_; }
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset charset);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch);
    int PixelsPerInch() const { return pixelsPerInch_; }

    // Made on the first call after a change, shared with every font of the same description.
    // Never delete it: the font gives it back.
    HFONT Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }

protected:
    void FreeHandle() override;

private:
    // One copy of each face name for all fonts: a form's thousands of fonts name a few faces.
    static const std::string* Interned(const std::string& name);
    static const std::string* DefaultName();
    const std::string* name_ = DefaultName();
    int pixelsPerInch_;
    int height_; // 8 points
    TColor color_ = clWindowText;
    TFontStyles style_;
    TFontCharset charset_ = 1; // DEFAULT_CHARSET
    bool designHeight_ = false;
    TFontPitch pitch_ = fpDefault;
    HFONT handle_ = nullptr;
};

} // namespace fw
