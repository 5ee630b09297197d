#pragma once
// The base of fonts, brushes and pens: a set of attributes behind a GDI handle that is made on
// demand, with a notification after every change (a canvas uses it to reselect the object).
// They are persistent: form files store them as a control's sub-objects (Font.Name = ...).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/Persistent.h"

#include <functional>

namespace fw {

class QEL_API TGraphicsObject : public TPersistent {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TGraphicsObject, TPersistent>("TGraphicsObject");
    TClass ClassType() const override { return &ClassInfo; }

    TGraphicsObject() = default;

    std::function<void(TGraphicsObject* sender)> OnChange;

protected:
    // Frees the handle so that the next Handle() call builds it from the new attributes, then
    // notifies.
    void Changed();
    virtual void FreeHandle() = 0;
};

} // namespace fw
