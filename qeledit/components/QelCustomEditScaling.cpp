// An edit scaled with its form: the buttons in its frame, its own fixed ones included, keep
// their share of it.

#include "qeledit/components/QelCustomEdit.h"
#include "qeledit/components/QelEditButton.h"
#include "qeledit/components/QelEditButtons.h"

#include <algorithm>
#include <cstdint>

namespace {

void ScaleButtonWidths(TQelEditButtons* Buttons, int Multiplier, int Divider) {
    for (int i = 0; Buttons != nullptr && i < Buttons->Count(); ++i) {
        TQelEditButton* button = Buttons->GetQELEditButton(i);
        const std::int64_t scaled =
            (static_cast<std::int64_t>(button->QelWidth()) * Multiplier + Divider / 2) / Divider;
        button->SetQelWidth(static_cast<int>(std::max<std::int64_t>(1, scaled)));
    }
}

} // namespace

void TQelCustomEdit::ChangeScale(int Multiplier, int Divider, const fw::RECT& Original) {
    fw::TCustomMaskEdit::ChangeScale(Multiplier, Divider, Original);
    // Collections not made yet hold no buttons and stay unmade.
    for (TQelEditButtons* buttons : BothCollections())
        ScaleButtonWidths(buttons, Multiplier, Divider);
}
