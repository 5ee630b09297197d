// The published tables of the SQL datasets as form files and the designer read them: every
// name in its place, with its kind, default, class and stored rule.

#include "qeledit/framework/db/PgDataSet.h"
#include "qeledit/framework/db/SQLiteDataSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace fw;

namespace {

// "Name Kind default class stored", "-" for what a property does not have.
std::vector<std::string> Describe(const TComponent& Instance) {
    std::vector<std::string> rows;
    for (const auto& prop : Instance.ClassType()->Properties()) {
        std::string row = prop->Name() + " " + PropertyKindName(prop->Kind());
        row += " " + (prop->HasDefault() ? "'" + prop->Default().AsString() + "'" : "-");
        row +=
            " " + std::string(prop->PropertyClass() != nullptr ? prop->PropertyClass()->ClassName()
                                                               : "-");
        row += prop->IsStored(Instance) ? " stored" : " not-stored";
        rows.push_back(row);
    }
    return rows;
}

// What every dataset publishes first: the component's, then the dataset's state and events.
std::vector<std::string> DataSetRows() {
    std::vector<std::string> rows = {"Name String - - not-stored", "Tag Integer '0' - stored",
                                     "Active Boolean 'False' - stored"};
    for (const char* event :
         {"BeforeOpen", "AfterOpen", "BeforeClose", "AfterClose", "BeforeInsert", "AfterInsert",
          "BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "BeforeCancel", "AfterCancel",
          "BeforeDelete", "AfterDelete", "BeforeScroll", "AfterScroll", "OnNewRecord"})
        rows.push_back(std::string(event) + " Event - - stored");
    return rows;
}

TEST(SqlDataSetPropertiesTest, EachEngineListsItsConnectionBeforeTheSharedSource) {
    struct Case {
        std::unique_ptr<TComponent> instance;
        std::vector<std::string> own; // after the dataset's rows
    };
    Case cases[] = {
        {std::make_unique<TSQLiteDataSet>(nullptr),
         {"Database Component - TSQLiteDatabase stored", "DatabaseName String '' - stored"}},
        {std::make_unique<TPgDataSet>(nullptr),
         {"Database Component - TPgDatabase stored", "ConnectionString String '' - stored"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.instance->ClassName());
        std::vector<std::string> expected = DataSetRows();
        expected.insert(expected.end(), c.own.begin(), c.own.end());
        for (const char* shared :
             {"TableName String '' - stored", "SQL Class - TStrings stored",
              "ReadOnly Boolean 'False' - stored", "LiveRefresh Boolean 'False' - stored"})
            expected.push_back(shared);
        EXPECT_EQ(Describe(*c.instance), expected);
    }
}

} // namespace
