/*
 * Checks how db::Field turns one stored value into each type a caller asks for. A null field
 * yields empty text, zero, empty Money, invalid dates and no bytes. Text that is not wholly a
 * number yields zero. Money round-trips exactly and prints with a decimal comma. Date-times split
 * into date and time and print as day.month.year. Each test builds a Field straight from a value,
 * so no database is involved.
 */
#include "db/Query.h"

#include <gtest/gtest.h>

namespace {

using common::Money;

TEST(FieldTest, NullGivesEmptyTextZeroAndInvalidDate)
{
    const db::Field null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.asString(), QString());
    EXPECT_EQ(null.asInt(), 0);
    EXPECT_EQ(null.asMoney(), Money());
    EXPECT_FALSE(null.asDate().isValid());
    EXPECT_FALSE(null.asDateTime().isValid());
    EXPECT_TRUE(null.asBytes().isEmpty());
}

TEST(FieldTest, TextThatIsNotANumberGivesZero)
{
    EXPECT_EQ(db::Field(QStringLiteral("abc")).asInt(), 0);
    // A trailing non-digit makes the whole conversion give 0 rather than reading the leading 12.
    EXPECT_EQ(db::Field(QStringLiteral("12abc")).asInt64(), 0);
    // Surrounding spaces are accepted, so " 42 " reads as 42.
    EXPECT_EQ(db::Field(QStringLiteral(" 42 ")).asInt(), 42);
    EXPECT_EQ(db::Field(QStringLiteral("abc")).asMoney(), Money());
}

TEST(FieldTest, DecimalConvertsExactly)
{
    const db::Field amount(QVariant::fromValue(Money::fromCents(123450)));
    EXPECT_EQ(amount.asMoney(), Money::fromCents(123450));
    EXPECT_EQ(amount.asString(), QStringLiteral("1234,50"));
    // 123450 cents is 1234,50, and asInt gives 1234, so the half is not rounded up here.
    EXPECT_EQ(amount.asInt(), 1234);
    // Text with a decimal comma parses back to the exact cents: "1234,56" gives 123456.
    EXPECT_EQ(db::Field(QStringLiteral("1234,56")).asMoney(), Money::fromCents(123456));
    // A plain integer counts as whole crowns, not cents.
    EXPECT_EQ(db::Field(QVariant(7)).asMoney(), Money::fromCrowns(7));
}

TEST(FieldTest, DatesAndTimes)
{
    const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(db::Field(when).asDate(), QDate(2024, 3, 5));
    EXPECT_EQ(db::Field(when).asTime(), QTime(7, 8, 9));
    // The hour, day and month are not padded, but minutes and seconds are: 7:08:09.
    EXPECT_EQ(db::Field(when).asString(), QStringLiteral("5.3.2024 7:08:09"));
    // A bare date widens to a date-time at midnight.
    EXPECT_EQ(db::Field(QDate(2024, 3, 5)).asDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(db::Field(QDate(2024, 3, 5)).asString(), QStringLiteral("5.3.2024"));
}

} // namespace
