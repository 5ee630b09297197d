#pragma once
// Modules: the application and every registered package are an HINSTANCE with a file name and a
// resource table held in memory (see Resource.h). Handles are never reused, so a handle kept after
// UnregisterModule is simply unknown.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <string>

namespace fw {

using LPCSTR = const char*;
using LPSTR = char*;

// Raises EInvalidOperation for an empty file name.
QEL_API HINSTANCE RegisterModule(const std::string& fileName);
// Drops the module and its resources; FALSE for an unknown handle or the application's module.
QEL_API BOOL UnregisterModule(HINSTANCE module);

// nullptr gives the application's module; a name matches a registered module's full file name or
// its last path component, without regard to case. nullptr when none matches.
QEL_API HMODULE GetModuleHandleA(LPCSTR moduleName);

// Copies the file name with its terminating zero and returns its length. When the buffer is too
// small the name is cut to size - 1 characters plus the zero and size is returned. 0 for an
// unknown module or no buffer. A null module means the application's module.
QEL_API DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);

} // namespace fw
