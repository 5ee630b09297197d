#pragma once
// Makes the data-access components known to form files and designers by class name:
// TDataSource, TSQLiteDatabase, TSQLiteDataSet, TPgDatabase, TPgDataSet and
// TDataSetAction. Safe to call more than once.

#include "qeledit/framework/base/Export.h"

namespace fw {

QEL_API void RegisterDbClasses();

} // namespace fw
