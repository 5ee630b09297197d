/*
 * Drives TDesignHost with real shared modules and checks what a load adds, what an unload takes
 * back and what a failure leaves behind. Each test has its own host, but GetClass is asked without
 * one, so class registration is also checked outside the host. Code and class data of a package
 * live in its module, so components and editors made from it must be gone before UnloadPackage
 * runs.
 */
#include "DesignTestSupport.h"

#include "design/TestPackagePaths.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/design/DesignErrors.h"
#include "qeledit/framework/design/DesignHost.h"
#include "qeledit/framework/design/Package.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace fw;
using namespace fw::test;

namespace {

// Keeps the order, so palette order can be compared as plain strings. Call it while the module is
// loaded, because package class data lies inside it.
std::vector<std::string> Names(const std::vector<TClass>& Classes) {
    std::vector<std::string> names;
    for (TClass cls : Classes)
        names.push_back(cls->ClassName());
    return names;
}

// Reads a counter the test package exports, while it is loaded.
int PackageCounter(const char* Entry) {
    // RTLD_NOLOAD yields a handle only for a module that is already loaded, so asking never loads
    // it. The -1 below thus means the module is closed.
    void* handle = dlopen(TestPackagePath, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return -1;
    auto counter = reinterpret_cast<int (*)()>(dlsym(handle, Entry));
    // -2 tells a missing symbol apart from a closed module.
    const int value = counter != nullptr ? counter() : -2;
    // Even with RTLD_NOLOAD a successful dlopen adds a reference. Without this call the module
    // would stay open after UnloadPackage, and the later check for -1 would fail.
    dlclose(handle);
    return value;
}

TEST(Packages, LoadRegistersThePaletteAndUnloadTakesItBack) {
    TDesignHost host;
    const TPackage& package = host.LoadPackage(TestPackagePath);
    EXPECT_EQ(package.Name(), "qel_test_package");
    EXPECT_EQ(package.Description(), "QelEdit test components");
    EXPECT_EQ(package.Contains(), (std::vector<std::string>{"TestWidgets", "TestRegister"}));
    EXPECT_EQ(PackageCounter("qel_test_package_initialized"), 1);

    EXPECT_EQ(host.PalettePages(), std::vector<std::string>{"Test"});
    EXPECT_EQ(Names(host.ClassesOnPage("Test")),
              (std::vector<std::string>{"TTestWidget", "TTestGauge"}));
    // This pointer leads into the module, so it is used only up to the unload.
    TClass hidden = GetClass("TTestHidden");
    ASSERT_NE(hidden, nullptr) << "registered for streaming";
    EXPECT_EQ(host.FindComponentClass("TTestHidden"), nullptr) << "but not on the palette";

    // A component of the package, made through the host's registry, with the package's editor,
    // which its descendant shares.
    TComponent root(nullptr);
    TRecordingDesigner designer(&root);
    {
        TComponent* widget = CreateComponent(FindClass("TTestWidget"), &root);
        ASSERT_TRUE(widget->InheritsFrom(&TComponent::ClassInfo));
        widget->SetName(designer.UniqueName(widget->ClassName()));
        EXPECT_EQ(widget->Name(), "TestWidget1");
        TComponent* child = CreateComponent(hidden, &root);
        // The editor was registered for TTestWidget alone; the child gets it as a TTestHidden, a
        // descendant. Each editor is released at the end of its round, well before the unload.
        for (TComponent* component : {widget, child}) {
            auto editor = host.GetComponentEditor(component, &designer);
            ASSERT_EQ(editor->GetVerbCount(), 1);
            EXPECT_EQ(editor->GetVerb(0), "&Grow");
            editor->ExecuteVerb(0);
        }
        const TPropInfo* size = widget->ClassType()->FindProperty("Size");
        // Size starts at 3 and one Grow makes it 4. The child's Grow changed only the child.
        EXPECT_EQ(size->GetOrdValue(*widget), 4);
        root.DestroyComponents(); // nothing of the package may outlive it
    }

    // The upper-case spelling shows that the package name is matched without regard to case.
    host.UnloadPackage("QEL_TEST_PACKAGE");
    EXPECT_TRUE(host.PalettePages().empty());
    EXPECT_EQ(GetClass("TTestWidget"), nullptr);
    EXPECT_EQ(GetClass("TTestHidden"), nullptr);
    EXPECT_EQ(host.FindPackage("qel_test_package"), nullptr);
    EXPECT_EQ(PackageCounter("qel_test_package_initialized"), -1) << "the module is closed";

    // It can be loaded again.
    host.LoadPackage(TestPackagePath);
    EXPECT_EQ(host.ClassesOnPage("Test").size(), 2u);
}

TEST(Packages, RequiredPackagesComeFirstAndStay) {
    TDesignHost host;
    // The package it requires is not loaded yet, so the load is refused and no page may remain.
    EXPECT_THROW(host.LoadPackage(DependentPackagePath), EPackageError);
    EXPECT_TRUE(host.PalettePages().empty());

    host.LoadPackage(TestPackagePath);
    host.LoadPackage(DependentPackagePath);
    EXPECT_EQ(host.PalettePages(), (std::vector<std::string>{"Test", "Dials"}));
    EXPECT_EQ(host.Packages().size(), 2u);
    try {
        host.UnloadPackage("qel_test_package");
        FAIL() << "a required package was unloaded";
    } catch (const EPackageError& e) {
        EXPECT_NE(std::string(e.what()).find("qel_test_dependent_package requires it"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_THROW(host.LoadPackage(TestPackagePath), EPackageError) << "already loaded";
    // With the dependent package gone its page disappears, while the required one stays. A second
    // unload of the same name is an error.
    host.UnloadPackage("qel_test_dependent_package");
    EXPECT_EQ(host.PalettePages(), std::vector<std::string>{"Test"});
    EXPECT_THROW(host.UnloadPackage("qel_test_dependent_package"), EPackageError);
}

TEST(Packages, ModulesThatCannotBeLoadedGiveClearErrors) {
    // Each of the parts must occur somewhere in the message, so the wording around them is free to
    // differ.
    struct Case {
        std::string path;
        std::vector<std::string> parts;
    } cases[] = {
        {"/nonexistent/libnothing.so",
         {"Cannot load package /nonexistent/libnothing.so", "No such file"}},
        {"", {"without a file name"}},
        {PlainLibraryPath, {" is not a package: ", "qel_package_info"}},
        {IncompletePackagePath,
         {"Package qel_test_incomplete_package", "lacks the entry point qel_package_initialize"}},
    };
    TDesignHost host;
    for (const Case& c : cases) {
        try {
            host.LoadPackage(c.path);
            // ADD_FAILURE records the problem and goes on, so the remaining cases still run.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const EPackageError& e) {
            for (const std::string& part : c.parts)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(host.Packages().empty());
}

} // namespace
