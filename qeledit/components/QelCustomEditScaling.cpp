// An edit scaled with its form: the buttons in its frame keep their share of it.

#include "qeledit/components/QelCustomEdit.h"
#include "qeledit/components/QelEditButton.h"
#include "qeledit/components/QelEditButtons.h"

#include <algorithm>
#include <cstdint>

void TQelCustomEdit::ChangeScale(int Multiplier, int Divider, const fw::RECT& Original) {
    fw::TCustomMaskEdit::ChangeScale(Multiplier, Divider, Original);
    TQelEditButtons* buttons = QelButtons();
    for (int i = 0; buttons != nullptr && i < buttons->Count(); ++i) {
        TQelEditButton* button = buttons->GetQELEditButton(i);
        const std::int64_t scaled =
            (static_cast<std::int64_t>(button->QelWidth()) * Multiplier + Divider / 2) / Divider;
        button->SetQelWidth(static_cast<int>(std::max<std::int64_t>(1, scaled)));
    }
}
