/*
 * Runs one dataset command, chosen by Command, on the dataset of a target data source.
 * HandlesTarget decides whether a target fits, UpdateTarget enables or disables the action from
 * the dataset's state, and ExecuteTarget calls the matching dataset method. The action does not
 * own its DataSource and relies on free notifications to forget it in time.
 */
#include "qeledit/framework/db/DataSetAction.h"

#include "qeledit/framework/db/DataSet.h"
#include "qeledit/framework/db/DataSource.h"

namespace fw {

void TDataSetAction::Publish(TPropertyBuilder<TDataSetAction>& p) {
    p.Enum("Command", &TDataSetAction::Command, &TDataSetAction::SetCommand,
           {"dcFirst", "dcPrior", "dcNext", "dcLast", "dcInsert", "dcDelete", "dcEdit", "dcPost",
            "dcCancel"},
           dcFirst)
        .Component("DataSource", &TDataSetAction::DataSource, &TDataSetAction::SetDataSource)
        .Event("OnExecute", &TDataSetAction::OnExecute, &TDataSetAction::SetOnExecute);
}

// Takes back the free notification, so the data source does not keep a pointer to a destroyed
// action.
TDataSetAction::~TDataSetAction() {
    SetDataSource(nullptr);
}

void TDataSetAction::SetDataSource(TDataSource* Value) {
    if (dataSource_ != nullptr)
        dataSource_->RemoveFreeNotification(this);
    dataSource_ = Value;
    if (Value != nullptr)
        Value->FreeNotification(this);
}

void TDataSetAction::Notification(TComponent* AComponent, TOperation Operation) {
    TBasicAction::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == dataSource_)
        dataSource_ = nullptr;
}

TDataSet* TDataSetAction::TargetDataSet(TObject* Target) const {
    auto* source = dynamic_cast<TDataSource*>(Target);
    return source != nullptr ? source->DataSet() : nullptr;
}

// Without a DataSource of its own the action accepts any data source that has a dataset; with one,
// it accepts that one alone.
bool TDataSetAction::HandlesTarget(TObject* Target) const {
    auto* source = dynamic_cast<TDataSource*>(Target);
    if (source == nullptr || source->DataSet() == nullptr)
        return false;
    return dataSource_ == nullptr || dataSource_ == source;
}

// The enabled state is not checked here, so the dataset's own checks apply: dcPost outside an edit
// raises EDatabaseError, while dcCancel does nothing.
void TDataSetAction::ExecuteTarget(TObject* Target) {
    TDataSet* dataSet = TargetDataSet(Target);
    if (dataSet == nullptr)
        return;
    switch (command_) {
    case dcFirst:
        dataSet->First();
        break;
    case dcPrior:
        dataSet->Prior();
        break;
    case dcNext:
        dataSet->Next();
        break;
    case dcLast:
        dataSet->Last();
        break;
    case dcInsert:
        dataSet->Insert();
        break;
    case dcDelete:
        dataSet->Delete();
        break;
    case dcEdit:
        dataSet->Edit();
        break;
    case dcPost:
        dataSet->Post();
        break;
    case dcCancel:
        dataSet->Cancel();
        break;
    }
}

void TDataSetAction::UpdateTarget(TObject* Target) {
    const TDataSet* ds = TargetDataSet(Target);
    const bool active = ds != nullptr && ds->Active();
    // Testing active first also protects against a null dataset, here and in the cases below.
    const bool editing = active && IsEditMode(ds->State());
    bool enabled = false;
    switch (command_) {
    case dcFirst:
    case dcPrior:
        // Right after opening a dataset with 3 rows, Bof is true and Eof false: dcFirst and
        // dcPrior are disabled, dcNext and dcLast enabled.
        enabled = active && !ds->Bof();
        break;
    case dcNext:
    case dcLast:
        enabled = active && !ds->Eof();
        break;
    case dcInsert:
        enabled = active && ds->CanModify();
        break;
    case dcDelete:
        enabled = active && ds->CanModify() && !ds->IsEmpty();
        break;
    case dcEdit:
        enabled = active && ds->CanModify() && !editing;
        break;
    case dcPost:
    case dcCancel:
        enabled = editing;
        break;
    }
    SetEnabled(enabled);
}

} // namespace fw
