/*
 * Builds the package's description, info, options, version and icon group resources as byte
 * vectors and adds them, with the bitmaps and the icon image, to a module. The builders take no
 * input beyond the constants here and the icon's size, and append their fields in order through a
 * TWriter. Version data is nested: a finished child node is copied whole into its parent, so the
 * tree is built from the leaves up.
 */
#include "qeledit/package/QelEditD4Resources.h"

#include "qeledit/components/PackageArtwork.h"
#include "qeledit/package/QelEditD4Icon.h"

#include "qeledit/framework/win/Resource.h"

#include <string>

using namespace fw;

namespace qel {

namespace {

// The package's identity: what it needs, what it holds.
const char* const kRequired[] = {"Vclmid40", "Vclx40", "Vcldb40", "vcl40"};
struct TUnit {
    std::uint8_t Flags;
    const char* Name;
};
// 0x03 marks the main unit, compiled from the package source.
const TUnit kContained[] = {{0x03, "QelEditD4"}, {0, "QELButton"}, {0, "SysInit"},
                            {0, "QelRegEdt"},    {0, "QelEdit"},   {0, "QelSpEdit"}};
// The package info that QelEditD4.cpp hands to the host carries the same value, so a change
// belongs in both places.
constexpr std::uint32_t kPackageFlags = 0x4C000001;

// Written byte for byte at the start of PACKAGEOPTIONS, so their number and order fix the offset
// of everything behind them.
constexpr std::uint8_t kSwitches[28] = {0x30, 0x01, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0,
                                        1,    1,    1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0};
// Stored behind a one-byte length: now 72 characters, and at most 255 would fit.
constexpr std::string_view kUnitAliases =
    "WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;";

// Collects bytes by appending; wider values are split by shifts, so the result is little-endian on
// any host: U16(0x0813) gives 13 08.
class TWriter {
public:
    void U8(std::uint8_t Value) { bytes.push_back(Value); }
    void U16(std::uint16_t Value) {
        U8(static_cast<std::uint8_t>(Value));
        U8(static_cast<std::uint8_t>(Value >> 8));
    }
    void U32(std::uint32_t Value) {
        U16(static_cast<std::uint16_t>(Value));
        U16(static_cast<std::uint16_t>(Value >> 16));
    }
    void Text(std::string_view Value) { bytes.insert(bytes.end(), Value.begin(), Value.end()); }
    // ASCII as UTF-16LE, with the terminating NUL.
    void WideZ(std::string_view Value) {
        for (char c : Value)
            U16(static_cast<unsigned char>(c));
        U16(0);
    }
    // Counts from the start of this writer's own bytes, so a nested block stays aligned only if
    // its parent places it at a multiple of 4.
    void Align4() {
        while (bytes.size() % 4 != 0)
            U8(0);
    }
    void Append(const std::vector<std::uint8_t>& Other) {
        bytes.insert(bytes.end(), Other.begin(), Other.end());
    }
    std::vector<std::uint8_t> bytes;
};

// A node of the version block: length, value length, type (0 binary, 1 text), key, value and
// children, each part starting on a 32-bit boundary. Value length counts words for text.
std::vector<std::uint8_t> VersionNode(std::string_view Key, std::uint16_t Type,
                                      const std::vector<std::uint8_t>& Value,
                                      std::uint16_t ValueLength,
                                      const std::vector<std::vector<std::uint8_t>>& Children) {
    TWriter w;
    w.U16(0); // patched below
    w.U16(ValueLength);
    w.U16(Type);
    w.WideZ(Key);
    // Six header bytes plus the key: VS_VERSION_INFO takes 6 + 32 = 38 bytes, so two zeros follow
    // before the value.
    w.Align4();
    w.Append(Value);
    for (const auto& child : Children) {
        // Padding between children counts in this node's length, not in the length of the child
        // before it.
        w.Align4();
        w.Append(child);
    }
    const std::size_t length = w.bytes.size();
    // The length field has 16 bits, so a node with all its children must stay below 65536 bytes.
    w.bytes[0] = static_cast<std::uint8_t>(length);
    w.bytes[1] = static_cast<std::uint8_t>(length >> 8);
    return w.bytes;
}

// A string of the string table; an empty value is written as a lone NUL.
std::vector<std::uint8_t> VersionString(std::string_view Key, std::string_view Value) {
    TWriter value;
    value.WideZ(Value);
    return VersionNode(Key, 1, value.bytes, static_cast<std::uint16_t>(Value.size() + 1), {});
}

} // namespace

// Sums in a wider type and keeps the low byte at the end: "SysInit" adds up to 563, which gives
// 51. Only a to z are folded, independent of locale.
std::uint8_t PackageNameHash(std::string_view Name) {
    unsigned sum = 0;
    for (char c : Name)
        sum += static_cast<unsigned char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
    return static_cast<std::uint8_t>(sum);
}

std::vector<std::uint8_t> DescriptionResource() {
    TWriter w;
    w.WideZ(QelEditD4Description);
    return w.bytes;
}

std::vector<std::uint8_t> PackageInfoResource() {
    TWriter w;
    w.U32(kPackageFlags);
    w.U32(std::size(kRequired));
    for (const char* name : kRequired) {
        w.U8(PackageNameHash(name));
        w.Text(name);
        w.U8(0);
    }
    w.U32(std::size(kContained));
    for (const TUnit& unit : kContained) {
        w.U8(unit.Flags);
        w.U8(PackageNameHash(unit.Name));
        w.Text(unit.Name);
        w.U8(0);
    }
    // With the present names 114 bytes are written, so two zeros bring the block to 116.
    w.Align4();
    return w.bytes;
}

// Unlike PACKAGEINFO, the strings here have a length byte in front and no NUL, and the end is not
// padded: 28 + 12 + 1 + 73 + 19 = 133 bytes.
std::vector<std::uint8_t> PackageOptionsResource() {
    TWriter w;
    for (std::uint8_t b : kSwitches)
        w.U8(b);
    w.U32(0x00004000);
    w.U32(0x00100000);
    w.U32(0x00400000);
    w.U8(0);
    w.U8(static_cast<std::uint8_t>(kUnitAliases.size()));
    w.Text(kUnitAliases);
    w.U8(static_cast<std::uint8_t>(QelEditD4Description.size()));
    w.Text(QelEditD4Description);
    return w.bytes;
}

std::vector<std::uint8_t> VersionResource() {
    // Thirteen 32-bit values make 52 bytes, the value length that the root node states below.
    TWriter fixed;                                    // VS_FIXEDFILEINFO
    for (std::uint32_t v : {0xFEEF04BDu, 0x00010000u, // signature, structure version
                            0x00010000u, 0u,          // file version 1.0.0.0
                            0x00010000u, 0u,          // product version 1.0.0.0
                            0x3Fu, 0u,                // flags mask, flags
                            4u, 1u, 0u,               // 32-bit Windows, application, subtype
                            0u, 0u})                  // no date
        fixed.U32(v);
    const std::vector<std::vector<std::uint8_t>> strings = {
        VersionString("CompanyName", ""),           VersionString("FileDescription", ""),
        VersionString("FileVersion", "1.0.0.0"),    VersionString("InternalName", ""),
        VersionString("LegalCopyright", ""),        VersionString("LegalTrademarks", ""),
        VersionString("OriginalFilename", ""),      VersionString("ProductName", ""),
        VersionString("ProductVersion", "1.0.0.0"), VersionString("Comments", "")};
    // The string table's key spells the same pair in hexadecimal, 1252 being 04E4; change both
    // together.
    TWriter translation;
    translation.U16(0x0813);
    translation.U16(1252);
    const auto stringFileInfo =
        VersionNode("StringFileInfo", 1, {}, 0, {VersionNode("081304E4", 1, {}, 0, strings)});
    // Translation is binary, so its value length of 4 counts bytes, not words.
    const auto varFileInfo = VersionNode("VarFileInfo", 1, {}, 0,
                                         {VersionNode("Translation", 0, translation.bytes, 4, {})});
    return VersionNode("VS_VERSION_INFO", 0, fixed.bytes,
                       static_cast<std::uint16_t>(fixed.bytes.size()),
                       {stringFileInfo, varFileInfo});
}

std::vector<std::uint8_t> IconGroupResource() {
    TWriter w;
    w.U16(0); // reserved
    w.U16(1); // icons
    w.U16(1); // one entry
    // The size of the visible image; the doubled height stands only in the icon's own DIB header.
    w.U8(32);
    w.U8(32);
    w.U8(16); // colours
    w.U8(0);
    w.U16(1); // planes
    w.U16(4); // bits per pixel
    w.U32(static_cast<std::uint32_t>(QelEditD4Icon().size()));
    // Must equal the id under which AddQelEditD4Resources adds the RT_ICON image, as the group
    // finds its image by it.
    w.U16(1); // the icon's id
    return w.bytes;
}

void AddQelEditD4Resources(HINSTANCE Module) {
    // A string_view does not promise a terminating NUL, so the name goes through a std::string for
    // c_str().
    for (const PackageBitmap& bitmap : PackageBitmaps())
        AddResource(Module, RT_BITMAP, std::string(bitmap.name).c_str(), bitmap.dib);
    AddResource(Module, RT_ICON, MAKEINTRESOURCE(1), QelEditD4Icon());
    AddResource(Module, RT_GROUP_ICON, "MAINICON", IconGroupResource());
    AddResource(Module, RT_RCDATA, "DESCRIPTION", DescriptionResource());
    AddResource(Module, RT_RCDATA, "PACKAGEINFO", PackageInfoResource());
    AddResource(Module, RT_RCDATA, "PACKAGEOPTIONS", PackageOptionsResource());
    AddResource(Module, RT_VERSION, MAKEINTRESOURCE(1), VersionResource());
}

} // namespace qel
