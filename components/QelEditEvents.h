/*
 * One template hands seventeen events to a property builder, so edit classes can share a single
 * list instead of each repeating it.
 */
#pragma once
// The events every published edit of the family offers, in their published order.

#include "qeledit/framework/classes/PropertyBuilder.h"

// E must have a reader and a Set writer for every name below, accessible from here; a missing or
// protected one stops compilation where the template is instantiated.
template <class E> void PublishQelEditEvents(fw::TPropertyBuilder<E>& p) {
    // The calls are chained, so the order of the lines is the order in which the builder receives
    // the events.
    p.Event("OnChange", &E::OnChange, &E::SetOnChange)
        .Event("OnClick", &E::OnClick, &E::SetOnClick)
        .Event("OnDblClick", &E::OnDblClick, &E::SetOnDblClick)
        .Event("OnDragDrop", &E::OnDragDrop, &E::SetOnDragDrop)
        .Event("OnDragOver", &E::OnDragOver, &E::SetOnDragOver)
        .Event("OnEndDock", &E::OnEndDock, &E::SetOnEndDock)
        .Event("OnEndDrag", &E::OnEndDrag, &E::SetOnEndDrag)
        .Event("OnEnter", &E::OnEnter, &E::SetOnEnter)
        .Event("OnExit", &E::OnExit, &E::SetOnExit)
        .Event("OnKeyDown", &E::OnKeyDown, &E::SetOnKeyDown)
        .Event("OnKeyPress", &E::OnKeyPress, &E::SetOnKeyPress)
        .Event("OnKeyUp", &E::OnKeyUp, &E::SetOnKeyUp)
        .Event("OnMouseDown", &E::OnMouseDown, &E::SetOnMouseDown)
        .Event("OnMouseMove", &E::OnMouseMove, &E::SetOnMouseMove)
        .Event("OnMouseUp", &E::OnMouseUp, &E::SetOnMouseUp)
        .Event("OnStartDock", &E::OnStartDock, &E::SetOnStartDock)
        .Event("OnStartDrag", &E::OnStartDrag, &E::SetOnStartDrag);
}
