// A package module that needs qel_test_package and adds a page of its own.

#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/design/PackageAbi.h"
#include "qeledit/framework/design/Registration.h"

using namespace fw;

namespace {

class TTestDial : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TTestDial, TComponent>("TTestDial");
    TClass ClassType() const override { return &ClassInfo; }
    using TComponent::TComponent;
};

// Both lists end with nullptr, as they are passed without a length. The entry must equal the name
// the other package gives in its info.
const char* const requiresBase[] = {"qel_test_package", nullptr};
const char* const units[] = {"TestDials", nullptr};
const TPackageInfo info{PackageAbiVersion, 0,    "qel_test_dependent_package", "Dials",
                        requiresBase,      units};

} // namespace

// info is static, so the pointer stays valid while the module is loaded.
extern "C" const TPackageInfo* qel_package_info() {
    return &info;
}

// Empty but needed: a package lacking this entry point is refused.
extern "C" void qel_package_initialize() {}

extern "C" void qel_package_finalize() {}

extern "C" void qel_package_register() {
    RegisterComponents("Dials", {&TTestDial::ClassInfo});
}
