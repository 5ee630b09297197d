#pragma once
// What the form files know of the controls layer: every published class (TForm, TPanel,
// TSpeedButton, TTimer, TEdit, TMaskEdit, TOpenDialog, their ancestors and the sub-objects they
// publish), the colour names for the controls' Color properties and the cursor names for Cursor
// and DragCursor. It also registers the classes and graphics layers, so that a tool needs this
// one call (and those of the layers above). Harmless to call more than once; no class of the
// layer registers itself from a static initialiser, so a program that reads forms calls it.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/FormStreaming.h"

namespace fw {

QEL_API void RegisterControlsClasses();

// The cursor names (crDefault, crArrow ... crSizeAll), for other layers' cursor properties.
QEL_API TIntegerIdents CursorIdents();

} // namespace fw
