#include "qeledit/components/QelDBSpeedbutton.h"

#include "qeledit/framework/controls/ControlMessages.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/db/Field.h"

using namespace fw;

TQelDBSpeedbutton::TQelDBSpeedbutton(TComponent* AOwner) : TQelSpeedbutton(AOwner) {}

TQelDBSpeedbutton::~TQelDBSpeedbutton() {
    if (dataLink_) {
        dataLink_->SetOnDataChange(nullptr);
        dataLink_->SetControl(nullptr);
    }
    dataLink_.reset();
}

TFieldDataLink* TQelDBSpeedbutton::DataLink() const {
    if (dataLink_)
        return dataLink_.get();
    auto* self = const_cast<TQelDBSpeedbutton*>(this);
    dataLink_ = std::make_unique<TFieldDataLink>();
    dataLink_->SetControl(self);
    dataLink_->SetOnDataChange([self](TObject* Sender) { self->DataChange(Sender); });
    return dataLink_.get();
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

// Read without making the link: a button without one reads as a fresh link does.
TDataSource* TQelDBSpeedbutton::GetDatasource() const {
    return dataLink_ ? dataLink_->DataSource() : nullptr;
}

void TQelDBSpeedbutton::SetDatasource(TDataSource* Value) {
    DataLink()->SetDataSource(Value);
    if (Value != nullptr)
        Value->FreeNotification(this);
}

std::string TQelDBSpeedbutton::GetDatafield() const {
    return dataLink_ ? dataLink_->FieldName() : std::string();
}

void TQelDBSpeedbutton::SetDatafield(const std::string& Value) {
    DataLink()->SetFieldName(Value);
}

TField* TQelDBSpeedbutton::Field() const {
    return dataLink_ ? dataLink_->Field() : nullptr;
}

void TQelDBSpeedbutton::DataChange(TObject* /*Sender*/) {
    if (TField* field = Field())
        TQelSpeedbutton::SetQelValue(field->AsString());
}

void TQelDBSpeedbutton::SetQelValue(const std::string& Value) {
    // The dataset's events run user code that may free this button.
    const TControlTracker alive(this);
    if (!DataLink()->Edit() || alive.Deleted())
        return;
    TQelSpeedbutton::SetQelValue(Value);
    // Edit succeeding means a field is bound; the data change this write raises shows the
    // same value again through the base setter.
    DataLink()->Field()->SetAsString(QelValue());
    if (alive.Alive())
        DataLink()->Modified();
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
    DataLink()->UpdateRecord();
    if (alive.Alive())
        DefaultHandler(Message);
}

void TQelDBSpeedbutton::Notification(TComponent* AComponent, TOperation Operation) {
    TQelSpeedbutton::Notification(AComponent, Operation);
    if (Operation == opRemove && dataLink_ && AComponent == dataLink_->DataSource())
        SetDatasource(nullptr);
}
