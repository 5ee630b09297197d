#pragma once
// A set of records with a current one, its fields, its editing states and the data events
// that its data sources pass on to data-aware controls. The records live in a TRecordBuffer;
// a descendant opens its source (InternalOpen), writes posted records (InternalPost) and
// deletes them (InternalDelete).
//
// States: dsInactive (closed), dsBrowse, dsEdit (the current record is edited), dsInsert (a
// new record is edited). Navigation first posts a pending edit (CheckBrowseMode). A failed
// Post leaves the dataset in its editing state with every value kept, so a later Post can
// succeed. Fields are made at Open and freed at Close, after the links have let go of them.
//
// While DisableControls is in force the data events are held back and one deDataSetChange
// (or deLayoutChange) follows EnableControls; deUpdateRecord, deCheckBrowseMode and
// deFocusControl are requests, not news, and always pass.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/db/DbTypes.h"
#include "qeledit/framework/db/Fields.h"
#include "qeledit/framework/db/RecordBuffer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class TDataSet;
class TField;

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;

class QEL_API TDataSet : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TDataSet, TComponent>("TDataSet");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TDataSet>& p);

    explicit TDataSet(TComponent* AOwner);
    ~TDataSet() override;

    TDataSetState State() const { return state_; }
    bool Active() const { return state_ != dsInactive; }
    // The published value: open, or to open once a deferred load is done with (see
    // TDeferredConnections).
    bool GetActive() const { return Active() || streamedActive_; }
    // While the component is loading, the value waits for Loaded.
    void SetActive(bool Value);
    void Open() { SetActive(true); }
    // Drops a pending edit.
    void Close() { SetActive(false); }

    void First();
    void Last();
    void Next();
    void Prior();
    // Moves up to Distance records; the number of records actually moved.
    int MoveBy(int Distance);
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    // 1-based, 0 when empty. Setting raises EDatabaseError outside 1..RecordCount.
    int RecNo() const;
    void SetRecNo(int Value);
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }

    // Edit on an empty dataset inserts.
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    // Deletes the current record; in dsInsert it cancels the insert.
    void Delete();
    // Posts a modified pending edit, cancels an unmodified one.
    void CheckBrowseMode();
    // Asks every data link to write its pending value into its field (deUpdateRecord).
    void UpdateRecord();
    // Reads the records again, staying on the current one. An edit in progress stays: the
    // values typed so far are kept, every other field shows what the source holds now
    // (OldFieldValue too), so a Post after a conflict writes over the other user's values
    // knowingly. An edited record that is gone from the source ends the edit.
    void Refresh();
    // Refreshes now in dsBrowse, else as soon as a RequestRefresh finds the dataset
    // browsing; for watchers that learn of another client's change.
    void RequestRefresh();
    bool RefreshPending() const { return refreshPending_; }
    // Marks the refresh pending only; the watcher's next look does it.
    void RefreshLater() { refreshPending_ = Active(); }
    bool CanModify() const;
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool Value);
    bool Modified() const { return modified_; }

    const TFields& Fields() const { return fields_; }
    int FieldCount() const { return fields_.Count(); }
    TField* FindField(std::string_view FieldName) const { return fields_.FindField(FieldName); }
    TField* FieldByName(std::string_view FieldName) const { return fields_.FieldByName(FieldName); }

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // For fields: the value in the current record (the edit buffer while editing), the value
    // before the edit, and a write, which requires dsEdit or dsInsert.
    const Variant& FieldValue(const TField& Field) const;
    Variant OldFieldValue(const TField& Field) const;
    void SetFieldValue(TField& Field, Variant Value);
    // Sends Event to the data sources and through them to their links.
    void DataEvent(TDataEvent Event, TField* Info);
    // For data sources.
    void AddDataSource(TDataSetClient* DataSource);
    void RemoveDataSource(TDataSetClient* DataSource);

    const TDataSetNotifyEvent& BeforeOpen() const { return events_[evBeforeOpen]; }
    void SetBeforeOpen(TDataSetNotifyEvent Value) { events_[evBeforeOpen] = std::move(Value); }
    const TDataSetNotifyEvent& AfterOpen() const { return events_[evAfterOpen]; }
    void SetAfterOpen(TDataSetNotifyEvent Value) { events_[evAfterOpen] = std::move(Value); }
    const TDataSetNotifyEvent& BeforeClose() const { return events_[evBeforeClose]; }
    void SetBeforeClose(TDataSetNotifyEvent Value) { events_[evBeforeClose] = std::move(Value); }
    const TDataSetNotifyEvent& AfterClose() const { return events_[evAfterClose]; }
    void SetAfterClose(TDataSetNotifyEvent Value) { events_[evAfterClose] = std::move(Value); }
    const TDataSetNotifyEvent& BeforeInsert() const { return events_[evBeforeInsert]; }
    void SetBeforeInsert(TDataSetNotifyEvent Value) { events_[evBeforeInsert] = std::move(Value); }
    const TDataSetNotifyEvent& AfterInsert() const { return events_[evAfterInsert]; }
    void SetAfterInsert(TDataSetNotifyEvent Value) { events_[evAfterInsert] = std::move(Value); }
    const TDataSetNotifyEvent& BeforeEdit() const { return events_[evBeforeEdit]; }
    void SetBeforeEdit(TDataSetNotifyEvent Value) { events_[evBeforeEdit] = std::move(Value); }
    const TDataSetNotifyEvent& AfterEdit() const { return events_[evAfterEdit]; }
    void SetAfterEdit(TDataSetNotifyEvent Value) { events_[evAfterEdit] = std::move(Value); }
    const TDataSetNotifyEvent& BeforePost() const { return events_[evBeforePost]; }
    void SetBeforePost(TDataSetNotifyEvent Value) { events_[evBeforePost] = std::move(Value); }
    const TDataSetNotifyEvent& AfterPost() const { return events_[evAfterPost]; }
    void SetAfterPost(TDataSetNotifyEvent Value) { events_[evAfterPost] = std::move(Value); }
    const TDataSetNotifyEvent& BeforeCancel() const { return events_[evBeforeCancel]; }
    void SetBeforeCancel(TDataSetNotifyEvent Value) { events_[evBeforeCancel] = std::move(Value); }
    const TDataSetNotifyEvent& AfterCancel() const { return events_[evAfterCancel]; }
    void SetAfterCancel(TDataSetNotifyEvent Value) { events_[evAfterCancel] = std::move(Value); }
    const TDataSetNotifyEvent& BeforeDelete() const { return events_[evBeforeDelete]; }
    void SetBeforeDelete(TDataSetNotifyEvent Value) { events_[evBeforeDelete] = std::move(Value); }
    const TDataSetNotifyEvent& AfterDelete() const { return events_[evAfterDelete]; }
    void SetAfterDelete(TDataSetNotifyEvent Value) { events_[evAfterDelete] = std::move(Value); }
    const TDataSetNotifyEvent& BeforeScroll() const { return events_[evBeforeScroll]; }
    void SetBeforeScroll(TDataSetNotifyEvent Value) { events_[evBeforeScroll] = std::move(Value); }
    const TDataSetNotifyEvent& AfterScroll() const { return events_[evAfterScroll]; }
    void SetAfterScroll(TDataSetNotifyEvent Value) { events_[evAfterScroll] = std::move(Value); }
    const TDataSetNotifyEvent& OnNewRecord() const { return events_[evOnNewRecord]; }
    void SetOnNewRecord(TDataSetNotifyEvent Value) { events_[evOnNewRecord] = std::move(Value); }

protected:
    // The record a descendant's post stored: its key and its values as the source now holds
    // them (defaults and conversions applied).
    struct TStoredRecord {
        std::int64_t Key;
        TRecordBuffer::TValues Values;
    };

    // Makes the fields (CreateField) and fills Buffer() with the records.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // Writes Buffer()'s edit buffer; raising leaves the dataset in its editing state.
    virtual TStoredRecord InternalPost(bool Inserting) = 0;
    virtual void InternalDelete(std::int64_t Key) = 0;
    // The records as the source holds them now, keyed as InternalOpen keyed them.
    virtual std::vector<TRecordBuffer::TLoadedRow> InternalRefresh();
    // Whether the source can take changes at all (a join cannot).
    virtual bool IsWritable() const { return true; }

    // A field of the class for Type, appended to Fields and owned by the dataset. Size is a
    // string's length or a decimal's scale, Precision a decimal's digits in all.
    TField* CreateField(const std::string& FieldName, TFieldType Type, std::uint16_t Size,
                        bool Required, int Precision = 0);
    TRecordBuffer& Buffer() { return buffer_; }
    const TRecordBuffer& Buffer() const { return buffer_; }
    void CheckActive() const;
    // Raises "Cannot perform this operation on an open dataset" while active.
    void CheckInactive() const;
    void Loaded() override;

private:
    enum TEventSlot {
        evBeforeOpen,
        evAfterOpen,
        evBeforeClose,
        evAfterClose,
        evBeforeInsert,
        evAfterInsert,
        evBeforeEdit,
        evAfterEdit,
        evBeforePost,
        evAfterPost,
        evBeforeCancel,
        evAfterCancel,
        evBeforeDelete,
        evAfterDelete,
        evBeforeScroll,
        evAfterScroll,
        evOnNewRecord,
        evCount
    };

    void DoOpen();
    void DoClose();
    void Fire(TEventSlot Slot);
    void SetState(TDataSetState Value);
    void CheckCanModify() const;
    void CheckRequiredFields() const;
    void BeginInsertAppend(bool Append);
    void UpdateBounds();
    void FreeFields();

    TDataSetState state_ = dsInactive;
    TRecordBuffer buffer_;
    TFields fields_;
    std::vector<std::unique_ptr<TField>> ownedFields_;
    std::vector<TDataSetClient*> dataSources_;
    TDataSetNotifyEvent events_[evCount];
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    bool readOnly_ = false;
    bool streamedActive_ = false;
    int disableCount_ = 0;
    bool pendingState_ = false;
    bool pendingChange_ = false;
    bool pendingLayout_ = false;
    bool refreshPending_ = false;
};

} // namespace fw
