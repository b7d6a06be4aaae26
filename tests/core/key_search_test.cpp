#include "core/key_search.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace tulve {
namespace {

struct Month {
    qint64 record;
    int month;
};

// Whatever the table's length, the cursor's place (on a row, past the end) and the key
// (present, between two keys, before the first, after the last), the search finds what a
// plain binary search over the whole table finds, and leaves the cursor where the key stands.
TEST(FindFromCursor, FindsWhatABinarySearchFindsFromAnyCursor) {
    for (int size = 0; size <= 9; ++size) {
        std::vector<Month> rows;
        for (int i = 0; i < size; ++i)
            rows.push_back({10 * (i + 1), i});
        for (size_t start = 0; start <= rows.size() + 1; ++start) {
            for (qint64 key = 5; key <= 10 * size + 15; key += 5) {
                SCOPED_TRACE(testing::Message() << "size " << size << ", cursor " << start << ", key " << key);
                const auto expected = std::lower_bound(rows.begin(), rows.end(), key,
                                                       [](const Month& m, qint64 k) { return m.record < k; });
                size_t cursor = start;
                const Month* found = FindFromCursor(rows, cursor, key, &Month::record);
                EXPECT_EQ(cursor, static_cast<size_t>(expected - rows.begin()));
                if (key % 10 == 0 && key <= 10 * size) {
                    ASSERT_NE(found, nullptr);
                    EXPECT_EQ(found->record, key);
                    EXPECT_EQ(found, &*expected);
                } else {
                    EXPECT_EQ(found, nullptr);
                }
            }
        }
    }
}

}  // namespace
}  // namespace tulve
