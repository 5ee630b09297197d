#pragma once
// The inherited properties that the published edits of the family (TQelEdit, TQelDBEdit)
// publish again, in their order: the framework edits' lead and tail, with the family's own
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
    PublishEditTail(p, TEditTail{.HideSelection = false, .ReadOnly = plain, .Text = plain});
    // Again where it stands: the edit stores its font only when it is its own.
    p.Object("Font", &E::Font, &E::SetFont).Stored(&E::IsFontStored);
}
