#include "qeledit/framework/controls/Controls.h"

#include "qeledit/framework/win/Input.h"

namespace fw {

const std::vector<std::string>& AlignmentNames() {
    static const std::vector<std::string> names{"taLeftJustify", "taRightJustify", "taCenter"};
    return names;
}

const std::vector<std::string>& BiDiModeNames() {
    static const std::vector<std::string> names{"bdLeftToRight", "bdRightToLeft",
                                                "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"};
    return names;
}

const std::vector<std::string>& AnchorNames() {
    static const std::vector<std::string> names{"akLeft", "akTop", "akRight", "akBottom"};
    return names;
}

const std::vector<std::string>& AlignNames() {
    static const std::vector<std::string> names{"alNone", "alTop",   "alBottom",
                                                "alLeft", "alRight", "alClient"};
    return names;
}

const std::vector<std::string>& FormBorderStyleNames() {
    static const std::vector<std::string> names{"bsNone",   "bsSingle",     "bsSizeable",
                                                "bsDialog", "bsToolWindow", "bsSizeToolWin"};
    return names;
}

const std::vector<std::string>& BorderStyleNames() {
    static const std::vector<std::string> names{"bsNone", "bsSingle"};
    return names;
}

const std::vector<std::string>& DragModeNames() {
    static const std::vector<std::string> names{"dmManual", "dmAutomatic"};
    return names;
}

const std::vector<std::string>& DragKindNames() {
    static const std::vector<std::string> names{"dkDrag", "dkDock"};
    return names;
}

TShiftState KeysToShiftState(WPARAM Keys) {
    TShiftState shift;
    if (Keys & MK_SHIFT)
        shift.Include(ssShift);
    if (Keys & MK_CONTROL)
        shift.Include(ssCtrl);
    if (Keys & MK_LBUTTON)
        shift.Include(ssLeft);
    if (Keys & MK_RBUTTON)
        shift.Include(ssRight);
    if (Keys & MK_MBUTTON)
        shift.Include(ssMiddle);
    if (GetKeyState(VK_MENU) < 0)
        shift.Include(ssAlt);
    return shift;
}

TShiftState KeyDataToShiftState(LPARAM KeyData) {
    TShiftState shift;
    if (GetKeyState(VK_SHIFT) < 0)
        shift.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0)
        shift.Include(ssCtrl);
    if (KeyData & KF_ALTDOWN_LPARAM)
        shift.Include(ssAlt);
    return shift;
}

void ChangeBiDiModeAlignment(TAlignment& Alignment) {
    if (Alignment == taLeftJustify)
        Alignment = taRightJustify;
    else if (Alignment == taRightJustify)
        Alignment = taLeftJustify;
}

} // namespace fw
