#pragma once
// Text of any length. Its display text is "(MEMO)", or "(memo)" when empty, as a grid shows
// it; the edit text is the text itself.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/BlobField.h"

namespace fw {

class QEL_API TMemoField : public TBlobField {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TMemoField, TBlobField>("TMemoField");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TMemoField(TComponent* AOwner) : TBlobField(AOwner, ftMemo) {}
};

} // namespace fw
