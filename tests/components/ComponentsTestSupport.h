#pragma once
// Small helpers for the component tests: string lists from literals, naming a glyph after the
// package bitmap it shows, and a fixture with a shown form.

#include "qeledit/components/PackageArtwork.h"
#include "qeledit/components/QelPackageModule.h"
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/graphics/Bitmap.h"
#include "tests/framework/controls/ControlTestFixture.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace qel::test {

inline std::unique_ptr<fw::TStringList> Lines(std::initializer_list<std::string> Items) {
    auto list = std::make_unique<fw::TStringList>();
    for (const std::string& item : Items)
        list->Add(item);
    return list;
}

inline bool SamePixels(fw::TBitmap& A, fw::TBitmap& B) {
    if (A.Width() != B.Width() || A.Height() != B.Height())
        return false;
    for (int y = 0; y < A.Height(); ++y)
        for (int x = 0; x < A.Width(); ++x)
            if (A.Canvas().Pixels(x, y) != B.Canvas().Pixels(x, y))
                return false;
    return true;
}

// "" for an empty glyph, the name of the package bitmap whose pixels it shows, or "?".
inline std::string GlyphName(fw::TBitmap& Glyph) {
    if (Glyph.Empty())
        return "";
    for (const PackageBitmap& bitmap : PackageBitmaps()) {
        fw::TBitmap candidate;
        candidate.LoadFromResourceName(QelPackageInstance(), std::string(bitmap.name));
        if (SamePixels(Glyph, candidate))
            return std::string(bitmap.name);
    }
    return "?";
}

class ComponentsFixture : public fw::test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        form_ = MakeForm();
    }

    fw::TForm* form_ = nullptr;
};

} // namespace qel::test
