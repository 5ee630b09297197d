/*
 * Turns dataset events into hook calls and keeps two flags, active and editing, in step with the
 * data source. UpdateState derives both from the source's state and calls a hook only when a flag
 * flips; SetDataSource and SetReadOnly end there too. Hooks and dataset events may destroy the
 * link, so UpdateState, Edit and UpdateRecord ask a life tracker before touching members again.
 */
#include "qeledit/framework/db/DataLink.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/db/BasicAction.h"
#include "qeledit/framework/db/DataSet.h"
#include "qeledit/framework/db/DataSource.h"
#include "qeledit/framework/db/DatabaseError.h"

namespace fw {

TDataLink::~TDataLink() {
    // No virtual calls from here: the derived class is already destroyed.
    active_ = false;
    editing_ = false;
    dataSourceFixed_ = false;
    if (dataSource_ != nullptr) {
        // With the pointer cleared first, a DataSourceGone call during the removal returns at once
        // and never reaches UpdateState and its hooks.
        TDataSource* source = dataSource_;
        dataSource_ = nullptr;
        source->RemoveDataLink(this);
    }
}

void TDataLink::SetDataSource(TDataSource* Value) {
    if (Value == dataSource_)
        return;
    if (dataSourceFixed_)
        throw EDatabaseError("The data source of this link is fixed by its container and "
                             "cannot be changed");
    if (dataSource_ != nullptr)
        dataSource_->RemoveDataLink(this); // unbinds through DataSourceGone
    if (Value != nullptr) {
        dataSource_ = Value;
        Value->AddDataLink(this);
        UpdateState();
    }
}

void TDataLink::DataSourceGone(TDataSource* Source) {
    if (Source != dataSource_)
        return;
    dataSource_ = nullptr;
    UpdateState();
}

void TDataLink::SetReadOnly(bool Value) {
    if (readOnly_ == Value)
        return;
    readOnly_ = Value;
    UpdateState();
}

TDataSet* TDataLink::DataSet() const {
    return dataSource_ != nullptr ? dataSource_->DataSet() : nullptr;
}

bool TDataLink::Edit() {
    if (readOnly_ || dataSource_ == nullptr)
        return editing_;
    // The dataset's events may free the control that owns this link: then nothing edits.
    const TLifeTracker alive(lifeToken_);
    // Nothing here sets editing_: it changes when the new state comes back through UpdateState, so
    // an edit that does not start returns false.
    dataSource_->Edit();
    return !alive.Deleted() && editing_;
}

void TDataLink::UpdateRecord() {
    const TLifeTracker alive(lifeToken_);
    updating_ = true;
    // Clears the flag even when UpdateData throws; left set, it would make DataEvent ignore later
    // field and record changes.
    const TScopeGuard updated([this, &alive] {
        if (!alive.Deleted())
            updating_ = false;
    });
    UpdateData();
}

bool TDataLink::ExecuteAction(TBasicAction* Action) {
    // The target is the data source, which may be null, not this link.
    if (Action == nullptr || !Action->HandlesTarget(dataSource_))
        return false;
    Action->ExecuteTarget(dataSource_);
    return true;
}

bool TDataLink::UpdateAction(TBasicAction* Action) {
    if (Action == nullptr || !Action->HandlesTarget(dataSource_))
        return false;
    Action->UpdateTarget(dataSource_);
    return true;
}

void TDataLink::DataEvent(TDataEvent Event, TField* Info) {
    switch (Event) {
    case deFieldChange:
    case deRecordChange:
        // A field written by our own UpdateData is no news to us.
        if (!updating_)
            RecordChanged(Info);
        break;
    case deDataSetChange:
        DataSetChanged();
        break;
    case deDataSetScroll:
        DataSetScrolled(0);
        break;
    case deLayoutChange:
        LayoutChanged();
        break;
    case deUpdateRecord:
        UpdateRecord();
        break;
    case deUpdateState:
        UpdateState();
        break;
    case deCheckBrowseMode:
        CheckBrowseMode();
        break;
    case deFocusControl:
        FocusControl(Info);
        break;
    }
}

void TDataLink::UpdateState() {
    const TDataSetState state = dataSource_ != nullptr ? dataSource_->State() : dsInactive;
    const TLifeTracker alive(lifeToken_);
    // When a dataset closes during an edit, ActiveChanged runs while editing_ is still true.
    SetActive(state != dsInactive);
    if (!alive.Deleted())
        SetEditing(IsEditMode(state) && !readOnly_);
}

void TDataLink::SetActive(bool Value) {
    if (active_ == Value)
        return;
    active_ = Value;
    ActiveChanged();
}

void TDataLink::SetEditing(bool Value) {
    if (editing_ == Value)
        return;
    // Stored before the hook runs, so the hook sees the new value and a nested call with the same
    // value stops at the test above.
    editing_ = Value;
    EditingChanged();
}

} // namespace fw
