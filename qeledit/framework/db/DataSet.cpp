/*
 * Runs a dataset from open to close: navigating, editing, posting, deleting and refreshing rows
 * kept in a TRecordBuffer, while the descendant's Internal methods read and write the source.
 * State changes go through SetState, and the data sources hear of changes through DataEvent.
 * Navigation and inserts first call CheckBrowseMode, which raises on a closed dataset and settles
 * a pending edit. A field's position in fields_ is also the index of its value in the buffer, so
 * the two must keep the same order. Handlers run synchronously and may raise, so the order of
 * steps decides what a failure leaves behind.
 */
#include "qeledit/framework/db/DataSet.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/db/BlobField.h"
#include "qeledit/framework/db/BooleanField.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/DateField.h"
#include "qeledit/framework/db/DateTimeField.h"
#include "qeledit/framework/db/DeferredConnections.h"
#include "qeledit/framework/db/FMTBCDField.h"
#include "qeledit/framework/db/FloatField.h"
#include "qeledit/framework/db/IntegerField.h"
#include "qeledit/framework/db/LargeintField.h"
#include "qeledit/framework/db/MemoField.h"
#include "qeledit/framework/db/SmallintField.h"
#include "qeledit/framework/db/StringField.h"
#include "qeledit/framework/db/TimeField.h"
#include "qeledit/framework/db/WordField.h"

#include <algorithm>

namespace fw {

namespace {

// Static, because FieldValue returns a reference and needs an object that outlives the call when
// there is no value to refer to.
const Variant& NullValue() {
    static const Variant null;
    return null;
}

// The fields get no owner component; the unique_ptr holds them until CreateField moves it into
// ownedFields_. ftCurrency shares the float class, and ftUnknown leaves the switch and raises.
std::unique_ptr<TField> NewField(TFieldType Type) {
    switch (Type) {
    case ftString:
        return std::make_unique<TStringField>(nullptr);
    case ftSmallint:
        return std::make_unique<TSmallintField>(nullptr);
    case ftInteger:
        return std::make_unique<TIntegerField>(nullptr);
    case ftWord:
        return std::make_unique<TWordField>(nullptr);
    case ftLargeint:
        return std::make_unique<TLargeintField>(nullptr);
    case ftBoolean:
        return std::make_unique<TBooleanField>(nullptr);
    case ftFloat:
    case ftCurrency:
        return std::make_unique<TFloatField>(nullptr);
    case ftDate:
        return std::make_unique<TDateField>(nullptr);
    case ftTime:
        return std::make_unique<TTimeField>(nullptr);
    case ftDateTime:
        return std::make_unique<TDateTimeField>(nullptr);
    case ftMemo:
        return std::make_unique<TMemoField>(nullptr);
    case ftBlob:
        return std::make_unique<TBlobField>(nullptr);
    case ftFMTBcd:
        return std::make_unique<TFMTBCDField>(nullptr);
    case ftUnknown:
        break;
    }
    throw EDatabaseError("A field of unknown type cannot be created");
}

} // namespace

// Active is read through GetActive, so an open still pending from a deferred load is reported as
// true although the state is dsInactive.
void TDataSet::Publish(TPropertyBuilder<TDataSet>& p) {
    p.Bool("Active", &TDataSet::GetActive, &TDataSet::SetActive, false)
        .Event("BeforeOpen", &TDataSet::BeforeOpen, &TDataSet::SetBeforeOpen)
        .Event("AfterOpen", &TDataSet::AfterOpen, &TDataSet::SetAfterOpen)
        .Event("BeforeClose", &TDataSet::BeforeClose, &TDataSet::SetBeforeClose)
        .Event("AfterClose", &TDataSet::AfterClose, &TDataSet::SetAfterClose)
        .Event("BeforeInsert", &TDataSet::BeforeInsert, &TDataSet::SetBeforeInsert)
        .Event("AfterInsert", &TDataSet::AfterInsert, &TDataSet::SetAfterInsert)
        .Event("BeforeEdit", &TDataSet::BeforeEdit, &TDataSet::SetBeforeEdit)
        .Event("AfterEdit", &TDataSet::AfterEdit, &TDataSet::SetAfterEdit)
        .Event("BeforePost", &TDataSet::BeforePost, &TDataSet::SetBeforePost)
        .Event("AfterPost", &TDataSet::AfterPost, &TDataSet::SetAfterPost)
        .Event("BeforeCancel", &TDataSet::BeforeCancel, &TDataSet::SetBeforeCancel)
        .Event("AfterCancel", &TDataSet::AfterCancel, &TDataSet::SetAfterCancel)
        .Event("BeforeDelete", &TDataSet::BeforeDelete, &TDataSet::SetBeforeDelete)
        .Event("AfterDelete", &TDataSet::AfterDelete, &TDataSet::SetAfterDelete)
        .Event("BeforeScroll", &TDataSet::BeforeScroll, &TDataSet::SetBeforeScroll)
        .Event("AfterScroll", &TDataSet::AfterScroll, &TDataSet::SetAfterScroll)
        .Event("OnNewRecord", &TDataSet::OnNewRecord, &TDataSet::SetOnNewRecord);
}

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

// The loop ends when dataSources_ is empty, so a client must call RemoveDataSource from its
// DataSetDestroying.
TDataSet::~TDataSet() {
    Destroying();
    // A descendant closes in its own destructor, while InternalClose is still its own.
    while (!dataSources_.empty())
        dataSources_.back()->DataSetDestroying();
    FreeFields();
}

// An exception from a handler passes to the caller. That lets a Before event veto its operation:
// raising in BeforePost stops Post before InternalPost has run.
void TDataSet::Fire(TEventSlot Slot) {
    if (events_[Slot])
        events_[Slot](this);
}

void TDataSet::SetActive(bool Value) {
    if (ComponentState().Contains(csLoading)) {
        streamedActive_ = Value;
        return;
    }
    // Cleared before the comparison, so that Close also drops a pending open. With the flag set
    // and the dataset closed, SetActive(false) returns at the next test, yet GetActive is false
    // from then on.
    streamedActive_ = false;
    if (Value == Active())
        return;
    if (Value)
        DoOpen();
    else
        DoClose();
}

void TDataSet::Loaded() {
    TComponent::Loaded();
    // Deferred, the value stays pending: reported and written, never acted on.
    if (streamedActive_ && !TDeferredConnections::Deferring()) {
        streamedActive_ = false;
        SetActive(true);
    }
}

// The state stays dsInactive until the rows are loaded, so a failed open leaves the dataset
// closed. BeforeOpen fires outside the guard: if it raises, there is nothing to undo yet.
void TDataSet::DoOpen() {
    Fire(evBeforeOpen);
    {
        // InternalOpen may fail after making some fields or loading some rows; the guard removes
        // both, so the next Open starts from nothing.
        const TScopeGuard undo(
            [this] {
                InternalClose();
                FreeFields();
                buffer_.Reset(0);
            },
            TGuardRun::OnFailure);
        buffer_.Reset(0);
        InternalOpen();
    }
    // The bounds are set before SetState, because links that hear its event may already read Bof
    // and Eof.
    bof_ = true;
    eof_ = buffer_.RowCount() == 0;
    SetState(dsBrowse);
    Fire(evAfterOpen);
    Fire(evAfterScroll);
}

void TDataSet::DoClose() {
    // While the dataset is being destroyed the close handlers are left out; the rest of the
    // cleanup still runs.
    const bool events = !ComponentState().Contains(csDestroying);
    refreshPending_ = false;
    if (events)
        Fire(evBeforeClose);
    // A pending edit is dropped here, not posted.
    if (buffer_.Editing())
        buffer_.Cancel();
    // The links let go of the fields before the fields go.
    SetState(dsInactive);
    InternalClose();
    FreeFields();
    buffer_.Reset(0);
    bof_ = eof_ = true;
    if (events)
        Fire(evAfterClose);
}

void TDataSet::FreeFields() {
    // fields_ holds plain pointers to the objects in ownedFields_, so it is emptied first and
    // never points to freed fields.
    fields_.Clear();
    ownedFields_.clear();
}

// Fields must be created in the order in which the rows hold their values, because FieldValue and
// SetFieldValue use the position in fields_ as the buffer index. Size is applied to strings and
// decimals only, Precision to decimals only.
TField* TDataSet::CreateField(const std::string& FieldName, TFieldType Type, std::uint16_t Size,
                              bool Required, int Precision) {
    std::unique_ptr<TField> field = NewField(Type);
    field->SetFieldName(FieldName);
    if (Type == ftString || Type == ftFMTBcd)
        field->SetSize(Size);
    if (Type == ftFMTBcd)
        static_cast<TFMTBCDField&>(*field).SetPrecision(Precision);
    field->SetRequired(Required);
    field->dataSet_ = this;
    fields_.Add(field.get());
    ownedFields_.push_back(std::move(field));
    return ownedFields_.back().get();
}

// Entering a new state clears modified_, so each edit starts unmodified. Setting the current state
// again does nothing: no event is sent and modified_ is kept.
void TDataSet::SetState(TDataSetState Value) {
    if (state_ == Value)
        return;
    state_ = Value;
    modified_ = false;
    DataEvent(deUpdateState, nullptr);
}

void TDataSet::CheckActive() const {
    if (!Active())
        throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

void TDataSet::CheckInactive() const {
    if (Active())
        throw EDatabaseError("Cannot perform this operation on an open dataset");
}

void TDataSet::CheckCanModify() const {
    if (!CanModify())
        throw EDatabaseError("Cannot modify a read-only dataset");
}

bool TDataSet::CanModify() const {
    return Active() && !readOnly_ && IsWritable();
}

void TDataSet::SetReadOnly(bool Value) {
    // Post does not check CanModify, so the switch is refused during an edit; otherwise that edit
    // could still be written to a read-only dataset.
    if (Value && IsEditMode(state_))
        throw EDatabaseError("Cannot make a dataset read-only while a record is being edited");
    readOnly_ = Value;
    // Links recompute whether they may edit.
    if (Active())
        DataEvent(deDataSetChange, nullptr);
}

int TDataSet::RecordCount() const {
    return Active() ? buffer_.RowCount() : 0;
}

int TDataSet::RecNo() const {
    return Active() && buffer_.Current() >= 0 ? buffer_.Current() + 1 : 0;
}

void TDataSet::SetRecNo(int Value) {
    // This may post or cancel a pending edit and so change the number of rows; the range is
    // checked afterwards, against the new count.
    CheckBrowseMode();
    if (Value < 1 || Value > RecordCount())
        throw EDatabaseError("Record number " + std::to_string(Value) + " is out of range (1 to " +
                             std::to_string(RecordCount()) + ")");
    if (Value == RecNo())
        return;
    Fire(evBeforeScroll);
    buffer_.SetCurrent(Value - 1);
    // Both flags are cleared even for the first or last record. After SetRecNo(1) Bof is false,
    // and a following Prior stays on record 1 but sets it.
    bof_ = eof_ = false;
    DataEvent(deDataSetScroll, nullptr);
    Fire(evAfterScroll);
}

void TDataSet::First() {
    CheckBrowseMode();
    Fire(evBeforeScroll);
    if (buffer_.RowCount() > 0)
        buffer_.SetCurrent(0);
    bof_ = true;
    eof_ = buffer_.RowCount() == 0;
    DataEvent(deDataSetScroll, nullptr);
    Fire(evAfterScroll);
}

void TDataSet::Last() {
    CheckBrowseMode();
    Fire(evBeforeScroll);
    if (buffer_.RowCount() > 0)
        buffer_.SetCurrent(buffer_.RowCount() - 1);
    eof_ = true;
    bof_ = buffer_.RowCount() == 0;
    DataEvent(deDataSetScroll, nullptr);
    Fire(evAfterScroll);
}

// At the end Next does nothing, and a pending edit stays as it is. A closed dataset has eof_ set
// too, so it is tested separately and MoveBy raises the error.
void TDataSet::Next() {
    if (!eof_ || !Active())
        MoveBy(1);
}

void TDataSet::Prior() {
    if (!bof_ || !Active())
        MoveBy(-1);
}

// Stops at the first or last row and sets the matching flag. With 10 rows and the current index 7,
// MoveBy(5) aims at 12, stops at 9, sets eof_ and returns 2; another MoveBy(1) returns 0 without
// scroll events.
int TDataSet::MoveBy(int Distance) {
    CheckBrowseMode();
    if (Distance == 0 || (Distance > 0 && eof_) || (Distance < 0 && bof_))
        return 0;
    Fire(evBeforeScroll);
    // Computed in long long, since an int sum could overflow for a very large Distance.
    const long long current = buffer_.Current();
    long long target = current + Distance;
    bof_ = eof_ = false;
    if (target >= buffer_.RowCount()) {
        target = buffer_.RowCount() - 1;
        eof_ = true;
    }
    if (target < 0) {
        target = 0;
        bof_ = true;
    }
    buffer_.SetCurrent(static_cast<int>(target));
    DataEvent(deDataSetScroll, nullptr);
    Fire(evAfterScroll);
    return static_cast<int>(target - current);
}

void TDataSet::UpdateBounds() {
    bof_ = eof_ = buffer_.RowCount() == 0;
}

void TDataSet::Edit() {
    if (IsEditMode(state_))
        return;
    CheckActive();
    // There is no record to edit, so a new one is started; Insert makes its own checks and fires
    // the insert events instead of the edit events.
    if (buffer_.RowCount() == 0) {
        Insert();
        return;
    }
    CheckBrowseMode();
    CheckCanModify();
    Fire(evBeforeEdit);
    buffer_.BeginEdit();
    SetState(dsEdit);
    DataEvent(deRecordChange, nullptr);
    Fire(evAfterEdit);
}

void TDataSet::Insert() {
    BeginInsertAppend(false);
}

void TDataSet::Append() {
    BeginInsertAppend(true);
}

// Insert puts the new row at the current index, Append after the last one. With 5 rows and index 2
// the positions are 2 and 5; a negative index becomes 0.
void TDataSet::BeginInsertAppend(bool Append) {
    CheckBrowseMode();
    CheckCanModify();
    Fire(evBeforeInsert);
    Fire(evBeforeScroll);
    const int position = Append ? buffer_.RowCount() : std::max(buffer_.Current(), 0);
    buffer_.BeginInsert(position);
    // The state changes before OnNewRecord fires, because SetFieldValue refuses writes outside an
    // editing state and the handler is there to set defaults.
    SetState(dsInsert);
    {
        // If OnNewRecord raises, the new row is withdrawn and the links are told to show the
        // former record again.
        const TScopeGuard undo(
            [this] {
                buffer_.Cancel();
                SetState(dsBrowse);
                DataEvent(deDataSetChange, nullptr);
            },
            TGuardRun::OnFailure);
        Fire(evOnNewRecord);
    }
    // Defaults from OnNewRecord alone do not make a record worth keeping.
    modified_ = false;
    DataEvent(deDataSetChange, nullptr);
    Fire(evAfterInsert);
    Fire(evAfterScroll);
}

void TDataSet::UpdateRecord() {
    if (!IsEditMode(state_))
        throw EDatabaseError("Dataset not in edit or insert mode");
    // Links answer synchronously, so their values are in the fields when this returns. The event
    // is a request and passes even while controls are disabled.
    DataEvent(deUpdateRecord, nullptr);
}

std::vector<TRecordBuffer::TLoadedRow> TDataSet::InternalRefresh() {
    throw EDatabaseError("This dataset cannot be refreshed");
}

void TDataSet::Refresh() {
    CheckActive();
    // Text still in a control goes into its field first, so the change events keep it.
    if (IsEditMode(state_))
        UpdateRecord();
    // The rows are read before anything is changed: if this raises, the buffer, the state and the
    // pending flag stay as they were.
    std::vector<TRecordBuffer::TLoadedRow> rows = InternalRefresh();
    refreshPending_ = false;
    // Reload tells whether an edit survived. If not, the dataset goes to dsBrowse, which does
    // nothing when it was browsing already.
    const bool editKept = buffer_.Reload(std::move(rows));
    if (!editKept)
        SetState(dsBrowse);
    bof_ = eof_ = buffer_.RowCount() == 0;
    DataEvent(deDataSetChange, nullptr);
}

void TDataSet::RequestRefresh() {
    if (!Active())
        return;
    // Set before Refresh, which clears it only once the rows are read, so a failed read stays
    // pending for the next request.
    refreshPending_ = true;
    if (state_ == dsBrowse)
        Refresh();
}

void TDataSet::CheckRequiredFields() const {
    for (const TField* field : fields_) {
        // Read-only fields are skipped, because SetFieldValue would refuse to fill them.
        if (field->Required() && !field->ReadOnly() && field->IsNull())
            throw EDatabaseError("Field '" + field->DisplayName() + "' must have a value");
    }
}

// BeforePost runs before the required fields are checked, so its handler can still supply missing
// values. The buffer and the state change only after InternalPost has succeeded; an exception up
// to then leaves the edit open.
void TDataSet::Post() {
    UpdateRecord();
    DataEvent(deCheckBrowseMode, nullptr);
    Fire(evBeforePost);
    CheckRequiredFields();
    TStoredRecord stored = InternalPost(buffer_.Inserting());
    // The row takes the key and values returned by the source, which may differ from those typed.
    buffer_.Commit(stored.Key, std::move(stored.Values));
    bof_ = eof_ = false;
    SetState(dsBrowse);
    DataEvent(deDataSetChange, nullptr);
    Fire(evAfterPost);
}

void TDataSet::Cancel() {
    if (!IsEditMode(state_))
        return;
    DataEvent(deCheckBrowseMode, nullptr);
    Fire(evBeforeCancel);
    // Read before the buffer's Cancel, which ends the insert; it decides below whether the bounds
    // and AfterScroll need attention.
    const bool inserting = buffer_.Inserting();
    buffer_.Cancel();
    if (inserting)
        UpdateBounds();
    SetState(dsBrowse);
    DataEvent(deDataSetChange, nullptr);
    Fire(evAfterCancel);
    if (inserting)
        Fire(evAfterScroll);
}

void TDataSet::Delete() {
    CheckActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (buffer_.RowCount() == 0)
        throw EDatabaseError("Cannot perform this operation on an empty dataset");
    DataEvent(deCheckBrowseMode, nullptr);
    CheckCanModify();
    Fire(evBeforeDelete);
    Fire(evBeforeScroll);
    // The source deletes first. If it raises, the row and any edit of it are still in the buffer.
    InternalDelete(buffer_.CurrentKey());
    if (buffer_.Editing())
        buffer_.Cancel();
    buffer_.DeleteCurrent();
    // With rows left, neither bound is claimed; UpdateBounds sets both when the last row has gone.
    bof_ = eof_ = false;
    if (buffer_.RowCount() == 0)
        UpdateBounds();
    SetState(dsBrowse);
    DataEvent(deDataSetChange, nullptr);
    Fire(evAfterDelete);
    Fire(evAfterScroll);
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    DataEvent(deCheckBrowseMode, nullptr);
    if (IsEditMode(state_)) {
        // Values still in the controls must reach the fields first, since writing them is what
        // sets modified_. An exception from here or from Post reaches the caller, so a navigation
        // stops before it moves.
        UpdateRecord();
        if (modified_)
            Post();
        else
            Cancel();
    }
}

const Variant& TDataSet::FieldValue(const TField& Field) const {
    const int index = fields_.IndexOf(&Field);
    // A negative current index is accepted while editing, when the values come from the edit
    // buffer.
    if (!Active() || index < 0 || (buffer_.Current() < 0 && !buffer_.Editing()))
        return NullValue();
    return buffer_.Value(index);
}

Variant TDataSet::OldFieldValue(const TField& Field) const {
    const int index = fields_.IndexOf(&Field);
    if (!Active() || index < 0)
        return Variant();
    return buffer_.OldValue(index);
}

void TDataSet::SetFieldValue(TField& Field, Variant Value) {
    const int index = fields_.IndexOf(&Field);
    if (index < 0)
        throw EDatabaseError("Field '" + Field.DisplayName() + "' does not belong to this dataset");
    if (!IsEditMode(state_))
        throw EDatabaseError("Dataset not in edit or insert mode");
    if (Field.ReadOnly())
        throw EDatabaseError("Field '" + Field.DisplayName() + "' cannot be modified");
    Variant old = buffer_.Value(index);
    // The new value is stored before validation, so that Validate sees it when it reads the field.
    // If validation raises, the guard puts the old value back and modified_ is untouched.
    buffer_.SetValue(index, std::move(Value));
    {
        const TScopeGuard undo([&] { buffer_.SetValue(index, std::move(old)); },
                               TGuardRun::OnFailure);
        Field.Validate();
    }
    modified_ = true;
    // Runs after the guard has ended: an exception from Change leaves the new value in place and
    // the record modified.
    Field.Change();
    DataEvent(deFieldChange, &Field);
}

void TDataSet::DataEvent(TDataEvent Event, TField* Info) {
    const bool request =
        Event == deUpdateRecord || Event == deCheckBrowseMode || Event == deFocusControl;
    // Held events shrink to three flags and lose their field, so a hundred deFieldChange events
    // become a single deDataSetChange later.
    if (disableCount_ > 0 && !request) {
        if (Event == deUpdateState)
            pendingState_ = true;
        else if (Event == deLayoutChange)
            pendingLayout_ = true;
        else
            pendingChange_ = true;
        return;
    }
    // A handler may detach a data source; only those still attached hear the rest.
    const std::vector<TDataSetClient*> sources = dataSources_;
    // The loop walks a copy of the list, and a detached source is found by comparing pointers,
    // without touching the object. A source attached during the loop waits for the next event.
    for (TDataSetClient* source : sources) {
        if (std::find(dataSources_.begin(), dataSources_.end(), source) != dataSources_.end())
            source->DataEvent(Event, Info);
    }
}

void TDataSet::DisableControls() {
    // Calls nest, and only the outermost one clears the flags; an inner call must not lose events
    // already held.
    if (disableCount_++ == 0)
        pendingState_ = pendingChange_ = pendingLayout_ = false;
}

void TDataSet::EnableControls() {
    // A surplus call is ignored. After two DisableControls the first EnableControls only lowers
    // the count to 1, and the second sends the events.
    if (disableCount_ == 0 || --disableCount_ > 0)
        return;
    // Copied and cleared before sending, because a handler may disable the controls again and
    // reset the flags. State goes first, and a layout change replaces the plain change, since
    // links by default treat it as one.
    const bool state = pendingState_, change = pendingChange_, layout = pendingLayout_;
    pendingState_ = pendingChange_ = pendingLayout_ = false;
    if (state)
        DataEvent(deUpdateState, nullptr);
    if (layout)
        DataEvent(deLayoutChange, nullptr);
    else if (change && Active())
        DataEvent(deDataSetChange, nullptr);
}

void TDataSet::AddDataSource(TDataSetClient* DataSource) {
    // Adding a source twice has no effect, so it hears each event once. The list does not own the
    // sources.
    if (std::find(dataSources_.begin(), dataSources_.end(), DataSource) == dataSources_.end())
        dataSources_.push_back(DataSource);
}

void TDataSet::RemoveDataSource(TDataSetClient* DataSource) {
    std::erase(dataSources_, DataSource);
}

} // namespace fw
