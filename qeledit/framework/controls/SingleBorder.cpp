/*
 * Adds one frame style to a control's creation parameters: the client edge needs both
 * NewStyleControls and Ctl3D.
 */
#include "qeledit/framework/controls/SingleBorder.h"

#include "qeledit/framework/controls/Globals.h"
#include "qeledit/framework/win/Messages.h"

namespace fw {

void AddSingleBorder(TCreateParams& Params, bool Ctl3D) {
    if (NewStyleControls && Ctl3D)
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
        Params.Style |= WS_BORDER;
}

} // namespace fw
