/*
 * Keeps one process-wide map from handle values to module records and answers the public module
 * calls from it. The map starts with the application and grows by registration, and erasing a
 * record takes its resources along. A handle is only a number cast to a pointer type; it is looked
 * up and not dereferenced. Resource handles come from a second counter in the same table, and
 * ResourceKey turns a Win32-style type or name argument into a comparable value.
 */
#include "qeledit/framework/win/Module.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/win/Module_p.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fw {

namespace detail {

namespace {

// Values shaped like Win32 image bases; the application's comes first.
constexpr std::uintptr_t kApplicationHandle = 0x00400000;
// Above the application's value, so walking the ordered map meets the application first and then
// the modules in order of registration.
constexpr std::uintptr_t kFirstModuleHandle = 0x10000000;
constexpr std::uintptr_t kModuleHandleStep = 0x00010000;

struct ModuleTable {
    std::map<std::uintptr_t, ModuleRecord> modules;
    std::uintptr_t nextModule = kFirstModuleHandle;
    // One counter serves all modules, so a resource handle alone identifies its module; starting
    // at 1 leaves 0 free.
    std::uintptr_t nextResource = 1;

    ModuleTable() {
        // With an error code a failed read yields an empty path instead of an exception, and the
        // fixed name below steps in.
        std::error_code error;
        std::string exe = std::filesystem::read_symlink("/proc/self/exe", error).string();
        modules[kApplicationHandle].fileName = exe.empty() ? "application" : exe;
    }
};

ModuleTable& Table() {
    static ModuleTable table;
    return table;
}

std::uintptr_t HandleValue(HINSTANCE module) {
    return module ? reinterpret_cast<std::uintptr_t>(module) : kApplicationHandle;
}

} // namespace

ResourceKey ResourceKey::From(const char* value) {
    ResourceKey key;
    const auto raw = reinterpret_cast<std::uintptr_t>(value);
    // Values below 0x10000 are ids, not addresses, so this test must precede any read through the
    // pointer. Null becomes id 0.
    if ((raw >> 16) == 0) {
        key.isId = true;
        key.id = static_cast<WORD>(raw);
        return key;
    }
    key.text = value;
    // At most five digits, so stoul cannot overflow: "#65535" becomes an id, while "#65536" and a
    // bare "#" stay text.
    if (key.text.size() > 1 && key.text.size() <= 6 && key.text[0] == '#' &&
        std::all_of(key.text.begin() + 1, key.text.end(),
                    [](char c) { return c >= '0' && c <= '9'; })) {
        const unsigned long id = std::stoul(key.text.substr(1));
        if (id <= 0xFFFF) {
            key.isId = true;
            key.id = static_cast<WORD>(id);
            key.text.clear();
        }
    }
    return key;
}

bool ResourceKey::Matches(const ResourceKey& other) const {
    // An id never equals a string, so id 5 does not match the text "5".
    if (isId != other.isId)
        return false;
    return isId ? id == other.id : CompareText(text, other.text) == 0;
}

ModuleRecord* FindModule(HINSTANCE module) {
    auto& modules = Table().modules;
    auto found = modules.find(HandleValue(module));
    return found == modules.end() ? nullptr : &found->second;
}

ModuleRecord* FindModuleOfResource(std::uintptr_t resource) {
    for (auto& [handle, record] : Table().modules)
        if (record.resources.count(resource))
            return &record;
    return nullptr;
}

std::uintptr_t NewResourceHandle() {
    return Table().nextResource++;
}

} // namespace detail

HINSTANCE RegisterModule(const std::string& fileName) {
    if (fileName.empty())
        throw EInvalidOperation("Cannot register a module without a file name");
    auto& table = detail::Table();
    const std::uintptr_t handle = table.nextModule;
    table.nextModule += detail::kModuleHandleStep;
    table.modules[handle].fileName = fileName;
    return reinterpret_cast<HINSTANCE>(handle);
}

BOOL UnregisterModule(HINSTANCE module) {
    // Null means the application in lookups, so it is refused here just like the application's own
    // handle.
    if (!module || reinterpret_cast<std::uintptr_t>(module) == detail::kApplicationHandle)
        return FALSE;
    return detail::Table().modules.erase(reinterpret_cast<std::uintptr_t>(module)) ? TRUE : FALSE;
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    if (!moduleName)
        return reinterpret_cast<HMODULE>(detail::kApplicationHandle);
    for (const auto& [handle, record] : detail::Table().modules) {
        const std::string base = std::filesystem::path(record.fileName).filename().string();
        if (CompareText(record.fileName, moduleName) == 0 || CompareText(base, moduleName) == 0)
            return reinterpret_cast<HMODULE>(handle);
    }
    return nullptr;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
    const detail::ModuleRecord* record = detail::FindModule(module);
    if (!record || !fileName || size == 0)
        return 0;
    const std::string& name = record->fileName;
    // Strictly less, to leave room for the zero: "abc" fits a size of 4 and returns 3; a size of 3
    // stores "ab" and returns 3, so a result equal to size means the name was cut.
    if (name.size() < size) {
        std::memcpy(fileName, name.c_str(), name.size() + 1);
        return static_cast<DWORD>(name.size());
    }
    std::memcpy(fileName, name.data(), size - 1);
    fileName[size - 1] = '\0';
    return size;
}

} // namespace fw
