/*
 * Answers both calls from whichever style is current at the time of the call.
 */
#include "qeledit/framework/draw/SysColors.h"

#include "qeledit/framework/draw/Style.h"

namespace fw {

COLORREF GetSysColor(int index) {
    return CurrentStyle().SysColor(index);
}

HBRUSH GetSysColorBrush(int index) {
    return CurrentStyle().SysColorBrush(index);
}

} // namespace fw
