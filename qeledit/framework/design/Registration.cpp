/*
 * Forwards a package's registrations to whichever designer host is active at that moment. The host
 * is looked up afresh on each call, so nothing is cached between registrations.
 */
#include "qeledit/framework/design/Registration.h"

#include "qeledit/framework/design/DesignErrors.h"
#include "qeledit/framework/design/DesignHost.h"

namespace fw {

namespace {

// What is the calling function's name, used only so that the error can say which registration came
// at the wrong time.
TDesignHost& Host(const char* What) {
    TDesignHost* host = TDesignHost::Active();
    if (host == nullptr)
        throw EDesignError(std::string(What) +
                           " was called while no designer was taking registrations");
    return *host;
}

} // namespace

void RegisterComponents(const std::string& Page, const std::vector<TClass>& Classes) {
    Host("RegisterComponents").RegisterComponents(Page, Classes);
}

void RegisterNoIcon(const std::vector<TClass>& Classes) {
    Host("RegisterNoIcon").RegisterNoIcon(Classes);
}

void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass) {
    Host("RegisterComponentEditor").RegisterComponentEditor(ComponentClass, std::move(EditorClass));
}

} // namespace fw
