/*
 * Refuses every render request with status 2, for a build without the controls layer.
 */
#include "tools/qelform/Commands.h"

#include <ostream>

namespace qelform {

int Render(const TRenderRequest&, std::ostream&, std::ostream& err) {
    err << "qelform: render needs the controls layer, which this build does not have\n";
    return 2;
}

} // namespace qelform
