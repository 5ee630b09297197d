/*
 * Prefers a module found relative to the running executable, so an installed tree can be moved as
 * a whole, and otherwise falls back to QelEditD4Path.
 */
#include "tools/qelform/PackagePath.h"

#include "package/QelEditD4Path.h"

#include <filesystem>
#include <system_error>

namespace qelform {

std::string PackageModulePath() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path installed = self.parent_path() / QEL_MODULE_DIR_FROM_BINDIR /
                                   fs::path(qel::QelEditD4Path).filename();
        // With an error_code, a lookup that fails counts as not found instead of throwing.
        if (fs::exists(installed, error))
            return installed.lexically_normal().string();
    }
    return qel::QelEditD4Path;
}

} // namespace qelform
