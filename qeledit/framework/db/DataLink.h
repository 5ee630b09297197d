#pragma once
// The bond between one data-aware object and a data source. The data source passes every
// data event of its dataset to the link, which turns it into calls of its virtual operations
// (ActiveChanged, DataSetChanged, RecordChanged, EditingChanged, UpdateData ...). Everything
// is synchronous. A link's data source may be destroyed first: the link is then unbound.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/LifeToken.h"
#include "qeledit/framework/classes/Persistent.h"
#include "qeledit/framework/db/DbTypes.h"

namespace fw {

class TBasicAction;
class TDataSet;
class TDataSource;
class TField;

class QEL_API TDataLink : public TPersistent, public TDataSourceClient {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TDataLink, TPersistent>("TDataLink");
    TClass ClassType() const override { return &ClassInfo; }

    TDataLink() = default;
    ~TDataLink() override;

    TDataSource* DataSource() const { return dataSource_; }
    // Raises EDatabaseError while DataSourceFixed is set.
    void SetDataSource(TDataSource* Value);
    // A link whose data source belongs to its container (a grid of controls) may not rebind.
    bool DataSourceFixed() const { return dataSourceFixed_; }
    void SetDataSourceFixed(bool Value) { dataSourceFixed_ = Value; }
    // Bound to a data source whose dataset is open.
    bool Active() const { return active_; }
    // The dataset is in an editing state and the link is not read-only.
    bool Editing() const { return editing_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool Value);
    TDataSet* DataSet() const;
    // One record at a time: the current one.
    int ActiveRecord() const { return 0; }
    int RecordCount() const { return active_ ? 1 : 0; }

    // Asks the data source to start editing; whether the link is editing afterwards.
    bool Edit();
    // Calls UpdateData; exceptions from it pass to the caller.
    void UpdateRecord();
    // True when Action is a dataset action that acts on this link's data source.
    virtual bool ExecuteAction(TBasicAction* Action);
    virtual bool UpdateAction(TBasicAction* Action);

    // For the data source.
    void DataEvent(TDataEvent Event, TField* Info) override;
    void DataSourceGone(TDataSource* Source) override;

protected:
    // Expires when the link is destroyed: the control that owns a link may be freed by a
    // handler that the link's events run.
    const TLifeToken& LifeToken() const { return lifeToken_; }

    virtual void ActiveChanged() {}
    virtual void CheckBrowseMode() {}
    // By default a whole change of the dataset is a change of the record.
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int) { DataSetChanged(); }
    virtual void EditingChanged() {}
    virtual void FocusControl(TField*) {}
    virtual void LayoutChanged() { DataSetChanged(); }
    // Field is nil for the whole record.
    virtual void RecordChanged(TField*) {}
    virtual void UpdateData() {}

private:
    void UpdateState();
    void SetActive(bool Value);
    void SetEditing(bool Value);

    TDataSource* dataSource_ = nullptr;
    bool dataSourceFixed_ = false;
    bool active_ = false;
    bool editing_ = false;
    bool readOnly_ = false;
    bool updating_ = false;
    TLifeToken lifeToken_;
};

} // namespace fw
