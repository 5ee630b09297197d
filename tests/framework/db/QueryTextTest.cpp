// The scan in front of the engines: which keyword a text starts with and whether a second
// statement follows, whatever quotes and comments hide.

#include "qeledit/framework/db/QueryText.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

constexpr TSqlEngine Pg = TSqlEngine::PostgreSQL;
constexpr TSqlEngine Lite = TSqlEngine::SQLite;

TEST(QueryTextTest, TheLeadingKeywordComesAfterCommentsAndParentheses) {
    struct TCase {
        const char* Sql;
        TSqlEngine Engine;
        const char* Keyword;
    } cases[] = {
        {"select 1", Pg, "SELECT"},
        {" \n\t( ( Values (1)))", Pg, "VALUES"},
        {"-- COPY\nwith x as (select 1) table x", Pg, "WITH"},
        {"/* /* SELECT */ */ COPY t TO STDOUT", Pg, "COPY"},
        // SQLite ends a comment at the first */.
        {"/* /* SELECT */ DELETE FROM t", Lite, "DELETE"},
        {"/* never closed SELECT", Pg, ""},
        {"\"select\" 1", Pg, ""},
        {"$1", Pg, ""},
        {"", Pg, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LeadingKeyword(c.Sql, c.Engine), c.Keyword) << c.Sql;
    for (const char* query : {"SELECT", "WITH", "VALUES", "TABLE"})
        EXPECT_TRUE(IsQueryKeyword(query));
    for (const char* other : {"COPY", "EXPLAIN", "select", "SELECTED", ""})
        EXPECT_FALSE(IsQueryKeyword(other)) << other;
}

TEST(QueryTextTest, ASecondStatementIsFoundOutsideQuotesAndComments) {
    struct TCase {
        const char* Sql;
        TSqlEngine Engine;
        bool Second;
    } cases[] = {
        {"SELECT 1", Pg, false},
        {"SELECT 1;", Pg, false},
        {"SELECT 1; ; -- done\n /* and */", Pg, false},
        {"SELECT 1; SELECT 2", Pg, true},
        {"SELECT 1;-- a\nCOPY t TO STDOUT", Pg, true},
        {"SELECT ';', \"a;b\", $$;$$, $q$ $$; $q$, E'\\';', 'it''s;' FROM t", Pg, false},
        {"SELECT E'\\'; DROP TABLE t; --'", Pg, false},
        // Without the E, the backslash is an ordinary character and the string ends there.
        {"SELECT '\\'; DROP TABLE t; --'", Pg, true},
        {"SELECT a$b$c, $1; DROP TABLE t", Pg, true},
        {"SELECT 1 /* ; /* ; */ ; */", Pg, false},
        {"SELECT [a;b], `c;d` FROM t", Lite, false},
        {"SELECT 1 /* /* */ ; DROP TABLE t", Lite, true},
        {"SELECT 'never closed; DROP", Pg, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(HoldsSecondStatement(c.Sql, c.Engine), c.Second) << c.Sql;
}

} // namespace
