#pragma once
// Connects a dataset to data-aware controls: it passes the dataset's data events on to its
// data links, and raises OnDataChange, OnStateChange and OnUpdateData for code that watches
// the dataset without a control. Its State is the dataset's while Enabled, else dsInactive.
// Destroying either side leaves the other without a dangling reference.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/db/DbTypes.h"

#include <functional>
#include <vector>

namespace fw {

class TDataSet;

using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

class QEL_API TDataSource : public TComponent, public TDataSetClient {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TDataSource, TComponent>("TDataSource");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TDataSource>& p);

    explicit TDataSource(TComponent* AOwner);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* Value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool Value);
    // Whether Edit (and so a data-aware control the user types into) may start editing.
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool Value) { autoEdit_ = Value; }
    TDataSetState State() const { return state_; }
    // Puts a browsing dataset into dsEdit when AutoEdit is set.
    void Edit();
    bool IsLinkedTo(const TDataSet* DataSet) const {
        return DataSet != nullptr && dataSet_ == DataSet;
    }

    const TDataChangeEvent& OnDataChange() const { return onDataChange_; }
    void SetOnDataChange(TDataChangeEvent Value) { onDataChange_ = std::move(Value); }
    const TNotifyEvent& OnStateChange() const { return onStateChange_; }
    void SetOnStateChange(TNotifyEvent Value) { onStateChange_ = std::move(Value); }
    const TNotifyEvent& OnUpdateData() const { return onUpdateData_; }
    void SetOnUpdateData(TNotifyEvent Value) { onUpdateData_ = std::move(Value); }

    // For the dataset and the links.
    void DataEvent(TDataEvent Event, TField* Info) override;
    void AddDataLink(TDataSourceClient* Link);
    void RemoveDataLink(TDataSourceClient* Link);
    int DataLinkCount() const { return static_cast<int>(links_.size()); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void DataSetDestroying() override { SetDataSet(nullptr); }
    void NotifyState();
    void NotifyLinks(TDataEvent Event, TField* Info);

    TDataSet* dataSet_ = nullptr;
    std::vector<TDataSourceClient*> links_;
    TDataSetState state_ = dsInactive;
    bool enabled_ = true;
    bool autoEdit_ = true;
    TDataChangeEvent onDataChange_;
    TNotifyEvent onStateChange_;
    TNotifyEvent onUpdateData_;
};

} // namespace fw
