/*
 * Checks db::NamedParams::parse with one SQL text per case. Each :name outside single-quoted
 * strings, double-quoted identifiers and both comment styles becomes ?. names collects each
 * distinct name once, in first-use order. positions gives, for each ? in turn, the index of its
 * name in names. A quote left open hides everything after it.
 */
#include "db/NamedParams.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case
{
    const char* sql;
    const char* expected;
    QStringList names;
    std::vector<int> positions;
};

class NamedParamsTest : public testing::TestWithParam<Case>
{
};

TEST_P(NamedParamsTest, ReplacesNamesOutsideQuotesAndComments)
{
    const Case& c = GetParam();
    const db::NamedParams parsed = db::NamedParams::parse(QString::fromUtf8(c.sql));
    EXPECT_EQ(parsed.sql, QString::fromUtf8(c.expected));
    EXPECT_EQ(parsed.names, c.names);
    EXPECT_EQ(parsed.positions, c.positions);
}

// In the second case :V reuses index 0 of :v, so names match without regard to case and keep the
// first spelling; in the last case a colon right after a word character starts no parameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamedParamsTest,
    testing::Values(
        Case{"SELECT * FROM t WHERE a=:a AND b = :b", "SELECT * FROM t WHERE a=? AND b = ?", {"a", "b"}, {0, 1}},
        Case{"UPDATE t SET x=:v WHERE id=:id OR y=:V", "UPDATE t SET x=? WHERE id=? OR y=?", {"v", "id"}, {0, 1, 0}},
        Case{"SELECT ':x', 'it''s :y', :z FROM t", "SELECT ':x', 'it''s :y', ? FROM t", {"z"}, {0}},
        Case{"SELECT \"a:b\" FROM t WHERE c=:c", "SELECT \"a:b\" FROM t WHERE c=?", {"c"}, {0}},
        Case{"SELECT 1 -- :skip\nFROM t WHERE d=:d", "SELECT 1 -- :skip\nFROM t WHERE d=?", {"d"}, {0}},
        Case{"SELECT /* :skip\n :too */ :e FROM t", "SELECT /* :skip\n :too */ ? FROM t", {"e"}, {0}},
        Case{"INSERT INTO t VALUES (:a_1,:b$2)", "INSERT INTO t VALUES (?,?)", {"a_1", "b$2"}, {0, 1}},
        Case{"SELECT 'unclosed :x", "SELECT 'unclosed :x", {}, {}},
        Case{"SELECT 'č:ř' || :jmeno FROM t", "SELECT 'č:ř' || ? FROM t", {"jmeno"}, {0}},
        Case{"SELECT a:b FROM t", "SELECT a:b FROM t", {}, {}}));

} // namespace
