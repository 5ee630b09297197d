#pragma once
// The enumerations and constants shared by datasets, fields, data sources and data links, and
// the two steps data events take: from a dataset to its data sources, from a source to its
// links.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/Alignment.h"

namespace fw {

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields };

// The states in which field values may be written.
constexpr bool IsEditMode(TDataSetState State) {
    return State == dsEdit || State == dsInsert || State == dsSetKey;
}

enum TDataEvent {
    deFieldChange,
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deLayoutChange,
    deUpdateRecord,
    deUpdateState,
    deCheckBrowseMode,
    deFocusControl
};

enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftDate,
    ftTime,
    ftDateTime,
    ftMemo,
    ftBlob,
    ftLargeint,
    ftFMTBcd
};

// Days since 1899-12-30, the fraction being the time of day.
using TDateTime = double;

class TDataSource;
class TField;

// What a dataset asks of each data source attached to it (TDataSource is one).
class QEL_API TDataSetClient {
public:
    virtual void DataEvent(TDataEvent Event, TField* Info) = 0;
    // The dataset is being destroyed: the source lets go of it.
    virtual void DataSetDestroying() = 0;

protected:
    ~TDataSetClient() = default;
};

// What a data source asks of each data link bound to it (TDataLink is one).
class QEL_API TDataSourceClient {
public:
    virtual void DataEvent(TDataEvent Event, TField* Info) = 0;
    // Source no longer holds the link: the link is unbound.
    virtual void DataSourceGone(TDataSource* Source) = 0;

protected:
    ~TDataSourceClient() = default;
};

} // namespace fw
