#pragma once
// What the form reader and writer need to know beyond the published-property tables:
//  - integer properties whose values have names (Color = clBtnFace, Charset = DEFAULT_CHARSET);
//  - binary data that a class keeps under a name of its own (Glyph.Data = {...}).
// Each layer registers its own in its registration function (RegisterGraphicsClasses ...).
// RegisterClassesClasses registers the persistent classes of this layer with the class registry.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/ClassInfo.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class TPersistent;

struct QEL_API TIntegerIdents {
    // False for a name (or a value) that has no counterpart.
    std::function<bool(const std::string& Ident, long long& Value)> ToInt;
    std::function<bool(long long Value, std::string& Ident)> ToIdent;
};

// For the Integer property PropName of Class and its descendants. Registering the same pair
// again replaces the entry.
QEL_API void RegisterIntegerIdents(TClass Class, std::string_view PropName, TIntegerIdents Idents);
// The entry that applies to InstanceClass's property PropName, or nullptr.
QEL_API const TIntegerIdents* FindIntegerIdents(TClass InstanceClass, std::string_view PropName);

struct QEL_API TBinaryProperty {
    std::string Name;
    TClass Class = nullptr;
    // Raises an Exception for data it cannot take.
    std::function<void(TPersistent& Instance, std::span<const std::uint8_t> Data)> Read;
    // nullopt when the instance has nothing to store.
    std::function<std::optional<std::vector<std::uint8_t>>(const TPersistent& Instance)> Write;
};

QEL_API void RegisterBinaryProperty(TBinaryProperty Property);
// Ignoring letter case; nullptr when InstanceClass has no binary property of that name.
QEL_API const TBinaryProperty* FindBinaryProperty(TClass InstanceClass, std::string_view Name);
// Those that apply to InstanceClass, in the order of registration.
QEL_API std::vector<const TBinaryProperty*> BinaryProperties(TClass InstanceClass);

// TComponent, TStrings, TStringList, TCollection and TCollectionItem. Harmless to repeat.
QEL_API void RegisterClassesClasses();

} // namespace fw
