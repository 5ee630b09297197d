#pragma once
// TQelCustomDBEdit: the button edit bound to one field of a dataset through a data source.
//
// What it shows is decided anew at every data change: the field's edit text while the edit has
// the focus and the link can modify the field, its display text otherwise (with no field: the
// component's Name in the designer, nothing at run time). It takes the field's alignment, edit
// mask and, for a string field, its size as MaxLength. Typing, Delete, Shift+Insert, cut and
// paste put the dataset into editing first; a character the field refuses is dropped with a
// beep; Esc restores the field's value. The text goes back into the field when the record is
// updated, which leaving the edit forces: when that fails, the focus stays in the edit with
// all text selected and the error passes on. Its form closing posts the record it edits
// (CM_UPDATERECORD); a post that fails keeps the form open and the text.
//
// Two read-only notions: the published ReadOnly is the link's; the edit control's own
// read-only state follows the link's editing state, so that the control refuses input until
// the dataset edits.

#include "qeledit/components/QelCustomEdit.h"
#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/BasicAction.h"
#include "qeledit/framework/db/DataSource.h"
#include "qeledit/framework/db/FieldDataLink.h"

#include <memory>
#include <string>

class QEL_API TQelCustomDBEdit : public TQelCustomEdit {
public:
    static constexpr fw::TClassInfo ClassInfo =
        fw::DescribeClass<TQelCustomDBEdit, TQelCustomEdit>("TQelCustomDBEdit");
    fw::TClass ClassType() const override { return &ClassInfo; }

    explicit TQelCustomDBEdit(fw::TComponent* AOwner);
    ~TQelCustomDBEdit() override;

    fw::TDataSource* DataSource() const { return GetDataSource(); }
    fw::TDataSource* GetDataSource() const;
    // While loading, a link whose data source is fixed keeps it; the free notification of
    // Value is registered in any case.
    void SetDataSource(fw::TDataSource* Value);
    std::string DataField() const { return GetDataField(); }
    std::string GetDataField() const;
    // At run time gives up a MaxLength taken from the old field first.
    void SetDataField(const std::string& Value);
    // The link's read-only flag (not the edit control's own).
    bool ReadOnly() const { return GetReadOnly(); }
    bool GetReadOnly() const;
    void SetReadOnly(bool Value);

    // The bound field, nullptr while none is bound.
    fw::TField* GetField() const;
    // The link to the field, made on first use: an edit that is never bound costs no link.
    fw::TFieldDataLink* DataLink() const;

    // Sets MaxLength to 0 when it equals the size of the bound string field.
    void ResetMaxLength();

    // Actions on the data source: handled by the link.
    virtual bool ExecuteAction(fw::TBasicAction* Action);
    virtual bool UpdateAction(fw::TBasicAction* Action);
    bool UseRightToLeftAlignment() const override;

    // In copy painting: the field's display text, in the edit's letter case.
    std::string QelGetDisplayText() override;
    // Records the focus state, then reloads the text from the field.
    void QelSetFocused(bool Value) override;

    // After streaming: gives up a MaxLength copied from a string field; shows the binding in
    // the designer.
    void Loaded() override;
    void Dispatch(fw::TMessage& Message) override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    bool EditCanModify() override;
    void Reset() override;
    void Change() override;
    void KeyDown(fw::WORD& Key, fw::TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;

    // The link's three events.
    void DataChange(fw::TObject* Sender);
    void EditingChange(fw::TObject* Sender);
    void UpdateData(fw::TObject* Sender);

    void WMCut(fw::TMessage& Message);
    void WMPaste(fw::TMessage& Message);
    void CMEnter(fw::TMessage& Message);
    void CMExit(fw::TMessage& Message);
    void CMGetDataLink(fw::TMessage& Message);
    // Its form is about to close: the change it holds is posted (errors pass on).
    void CMUpdateRecord(fw::TMessage& Message);

private:
    mutable std::unique_ptr<fw::TFieldDataLink> dataLink_;
    // Set while leaving updates the record: the focus that a failed update brings back must
    // not reload the field over the text the user typed.
    bool updatingOnExit_ = false;
};

// The data-aware edit with its properties published; it adds no behaviour.
class QEL_API TQelDBEdit : public TQelCustomDBEdit {
public:
    static constexpr fw::TClassInfo ClassInfo =
        fw::DescribeClass<TQelDBEdit, TQelCustomDBEdit>("TQelDBEdit");
    fw::TClass ClassType() const override { return &ClassInfo; }
    static void Publish(fw::TPropertyBuilder<TQelDBEdit>& p);

    explicit TQelDBEdit(fw::TComponent* AOwner) : TQelCustomDBEdit(AOwner) {}
};

// Registers the data-aware classes (and the data layer's) for form files.
QEL_API void RegisterQelDBClasses();
