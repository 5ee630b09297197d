#pragma once
// TQelDBSpeedbutton: the value-cycling speed button bound to one field of a dataset. The
// field's value, as text, is the button's QelValue (shown without writing back); a click that
// moves to the next value puts the dataset into editing and writes that value into the field
// at once. While the link cannot edit (no data source, no field, a dataset that cannot be
// modified) clicks and assignments to QelValue change nothing. Form files do not store the
// value.

#include "qeledit/components/QelSpeedbutton.h"
#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/DataSource.h"
#include "qeledit/framework/db/FieldDataLink.h"

#include <memory>
#include <string>

class QEL_API TQelDBSpeedbutton : public TQelSpeedbutton {
public:
    static constexpr fw::TClassInfo ClassInfo =
        fw::DescribeClass<TQelDBSpeedbutton, TQelSpeedbutton>("TQelDBSpeedbutton");
    fw::TClass ClassType() const override { return &ClassInfo; }
    static void Publish(fw::TPropertyBuilder<TQelDBSpeedbutton>& p);

    explicit TQelDBSpeedbutton(fw::TComponent* AOwner);
    ~TQelDBSpeedbutton() override;

    // Spelled with lower-case s and f, as form files store them.
    fw::TDataSource* Datasource() const { return GetDatasource(); }
    fw::TDataSource* GetDatasource() const;
    // Takes effect at once, also while loading; registers for the source's free notification.
    void SetDatasource(fw::TDataSource* Value);
    std::string Datafield() const { return GetDatafield(); }
    std::string GetDatafield() const;
    void SetDatafield(const std::string& Value);

    // The link's field, nullptr while none is bound.
    fw::TField* Field() const;
    // The link to the field, made on first use: a button that is never bound costs no link.
    fw::TFieldDataLink* DataLink() const;

    // Starts editing first; when the link cannot edit, nothing changes.
    void SetQelValue(const std::string& Value) override;

    void Dispatch(fw::TMessage& Message) override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    // The link's OnDataChange: shows the field's value through the base setter.
    void DataChange(fw::TObject* Sender);
    // Updates the record; its exception passes on and the default handling is skipped.
    void CMExit(fw::TMessage& Message);

private:
    mutable std::unique_ptr<fw::TFieldDataLink> dataLink_;
};

// Registers the data-aware classes (and the data layer's) for form files.
QEL_API void RegisterQelDBClasses();
