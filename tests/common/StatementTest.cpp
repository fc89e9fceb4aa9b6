/*
 * Checks that values bound to a leased statement are copied when bound, and that each connection
 * Database makes, whether created, in memory or opened, carries no mutex of its own.
 */
#include "TempDir.h"
#include "db/Database.h"
#include "db/Statement.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <vector>

using namespace db;

TEST(Statement, BoundValuesAreCopiesTheCallerMayChangeAtOnce)
{
    auto d = Database::createInMemory();
    const Database::Lease s(*d, "SELECT ? || ? || ?");
    std::vector<Value> values{std::string("YB0AAA"), std::string("-")};
    std::string rst = "59";
    // The values and the string are changed after binding and before the step, and the result
    // still reads YB0AAA-59, so each bind took its own copy.
    s->bindAll(values);
    s->bind(3, rst);
    std::get<std::string>(values[0])[0] = 'X';
    values[1] = std::int64_t{7};
    rst[0] = '4';
    ASSERT_TRUE(s->step());
    EXPECT_EQ(std::get<std::string>(s->column(0)), "YB0AAA-59");
}

TEST(Database, ConnectionsCarryNoMutexOfTheirOwn)
{
    // Each program uses its connections from its one thread only.
    TempDir dir;
    const auto file = dir.path() / "RollCall.MDB";
    const auto created = Database::create(file);
    // sqlite3_db_mutex returns null when the connection has no mutex.
    EXPECT_EQ(sqlite3_db_mutex(created->handle()), nullptr);
    EXPECT_EQ(sqlite3_db_mutex(Database::createInMemory()->handle()), nullptr);
    for (auto access : {Database::Access::ReadWrite, Database::Access::ReadOnly})
        EXPECT_EQ(sqlite3_db_mutex(Database::open(file, access)->handle()), nullptr);
}
