#pragma once
// Resource lookups that the other resource readers (BitmapResource.cpp) share. Not for use
// outside framework/win.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/win/Module_p.h"
#include "qeledit/framework/win/Resource.h"

namespace fw::detail {

// The resource of that module, or nullptr.
QEL_API ResourceRecord* FindResourceRecord(HMODULE module, HRSRC resource);

} // namespace fw::detail
