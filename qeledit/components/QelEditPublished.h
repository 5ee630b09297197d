#pragma once
// The inherited properties that the published edits of the family (TQelEdit, TQelDBEdit)
// publish again, in their order: the framework edits' lead and events, with the family's own
// stored rules. Each class puts its own properties in front. The data-aware edit differs in three
// places: it has no EditMask, it publishes its own ReadOnly among its data properties, and it
// publishes no Text (the field gives it).

#include "qeledit/framework/controls/CustomEdit.h"

enum class TQelEditSurface { Plain, DataAware };

template <class E>
void PublishQelEditInherited(fw::TPropertyBuilder<E>& p, TQelEditSurface Surface) {
    using namespace fw;
    const bool plain = Surface == TQelEditSurface::Plain;
    PublishEditLead(p);
    // Declared again where they stand: the edit stores its colour and its 3D look by rules of
    // its own, and its Ctl3D writer lays the buttons out again.
    p.Int("Color", &E::Color, &E::SetColor, clWindow)
        .Stored(&E::IsColorStored)
        .Bool("Ctl3D", &E::GetCtl3d, &E::SetCtl3d)
        // Writing it clears ParentCtl3D; stored only then, so that a form reads back the same.
        .Stored([](const E& e) { return !e.ParentCtl3D(); });
    if (plain)
        p.Str("EditMask", &E::EditMask, &E::SetEditMask, "");
    p.Object("Font", &E::Font, &E::SetFont)
        .Stored(&E::IsFontStored)
        .Enum("ImeMode", &E::ImeMode, &E::SetImeMode, ImeModeNames(), imDontCare)
        .Str("ImeName", &E::ImeName, &E::SetImeName, "")
        .Int("MaxLength", &E::MaxLength, &E::SetMaxLength, 0)
        .Bool("ParentBiDiMode", &E::ParentBiDiMode, &E::SetParentBiDiMode, true)
        .Bool("ParentColor", &E::ParentColor, &E::SetParentColor, false)
        .Bool("ParentCtl3D", &E::ParentCtl3D, &E::SetParentCtl3D, true)
        .Bool("ParentFont", &E::ParentFont, &E::SetParentFont, true)
        .Bool("ParentShowHint", &E::ParentShowHint, &E::SetParentShowHint, true)
        .Char("PasswordChar", &E::PasswordChar, &E::SetPasswordChar, '\0')
        .Component("PopupMenu", &E::PopupMenu, &E::SetPopupMenu);
    if (plain)
        p.Bool("ReadOnly", &E::ReadOnly, &E::SetReadOnly, false);
    p.Bool("ShowHint", &E::ShowHint, &E::SetShowHint)
        .Stored(&E::IsShowHintStored)
        .Int("TabOrder", &E::TabOrder, &E::SetTabOrder, -1)
        .Bool("TabStop", &E::TabStop, &E::SetTabStop, true);
    if (plain)
        p.Str("Text", &E::Text, &E::SetText);
    p.Bool("Visible", &E::Visible, &E::SetVisible, true);
    PublishEditEvents(p);
}
