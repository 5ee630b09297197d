#pragma once
// The accessibility bridge of the live presenter: shows the application, its shown forms and
// their controls to screen readers and test tools through AT-SPI2, the desktop's accessibility
// bus. Each control becomes an ATK object that reads what the control says about itself
// (controls/Accessible.h); the standard ATK bridge (libatk-bridge) speaks the protocol.
//
// The bridge lives on the GUI thread: Wait sleeps on the X connection and on the bus together
// and answers the requests that came; Pump, called before each wait, tells the clients what
// changed since the last time (focus, text, caret, states, names, children, window
// activation) and runs the actions asked for. An action (a click) runs from Pump, never inside
// a request, so a click that opens a modal form does not hold up the client.
//
// Its one cache: per control on a shown form, what the control said last (name, states, text,
// caret, children), to tell what changed. Owned by the bridge, keyed by the control, renewed by
// every Pump and by each change a client makes, which also drop the controls no longer shown;
// bounded by the controls of the shown forms.
//
// Open returns nullptr when there is nothing to talk to: NO_AT_BRIDGE=1, no session bus address
// (no bus is ever launched for us), or no accessibility bus answering on it.

#include "qeledit/framework/base/Export.h"

#include <memory>

namespace fw {

class QEL_API AtSpiBridge {
public:
    static std::unique_ptr<AtSpiBridge> Open();
    ~AtSpiBridge();
    AtSpiBridge(const AtSpiBridge&) = delete;
    AtSpiBridge& operator=(const AtSpiBridge&) = delete;

    // Sleeps until fd is readable, a request arrives or timeoutMs pass (-1: no limit), and
    // answers the requests that came.
    void Wait(int fd, int timeoutMs);
    // True when it ran an action: its messages are to be handled before the next wait.
    bool Pump();

    struct Impl;

private:
    AtSpiBridge();
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
