#pragma once
// The data link of a control bound to one field. It calls the control back through events:
// OnDataChange when the record changes (scroll, open, a new state of the whole dataset) or
// the bound field's value changes, and from Reset; OnEditingChange when the link's own
// editing state changes (the dataset edits and the field may be modified); OnUpdateData when
// the record is being updated and the control has marked the link Modified; OnActiveChange
// when the dataset opens or closes. A field name that names no field binds nothing, without
// error.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/DataLink.h"

#include <string>

namespace fw {

class TComponent;

// Whether a control's text is to be mirrored: only when the control reads right to left and
// the field is not one whose alignment carries meaning (numbers, dates and times keep theirs).
QEL_API bool DBUseRightToLeftAlignment(bool ControlRightToLeft, const TField* Field);

class QEL_API TFieldDataLink : public TDataLink {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TFieldDataLink, TDataLink>("TFieldDataLink");
    TClass ClassType() const override { return &ClassInfo; }

    TFieldDataLink() = default;

    // The control this link serves; the control owns the link.
    TComponent* Control() const { return control_; }
    void SetControl(TComponent* Value) { control_ = Value; }
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(const std::string& Value);
    TField* Field() const { return field_; }
    // A field is bound, it and the dataset may be modified, and the link is not read-only.
    bool CanModify() const;
    // The dataset is being edited through this link: editing and CanModify.
    bool Editing() const { return editing_; }
    // Starts editing when it can; whether the link is editing afterwards.
    bool Edit();
    // Marks the control's value as changed, so that the next UpdateRecord asks for it.
    void Modified() { modified_ = true; }
    bool IsModified() const { return modified_; }
    // Drops the mark and lets the control reload the value (OnDataChange).
    void Reset() { RecordChanged(nullptr); }

    const TNotifyEvent& OnDataChange() const { return onDataChange_; }
    void SetOnDataChange(TNotifyEvent Value) { onDataChange_ = std::move(Value); }
    const TNotifyEvent& OnEditingChange() const { return onEditingChange_; }
    void SetOnEditingChange(TNotifyEvent Value) { onEditingChange_ = std::move(Value); }
    const TNotifyEvent& OnUpdateData() const { return onUpdateData_; }
    void SetOnUpdateData(TNotifyEvent Value) { onUpdateData_ = std::move(Value); }
    const TNotifyEvent& OnActiveChange() const { return onActiveChange_; }
    void SetOnActiveChange(TNotifyEvent Value) { onActiveChange_ = std::move(Value); }
    // Called when the bound field asks for the focus (TField::FocusControl).
    const TNotifyEvent& OnFocusControl() const { return onFocusControl_; }
    void SetOnFocusControl(TNotifyEvent Value) { onFocusControl_ = std::move(Value); }

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void FocusControl(TField* Field) override;
    void LayoutChanged() override;
    void RecordChanged(TField* Field) override;
    void UpdateData() override;

private:
    void SetField(TField* Value);
    void UpdateField();
    void SetLinkEditing(bool Value);

    TComponent* control_ = nullptr;
    std::string fieldName_;
    TField* field_ = nullptr;
    bool editing_ = false;
    bool modified_ = false;
    TNotifyEvent onDataChange_;
    TNotifyEvent onEditingChange_;
    TNotifyEvent onUpdateData_;
    TNotifyEvent onActiveChange_;
    TNotifyEvent onFocusControl_;
};

} // namespace fw
