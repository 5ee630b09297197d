#include "qeledit/framework/win/Resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace fw;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Reads a resource back through the full Win32 sequence.
std::string Read(HMODULE module, LPCSTR name, LPCSTR type) {
    HRSRC found = FindResourceA(module, name, type);
    if (!found)
        return "<none>";
    // The length comes from SizeofResource, so the stored bytes need no terminating zero.
    const void* data = LockResource(LoadResource(module, found));
    return std::string(static_cast<const char*>(data), SizeofResource(module, found));
}

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        module = RegisterModule("/pkg/QelEditD4.so");
        AddResource(module, RT_BITMAP, "QELBMP_CHECKED", Bytes("checked"));
        AddResource(module, RT_BITMAP, "TQELEDIT", Bytes("palette"));
        AddResource(module, RT_ICON, MAKEINTRESOURCE(1), Bytes("icon"));
        AddResource(module, RT_RCDATA, "DESCRIPTION", Bytes("desc"));
        // A type given by text instead of a number, stored in mixed case so that lookups in
        // another case can be tried on both type and name.
        AddResource(module, "PACKAGEINFO", "Data", Bytes("named type"));
        // Shares the number 1 with the icon above, so only the type tells the two apart.
        AddResource(module, RT_VERSION, MAKEINTRESOURCE(1), Bytes("version"));
    }
    void TearDown() override { UnregisterModule(module); }
    HINSTANCE module = nullptr;
};

TEST_F(ResourceTest, LookupMatchesNamesAndTypes) {
    struct Case {
        LPCSTR name;
        LPCSTR type;
        const char* expected;
    };
    // "#1" is the text form of number 1, and "#3" that of RT_ICON, so three spellings must reach
    // the same icon. Names that look like paths, have a trailing space, or are empty or null must
    // find nothing.
    const Case cases[] = {
        {"QELBMP_CHECKED", RT_BITMAP, "checked"},
        {"qelbmp_checked", RT_BITMAP, "checked"},
        {"QelBmp_Checked", RT_BITMAP, "checked"},
        {"QelBmp_Search", RT_BITMAP, "<none>"},
        {"QELBMP_CHECKED", RT_RCDATA, "<none>"},
        {MAKEINTRESOURCE(1), RT_ICON, "icon"},
        {"#1", RT_ICON, "icon"},
        {"#1", "#3", "icon"},
        {MAKEINTRESOURCE(2), RT_ICON, "<none>"},
        {MAKEINTRESOURCE(1), RT_VERSION, "version"},
        {"description", RT_RCDATA, "desc"},
        {"DATA", "packageinfo", "named type"},
        {"Data", RT_RCDATA, "<none>"},
        {"../TQELEDIT", RT_BITMAP, "<none>"},
        {"C:\\TQELEDIT", RT_BITMAP, "<none>"},
        {"/tmp/x.bmp", RT_BITMAP, "<none>"},
        {"TQELEDIT ", RT_BITMAP, "<none>"},
        {"", RT_BITMAP, "<none>"},
        {nullptr, RT_BITMAP, "<none>"},
    };
    for (const Case& c : cases) {
        // A numbered name is a small integer in a pointer's place and must not be read as text.
        // Null counts as number 0 here, so its label is "#0".
        const std::string label =
            IS_INTRESOURCE(c.name) ? "#" + std::to_string(reinterpret_cast<std::uintptr_t>(c.name))
                                   : c.name;
        EXPECT_EQ(Read(module, c.name, c.type), c.expected) << label;
    }
}

TEST_F(ResourceTest, ResourcesBelongToTheirModuleOnly) {
    HINSTANCE other = RegisterModule("/pkg/other.so");
    EXPECT_EQ(FindResourceA(other, "TQELEDIT", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, "TQELEDIT", RT_BITMAP), nullptr);
    // The handle is valid for its own module, yet loading or sizing it through another one must
    // give null and 0.
    HRSRC found = FindResourceA(module, "TQELEDIT", RT_BITMAP);
    EXPECT_EQ(LoadResource(other, found), nullptr);
    EXPECT_EQ(SizeofResource(other, found), 0u);
    UnregisterModule(other);
}

TEST_F(ResourceTest, AddingUnderAnExistingNameReplacesTheData) {
    // Names match without regard to case when adding too, so this overwrites the "palette" entry
    // from SetUp.
    AddResource(module, RT_BITMAP, "tqeledit", Bytes("new"));
    EXPECT_EQ(Read(module, "TQELEDIT", RT_BITMAP), "new");
}

TEST_F(ResourceTest, DroppedModuleTakesItsResourcesAlong) {
    // Both handles are taken while the module still exists, so that the checks below use them
    // after it is gone.
    HRSRC found = FindResourceA(module, "TQELEDIT", RT_BITMAP);
    HGLOBAL loaded = LoadResource(module, found);
    ASSERT_NE(LockResource(loaded), nullptr);
    UnregisterModule(module);
    EXPECT_EQ(FindResourceA(module, "TQELEDIT", RT_BITMAP), nullptr);
    EXPECT_EQ(LockResource(loaded), nullptr);
    EXPECT_EQ(SizeofResource(module, found), 0u);
    module = RegisterModule("again"); // for TearDown
}

TEST_F(ResourceTest, BadAdditionsAreRefused) {
    // Gives a handle that is not null but no longer names a registered module.
    HINSTANCE gone = RegisterModule("gone");
    UnregisterModule(gone);
    EXPECT_THROW(AddResource(gone, RT_BITMAP, "X", Bytes("x")), EResourceError);
    EXPECT_THROW(AddResource(module, RT_BITMAP, "", Bytes("x")), EResourceError);
    EXPECT_THROW(AddResource(module, RT_BITMAP, nullptr, Bytes("x")), EResourceError);
    EXPECT_THROW(AddResource(module, "", "X", Bytes("x")), EResourceError);
}

TEST_F(ResourceTest, ApplicationModuleHoldsItsOwnResources) {
    HMODULE app = GetModuleHandleA(nullptr);
    AddResource(app, RT_RCDATA, "APPDATA", Bytes("app"));
    // A null module stands for the application, so this finds what was added through the handle
    // from GetModuleHandleA.
    EXPECT_EQ(Read(nullptr, "appdata", RT_RCDATA), "app");
    EXPECT_EQ(Read(module, "appdata", RT_RCDATA), "<none>");
}

struct Collected {
    std::vector<std::string> names;
    std::size_t stopAfter = 100;
};

BOOL Collect(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
    auto* out = reinterpret_cast<Collected*>(param);
    out->names.push_back(IS_INTRESOURCE(name)
                             ? "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name))
                             : std::string(name));
    // FALSE ends the enumeration. With stopAfter at 1, the first name makes the size 1, and 1 < 1
    // fails, so no second call comes.
    return out->names.size() < out->stopAfter ? TRUE : FALSE;
}

TEST_F(ResourceTest, EnumerationGivesNamesInOrderAndStopsOnRequest) {
    AddResource(module, RT_BITMAP, MAKEINTRESOURCE(7), Bytes("seven"));
    Collected all;
    EXPECT_EQ(EnumResourceNamesA(module, RT_BITMAP, Collect, reinterpret_cast<LONG_PTR>(&all)),
              TRUE);
    EXPECT_EQ(all.names, (std::vector<std::string>{"QELBMP_CHECKED", "TQELEDIT", "#7"}));

    Collected first;
    first.stopAfter = 1;
    EXPECT_EQ(EnumResourceNamesA(module, RT_BITMAP, Collect, reinterpret_cast<LONG_PTR>(&first)),
              FALSE);
    EXPECT_EQ(first.names.size(), 1u);

    // A type without resources gives the same FALSE as a stopped enumeration; the empty list shows
    // that the callback was not called.
    Collected none;
    EXPECT_EQ(EnumResourceNamesA(module, "NOSUCHTYPE", Collect, reinterpret_cast<LONG_PTR>(&none)),
              FALSE);
    EXPECT_TRUE(none.names.empty());
}

} // namespace
