#pragma once
// What the package's edits tell assistive technology (framework/controls/Accessible.h): an edit
// with buttons lists its buttons as its children, each named by its caption or QelHint, with
// its shortcut as the key of its click; an edit with a popup or a default
// button offers "open"; a data-aware edit is
// editable as far as its link allows. Registered by RegisterQelEditClasses.

#include "qeledit/framework/base/Export.h"

QEL_API void RegisterQelEditAccessible();
