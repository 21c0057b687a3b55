/*
 * Unit tests for shared helpers: text-to-bool, date and time texts, the Money type with its text
 * forms, rounding and VAT split, windows-1250 conversion, isValidIco, host validation and the
 * private folder check. Each test calls a helper with literal inputs and compares exact strings or
 * values, so any change of format fails a case. Only the PrivateFolder test touches the file
 * system and the environment, and it puts XDG_RUNTIME_DIR back at the end.
 */
#include "common/BoolText.h"
#include "common/Formats.h"
#include "common/Money.h"
#include "common/PrivateFolder.h"
#include "common/TextEncoding.h"
#include "common/Validators.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using common::Money;

TEST(BoolText, TrueTextsIgnoreCaseAndEverythingElseIsFalse)
{
    // Case is ignored, so "TRUE" and "true" both pass. Padded texts such as " 1" and "ANO ", the
    // empty text and any other value give false.
    for (const char* t : {"1", "a", "Ano", "y", "yes", "T", "true", "TRUE"})
        EXPECT_TRUE(common::textToBool(QString::fromUtf8(t))) << t;
    for (const char* t : {"", "0", "N", "ne", "false", " 1", "2", "ANO "})
        EXPECT_FALSE(common::textToBool(QString::fromUtf8(t))) << t;
    EXPECT_EQ(common::boolToText(true), "1");
    EXPECT_EQ(common::boolToText(false), "0");
}

TEST(Formats, CzechDateAndTimeTexts)
{
    EXPECT_EQ(common::formatDate(QDate(2024, 3, 5)), "5.3.2024");
    // Seconds are dropped and the hour is padded: 7:04:59 gives 07:04. The plain date has no
    // padding, while the dev-log date is year-month-day with padding.
    EXPECT_EQ(common::formatTime(QTime(7, 4, 59)), "07:04");
    EXPECT_EQ(common::formatDevLogDate(QDate(2024, 3, 5)), "2024-03-05");
}

TEST(Money, StoredTextHasTwoDecimalsAndDecimalComma)
{
    struct Case { const char* in; const char* text; };
    // Comma or dot, grouping spaces and a trailing Kč are accepted. 0,005 comes out as 0,01, so a
    // half cent goes up on the way to text.
    for (const Case& c : std::initializer_list<Case>{
             {"12,5", "12,50"}, {"1234.50", "1234,50"}, {"0", "0,00"}, {"-3,1", "-3,10"},
             {"1 234,50 Kč", "1234,50"}, {"0,005", "0,01"}, {"99999999,99", "99999999,99"}}) {
        const auto m = Money::parse(QString::fromUtf8(c.in));
        ASSERT_TRUE(m.has_value()) << c.in;
        EXPECT_EQ(m->toText(), QString::fromUtf8(c.text)) << c.in;
    }
    EXPECT_EQ(Money::fromCents(1250).toDisplay(), QString::fromUtf8("12,50 Kč"));
    // The empty text, letters, two separators, a trailing letter and a bare minus all fail to
    // parse.
    for (const char* bad : {"", "abc", "1,2,3", "12a", "-"})
        EXPECT_FALSE(Money::parse(QString::fromUtf8(bad)).has_value()) << bad;
}

// Reports print amounts exactly: no rounding to significant digits, no exponent form.
TEST(Money, CurrencyAndPlainFixedFormatsOfReports)
{
    // The currency form groups thousands with a no-break space, not a plain space.
    const QString nbsp(QChar(0x00A0));
    struct Case { const char* in; QString currency; const char* plain; };
    // 1234567,891 drops to two decimals in both forms. Only the currency form groups digits, and
    // values below a thousand get no separator, negatives included.
    for (const Case& c : std::initializer_list<Case>{
             {"0", "0,00 Kč", "0,00"},
             {"999,5", "999,50 Kč", "999,50"},
             {"1000", "1" + nbsp + "000,00 Kč", "1000,00"},
             {"1234567,891", "1" + nbsp + "234" + nbsp + "567,89 Kč", "1234567,89"},
             {"100000000", "100" + nbsp + "000" + nbsp + "000,00 Kč", "100000000,00"},
             {"-12345,6", "-12" + nbsp + "345,60 Kč", "-12345,60"},
             {"-123,45", "-123,45 Kč", "-123,45"}}) {
        const auto m = Money::parse(QString::fromUtf8(c.in));
        ASSERT_TRUE(m.has_value()) << c.in;
        EXPECT_EQ(m->toCurrency(), c.currency) << c.in;
        EXPECT_EQ(m->toText(), QString::fromUtf8(c.plain)) << c.in;
    }
}

TEST(Money, SumsAreExactAndRoundingIsHalfToEven)
{
    // A default Money is zero. A thousand additions of 0,10 reach exactly 100 crowns with no
    // drift.
    Money sum;
    for (int i = 0; i < 1000; ++i)
        sum += *Money::parse("0,10");
    EXPECT_EQ(sum, Money::fromCrowns(100));
    // By the trailing comments one unit is 0.0001, so 150 units is 0.015. Half-to-even takes 0.015
    // up to 0.02 but keeps 0.025 at 0.02. HalfUp takes 0.025 to 0.03.
    EXPECT_EQ(Money::fromUnits(150).rounded(2), Money::fromUnits(200)); // 0.015 -> 0.02
    EXPECT_EQ(Money::fromUnits(250).rounded(2), Money::fromUnits(200)); // 0.025 -> 0.02
    EXPECT_EQ(Money::fromUnits(250).rounded(2, Money::Rounding::HalfUp), Money::fromUnits(300));
}

TEST(Money, VatSplitKeepsTheTotal)
{
    // 400 at 21 % gives 330,58 plus 69,42, and the two parts add back to exactly 400 with no cent
    // lost.
    const auto s = common::splitVat(Money::fromCrowns(400), 21);
    EXPECT_EQ(s.withoutVat.toText(), "330,58");
    EXPECT_EQ(s.vat.toText(), "69,42");
    EXPECT_EQ(s.withoutVat + s.vat, Money::fromCrowns(400));
    // A zero rate gives zero VAT, equal to a default Money.
    EXPECT_EQ(common::splitVat(Money::fromCrowns(100), 0).vat, Money());
}

TEST(TextEncoding, CzechTextRoundTripsThroughWin1250)
{
    const QString text = QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy");
    const QByteArray bytes = common::toWin1250(text);
    // windows-1250 uses one byte per character, so the byte count equals the QString length for
    // these letters.
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(common::fromWin1250(bytes), text);
    // Database charset names map to codec names, including the lower-case "utf8".
    EXPECT_EQ(common::encodingForCharset("WIN1250"), "windows-1250");
    EXPECT_EQ(common::encodingForCharset("utf8"), "UTF-8");
}

TEST(Validators, IcoCheckDigit)
{
    // The empty text counts as valid. A wrong last digit (25596642), seven or nine digits, a
    // letter, a leading space or all zeros fail.
    for (const char* ok : {"", "00000001", "00000060", "00000019", "25596641", "26168685"})
        EXPECT_TRUE(common::isValidIco(QString::fromUtf8(ok))) << ok;
    for (const char* bad : {"0000001", "00000000", "0000001A", "000000001", " 0000001", "25596642"})
        EXPECT_FALSE(common::isValidIco(QString::fromUtf8(bad))) << bad;
}

TEST(Validators, DatabaseHost)
{
    // Dotted numbers need exactly four parts, each 0–255 with at most three digits. Names take
    // letters, digits, dots and hyphens, but not a leading hyphen, an underscore, a space, an
    // empty label or a non-ASCII letter.
    const struct
    {
        const char* host;
        bool valid;
    } cases[] = {
        {"192.168.1.10", true}, {"0.0.0.0", true},    {"255.255.255.255", true},
        {"LocalHost", true},    {"db-server", true},  {"db1.stanice.example", true},
        {"1.2.3.4.5", false},   {"1.2.3.256", false}, {"1.2.3", false},
        {"1.2.3.", false},      {".1.2.3", false},    {"1..2.3", false},
        {"1234.1.1.1", false},  {"", false},          {"-db", false},
        {"db_server", false},   {"db server", false}, {"stanice..cz", false},
        {"databáze", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::isValidDatabaseHost(QString::fromUtf8(c.host)), c.valid) << c.host;
}

// Sockets and hand-over files go where no other user can reach them.
TEST(PrivateFolder, OnlyARealFolderOfOursClosedToOthers)
{
    // The "wide" folder is readable by others, so it is not private until the second argument
    // allows narrowing it.
    QTemporaryDir temp;
    const QString wide = temp.filePath(QStringLiteral("wide"));
    ASSERT_TRUE(QDir().mkdir(wide));
    QFile::setPermissions(wide, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                    | QFile::ExeOther);
    const QString link = temp.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(wide, link));

    EXPECT_FALSE(common::isPrivateFolder(wide));
    EXPECT_TRUE(common::isPrivateFolder(wide, true));   // ours: narrowed to 0700
    EXPECT_EQ(QFile::permissions(wide) & (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup), 0);
    EXPECT_TRUE(common::isPrivateFolder(wide));
    // A symlink to the now private folder is refused even when narrowing is allowed, and so is a
    // relative path. A not-yet-existing absolute path is accepted.
    EXPECT_FALSE(common::isPrivateFolder(link, true));
    EXPECT_FALSE(common::isPrivateFolder(QStringLiteral("relative"), true));
    EXPECT_TRUE(common::isPrivateFolder(temp.filePath(QStringLiteral("new")), true));

    // A runtime folder open to others is passed over.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    // The old value is kept so that later tests see the environment unchanged.
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    const QString open = temp.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkdir(open));
    QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther
                                    | QFile::ExeOther);
    // A runtime folder writable by others is passed over, while the now owner-only "wide" folder
    // is returned.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open));
    EXPECT_NE(common::privateFolder(), open);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(wide));
    EXPECT_EQ(common::privateFolder(), wide);
    if (wasSet)
        qputenv("XDG_RUNTIME_DIR", before);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}
