/*
 * Gives an edit a drop button and a popup list of choices, and lets the edit's own keyboard drive
 * that list. A click on the button toggles the popup; QelCreatePopupWindow builds it once and
 * refills it from choices_ on each call. While it is visible, KeyDown moves the list's selection
 * or picks the selected line, so the focus has to stay in the edit.
 */
#include "examples/demo/ChoiceEdit.h"

#include "examples/demo/ChoiceList.h"
#include "examples/demo/ChoicePopup.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/graphics/Bitmap.h"
#include "qeledit/framework/graphics/Canvas.h"
#include "qeledit/framework/win/MessageQueue.h"

#include <memory>

using namespace fw;

namespace {

// The classic drop-down arrow: a black triangle seven pixels wide on a transparent square.
std::unique_ptr<TBitmap> DropArrowGlyph() {
    static const char* const rows[] = {".......", ".......", "#######", ".#####.",
                                       "..###..", "...#...", "......."};
    auto glyph = std::make_unique<TBitmap>();
    glyph->SetSize(7, 7);
    TCanvas& canvas = glyph->Canvas();
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            canvas.SetPixels(x, y, rows[y][x] == '#' ? clBlack : clOlive);
    return glyph;
}

} // namespace

TDemoChoiceEdit::TDemoChoiceEdit(TComponent* AOwner)
    : TQelEdit(AOwner), choices_{"Apple",      "Banana", "Cherry", "Damson",
                                 "Elderberry", "Fig",    "Grape",  "Hazelnut"} {
    TQelEditButton* button = QelFixedEditButtonCollection()->Add();
    button->SetQelIdName("drop");
    const std::unique_ptr<TBitmap> arrow = DropArrowGlyph();
    button->SetQelGlyph(arrow.get());
    button->SetQelNumGlyphs(1); // greyed by embossing when disabled
    button->SetQelWidth(18);
    button->SetQelDefault(true);
    button->SetQelHint("Open the list of choices");
    button->SetQelOnClick([this](TObject*) { DropButtonClick(); });
    dropButtonId_ = button->ID();
}

void TDemoChoiceEdit::SetChoices(std::vector<std::string> Value) {
    choices_ = std::move(Value);
}

// The cast gives nullptr both when there is no popup yet and when the popup is of another class.
TDemoChoicePopup* TDemoChoiceEdit::Popup() const {
    return dynamic_cast<TDemoChoicePopup*>(QelPopupWindow());
}

TQelEditButton* TDemoChoiceEdit::DropButton() const {
    return static_cast<TQelEditButton*>(QelFixedEditButtonCollection()->FindItemID(dropButtonId_));
}

void TDemoChoiceEdit::QelCreatePopupWindow() {
    if (QelPopupWindow() == nullptr) {
        SetQelPopupWindow(new TDemoChoicePopup(this));
        SetQelPopupButton(DropButton());
    }
    // Refilled even when the popup exists already, so changed choices, a new width and the current
    // text all show.
    Popup()->SetChoices(choices_, Width(), Text());
}

// The list takes plain keys only, so Alt+Down still reaches the inherited handler. A key used here
// is set to 0 before it is passed on.
void TDemoChoiceEdit::KeyDown(WORD& Key, TShiftState Shift) {
    if (QelIsPopupVisible() && Shift.Empty()) {
        switch (Key) {
        case VK_UP:
        case VK_DOWN:
            Popup()->List()->MoveSelection(Key == VK_UP ? -1 : 1);
            Key = 0;
            break;
        case VK_RETURN: {
            // The character of this Enter is queued already; it is no dialog key now.
            MSG pending;
            PeekMessageA(&pending, Handle(), WM_CHAR, WM_CHAR, PM_REMOVE);
            // Enter is used up even when no line is selected and PickSelected does nothing.
            Key = 0;
            // Set up before the pick, because afterwards no member may be touched if the edit is
            // gone.
            const TControlTracker alive(this);
            Popup()->PickSelected();
            if (alive.Deleted()) // OnChange may free the edit
                return;
            break;
        }
        default:
            break;
        }
    }
    TQelEdit::KeyDown(Key, Shift);
}

void TDemoChoiceEdit::DropButtonClick() {
    // As a combo box does: the keys that drive the list come to the edit.
    if (!Focused() && CanFocus())
        SetFocus();
    // False closes the list without taking a value over, unlike a pick, which passes true.
    if (QelIsPopupVisible())
        QelPopupWindow()->QelHidePopup(false);
    else
        QelShowPopupWindow();
}
