/*
 * Paints one form of edits in different states and compares the pixels with the system colours and
 * with each other. The test builds the edits through Make, sets their properties, pumps the
 * messages and then reads a single painted surface, so the checks look at the same picture. Each
 * edit is found on the surface by its own Left and Top, which works because it is a direct child
 * of the form.
 */
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/MaskEdit.h"

#include "ControlTestFixture.h"
#include "qeledit/framework/draw/SysColors.h"

#include <string>

using namespace fw;

namespace {

class CustomEditPaintTest : public test::ControlTestFixture {
protected:
    // Sets only the place and the width and keeps the height the new edit already has, so edits in
    // the same font come out equal in size and their pixels can be compared.
    template <class T> T* Make(int Top, const std::string& Text) {
        auto* edit = new T(form_);
        edit->SetParent(form_);
        edit->SetBounds(10, Top, 140, edit->Height());
        edit->SetText(Text);
        return edit;
    }
    // The edit's pixels, row by row, from the form's surface.
    static std::string Pixels(const Surface& s, const TControl* c) {
        // Position is not part of the string: two edits of one size give equal strings when they
        // match pixel for pixel, wherever they stand.
        std::string out;
        for (int y = c->Top(); y < c->Top() + c->Height(); ++y)
            for (int x = c->Left(); x < c->Left() + c->Width(); ++x) {
                const std::uint32_t p = s.Pixel(x, y);
                out.append(reinterpret_cast<const char*>(&p), sizeof p);
            }
        return out;
    }
    static bool HasColor(const Surface& s, const TControl* c, COLORREF Color) {
        // Two pixels are left out on every side so that frame colours cannot count as a find. The
        // match is exact, so a blended pixel at the rim of a letter does not count either.
        for (int y = c->Top() + 2; y < c->Top() + c->Height() - 2; ++y)
            for (int x = c->Left() + 2; x < c->Left() + c->Width() - 2; ++x)
                if (s.PixelColor(x, y) == Color)
                    return true;
        return false;
    }

    void SetUp() override {
        ControlTestFixture::SetUp();
        form_ = MakeForm(180, 250);
    }

    TForm* form_ = nullptr;
};

TEST_F(CustomEditPaintTest, FormOfEditsRendersEachState) {
    form_->SetColor(clBtnFace);
    auto* plain = Make<TEdit>(10, "Plain text");
    auto* masked = Make<TMaskEdit>(40, "");
    masked->SetEditMask("!99/99/0000;1;_");
    masked->SetText("12/25/1999");
    auto* readOnly = Make<TEdit>(70, "Read-only");
    readOnly->SetReadOnly(true);
    auto* disabled = Make<TEdit>(100, "Disabled");
    disabled->SetEnabled(false);
    auto* password = Make<TEdit>(130, "abc");
    password->SetPasswordChar('*');
    // One star for each of the three characters of "abc", with the same left edge and width as the
    // password edit.
    auto* stars = Make<TEdit>(160, "***");
    auto* flat = Make<TEdit>(190, "Single line");
    flat->SetCtl3D(false);
    Pump();

    const std::string path = SavePng(form_, "custom_edit_states.png");
    const Surface& s = Paint(form_);
    // A password edit paints exactly what an edit holding its password characters paints.
    EXPECT_EQ(Pixels(s, password), Pixels(s, stars));
    // Fails if no edit drew its text at all, a state in which the equality above would still hold.
    EXPECT_NE(Pixels(s, password), Pixels(s, plain));

    const COLORREF window = GetSysColor(COLOR_WINDOW);
    for (const TControl* c : {static_cast<TControl*>(plain), static_cast<TControl*>(readOnly),
                              static_cast<TControl*>(disabled)}) {
        SCOPED_TRACE(c->Text());
        // Color, not the class's button face, fills read-only and disabled edits too.
        EXPECT_EQ(s.PixelColor(c->Left() + c->Width() - 4, c->Top() + c->Height() / 2), window);
        // The sunken client edge: shadow outside, dark shadow inside, highlight below.
        EXPECT_EQ(s.PixelColor(c->Left() + 5, c->Top()), GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(s.PixelColor(c->Left() + 5, c->Top() + 1), GetSysColor(COLOR_3DDKSHADOW));
        EXPECT_EQ(s.PixelColor(c->Left() + 5, c->Top() + c->Height() - 1),
                  GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    // Both halves are needed: grey must be there and the normal text colour must be absent, so
    // text drawn in both colours would fail.
    EXPECT_TRUE(HasColor(s, disabled, GetSysColor(COLOR_GRAYTEXT)));
    EXPECT_FALSE(HasColor(s, disabled, GetSysColor(COLOR_WINDOWTEXT)));
    EXPECT_TRUE(HasColor(s, readOnly, GetSysColor(COLOR_WINDOWTEXT)));
    // Without Ctl3D: one line in the window frame colour, the window colour inside it.
    EXPECT_EQ(s.PixelColor(flat->Left() + 5, flat->Top()), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(s.PixelColor(flat->Left() + 5, flat->Top() + 1), window);
    EXPECT_FALSE(path.empty());
}

} // namespace
