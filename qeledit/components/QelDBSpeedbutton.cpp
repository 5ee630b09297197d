#include "qeledit/components/QelDBSpeedbutton.h"

#include "qeledit/framework/controls/ControlMessages.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/db/Field.h"

using namespace fw;

TQelDBSpeedbutton::TQelDBSpeedbutton(TComponent* AOwner)
    : TQelSpeedbutton(AOwner), dataLink_(std::make_unique<TFieldDataLink>()) {
    dataLink_->SetControl(this);
    dataLink_->SetOnDataChange([this](TObject* Sender) { DataChange(Sender); });
}

TQelDBSpeedbutton::~TQelDBSpeedbutton() {
    dataLink_->SetOnDataChange(nullptr);
    dataLink_->SetControl(nullptr);
    dataLink_.reset();
}

void TQelDBSpeedbutton::Publish(TPropertyBuilder<TQelDBSpeedbutton>& p) {
    using B = TQelDBSpeedbutton;
    // The value is the field's: a stored one would be refused when read, as nothing can edit
    // yet. Declared again, it keeps its inherited place.
    p.Str("QelValue", &B::QelValue, &B::SetQelValue)
        .Stored(false)
        .Component("Datasource", &B::GetDatasource, &B::SetDatasource)
        .Str("Datafield", &B::GetDatafield, &B::SetDatafield);
}

TDataSource* TQelDBSpeedbutton::GetDatasource() const {
    return dataLink_->DataSource();
}

void TQelDBSpeedbutton::SetDatasource(TDataSource* Value) {
    dataLink_->SetDataSource(Value);
    if (Value != nullptr)
        Value->FreeNotification(this);
}

std::string TQelDBSpeedbutton::GetDatafield() const {
    return dataLink_->FieldName();
}

void TQelDBSpeedbutton::SetDatafield(const std::string& Value) {
    dataLink_->SetFieldName(Value);
}

TField* TQelDBSpeedbutton::Field() const {
    return dataLink_->Field();
}

void TQelDBSpeedbutton::DataChange(TObject* /*Sender*/) {
    if (TField* field = dataLink_->Field())
        TQelSpeedbutton::SetQelValue(field->AsString());
}

void TQelDBSpeedbutton::SetQelValue(const std::string& Value) {
    // The dataset's events run user code that may free this button.
    const TControlTracker alive(this);
    if (!dataLink_->Edit() || alive.Deleted())
        return;
    TQelSpeedbutton::SetQelValue(Value);
    // Edit succeeding means a field is bound; the data change this write raises shows the
    // same value again through the base setter.
    dataLink_->Field()->SetAsString(QelValue());
    if (alive.Alive())
        dataLink_->Modified();
}

void TQelDBSpeedbutton::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_EXIT) {
        CMExit(Message);
        return;
    }
    TQelSpeedbutton::Dispatch(Message);
}

void TQelDBSpeedbutton::CMExit(TMessage& Message) {
    const TControlTracker alive(this);
    dataLink_->UpdateRecord();
    if (alive.Alive())
        DefaultHandler(Message);
}

void TQelDBSpeedbutton::Notification(TComponent* AComponent, TOperation Operation) {
    TQelSpeedbutton::Notification(AComponent, Operation);
    if (Operation == opRemove && dataLink_ && AComponent == dataLink_->DataSource())
        SetDatasource(nullptr);
}
