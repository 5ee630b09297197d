#pragma once
// A standard dataset command (First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel)
// for a data source: its own DataSource when set, else whichever data source a data-aware
// control offers as target. Updating sets Enabled from the dataset's state.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/BasicAction.h"

namespace fw {

class TDataSource;
class TDataSet;

enum TDataSetCommand {
    dcFirst,
    dcPrior,
    dcNext,
    dcLast,
    dcInsert,
    dcDelete,
    dcEdit,
    dcPost,
    dcCancel
};

class QEL_API TDataSetAction : public TBasicAction {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TDataSetAction, TBasicAction>("TDataSetAction");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TDataSetAction>& p);

    explicit TDataSetAction(TComponent* AOwner) : TBasicAction(AOwner) {}
    ~TDataSetAction() override;

    TDataSetCommand Command() const { return command_; }
    void SetCommand(TDataSetCommand Value) { command_ = Value; }
    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* Value);

    bool HandlesTarget(TObject* Target) const override;
    void ExecuteTarget(TObject* Target) override;
    void UpdateTarget(TObject* Target) override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TDataSet* TargetDataSet(TObject* Target) const;

    TDataSetCommand command_ = dcFirst;
    TDataSource* dataSource_ = nullptr;
};

} // namespace fw
