#pragma once
// Bytes of any length, held as a string and stored as a BLOB. Display text "(BLOB)", or
// "(blob)" when empty; TMemoField spells it "(MEMO)".

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/Field.h"

namespace fw {

class QEL_API TBlobField : public TField {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TBlobField, TField>("TBlobField");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TBlobField(TComponent* AOwner) : TBlobField(AOwner, ftBlob) {}

    int BlobSize() const { return static_cast<int>(AsString().size()); }

protected:
    TBlobField(TComponent* AOwner, TFieldType DataType) : TField(AOwner, DataType) {}

    std::string GetText(bool Display) const override;
};

} // namespace fw
