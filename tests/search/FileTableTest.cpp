#include "search/FileTable.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A results list may keep the names in the table's buffer: whatever the table does next, the names it
// handed out stay where they were and read the same.
TEST(FileTable, NamesHandedOutStayPutWhenTheTableGrowsOrEmpties) {
    search::FileTable table;
    table.beginFolder("/photos/");
    table.add("IMG_0001.JPG", 10);
    table.add("IMG_0002.JPG", 20);
    const auto names = table.names();
    const std::string_view first = table.name(1);
    ASSERT_GE(first.data(), names->data());

    for (int k = 0; k < 10'000; ++k)
        table.add("later " + std::to_string(k) + ".txt", k);
    table.shrinkToFit();
    EXPECT_EQ(first, "IMG_0001.JPG");
    EXPECT_EQ(*names, "IMG_0001.JPGIMG_0002.JPG");
    EXPECT_EQ(table.name(2), "IMG_0002.JPG");
    EXPECT_EQ(table.name(10'002), "later 9999.txt");

    table.clear();
    EXPECT_EQ(first, "IMG_0001.JPG");
    EXPECT_EQ(table.count(), 0);
}

} // namespace
