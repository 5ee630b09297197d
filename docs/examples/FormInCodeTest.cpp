// The guide's form built in code, and the glyph it gives a button, run as the guide shows them.

// snippet: form-in-code
#include <qeledit/components/QelEdit.h>
#include <qeledit/framework/controls/Application.h>
#include <qeledit/framework/controls/Form.h>
// end snippet
// snippet: glyph
#include <qeledit/framework/graphics/Bitmap.h>

#include <fstream>
// end snippet
#include <qeledit/components/QelSpeedbutton.h>
#include <qeledit/framework/graphics/Canvas.h>
#include <qeledit/framework/testing/HeadlessHarness.h>

#include <gtest/gtest.h>

namespace {

TQelEdit* MakeGreeter() {
    // snippet: form-in-code
    auto* form = new fw::TForm(fw::Application);
    form->SetBounds(100, 100, 320, 96);
    form->SetCaption("Greeter");

    auto* edit = new TQelEdit(form);
    edit->SetParent(form);
    edit->SetBounds(8, 8, 300, 24);
    edit->SetText("World");

    TQelEditButton* greet = edit->QelButtons()->Add(); // a button at the right edge
    greet->SetQelIdName("greet");
    greet->SetQelCaption("Greet");
    greet->SetQelWidth(44);

    edit->SetQelButtonOnClick([edit](fw::TObject*, TQelEditButton* button) {
        if (button->QelIdName() == "greet")
            edit->SetText("Hello, " + edit->Text() + "!");
    });
    form->Show();
    // end snippet
    return edit;
}

TEST(GuideFormInCode, TheGreetButtonGreets) {
    fw::THeadlessHarness harness;
    TQelEdit* edit = MakeGreeter();
    harness.Pump();
    const fw::TControl* greet = edit->GetQelButtonByIdname("greet")->QelSpeedButton();
    harness.Click(greet, greet->Width() / 2, greet->Height() / 2);
    EXPECT_EQ(edit->Text(), "Hello, World!");
}

// A 10 by 10 glyph: a red square on an olive ground, which the button leaves out as its
// transparent colour (the bottom-left pixel's).
void WriteSearchBmp(const std::string& path) {
    fw::TBitmap bitmap;
    bitmap.SetSize(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            bitmap.Canvas().SetPixels(x, y,
                                      x >= 2 && x < 8 && y >= 2 && y < 8 ? fw::clRed : fw::clOlive);
    std::ofstream file(path, std::ios::binary);
    bitmap.SaveToStream(file);
}

void GiveGlyph(TQelEditButton* button, const std::string& glyphPath) {
    // snippet: glyph
    fw::TBitmap glyph;
    std::ifstream file(glyphPath, std::ios::binary); // a .bmp file
    glyph.LoadFromStream(file);
    button->SetQelGlyph(&glyph); // the button keeps a copy
    button->SetQelNumGlyphs(1);  // one image; the disabled look is made from it
    // end snippet
}

TEST(GuideFormInCode, AButtonShowsItsGlyph) {
    fw::THeadlessHarness harness;
    TQelEdit* edit = MakeGreeter();
    TQelEditButton* greet = edit->GetQelButtonByIdname("greet");
    greet->SetQelCaption("");
    const std::string path = ::testing::TempDir() + "search.bmp";
    WriteSearchBmp(path);
    GiveGlyph(greet, path);
    harness.Pump();

    // The middle of the button is the glyph's red; no olive shows anywhere on it.
    const fw::TControl* button = greet->QelSpeedButton();
    const fw::POINT origin = button->ClientToScreen(fw::POINT{0, 0});
    auto* form = static_cast<fw::TCustomForm*>(edit->Owner());
    const fw::Surface& surface = harness.Paint(form);
    const int left = origin.x - form->Left(), top = origin.y - form->Top();
    EXPECT_EQ(surface.Pixel(left + button->Width() / 2, top + button->Height() / 2) & 0xFFFFFFu,
              0xFF0000u);
    int olive = 0;
    for (int y = 0; y < button->Height(); ++y)
        for (int x = 0; x < button->Width(); ++x)
            olive += (surface.Pixel(left + x, top + y) & 0xFFFFFFu) == 0x808000u ? 1 : 0;
    EXPECT_EQ(olive, 0);
    harness.SavePng(form, ::testing::TempDir() + "guide-glyph.png");
}

} // namespace
