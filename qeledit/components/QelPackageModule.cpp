#include "qeledit/components/QelPackageModule.h"

#include "qeledit/components/PackageArtwork.h"
#include "qeledit/framework/win/Module.h"
#include "qeledit/framework/win/Resource.h"

#include <string>

using namespace fw;

namespace {

HINSTANCE gInstance = nullptr; // set by the package's library
HINSTANCE gDefault = nullptr;

bool Known(HINSTANCE Module) {
    char name[2];
    return GetModuleFileNameA(Module, name, sizeof name) != 0;
}

HINSTANCE DefaultInstance() {
    // Made again if someone dropped it, so that a lookup never meets a stale handle.
    if (gDefault == nullptr || !Known(gDefault)) {
        HINSTANCE module = RegisterModule("QelEditD4");
        for (const qel::PackageBitmap& bitmap : qel::PackageBitmaps())
            AddResource(module, RT_BITMAP, std::string(bitmap.name).c_str(), bitmap.dib);
        gDefault = module;
    }
    return gDefault;
}

} // namespace

HINSTANCE QelPackageInstance() {
    return gInstance != nullptr ? gInstance : DefaultInstance();
}

void SetQelPackageInstance(HINSTANCE Instance) {
    gInstance = Instance;
}
