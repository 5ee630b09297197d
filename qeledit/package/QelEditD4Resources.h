#pragma once
// The resources of the package module QelEditD4 besides its bitmaps: the description, the
// package info and options, the version block and the icon group. Byte layouts are
// little-endian, as the original module has them.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qel {

inline constexpr std::string_view QelEditD4Description = "QelEdit components";

// The one-byte hash that PACKAGEINFO stores before each name: the sum of the name's bytes,
// letters taken in upper case, modulo 256. Names that differ only in case hash alike.
QEL_API std::uint8_t PackageNameHash(std::string_view Name);

// UTF-16LE text with its terminating NUL.
QEL_API std::vector<std::uint8_t> DescriptionResource();
// Flags, required packages (hash, name, NUL), contained units (flags, hash, name, NUL), zero
// fill to a multiple of 4 bytes.
QEL_API std::vector<std::uint8_t> PackageInfoResource();
// Build switches, stack sizes, image base, unit aliases and the description.
QEL_API std::vector<std::uint8_t> PackageOptionsResource();
// VS_VERSIONINFO for 1.0.0.0, string table 081304E4, translation 0x0813 / 1252.
QEL_API std::vector<std::uint8_t> VersionResource();
// One entry: the 32 by 32, 16-colour icon with id 1.
QEL_API std::vector<std::uint8_t> IconGroupResource();

// Adds every resource of the package (bitmaps, icon, icon group, raw data, version) to Module.
QEL_API void AddQelEditD4Resources(fw::HINSTANCE Module);

} // namespace qel
