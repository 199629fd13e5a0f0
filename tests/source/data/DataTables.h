/*
 * Shared support for the data tests: it parses the game's table description, resets the global
 * tables, and offers a fixture with a temporary folder to write data files into. The tables are
 * globals that outlive a test, so the fixture empties them both before and after. Tests either
 * write a whole described data set or build a single file byte by byte.
 */
#ifndef QBX_TESTS_DATA_TABLES_H_INCLUDED
#define QBX_TESTS_DATA_TABLES_H_INCLUDED

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "data/Arrays.h"
#include "lib/qbxdata_writer/Description.h"
#include "lib/qbxdata_writer/TableWriter.h"
#include "TestAppFolder.h"

namespace datatest
{

//! The game's own description (the one the build writes the data set
//! from), parsed once.
inline const qbxdata::Tables& committedTables()
{
    // A static local, so the parsing runs at the first call and a failure is reported in the test
    // that made it.
    static const qbxdata::Tables tables = [] {
        qbxdata::Tables t;
        std::string error;
        const bool ok = qbxdata::loadDescription(std::string(QBX_SOURCE_DIR) + "/data/tables/tables.txt", t, error);
        EXPECT_TRUE(ok) << error;
        return t;
    }();
    return tables;
}

template <class Table>
void emptyTable()
{
    for (auto& r : Table::members) {
        // Destroying the record first releases what it owns; building it anew with empty
        // parentheses then zeroes its plain fields.
        std::destroy_at(&r);
        new (&r) typename Table::Record();
    }
}

//! Every table back to its state before main: all zero, no lists.
inline void emptyAllTables()
{
    emptyTable<Arrays::BasicFormationInfoArray>();
    emptyTable<Arrays::ComputerFormationAllowPerDifficultyLevel>();
    emptyTable<Arrays::Bouttons>();
    emptyTable<Arrays::AnimationStances>();
    emptyTable<Arrays::CameraModes>();
    emptyTable<Arrays::PathsColor>();
    emptyTable<Arrays::PlayerNumbersInfo>();
    emptyTable<Arrays::ListMatch>();
    emptyTable<Arrays::schedule>();
    emptyTable<Arrays::FormationInfoArray>();
    emptyTable<Arrays::Playbook>();
    for (const Arrays::Roster& r : Arrays::RostersInFileOrder) {
        // Rosters are reached through a pointer and a count, so their players are rebuilt one by
        // one.
        for (uint32_t i = 0; i < r.count; ++i) {
            r.members[i].~Player();
            new (&r.members[i]) Structs::Player();
        }
    }
}

//! Little-endian bytes built by hand, to pin the file layout down.
struct Bytes
{
    std::vector<uint8_t> b;
    Bytes& u8(uint32_t v)
    {
        // Keeps the low byte alone, which lets u16 and u32 pass shifted values without masking:
        // u16(0x1234) appends 0x34, then 0x12.
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    Bytes& u16(uint32_t v) { return u8(v).u8(v >> 8); }
    Bytes& u32(uint32_t v) { return u16(v).u16(v >> 16); }
    // A 32-bit length and then the characters, without a terminator: "AB" becomes 02 00 00 00 41
    // 42.
    Bytes& text(const std::string& s)
    {
        u32(static_cast<uint32_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};

//! A temporary application folder, with every table emptied before and after.
class DataFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        emptyAllTables();
        app = std::make_unique<TestAppFolder>();
        ASSERT_TRUE(app->ok());
    }

    void TearDown() override
    {
        app.reset();
        emptyAllTables();
    }

    void writeTables(const qbxdata::Tables& tables)
    {
        std::string error;
        // A fatal failure here leaves this helper only; the calling test carries on.
        ASSERT_TRUE(qbxdata::writeTables(tables, app->dir(), error)) << error;
    }

    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) { app->write(name, bytes); }

    // Returns what f prints to standard output, which also keeps expected error lines out of the
    // test log.
    static std::string printed(const std::function<void()>& f)
    {
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }

    std::unique_ptr<TestAppFolder> app;
};

} // namespace datatest

#endif
