#include "qeledit/framework/win/Resource.h"

#include "qeledit/framework/draw/Dib.h"
#include "qeledit/framework/win/Module_p.h"
#include "qeledit/framework/win/Resource_p.h"

namespace fw {

namespace detail {

ResourceRecord* FindResourceRecord(HMODULE module, HRSRC resource) {
    ModuleRecord* record = FindModule(module);
    if (!record)
        return nullptr;
    auto found = record->resources.find(reinterpret_cast<std::uintptr_t>(resource));
    return found == record->resources.end() ? nullptr : &found->second;
}

} // namespace detail

namespace {

const detail::ResourceRecord* Record(HMODULE module, HRSRC resource) {
    return detail::FindResourceRecord(module, resource);
}

} // namespace

void AddResource(HINSTANCE module, LPCSTR type, LPCSTR name, std::span<const std::uint8_t> bytes) {
    detail::ModuleRecord* record = detail::FindModule(module);
    if (!record)
        throw EResourceError("Cannot add a resource to an unknown module");
    if (!name || !type)
        throw EResourceError("A resource needs a type and a name");
    const detail::ResourceKey typeKey = detail::ResourceKey::From(type);
    const detail::ResourceKey nameKey = detail::ResourceKey::From(name);
    if ((!typeKey.isId && typeKey.text.empty()) || (!nameKey.isId && nameKey.text.empty()))
        throw EResourceError("A resource type or name cannot be empty");
    for (auto& [handle, resource] : record->resources) {
        if (resource.type.Matches(typeKey) && resource.name.Matches(nameKey)) {
            resource.bytes.assign(bytes.begin(), bytes.end());
            resource.decodedBitmap.reset();
            return;
        }
    }
    record->resources[detail::NewResourceHandle()] = {
        typeKey, nameKey, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), nullptr};
}

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    const detail::ModuleRecord* record = detail::FindModule(module);
    if (!record || !name || !type)
        return nullptr;
    const detail::ResourceKey typeKey = detail::ResourceKey::From(type);
    const detail::ResourceKey nameKey = detail::ResourceKey::From(name);
    for (const auto& [handle, resource] : record->resources)
        if (resource.type.Matches(typeKey) && resource.name.Matches(nameKey))
            return reinterpret_cast<HRSRC>(handle);
    return nullptr;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    return Record(module, resource) ? reinterpret_cast<HGLOBAL>(resource) : nullptr;
}

const void* LockResource(HGLOBAL resource) {
    const auto handle = reinterpret_cast<std::uintptr_t>(resource);
    detail::ModuleRecord* record = detail::FindModuleOfResource(handle);
    if (!record)
        return nullptr;
    const std::vector<std::uint8_t>& bytes = record->resources.at(handle).bytes;
    // An empty resource still has an address, so a found resource never locks to null.
    static const std::uint8_t kNothing = 0;
    return bytes.empty() ? &kNothing : bytes.data();
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
    const detail::ResourceRecord* record = Record(module, resource);
    return record ? static_cast<DWORD>(record->bytes.size()) : 0;
}

BOOL EnumResourceNamesA(HMODULE module, LPCSTR type, ENUMRESNAMEPROCA callback, LONG_PTR param) {
    const detail::ModuleRecord* record = detail::FindModule(module);
    if (!record || !type || !callback)
        return FALSE;
    const detail::ResourceKey typeKey = detail::ResourceKey::From(type);
    // Copied first: the callback may add or drop resources, even the module itself.
    std::vector<detail::ResourceKey> names;
    for (const auto& [handle, resource] : record->resources)
        if (resource.type.Matches(typeKey))
            names.push_back(resource.name);
    if (names.empty())
        return FALSE;
    const HMODULE moduleArg = module ? module : GetModuleHandleA(nullptr);
    for (detail::ResourceKey& name : names) {
        LPSTR arg = name.isId ? const_cast<LPSTR>(MAKEINTRESOURCEA(name.id)) : name.text.data();
        if (!callback(moduleArg, type, arg, param))
            return FALSE;
    }
    return TRUE;
}

} // namespace fw
