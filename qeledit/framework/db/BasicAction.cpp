/*
 * Hands the action to its handler, reporting only that one ran.
 */
#include "qeledit/framework/db/BasicAction.h"

namespace fw {

bool TBasicAction::Execute() {
    if (!onExecute_)
        return false;
    onExecute_(this);
    return true;
}

} // namespace fw
