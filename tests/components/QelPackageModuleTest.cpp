/*
 * Exercises the module that supplies the package's bitmaps, from its registration on first use to
 * lookups by name through the Windows resource calls. The current module is state shared by the
 * whole process, so the test that installs another one restores the default before it ends, and
 * the test that drops the default leaves a new one in place.
 */
#include "qeledit/components/QelPackageModule.h"

#include "qeledit/components/PackageArtwork.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/win/BitmapResource.h"
#include "qeledit/framework/win/Module.h"
#include "qeledit/framework/win/Resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fw;

namespace {

std::string ModuleName(HINSTANCE Module) {
    char name[64] = {};
    GetModuleFileNameA(Module, name, sizeof name);
    return name;
}

// Width x height of the bitmap of that name in the package module, "" when there is none.
std::string LookUp(const std::string& Name) {
    HBITMAP bitmap = LoadBitmapA(QelPackageInstance(), Name.c_str());
    if (bitmap == nullptr)
        return "";
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    DeleteObject(bitmap);
    return std::to_string(info.bmWidth) + "x" + std::to_string(info.bmHeight);
}

TEST(QelPackageModuleTest, DefaultModuleHoldsEveryPackageBitmap) {
    HINSTANCE module = QelPackageInstance();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(QelPackageInstance(), module); // registered once
    EXPECT_EQ(ModuleName(module), "QelEditD4");
    EXPECT_NE(module, GetModuleHandleA(nullptr));
    ASSERT_FALSE(qel::PackageBitmaps().empty());
    for (const qel::PackageBitmap& bitmap : qel::PackageBitmaps()) {
        const std::string name(bitmap.name);
        SCOPED_TRACE(name);
        HRSRC resource = FindResourceA(module, name.c_str(), RT_BITMAP);
        ASSERT_NE(resource, nullptr);
        // Equal sizes show that the whole DIB was registered; the bytes themselves are not
        // compared.
        EXPECT_EQ(SizeofResource(module, resource), bitmap.dib.size());
    }
}

TEST(QelPackageModuleTest, BitmapsAreFoundByNameWithoutRegardToCase) {
    struct Case {
        std::string name;
        std::string found;
    };
    // Apart from case the name must match in full: a leading space, an added .bmp or an empty name
    // finds nothing.
    const std::vector<Case> cases = {
        {"QELBMP_CHECKED", "32x16"},  {"qelbmp_checked", "32x16"},
        {"QelBmp_FileOpen", "32x16"}, {"qelbmp_unchecked", "32x16"},
        {"QelBmp_Search", ""},        {" QELBMP_CHECKED", ""},
        {"QELBMP_CHECKED.bmp", ""},   {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.name + "'");
        EXPECT_EQ(LookUp(c.name), c.found);
    }
    // Only the package module: the application's module holds none of them.
    EXPECT_EQ(LoadBitmapA(GetModuleHandleA(nullptr), "QELBMP_CHECKED"), nullptr);
}

TEST(QelPackageModuleTest, LibrarySetsItsOwnModule) {
    HINSTANCE fallback = QelPackageInstance();
    HINSTANCE library = RegisterModule("/opt/qel/QelEditD4.bpl");
    const qel::PackageBitmap& any = qel::PackageBitmaps().front();
    // The first package bitmap is borrowed as content, so the 32x16 expected below is that
    // picture's size.
    AddResource(library, RT_BITMAP, "ONLY_HERE", any.dib);

    SetQelPackageInstance(library);
    EXPECT_EQ(QelPackageInstance(), library);
    EXPECT_EQ(LookUp("only_here"), "32x16");
    EXPECT_EQ(LookUp("QELBMP_CHECKED"), "");

    // Null selects the default module again, with the same handle as before. This comes before
    // UnregisterModule so that the package is not left pointing at a module that is gone.
    SetQelPackageInstance(nullptr);
    EXPECT_EQ(QelPackageInstance(), fallback);
    EXPECT_EQ(LookUp("ONLY_HERE"), "");
    UnregisterModule(library);
}

TEST(QelPackageModuleTest, DroppedDefaultModuleIsMadeAgain) {
    // The next QelPackageInstance call has to notice the loss and register a module again; the
    // lookup at the end shows that its bitmaps came back too.
    ASSERT_TRUE(UnregisterModule(QelPackageInstance()));
    HINSTANCE again = QelPackageInstance();
    EXPECT_EQ(ModuleName(again), "QelEditD4");
    EXPECT_EQ(LookUp("QELBMP_FILEOPEN"), "32x16");
}

} // namespace
