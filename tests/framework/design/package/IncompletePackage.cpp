// A module that describes itself as a package but exports no other entry point.

#include "qeledit/framework/design/PackageAbi.h"

namespace {

const char* const none[] = {nullptr};
const fw::TPackageInfo info{
    fw::PackageAbiVersion, 0, "qel_test_incomplete_package", "", none, none};

} // namespace

extern "C" const fw::TPackageInfo* qel_package_info() {
    return &info;
}
