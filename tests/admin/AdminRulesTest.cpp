/*
 * Tests the administration rules against fixed expected values: the stored password digest, the
 * emergency code and its display form, where the emergency secret comes from and how the key file
 * is checked, the escaped search pattern of the user list, the login delay schedule, and how
 * rights and birth year are rebuilt when a user is edited. One test runs the separate
 * emergency-code tool from the build's binary folder and compares its output with the program's
 * own calculation. Environment variables are set and removed inside the tests that use them.
 */
#include "admin/Heslo.h"
#include "admin/NouzoveTajemstvi.h"
#include "admin/NouzovyKod.h"
#include "admin/PokusyPrihlaseni.h"
#include "admin/SeznamUzivatelu.h"
#include "admin/UzivatelEditace.h"
#include "settings/Prava.h"

#include "support/TempProgramDir.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace pravo = settings::pravo;

namespace {

using admin::Heslo;
using admin::NouzovyKod;

// The station application compares the same column, so the digest must be
// bit-exact: MD5 over UTF-8, upper-case hex, spaces around ignored.
TEST(Heslo, StoredFormMatchesStationApplication)
{
    EXPECT_EQ(Heslo::ulozenyTvar(QStringLiteral("heslo")), QStringLiteral("955DB0B81EF1989B4A4DFEAE8061A9A6"));
    EXPECT_EQ(Heslo::ulozenyTvar(QStringLiteral("  heslo \t")), QStringLiteral("955DB0B81EF1989B4A4DFEAE8061A9A6"));
    // A word with non-ASCII letters pins the digest to the UTF-8 bytes of the input.
    EXPECT_EQ(Heslo::ulozenyTvar(QStringLiteral("Žluťoučký")), QStringLiteral("05BB6D03CC47038FFC90A94C92E6204F"));
    // orezat trims only the ends; the inner space stays.
    EXPECT_EQ(Heslo::orezat(QStringLiteral(" a b ")), QStringLiteral("a b"));
}

TEST(NouzovyKod, IsTheLeadingBase32OfTheHmac)
{
    const QByteArray tajemstvi("0123456789abcdef0123");
    const QDate den(2026, 12, 13);
    const QString kod = NouzovyKod::vypocitat(tajemstvi, QStringLiteral("ABCDE-FGHIJ"), den);
    EXPECT_EQ(kod, QStringLiteral("AG2YGF6DHF"));
    // The display form splits the ten characters into two groups of five joined by a dash.
    EXPECT_EQ(NouzovyKod::naZobrazeni(kod), QStringLiteral("AG2YG-F6DHF"));
    // The test expects normalizovat to trim, upper-case and drop the dash, so a code typed in
    // display form compares equal.
    EXPECT_EQ(NouzovyKod::normalizovat(QStringLiteral(" ag2yg-f6dhf ")), kod);
}

TEST(NouzovyKod, DependsOnDayIdentityAndSecret)
{
    const QByteArray tajemstvi("0123456789abcdef0123");
    const QDate den(2026, 12, 13);
    const QString kod = NouzovyKod::vypocitat(tajemstvi, QStringLiteral("ABCDEFGHIJ"), den);
    // Changing the day, the last identity character or the last secret byte must each give a
    // different code.
    EXPECT_NE(kod, NouzovyKod::vypocitat(tajemstvi, QStringLiteral("ABCDEFGHIJ"), den.addDays(-1)));
    EXPECT_NE(kod, NouzovyKod::vypocitat(tajemstvi, QStringLiteral("ABCDEFGHIK"), den));
    EXPECT_NE(kod, NouzovyKod::vypocitat("0123456789abcdef0124", QStringLiteral("ABCDEFGHIJ"), den));
    EXPECT_TRUE(NouzovyKod::shodne(kod, kod));
    // A code one character short must not match.
    EXPECT_FALSE(NouzovyKod::shodne(kod, kod.left(9)));
}

TEST(NouzovyKod, AuthorsToolIssuesTheCodeTheProgramExpects)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVIX_EMERGENCY_SECRET"), QStringLiteral("0123456789abcdef0123"));
    tool.setProcessEnvironment(env);
    // The tool gets the identity in lower case with a dash; the test expects the display form of
    // the code computed from the upper-case identity without it.
    tool.start(testsupport::binDir() + QStringLiteral("/orvix-emergency-code"),
               {QStringLiteral("--date"), QStringLiteral("2026-02-28"), QStringLiteral("abcde-fghij")});
    ASSERT_TRUE(tool.waitForFinished(10000));
    EXPECT_EQ(tool.exitCode(), 0);
    const QString kod = NouzovyKod::vypocitat("0123456789abcdef0123", QStringLiteral("ABCDEFGHIJ"), QDate(2026, 2, 28));
    EXPECT_EQ(QString::fromLatin1(tool.readAllStandardOutput()).trimmed(), NouzovyKod::naZobrazeni(kod));

    env.remove(QStringLiteral("ORVIX_EMERGENCY_SECRET"));
    // With only a key-file path that does not exist, the tool must fail and print nothing on
    // standard output.
    env.insert(QStringLiteral("ORVIX_EMERGENCY_SECRET_FILE"), QStringLiteral("/nonexistent/emergency.key"));
    tool.setProcessEnvironment(env);
    tool.start(testsupport::binDir() + QStringLiteral("/orvix-emergency-code"), {QStringLiteral("ABCDEFGHIJ")});
    ASSERT_TRUE(tool.waitForFinished(10000));
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_TRUE(tool.readAllStandardOutput().isEmpty());
}

TEST(NouzoveTajemstvi, KeyFileMustBeClosedToOthersAndLongEnough)
{
    testsupport::TempProgramDir dir;
    const QString cesta = dir.write(QStringLiteral("emergency.key"), "0123456789abcdef-station\n");
    // Owner read-write plus group read is accepted, and the trailing line end is not part of the
    // secret.
    QFile::setPermissions(cesta, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(admin::NouzoveTajemstvi::zeSouboru(cesta).has_value());
    EXPECT_EQ(*admin::NouzoveTajemstvi::zeSouboru(cesta), QByteArray("0123456789abcdef-station"));

    // Read access for others makes the file refused, with a reason filled in.
    QFile::setPermissions(cesta, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QString duvod;
    EXPECT_FALSE(admin::NouzoveTajemstvi::zeSouboru(cesta, &duvod).has_value());
    EXPECT_FALSE(duvod.isEmpty());

    // A key that is too short is refused even with owner-only permissions.
    const QString kratky = dir.write(QStringLiteral("short.key"), "short\n");
    QFile::setPermissions(kratky, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(admin::NouzoveTajemstvi::zeSouboru(kratky).has_value());
}

TEST(NouzoveTajemstvi, NoSecretMeansNoEmergencyAccess)
{
    testsupport::TempProgramDir dir;
    // Without the variable and with a missing key file there is no secret; setting the variable
    // alone is enough.
    qunsetenv("ORVIX_EMERGENCY_SECRET");
    qputenv("ORVIX_EMERGENCY_SECRET_FILE", dir.file(QStringLiteral("missing.key")).toLocal8Bit());
    EXPECT_FALSE(admin::NouzoveTajemstvi::nacist().has_value());
    qputenv("ORVIX_EMERGENCY_SECRET", "0123456789abcdef");
    EXPECT_TRUE(admin::NouzoveTajemstvi::nacist().has_value());
    // Both variables are removed so later tests in the same process start without a secret.
    qunsetenv("ORVIX_EMERGENCY_SECRET");
    qunsetenv("ORVIX_EMERGENCY_SECRET_FILE");
}

TEST(SeznamUzivatelu, SearchTextBecomesAnEscapedPattern)
{
    // Expected patterns are upper-cased and wrapped in %, with %, _ and backslash each escaped by
    // a backslash; quotes stay, and 34 digits are cut to 30 before wrapping.
    const struct { const char* text; const char* vzor; } pripady[] = {
        {"novák", "%NOVÁK%"},
        {"50%_x", "%50\\%\\_X%"},
        {"a\\b", "%A\\\\B%"},
        {"' OR 1=1 --", "%' OR 1=1 --%"},
        {"0123456789012345678901234567890123", "%012345678901234567890123456789%"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(admin::SeznamUzivatelu::vzorHledani(QString::fromUtf8(p.text)), QString::fromUtf8(p.vzor)) << p.text;
}

// The first three attempts are checked at once; from the third failure on each
// failure puts a delay before the next check, doubling from 1 s up to 30 s and
// counted from the failure.
TEST(PokusyPrihlaseni, DelayDoublesAfterThreeFailuresUpToThirtySeconds)
{
    // The clock is a lambda reading ted, so the test moves time by hand in milliseconds.
    qint64 ted = 5000000;
    admin::PokusyPrihlaseni pokusy([&ted] { return ted; });
    // Delay after each of nine failures: none after the first two, 1 s after the third, doubling,
    // capped at 30 s from the eighth instead of 32 s.
    const qint64 ocekavano[] = {0, 0, 1000, 2000, 4000, 8000, 16000, 30000, 30000};
    for (qint64 cekani : ocekavano) {
        EXPECT_EQ(pokusy.zbyva(), 0) << pokusy.neuspechu();
        pokusy.neuspech();
        EXPECT_EQ(pokusy.cekani(), cekani) << pokusy.neuspechu();
        EXPECT_EQ(pokusy.zbyva(), cekani) << pokusy.neuspechu();
        // After a quarter of the delay the remaining wait shrinks by that quarter: with 8000, 2000
        // ms later 6000 remain.
        ted += cekani / 4;
        EXPECT_EQ(pokusy.zbyva(), cekani - cekani / 4) << pokusy.neuspechu();
        // Moving past the whole delay leaves nothing to wait at the top of the next round.
        ted += cekani;
    }
    EXPECT_EQ(pokusy.neuspechu(), 9);

    // A success resets the count: three new failures give 1000 again.
    pokusy.uspech();
    EXPECT_EQ(pokusy.cekani(), 0);
    pokusy.neuspech();
    pokusy.neuspech();
    pokusy.neuspech();
    EXPECT_EQ(pokusy.zbyva(), 1000);

    // Many more failures never overflow the delay.
    for (int i = 0; i < 200; ++i)
        pokusy.neuspech();
    EXPECT_EQ(pokusy.cekani(), 30000);
}

TEST(UzivatelEditace, RightsKeepOnlyTheThreeRanges)
{
    using admin::UzivatelEditace;
    // 32..1024, 65536..262144 and 1073741824 belong to nobody; 2 and 4096 stay.
    const std::uint32_t ulozena = 2u | 32u | 1024u | 4096u | 65536u | 262144u | 1073741824u | 524288u;
    // With no rights chosen only the kept bits 2 and 4096 remain; the stored 524288 is not kept
    // either.
    EXPECT_EQ(UzivatelEditace::slozitPrava(ulozena, {}, true), 2u | 4096u);
    EXPECT_EQ(UzivatelEditace::slozitPrava(ulozena, {pravo::kNastaveniUzivatelu, pravo::kNovyDoklad}, true),
              2u | 4096u | pravo::kNastaveniUzivatelu | pravo::kNovyDoklad);
    // With the last argument false the chosen rights are not added, leaving only the kept bits.
    EXPECT_EQ(UzivatelEditace::slozitPrava(ulozena, {pravo::kNastaveniUzivatelu}, false), 2u | 4096u);
}

TEST(UzivatelEditace, BirthYearOfAnExistingUser)
{
    using admin::UzivatelEditace;
    EXPECT_EQ(UzivatelEditace::rokProUpravu(QStringLiteral("1975")), 1975);
    // A four-character text that is not a number gives 2000, while a text of another length or an
    // empty one gives no year.
    EXPECT_EQ(UzivatelEditace::rokProUpravu(QStringLiteral("19a5")), 2000);
    EXPECT_EQ(UzivatelEditace::rokProUpravu(QStringLiteral("975")), std::nullopt);
    EXPECT_EQ(UzivatelEditace::rokProUpravu(QString()), std::nullopt);
}

} // namespace
