#include "qeledit/framework/base/HandleTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace fw;

namespace {

// Handles come in steps (sequential values) and in scattered values; records are removed in
// every order. Each step is checked against a plain map, so that a removal that breaks a probe
// run (a record that can no longer be found) or leaves a stale one shows at once.
TEST(HandleTable, FindsExactlyWhatWasInsertedAndNotTaken) {
    struct Case {
        const char* name;
        std::uintptr_t step; // 0: random values
    };
    for (const Case c : {Case{"sequential", 4}, Case{"wide steps", 4096}, Case{"random", 0}}) {
        SCOPED_TRACE(c.name);
        HandleTable<int> table;
        std::unordered_map<std::uintptr_t, int> expected;
        std::vector<std::uintptr_t> live;
        std::mt19937_64 random(7);
        std::uintptr_t next = 0x1000;
        for (int round = 0; round < 20000; ++round) {
            const bool add = live.empty() || random() % 3 != 0;
            if (add) {
                next = c.step ? next + c.step : (random() | 1);
                table.Insert(next, std::make_unique<int>(round));
                expected[next] = round;
                live.push_back(next);
            } else {
                const std::size_t at = random() % live.size();
                const std::uintptr_t value = live[at];
                live[at] = live.back();
                live.pop_back();
                std::unique_ptr<int> taken = table.Take(value);
                ASSERT_NE(taken, nullptr);
                EXPECT_EQ(*taken, expected[value]);
                expected.erase(value);
                EXPECT_EQ(table.Find(value), nullptr);
                EXPECT_EQ(table.Take(value), nullptr);
            }
            ASSERT_EQ(table.size(), expected.size());
            if (round % 997 == 0)
                for (const auto& [value, record] : expected) {
                    const int* found = table.Find(value);
                    ASSERT_NE(found, nullptr) << value;
                    EXPECT_EQ(*found, record);
                }
        }
        EXPECT_EQ(table.Find(0), nullptr);
        EXPECT_EQ(table.Find(next + 1), nullptr);
    }
}

TEST(HandleTable, InsertingAgainReplacesTheRecord) {
    HandleTable<int> table;
    EXPECT_EQ(table.Find(0x1000), nullptr);
    EXPECT_EQ(table.Take(0x1000), nullptr);
    table.Insert(0x1000, std::make_unique<int>(1));
    table.Insert(0x1000, std::make_unique<int>(2));
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(*table.Find(0x1000), 2);
}

// The record found last is answered again without a probe: whatever changes the table after
// it was found must show in the next lookup of the same value.
TEST(HandleTable, WhatChangesAfterALookupShowsInTheNextOne) {
    struct Case {
        const char* name;
        void (*change)(HandleTable<int>&);
        int expected; // the record then found at 0x1000; 0 for none
    };
    const Case cases[] = {
        {"taken", [](HandleTable<int>& t) { t.Take(0x1000); }, 0},
        {"replaced", [](HandleTable<int>& t) { t.Insert(0x1000, std::make_unique<int>(2)); }, 2},
        {"taken and inserted again",
         [](HandleTable<int>& t) {
             t.Take(0x1000);
             t.Insert(0x1000, std::make_unique<int>(3));
         },
         3},
        {"grown",
         [](HandleTable<int>& t) {
             for (std::uintptr_t v = 0x2000; v < 0x2000 + 4 * 1000; v += 4)
                 t.Insert(v, std::make_unique<int>(0));
         },
         1},
        {"another taken",
         [](HandleTable<int>& t) {
             t.Find(0x1004);
             t.Take(0x1004);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandleTable<int> table;
        table.Insert(0x1000, std::make_unique<int>(1));
        table.Insert(0x1004, std::make_unique<int>(4));
        ASSERT_NE(table.Find(0x1000), nullptr);
        c.change(table);
        const int* found = table.Find(0x1000);
        if (c.expected == 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, c.expected);
        }
        EXPECT_EQ(table.Find(0x1004) != nullptr, std::string_view(c.name) != "another taken");
    }
}

} // namespace
