#pragma once
// What property and component editors ask of the form designer that hosts them. A host (the
// command-line designer, a test's recording designer) implements it for one root component.

#include "qeledit/framework/base/Export.h"

#include <any>
#include <string>

namespace fw {

class TComponent;
class TPropInfo;

class QEL_API IDesigner {
public:
    virtual ~IDesigner() = default;

    // Something of the root or its components changed: mark the form as changed.
    virtual void Modified() = 0;
    // The form, frame or data module being designed; components are found by name in it.
    virtual TComponent* GetRoot() const = 0;

    // The handler named Name for Event, creating the method when the form has none of that name.
    // The result is stored in the event slot; an empty std::any (a designer that only writes
    // names) leaves the slot alone and the name alone is recorded.
    virtual std::any CreateMethod(const std::string& Name, const TPropInfo& Event) = 0;
    virtual bool MethodExists(const std::string& Name) const = 0;
    // Brings the handler's code into view.
    virtual void ShowMethod(const std::string& Name) = 0;

    // A name for a new component of ClassName that is free in the root ("QelEdit1").
    virtual std::string UniqueName(const std::string& ClassName) = 0;

    // Opens the collection editor of the collection property PropertyName of Component.
    virtual void EditCollection(TComponent* Component, const std::string& PropertyName) = 0;
    // Lets the user edit Text (lines separated by CR LF) under Title; false when cancelled.
    virtual bool EditText(const std::string& Title, std::string& Text) = 0;
};

} // namespace fw
