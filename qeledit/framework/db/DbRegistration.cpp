/*
 * Passes the class descriptions of the data-access components to the class registry in one call.
 */
#include "qeledit/framework/db/DbRegistration.h"

#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/db/DataSetAction.h"
#include "qeledit/framework/db/DataSource.h"
#include "qeledit/framework/db/PgDataSet.h"
#include "qeledit/framework/db/PgDatabase.h"
#include "qeledit/framework/db/SQLiteDataSet.h"
#include "qeledit/framework/db/SQLiteDatabase.h"

namespace fw {

void RegisterDbClasses() {
    // The registry gets addresses of static members, which stay valid for the whole run. A further
    // component needs its include and an entry here.
    RegisterClasses({&TDataSource::ClassInfo, &TSQLiteDatabase::ClassInfo,
                     &TSQLiteDataSet::ClassInfo, &TPgDatabase::ClassInfo, &TPgDataSet::ClassInfo,
                     &TDataSetAction::ClassInfo});
}

} // namespace fw
