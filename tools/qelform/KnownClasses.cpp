#include "tools/qelform/Commands.h"

#include "framework/classes/FormStreaming.h"
#include "framework/graphics/GraphicsClasses.h"

namespace qelform {

void RegisterKnownClasses() {
    fw::RegisterClassesClasses();
    fw::RegisterGraphicsClasses();
}

} // namespace qelform
