#pragma once
// The component palette: a row of page tabs and, below it, one button per component class of
// the page shown. A click on a button (or Enter / Space on the focused one) chooses its class
// for the next click on the form; a second click takes the choice back. Left and Right move
// the focus between the buttons, Ctrl+Tab and Ctrl+Shift+Tab between the pages. A class with
// a palette picture shows it on a square button; the others show their name. The hint of a
// button is its class name.

#include "qeledit/framework/design/DesignHost.h"
#include "tools/qeldesigner/KeyboardControl.h"
#include "tools/qeldesigner/Palette.h"

#include <functional>
#include <vector>

namespace qeldesigner {

class TPaletteBar : public TKeyboardControl {
public:
    explicit TPaletteBar(fw::TComponent* AOwner);

    void SetPages(std::vector<fw::TPalettePage> Pages, TPaletteImages Images = {});
    int PageIndex() const { return page_; }
    void SetPageIndex(int Index);
    // The class chosen, nullptr when none; the designer resets it once it placed one.
    fw::TClass Chosen() const { return chosen_; }
    void SetChosen(fw::TClass Class);

    // Where everything lies, in client coordinates: painting and the mouse both use it.
    struct TLayout {
        std::vector<fw::RECT> Tabs;
        std::vector<fw::RECT> Buttons; // of the page shown
    };
    TLayout Layout();
    std::function<void(fw::TClass Chosen)> OnChoose;

protected:
    void Paint() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, int X, int Y) override;
    void MouseMove(fw::TShiftState Shift, int X, int Y) override;
    void KeyDown(fw::WORD& Key, fw::TShiftState Shift) override;

private:
    void Choose(int Button);
    const std::vector<fw::TClass>& Shown() const;

    // The picture of Class, nullptr when it has none.
    fw::TBitmap* ImageOf(fw::TClass Class) const;

    std::vector<fw::TPalettePage> pages_;
    TPaletteImages images_;
    int page_ = 0;
    int focused_ = 0; // the button the keyboard is on
    fw::TClass chosen_ = nullptr;
};

// The text on a class's button: its name without the leading T.
std::string PaletteCaption(fw::TClass Class);

} // namespace qeldesigner
