#pragma once
// One column of a dataset's current record. A field reads its value from the dataset and
// writes it through the dataset, which allows it only in dsEdit or dsInsert and tells the
// data links (deFieldChange). Descendants fix the type: what the value is stored as, how it
// converts, how it shows as text and how text parses back.
//
// Text is the value as text for editing (GetEditText/SetEditText), DisplayText the value as
// text for display (GetDisplayText). Parsing errors raise EConvertError with a message a
// person understands ("'abc' is not a valid integer value").

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/Variant.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/db/DbTypes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace fw {

class TDataSet;
class TField;

using TFieldNotifyEvent = std::function<void(TField* Sender)>;
using TFieldGetTextEvent = std::function<void(TField* Sender, std::string& Text, bool Display)>;
using TFieldSetTextEvent = std::function<void(TField* Sender, const std::string& Text)>;

class QEL_API TField : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TField, TComponent>("TField");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TField(TComponent* AOwner) : TField(AOwner, ftUnknown) {}

    TDataSet* DataSet() const { return dataSet_; }
    // The place in the dataset's Fields, -1 without a dataset.
    int Index() const;
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(const std::string& Value) { fieldName_ = Value; }
    // The field name unless set.
    std::string DisplayLabel() const { return displayLabel_.empty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(const std::string& Value) { displayLabel_ = Value; }
    std::string DisplayName() const { return DisplayLabel(); }
    TFieldType DataType() const { return dataType_; }
    // The declared length of a string field in characters (0 when it takes any length), the
    // scale of a decimal one; 0 for other types.
    std::uint16_t Size() const { return size_; }
    void SetSize(std::uint16_t Value) { size_ = Value; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value) { alignment_ = Value; }
    const std::string& EditMask() const { return editMask_; }
    void SetEditMask(const std::string& Value) { editMask_ = Value; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool Value) { readOnly_ = Value; }
    // A Post with this field null raises "Field 'x' must have a value".
    bool Required() const { return required_; }
    void SetRequired(bool Value) { required_ = Value; }
    bool Visible() const { return visible_; }
    void SetVisible(bool Value) { visible_ = Value; }
    // Not read-only, and the dataset can be modified.
    bool CanModify() const;

    bool IsNull() const;
    void Clear() {
        CheckWritable();
        SetAsVariant(Variant());
    }
    Variant Value() const { return GetAsVariant(); }
    void SetValue(const Variant& Value) {
        CheckWritable();
        SetAsVariant(Value);
    }
    Variant AsVariant() const { return GetAsVariant(); }
    // The value as stored before the current edit.
    Variant OldValue() const;

    std::string AsString() const { return GetAsString(); }
    void SetAsString(const std::string& Value) {
        CheckWritable();
        SetAsStringValue(Value);
    }
    int AsInteger() const { return GetAsInteger(); }
    void SetAsInteger(int Value) {
        CheckWritable();
        SetAsIntegerValue(Value);
    }
    double AsFloat() const { return GetAsFloat(); }
    void SetAsFloat(double Value) {
        CheckWritable();
        SetAsFloatValue(Value);
    }
    bool AsBoolean() const { return GetAsBoolean(); }
    void SetAsBoolean(bool Value) {
        CheckWritable();
        SetAsBooleanValue(Value);
    }
    TDateTime AsDateTime() const { return GetAsDateTime(); }
    void SetAsDateTime(TDateTime Value) {
        CheckWritable();
        SetAsDateTimeValue(Value);
    }

    std::string Text() const { return GetEditText(); }
    void SetText(const std::string& Value) { SetEditText(Value); }
    std::string DisplayText() const { return GetDisplayText(); }
    // Through OnGetText when set.
    std::string GetEditText() const;
    std::string GetDisplayText() const;
    // Through OnSetText when set, else the type's own parsing.
    void SetEditText(const std::string& Value);

    // The characters the field accepts while typing; every character for text fields.
    virtual bool IsValidChar(char32_t InputChar) const;
    // Asks the data-aware control bound to this field to take the focus.
    void FocusControl();

    const TFieldNotifyEvent& OnValidate() const { return onValidate_; }
    void SetOnValidate(TFieldNotifyEvent Value) { onValidate_ = std::move(Value); }
    const TFieldNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TFieldNotifyEvent Value) { onChange_ = std::move(Value); }
    const TFieldGetTextEvent& OnGetText() const { return onGetText_; }
    void SetOnGetText(TFieldGetTextEvent Value) { onGetText_ = std::move(Value); }
    const TFieldSetTextEvent& OnSetText() const { return onSetText_; }
    void SetOnSetText(TFieldSetTextEvent Value) { onSetText_ = std::move(Value); }

protected:
    TField(TComponent* AOwner, TFieldType DataType);

    // The conversions of the type; the base ones raise "Cannot access field 'x' as type T"
    // except for strings and variants.
    virtual std::string GetAsString() const;
    virtual void SetAsStringValue(const std::string& Value);
    virtual int GetAsInteger() const;
    virtual void SetAsIntegerValue(int Value);
    virtual double GetAsFloat() const;
    virtual void SetAsFloatValue(double Value);
    virtual bool GetAsBoolean() const;
    virtual void SetAsBooleanValue(bool Value);
    virtual TDateTime GetAsDateTime() const;
    virtual void SetAsDateTimeValue(TDateTime Value);
    virtual Variant GetAsVariant() const;
    // Null clears the field and a string is parsed as AsString; any other value goes to
    // SetAsTypedValue, which each field type converts its own way.
    void SetAsVariant(const Variant& Value);
    // A Boolean, integer or float value; the default converts it to text.
    virtual void SetAsTypedValue(const Variant& Value);
    // The value as text: for display, or for editing.
    virtual std::string GetText(bool Display) const;
    // Parses text typed by a user; the default takes it as AsString.
    virtual void SetTextValue(const std::string& Value);

    // The stored value, Null without a dataset or record.
    const Variant& Data() const;
    // Writes through the dataset, which checks the state and tells the links.
    void SetData(Variant Value);
    // Raises before any conversion: the state and read-only errors come first.
    void CheckWritable() const;
    [[noreturn]] void AccessError(const char* TypeName) const;
    [[noreturn]] void RangeError(double Value, double Min, double Max) const;

private:
    friend class TDataSet;
    void Change();
    void Validate();

    TDataSet* dataSet_ = nullptr;
    TFieldType dataType_;
    std::string fieldName_;
    std::string displayLabel_;
    std::string editMask_;
    std::uint16_t size_ = 0;
    TAlignment alignment_ = taLeftJustify;
    bool readOnly_ = false;
    bool required_ = false;
    bool visible_ = true;
    TFieldNotifyEvent onValidate_;
    TFieldNotifyEvent onChange_;
    TFieldGetTextEvent onGetText_;
    TFieldSetTextEvent onSetText_;
};

} // namespace fw
