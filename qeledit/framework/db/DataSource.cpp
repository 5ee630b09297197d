/*
 * Relays events from a dataset to the bound links and then to the event handlers, keeping state_
 * as a cached copy of the dataset's state. Events enter through DataEvent. An update-state event,
 * a new DataSet and a new Enabled value all end in NotifyState, which tells the links only when
 * the cached state differs. Other events are dropped while the source is inactive. links_ holds
 * plain pointers, so a link must be removed before it dies.
 */
#include "qeledit/framework/db/DataSource.h"

#include "qeledit/framework/db/DataSet.h"

#include <algorithm>

namespace fw {

void TDataSource::Publish(TPropertyBuilder<TDataSource>& p) {
    p.Bool("AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit, true)
        .Component("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet)
        .Bool("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled, true)
        .Event("OnStateChange", &TDataSource::OnStateChange, &TDataSource::SetOnStateChange)
        .Event("OnDataChange", &TDataSource::OnDataChange, &TDataSource::SetOnDataChange)
        .Event("OnUpdateData", &TDataSource::OnUpdateData, &TDataSource::SetOnUpdateData);
}

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
    Destroying();
    // The handlers go first because SetDataSet(nullptr) runs NotifyState, which would otherwise
    // call them with a half-destroyed sender. The links are still bound then and hear the change.
    onStateChange_ = nullptr;
    onDataChange_ = nullptr;
    onUpdateData_ = nullptr;
    SetDataSet(nullptr);
    while (!links_.empty())
        RemoveDataLink(links_.back());
}

void TDataSource::SetDataSet(TDataSet* Value) {
    if (Value == dataSet_)
        return;
    if (dataSet_ != nullptr) {
        TDataSet* old = dataSet_;
        // Cleared before the old dataset is told, so a call back to SetDataSet(nullptr) returns at
        // once and NotifyState reads dsInactive.
        dataSet_ = nullptr;
        old->RemoveDataSource(this);
        old->RemoveFreeNotification(this);
        NotifyState();
    }
    if (Value != nullptr) {
        dataSet_ = Value;
        Value->AddDataSource(this);
        Value->FreeNotification(this);
        NotifyState();
    }
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // The dataset detaches its sources in its own destructor; this only guards the pointer.
    if (Operation == opRemove && AComponent == dataSet_) {
        dataSet_ = nullptr;
        NotifyState();
    }
}

void TDataSource::SetEnabled(bool Value) {
    enabled_ = Value;
    NotifyState();
}

void TDataSource::Edit() {
    if (autoEdit_ && state_ == dsBrowse && dataSet_ != nullptr)
        dataSet_->Edit();
}

void TDataSource::NotifyState() {
    const TDataSetState state = dataSet_ != nullptr && enabled_ ? dataSet_->State() : dsInactive;
    if (state == state_)
        return;
    // Stored before anyone is told, so handlers that read State see the new value and a nested
    // NotifyState without a further change returns early.
    state_ = state;
    NotifyLinks(deUpdateState, nullptr);
    if (onStateChange_)
        onStateChange_(this);
}

void TDataSource::NotifyLinks(TDataEvent Event, TField* Info) {
    // A link's handler may unbind links (its own or others); skip those that left.
    const std::vector<TDataSourceClient*> links = links_;
    for (TDataSourceClient* link : links) {
        if (std::find(links_.begin(), links_.end(), link) != links_.end())
            link->DataEvent(Event, Info);
    }
}

void TDataSource::DataEvent(TDataEvent Event, TField* Info) {
    if (Event == deUpdateState) {
        NotifyState();
        return;
    }
    if (state_ == dsInactive)
        return;
    NotifyLinks(Event, Info);
    switch (Event) {
    case deFieldChange:
    case deRecordChange:
        if (onDataChange_)
            onDataChange_(this, Info);
        break;
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        // These events concern the whole dataset, so the handler gets a null Field instead of
        // Info.
        if (onDataChange_)
            onDataChange_(this, nullptr);
        break;
    case deUpdateRecord:
        if (onUpdateData_)
            onUpdateData_(this);
        break;
    default:
        break;
    }
}

void TDataSource::AddDataLink(TDataSourceClient* Link) {
    if (std::find(links_.begin(), links_.end(), Link) == links_.end())
        links_.push_back(Link);
}

void TDataSource::RemoveDataLink(TDataSourceClient* Link) {
    // Erasing before the link is told shrinks links_ on each pass, which ends the destructor's
    // loop.
    std::erase(links_, Link);
    Link->DataSourceGone(this);
}

} // namespace fw
