#pragma once
// An object with published properties that can be copied onto another (Assign), streamed by
// form files and named in a designer (GetNamePath).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/Object.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {

class QEL_API TPersistent : public TObject {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TPersistent, TObject>("TPersistent");
    TClass ClassType() const override { return &ClassInfo; }

    // Copies Source onto this object. The default asks Source to do it (AssignTo); when neither
    // side knows how, it raises EConvertError "Cannot assign a TFoo to a TBar".
    virtual void Assign(const TPersistent* Source);

    // The object this one belongs to for naming and streaming (nullptr when none).
    virtual TPersistent* GetOwner() const;
    // "Form1.Edit1.Font": the owner's name path, then the class name.
    virtual std::string GetNamePath() const;

    // The name of the handler assigned to an event through the published-property table, for
    // writers ("" when none).
    std::string EventHandlerName(std::string_view Event) const;
    void SetEventHandlerName(std::string_view Event, std::string Handler);

protected:
    // Copies this object onto Dest; the default raises the Assign error.
    virtual void AssignTo(TPersistent* Dest) const;
    [[noreturn]] void AssignError(const TPersistent* Source) const;

private:
    std::vector<std::pair<std::string, std::string>> handlerNames_;
};

} // namespace fw
