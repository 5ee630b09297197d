#include "qeledit/package/QelEditD4.h"

#include "qeledit/components/QELButton.h"
#include "qeledit/components/QelCustomDBEdit.h"
#include "qeledit/components/QelPackageModule.h"
#include "qeledit/components/QelSpEdit.h"
#include "qeledit/registration/QelRegEdt.h"
#include "qeledit/package/QelEditD4Resources.h"

#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/win/Module.h"

#include <dlfcn.h>

#include <string>

using namespace fw;

namespace {

const char* const kRequires[] = {nullptr};
const char* const kContains[] = {"QelEditD4", "QELButton", "SysInit", "QelRegEdt",
                                 "QelEdit",   "QelSpEdit", nullptr};
const TPackageInfo kInfo{PackageAbiVersion,    0x4C000001, "QelEditD4",
                         "QelEdit components", kRequires,  kContains};

// The path of this shared library, which names its framework module.
std::string ModulePath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&qel_package_info), &info) == 0 || info.dli_fname == nullptr)
        return "QelEditD4";
    return info.dli_fname;
}

// Classes registered while the library loaded (by a unit's static initializer) are outside any
// host's registration, so no host takes them back; they must not outlive the code they describe.
void UnregisterModuleClasses() {
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&qel_package_info), &self) == 0)
        return;
    for (TClass c : RegisteredClasses()) {
        Dl_info info{};
        if (dladdr(c, &info) != 0 && info.dli_fbase == self.dli_fbase)
            UnRegisterClass(c);
    }
}

// The module entry: attach when the library is loaded, detach when it is unloaded.
class TModuleEntry {
public:
    TModuleEntry() : module_(RegisterModule(ModulePath())) {
        qel::AddQelEditD4Resources(module_);
        SetQelPackageInstance(module_);
    }
    TModuleEntry(const TModuleEntry&) = delete;
    TModuleEntry& operator=(const TModuleEntry&) = delete;
    ~TModuleEntry() {
        if (QelPackageInstance() == module_)
            SetQelPackageInstance(nullptr);
        UnregisterModule(module_);
        UnregisterModuleClasses();
    }

private:
    HINSTANCE module_;
};

const TModuleEntry kEntry;

} // namespace

extern "C" const TPackageInfo* qel_package_info() {
    return &kInfo;
}

// In unit order: QELButton, QelEdit, QelSpEdit (the data-aware classes are in QelEdit's file
// set and need the classes of the framework's dataset layer).
extern "C" void qel_package_initialize() {
    RegisterQELButtonClasses();
    RegisterQelEditClasses();
    RegisterQelSpEditClasses();
    RegisterQelDBClasses();
}

// The host takes back what the package registered.
extern "C" void qel_package_finalize() {}

extern "C" void qel_package_register() {
    Register();
}
