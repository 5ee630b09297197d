#pragma once
// Module resources with the Win32 lookup functions. Resources live only in the tables of
// registered modules (AddResource fills them); nothing is ever read from the file system, so a
// name that looks like a path is just a name.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/win/Module.h"

#include <cstdint>
#include <span>

namespace fw {

using LONG_PTR = std::intptr_t;
struct HRSRC__;
using HRSRC = HRSRC__*;
struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;

// A resource could not be stored (an unknown module, an empty name).
class QEL_API EResourceError : public Exception {
public:
    using Exception::Exception;
};

// An integer id travels in the pointer's value, as in Win32; values below 0x10000 are ids.
inline LPCSTR MAKEINTRESOURCEA(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline LPCSTR MAKEINTRESOURCE(WORD id) {
    return MAKEINTRESOURCEA(id);
}
inline bool IS_INTRESOURCE(LPCSTR name) {
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

inline const LPCSTR RT_BITMAP = MAKEINTRESOURCE(2);
inline const LPCSTR RT_ICON = MAKEINTRESOURCE(3);
inline const LPCSTR RT_RCDATA = MAKEINTRESOURCE(10);
inline const LPCSTR RT_GROUP_ICON = MAKEINTRESOURCE(14);
inline const LPCSTR RT_VERSION = MAKEINTRESOURCE(16);

// Stores a copy of the bytes under (type, name), replacing a resource of that type and name.
// Types and names are ids or strings; "#123" means id 123. Raises EResourceError for an unknown
// module or an empty or null name.
QEL_API void AddResource(HINSTANCE module, LPCSTR type, LPCSTR name,
                         std::span<const std::uint8_t> bytes);

// Names and string types match without regard to case. Null when absent or the module is unknown.
QEL_API HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
QEL_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The resource's bytes; they stay valid until the resource is replaced or its module dropped.
QEL_API const void* LockResource(HGLOBAL resource);
QEL_API DWORD SizeofResource(HMODULE module, HRSRC resource);

// Called with each name of the type in the order the resources were added (an id name as its
// MAKEINTRESOURCE value); returning FALSE stops the walk. FALSE when stopped, when the module is
// unknown or when it holds no resource of the type.
using ENUMRESNAMEPROCA = BOOL (*)(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param);
QEL_API BOOL EnumResourceNamesA(HMODULE module, LPCSTR type, ENUMRESNAMEPROCA callback,
                                LONG_PTR param);

} // namespace fw
