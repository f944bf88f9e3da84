#include "updater/VersionNumber.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *a;
    const char *b;
    int expected; // sign of a <=> b; 2 = not comparable
};

int sign(std::optional<std::strong_ordering> order)
{
    if (!order)
        return 2;
    return *order < 0 ? -1 : *order > 0 ? 1 : 0;
}

} // namespace

TEST(VersionNumberTest, ComparesPartByPartAsNumbers)
{
    const Case cases[] = {
        {"2.10", "2.9", 1},
        {"2.9", "2.10", -1},
        {"2.1", "2.1.0", 0},
        {"2.1.0.0", "2.1", 0},
        {"2.1.1", "2.1", 1},
        {"2.01", "2.1", 0},
        {"3", "2.99.99", 1},
        {"0", "0.0", 0},
        // Parts longer than any integer type still compare by value.
        {"2.100000000000000000000", "2.99999999999999999999", 1},
        {"2.000000000000000000001", "2.1", 0},
        // Anything that is not digits and single dots cannot be compared.
        {"", "2.1", 2},
        {"2.1", "", 2},
        {"2.x", "2.1", 2},
        {"2..1", "2.1", 2},
        {"2.1.", "2.1", 2},
        {".2", "2", 2},
        {"v2.2", "2.1", 2},
        {" 2.2", "2.1", 2},
        {"2.2-beta", "2.1", 2},
        {"-2", "2", 2},
        {"+3", "2", 2},
        {"\xd9\xa3", "2", 2}, // a non-ASCII digit
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(sign(VersionNumber::compare(QString::fromUtf8(c.a), QString::fromUtf8(c.b))), c.expected);
    }
}
