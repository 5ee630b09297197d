#pragma once
// The module table behind Module.h, holding each module's resources (Resource.h).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fw {
struct DibImage;
}

namespace fw::detail {

// A resource type or name: an integer id or a string compared without regard to case.
struct QEL_API ResourceKey {
    bool isId = false;
    WORD id = 0;
    std::string text;

    // "#123" is id 123, as in Win32.
    static ResourceKey From(const char* value);
    bool Matches(const ResourceKey& other) const;
};

struct QEL_API ResourceRecord {
    ResourceKey type;
    ResourceKey name;
    std::vector<std::uint8_t> bytes;
    // The bitmap decoded from bytes on first load, shared by every bitmap loaded from it.
    std::shared_ptr<const DibImage> decodedBitmap;
};

struct QEL_API ModuleRecord {
    std::string fileName;
    // Keyed by resource handle value; handles grow, so this is also the order of adding.
    std::map<std::uintptr_t, ResourceRecord> resources;
};

// A null handle is the application's module; nullptr for an unknown handle.
QEL_API ModuleRecord* FindModule(HINSTANCE module);
// The module holding the resource handle, or nullptr.
QEL_API ModuleRecord* FindModuleOfResource(std::uintptr_t resource);
QEL_API std::uintptr_t NewResourceHandle();

} // namespace fw::detail
