// The package module as a designer host loads it: its identity, its palette and the resources
// of the framework module it registers.
#include "package/QelEditD4Path.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/design/DesignErrors.h"
#include "qeledit/framework/design/DesignHost.h"
#include "qeledit/framework/design/Package.h"
#include "qeledit/framework/draw/Dib.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/graphics/Png.h"
#include "qeledit/framework/win/BitmapResource.h"
#include "qeledit/framework/win/Resource.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

using namespace fw;

namespace {

using TBytes = std::span<const std::uint8_t>;

// The file name without its directory, which is the name the loaded module is looked up by.
const std::string kModuleName = std::filesystem::path(qel::QelEditD4Path).filename().string();

// Finds a resource and returns a view of its bytes, or an empty span when there is none, so that a
// test can check for absence with empty(). The view owns nothing and is meant to be read while the
// module is loaded. Type comes before Name here, the reverse of FindResourceA.
TBytes Resource(HMODULE Module, LPCSTR Type, LPCSTR Name) {
    HRSRC found = FindResourceA(Module, Name, Type);
    if (found == nullptr)
        return {};
    return {static_cast<const std::uint8_t*>(LockResource(LoadResource(Module, found))),
            SizeofResource(Module, found)};
}

// Reads a little-endian value: the bytes BD 04 EF FE give 0xFEEF04BD. The top byte is made
// unsigned before its shift, because as an int a byte of 0x80 or more would be shifted into the
// sign bit. The caller makes sure that four bytes are there.
std::uint32_t U32(TBytes Bytes, std::size_t At) {
    return Bytes[At] | Bytes[At + 1] << 8 | Bytes[At + 2] << 16 |
           static_cast<std::uint32_t>(Bytes[At + 3]) << 24;
}
std::uint16_t U16(TBytes Bytes, std::size_t At) {
    return static_cast<std::uint16_t>(Bytes[At] | Bytes[At + 1] << 8);
}

// Widens each byte with a zero high byte, which is right for ASCII text only, and adds a two-byte
// terminator. The 18 characters of "QelEdit components" become 19 * 2 = 38 bytes, the size
// expected of DESCRIPTION.
std::vector<std::uint8_t> Utf16(const std::string& Text) {
    std::vector<std::uint8_t> bytes;
    for (char c : Text) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(0);
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// The documented one-byte hash: the sum of the upper-cased bytes.
std::uint8_t Hash(const std::string& Name) {
    // The sum is kept in full and cut to its low eight bits at the end. The cast to unsigned char
    // keeps a byte above 0x7F from counting as negative.
    unsigned sum = 0;
    for (char c : AnsiUpperCase(Name))
        sum += static_cast<unsigned char>(c);
    return static_cast<std::uint8_t>(sum);
}

// A node of a version block, read back.
struct TVersionNode {
    // The size of the whole node in bytes: header, key, value and all children.
    std::size_t length = 0;
    // Counted in 16-bit units when type is 1 (text), in bytes otherwise.
    std::uint16_t valueLength = 0;
    std::uint16_t type = 0;
    std::string key;
    std::vector<std::uint8_t> value;
    std::vector<TVersionNode> children;
};

// Rounds up to a multiple of four: 38 becomes 40, and 40 stays 40. Offsets count from the start of
// the block, not of the node.
std::size_t Align4(std::size_t At) {
    return (At + 3) & ~std::size_t{3};
}

// Reads the node at At and, by recursion, everything below it. Three 16-bit header fields are
// followed by a zero-terminated UTF-16 key, the value and the children, with the value and each
// child starting on a multiple of four. For the root, the 15 characters of VS_VERSION_INFO run
// from 6 to 36, the terminator ends at 38, the 52 value bytes start at 40, and the first child
// starts at 92.
TVersionNode ReadNode(TBytes Bytes, std::size_t At) {
    TVersionNode node;
    node.length = U16(Bytes, At);
    node.valueLength = U16(Bytes, At + 2);
    node.type = U16(Bytes, At + 4);
    std::size_t p = At + 6;
    // Keeps the low byte of each unit, enough for the ASCII keys used here.
    for (; U16(Bytes, p) != 0; p += 2)
        node.key += static_cast<char>(Bytes[p]);
    p = Align4(p + 2);
    const std::size_t valueBytes = node.type == 1 ? node.valueLength * 2u : node.valueLength;
    node.value.assign(Bytes.begin() + p, Bytes.begin() + p + valueBytes);
    p = Align4(p + valueBytes);
    // Children fill the rest of the node's length. A child's own length leaves out the padding
    // after it, so the step to the next sibling has to be aligned.
    while (p < At + node.length) {
        node.children.push_back(ReadNode(Bytes, p));
        p = Align4(p + node.children.back().length);
    }
    return node;
}

// Turns a text value into a plain string, stopping at the terminator; a node without a value gives
// "".
std::string WideValue(const TVersionNode& Node) {
    std::string text;
    for (std::size_t i = 0; i + 1 < Node.value.size() && Node.value[i] != 0; i += 2)
        text += static_cast<char>(Node.value[i]);
    return text;
}

// Every test gets a host of its own with the package freshly loaded, and the host takes the
// package down with it afterwards. A failed assertion in SetUp keeps the test body from running,
// so the tests can use module_ without checking it.
class QelEditD4Test : public ::testing::Test {
protected:
    void SetUp() override {
        package_ = &host_.LoadPackage(qel::QelEditD4Path);
        module_ = GetModuleHandleA(kModuleName.c_str());
        ASSERT_NE(module_, nullptr) << kModuleName << " was not registered as a module";
    }

    TDesignHost host_;
    const TPackage* package_ = nullptr;
    HMODULE module_ = nullptr;
};

TEST_F(QelEditD4Test, LoadedPackageShowsItsIdentityAndPalette) {
    EXPECT_EQ(package_->Name(), "QelEditD4");
    EXPECT_EQ(package_->Description(), "QelEdit components");
    EXPECT_EQ(package_->Flags(), 0x4C000001u);
    // The order counts: it is the one in which PACKAGEINFO lists the units.
    EXPECT_EQ(package_->Contains(),
              (std::vector<std::string>{"QelEditD4", "QELButton", "SysInit", "QelRegEdt", "QelEdit",
                                        "QelSpEdit"}));
    std::vector<std::string> palette;
    // The palette is compared in order as well, not as a set.
    for (TClass c : host_.ClassesOnPage("QelEdit"))
        palette.push_back(c->ClassName());
    EXPECT_EQ(palette, (std::vector<std::string>{"TQelEdit", "TQelSpeedbutton", "TQelFilenameEdit",
                                                 "TQelDBSpeedbutton", "TQelDBEdit"}));
    // Every palette class has its palette image, named in upper case.
    for (const std::string& name : palette)
        EXPECT_FALSE(Resource(module_, RT_BITMAP, name.c_str()).empty()) << name;
}

TEST_F(QelEditD4Test, ResourcesHaveTheirSizes) {
    struct Case {
        LPCSTR type;
        LPCSTR name;
        std::size_t size;
    };
    // The sizes pin the layouts that the later tests take apart. MAINICON, for one, is a 6-byte
    // header and a single 14-byte entry, 20 bytes in all.
    const Case cases[] = {
        {RT_BITMAP, "QELBMP_CHECKED", 360},
        {RT_BITMAP, "QELBMP_FILEOPEN", 360},
        {RT_BITMAP, "QELBMP_LOOKUPEDIT", 360},
        {RT_BITMAP, "QELBMP_UNCHECKED", 360},
        {RT_BITMAP, "TQELDBEDIT", 392},
        {RT_BITMAP, "TQELDBSPEEDBUTTON", 392},
        {RT_BITMAP, "TQELEDIT", 392},
        {RT_BITMAP, "TQELFILENAMEEDIT", 392},
        {RT_BITMAP, "TQELSPEEDBUTTON", 392},
        {RT_ICON, MAKEINTRESOURCE(1), 744},
        {RT_GROUP_ICON, "MAINICON", 20},
        {RT_RCDATA, "DESCRIPTION", 38},
        {RT_VERSION, MAKEINTRESOURCE(1), 628},
        {RT_RCDATA, "PACKAGEOPTIONS", 133},
        // 8 + (3+8 + 3+6 + 3+7 + 3+5) + 4 + (3+9 + 3+9 + 3+7 + 3+9 + 3+7 + 3+9) = 114, filled to
        // 116
        {RT_RCDATA, "PACKAGEINFO", 116},
    };
    for (const Case& c : cases) {
        // An integer name is a small number in a pointer's place; printing it as text would read
        // from that address. Both such entries use the number 1.
        SCOPED_TRACE(IS_INTRESOURCE(c.name) ? "#1" : c.name);
        EXPECT_EQ(Resource(module_, c.type, c.name).size(), c.size);
    }
    // No search glyph and no palette image for the search edit.
    EXPECT_TRUE(Resource(module_, RT_BITMAP, "QELBMP_SEARCH").empty());
    EXPECT_TRUE(Resource(module_, RT_BITMAP, "TQELSPECIALEDIT").empty());
}

TEST_F(QelEditD4Test, BitmapNamesMatchWithoutRegardToCase) {
    struct Case {
        const char* name;
        bool found;
    };
    // The last entry shows that a file extension is not stripped: the name has to match in full.
    const Case cases[] = {{"qelbmp_checked", true},
                          {"QelBmp_Unchecked", true},
                          {"tqeledit", true},
                          {"QelBmp_Search", false},
                          {"qelbmp_checked.bmp", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HBITMAP bitmap = LoadBitmapA(module_, c.name);
        EXPECT_EQ(bitmap != nullptr, c.found);
        if (bitmap != nullptr) {
            BITMAP info;
            ASSERT_NE(GetObjectA(bitmap, sizeof info, &info), 0);
            // The one name starting with 't' that is found is a palette image, 24 high; the others
            // found are button glyphs, 16 high.
            EXPECT_EQ(info.bmHeight, c.name[0] == 't' ? 24 : 16);
            DeleteObject(bitmap);
        }
    }
}

TEST_F(QelEditD4Test, ComponentsLoadTheirBitmapsFromTheModule) {
    // RTLD_NOLOAD yields a handle only if the package is already in the process, so this tests the
    // copy the host loaded and never brings in a second one. The handle still counts as a
    // reference, which dlclose gives back.
    void* handle = dlopen(qel::QelEditD4Path, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    using TInstanceProc = HINSTANCE (*)();
    // The mangled name of QelPackageInstance(), a C++ function without parameters. The handle it
    // returns must be the one the module is registered under.
    auto instance = reinterpret_cast<TInstanceProc>(dlsym(handle, "_Z18QelPackageInstancev"));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance(), module_);
    dlclose(handle);
}

TEST_F(QelEditD4Test, DescriptionAndPackageInfoAreLaidOut) {
    const TBytes description = Resource(module_, RT_RCDATA, "DESCRIPTION");
    EXPECT_EQ(std::vector<std::uint8_t>(description.begin(), description.end()),
              Utf16("QelEdit components"));

    const TBytes info = Resource(module_, RT_RCDATA, "PACKAGEINFO");
    ASSERT_EQ(info.size(), 116u);
    EXPECT_EQ(U32(info, 0), 0x4C000001u);
    // A cursor that moves through the block: the flags, a count with the required packages, then a
    // count with the units. Each check starts where the one before it ended, so their order cannot
    // change.
    std::size_t p = 4;
    // Reads a zero-terminated name at the cursor and steps past its terminator. The bytes in front
    // of the name have to be consumed first.
    auto name = [&] {
        std::string text(reinterpret_cast<const char*>(info.data() + p));
        p += text.size() + 1;
        return text;
    };
    ASSERT_EQ(U32(info, p), 4u);
    p += 4;
    // One hash byte, the name and a zero: 10 + 8 + 9 + 7 = 34 bytes, which brings the cursor from
    // 8 to 42 for the count of units.
    for (const char* required : {"Vclmid40", "Vclx40", "Vcldb40", "vcl40"}) {
        EXPECT_EQ(info[p++], Hash(required)) << required;
        EXPECT_EQ(name(), required);
    }
    ASSERT_EQ(U32(info, p), 6u);
    p += 4;
    // A unit has a flags byte ahead of its hash, so its entry is three bytes longer than its name.
    // The six entries take 68 bytes, from 46 to 114.
    const std::pair<int, const char*> units[] = {{3, "QelEditD4"}, {0, "QELButton"},
                                                 {0, "SysInit"},   {0, "QelRegEdt"},
                                                 {0, "QelEdit"},   {0, "QelSpEdit"}};
    for (const auto& [flags, unit] : units) {
        EXPECT_EQ(info[p++], flags) << unit;
        EXPECT_EQ(info[p++], Hash(unit)) << unit;
        EXPECT_EQ(name(), unit);
    }
    EXPECT_EQ(p, 114u);
    EXPECT_EQ(info[114], 0);
    EXPECT_EQ(info[115], 0);
}

TEST_F(QelEditD4Test, PackageOptionsAreLaidOut) {
    const TBytes options = Resource(module_, RT_RCDATA, "PACKAGEOPTIONS");
    ASSERT_EQ(options.size(), 133u);
    // These 28 bytes and three 32-bit values fill the first 40 bytes. The two strings further on
    // carry a length byte in front and no terminator: 72 characters from 42 to 114, then 18 from
    // 115 to 133, the end of the resource.
    const std::uint8_t switches[28] = {0x30, 0x01, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0,
                                       1,    1,    1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0};
    EXPECT_EQ(std::memcmp(options.data(), switches, sizeof switches), 0);
    EXPECT_EQ(U32(options, 28), 0x00004000u);
    EXPECT_EQ(U32(options, 32), 0x00100000u);
    EXPECT_EQ(U32(options, 36), 0x00400000u);
    EXPECT_EQ(options[40], 0);
    EXPECT_EQ(options[41], 72);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(options.data() + 42), 72),
              "WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;");
    EXPECT_EQ(options[114], 18);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(options.data() + 115), 18),
              "QelEdit components");
}

TEST_F(QelEditD4Test, VersionBlockHoldsTheFixedInfoAndStrings) {
    const TBytes bytes = Resource(module_, RT_VERSION, MAKEINTRESOURCE(1));
    ASSERT_EQ(bytes.size(), 628u);
    const TVersionNode root = ReadNode(bytes, 0);
    // The root spans the whole resource, so no bytes are left over after the tree.
    EXPECT_EQ(root.length, 628u);
    EXPECT_EQ(root.key, "VS_VERSION_INFO");
    ASSERT_EQ(root.value.size(), 52u);
    const TBytes fixed(root.value);
    // The 13 fields of VS_FIXEDFILEINFO, 4 bytes each, make up the 52 bytes; the first is its
    // signature.
    const std::uint32_t expected[] = {0xFEEF04BD, 0x00010000, 0x00010000, 0, 0x00010000, 0, 0x3F,
                                      0,          4,          1,          0, 0,          0};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(U32(fixed, 4 * i), expected[i]) << "field " << i;

    ASSERT_EQ(root.children.size(), 2u);
    const TVersionNode& strings = root.children[0];
    EXPECT_EQ(strings.key, "StringFileInfo");
    ASSERT_EQ(strings.children.size(), 1u);
    const TVersionNode& table = strings.children[0];
    // Language and code page in hexadecimal: 0x0813 and 0x04E4, which is 1252. The Translation
    // value below must hold the same pair as two 16-bit numbers, since readers use it to find this
    // table.
    EXPECT_EQ(table.key, "081304E4");
    const std::pair<const char*, const char*> keys[] = {
        {"CompanyName", ""},      {"FileDescription", ""}, {"FileVersion", "1.0.0.0"},
        {"InternalName", ""},     {"LegalCopyright", ""},  {"LegalTrademarks", ""},
        {"OriginalFilename", ""}, {"ProductName", ""},     {"ProductVersion", "1.0.0.0"},
        {"Comments", ""}};
    ASSERT_EQ(table.children.size(), std::size(keys));
    // Compared by position, so the order of the strings is fixed too; those without text must
    // still be present.
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(table.children[i].key, keys[i].first);
        EXPECT_EQ(WideValue(table.children[i]), keys[i].second) << keys[i].first;
    }
    const TVersionNode& vars = root.children[1];
    EXPECT_EQ(vars.key, "VarFileInfo");
    ASSERT_EQ(vars.children.size(), 1u);
    EXPECT_EQ(vars.children[0].key, "Translation");
    ASSERT_EQ(vars.children[0].value.size(), 4u);
    EXPECT_EQ(U16(vars.children[0].value, 0), 0x0813);
    EXPECT_EQ(U16(vars.children[0].value, 2), 1252);
}

TEST_F(QelEditD4Test, IconIsA16ColourImageWithItsMask) {
    const TBytes group = Resource(module_, RT_GROUP_ICON, "MAINICON");
    ASSERT_EQ(group.size(), 20u);
    EXPECT_EQ(U16(group, 2), 1); // icons
    EXPECT_EQ(U16(group, 4), 1); // one entry
    EXPECT_EQ(group[6], 32);
    EXPECT_EQ(group[7], 32);
    EXPECT_EQ(group[8], 16);
    EXPECT_EQ(U16(group, 12), 4);
    EXPECT_EQ(U32(group, 14), 744u);
    // The number of the RT_ICON resource that holds the image, which is why number 1 is loaded
    // next. The 744 before it is that resource's size.
    EXPECT_EQ(U16(group, 18), 1);

    const TBytes icon = Resource(module_, RT_ICON, MAKEINTRESOURCE(1));
    // 40 bytes of header, 64 of palette, 32 * 16 = 512 of colour and 32 * 4 = 128 of mask. The
    // first three parts end at 616, where the mask begins.
    ASSERT_EQ(icon.size(), 744u);
    EXPECT_EQ(U32(icon, 0), 40u);
    EXPECT_EQ(U32(icon, 4), 32u);
    EXPECT_EQ(U32(icon, 8), 64u); // colour bits and mask
    EXPECT_EQ(U16(icon, 14), 4);
    // The colour part is a 32 by 32 DIB of its own once its height is halved.
    std::vector<std::uint8_t> colour(icon.begin(), icon.begin() + 616);
    // The low byte of the little-endian height; the higher bytes are zero already, so this alone
    // turns 64 into 32.
    colour[8] = 32;
    const DibImage image = DecodeDib(colour);
    ASSERT_EQ(image.surface.Width(), 32);
    ASSERT_EQ(image.surface.Height(), 32);
    // No check reads this file; it leaves the decoded icon where it can be looked at.
    WritePng(image.surface, (std::filesystem::temp_directory_path() / "qeleditd4-icon.png"));
    // Where the mask is set the colour is black, so the screen shows through.
    const TBytes mask = icon.subspan(616);
    int transparent = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Mask rows are stored bottom-up, four bytes each, with the leftmost pixel in the
            // highest bit. Pixel (10, 0) is in byte 31 * 4 + 1 = 125, under the bit 0x80 >> 2 =
            // 0x20.
            const bool clear = (mask[(31 - y) * 4 + x / 8] & (0x80 >> (x % 8))) != 0;
            if (clear) {
                ++transparent;
                EXPECT_EQ(image.surface.Pixel(x, y), 0xFF000000u) << x << "," << y;
            }
        }
    // Together the two bounds rule out a mask that is entirely set or entirely clear.
    EXPECT_GT(transparent, 0);
    EXPECT_LT(transparent, 32 * 32);
    EXPECT_TRUE((mask[31 * 4] & 0x80) != 0); // the top-left corner is background
}

TEST(QelEditD4Unload, UnloadingDropsTheModuleAndThePalette) {
    TDesignHost host;
    host.LoadPackage(qel::QelEditD4Path);
    ASSERT_NE(GetModuleHandleA(kModuleName.c_str()), nullptr);
    // A second load is refused, and the first one stays in place, as the unload below needs it.
    EXPECT_THROW(host.LoadPackage(qel::QelEditD4Path), EPackageError);
    host.UnloadPackage("QelEditD4");
    EXPECT_EQ(GetModuleHandleA(kModuleName.c_str()), nullptr);
    EXPECT_TRUE(host.ClassesOnPage("QelEdit").empty());
    // And it loads again, with its resources.
    host.LoadPackage(qel::QelEditD4Path);
    // Looked up again, because the handle from before the unload does not have to be valid for the
    // new load.
    HMODULE module = GetModuleHandleA(kModuleName.c_str());
    EXPECT_EQ(Resource(module, RT_BITMAP, "qelbmp_checked").size(), 360u);
    EXPECT_EQ(host.ClassesOnPage("QelEdit").size(), 5u);
}

} // namespace

namespace {

// No class of the package stays registered once its code is gone, and a reload finds them
// again; the host is the one that reads form files with them.
TEST(QelEditD4Unload, NoClassOfTheModuleOutlivesIt) {
    // The second round shows that the classes register again after having been removed.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        {
            // The end of this block destroys the host, which must unload the package without a
            // call to UnloadPackage.
            TDesignHost host;
            host.LoadPackage(qel::QelEditD4Path);
            EXPECT_NE(GetClass("TQelEdit"), nullptr);
            // Registered for form files although it is not among the five classes on the palette
            // page.
            EXPECT_NE(GetClass("TQelSpecialEdit"), nullptr);
        }
        // rfind with position 0 tests the start of the name only, so 0 means that it begins with
        // "TQel".
        for (TClass c : RegisteredClasses())
            EXPECT_NE(c->ClassName().rfind("TQel", 0), 0u) << c->ClassName() << " stayed";
    }
}

} // namespace
