/*
 * Hands the class descriptions of the data source, SQLite database, SQLite dataset and dataset
 * action to RegisterClasses in one call.
 */
#include "framework/db/DbRegistration.h"

#include "framework/classes/ClassRegistry.h"
#include "framework/db/DataSetAction.h"
#include "framework/db/DataSource.h"
#include "framework/db/SQLiteDataSet.h"
#include "framework/db/SQLiteDatabase.h"

namespace fw {

void RegisterDbClasses() {
    RegisterClasses({&TDataSource::ClassInfo, &TSQLiteDatabase::ClassInfo,
                     &TSQLiteDataSet::ClassInfo, &TDataSetAction::ClassInfo});
}

} // namespace fw
