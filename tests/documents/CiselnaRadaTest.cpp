/*
 * Tests CiselnaRada, which formats document numbers and draws them from the counters of a
 * UctenkyDodavatel row. Two plain tests cover FormatujCislo and the parsing in zTextu. The fixture
 * runs on a station database at station version 30 and the required receipts version. It inserts a
 * new supplier with three series per test: cash, invoice basis and invoice. citace reads back the
 * three counters, and vydat draws one number in a committed transaction. Further tests cover
 * transaction rules, invoice previews, the protocol-number rule, the developer log, and two
 * connections drawing from the same counter at once.
 */
#include "StationTest.h"

#include "documents/CiselnaRada.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "settings/DataModul.h"
#include "support/TempProgramDir.h"

#include <QFile>
#include "common/TextEncoding.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

using documents::CiselnaRada;
using Platba = CiselnaRada::Platba;

namespace {

// The number is padded to the width but never cut: 123456 at width 4 stays whole. A negative
// number prints as zero, -1 at width 3 gives "000". A width of 0 or less means no padding. Without
// zero padding, spaces are used: 7 at width 3 gives "  7".
TEST(FormatujCislo, PadsToTheWidthAndNeverCuts)
{
    struct Pripad
    {
        qint64 cislo;
        int delka;
        bool nuly;
        const char* text;
    };
    for (const Pripad& p : {Pripad{7, 5, true, "00007"}, Pripad{123456, 4, true, "123456"}, Pripad{0, 0, true, "0"},
                            Pripad{-1, 0, true, "0"}, Pripad{-1, 3, true, "000"}, Pripad{42, -2, true, "42"},
                            Pripad{7, 3, false, "  7"}, Pripad{1000, 4, true, "1000"}})
        EXPECT_EQ(CiselnaRada::FormatujCislo(p.cislo, p.delka, p.nuly), QString::fromLatin1(p.text))
            << p.cislo << " width " << p.delka;
}

TEST(FormatujCislo, TheSupplierFieldGivesCounterAndWidth)
{
    // The width is the length of the text including its leading zeros, so "000125" gives 125 and
    // 6. Any non-digit gives an empty result.
    const auto zadani = CiselnaRada::zTextu(QStringLiteral("000125"));
    ASSERT_TRUE(zadani);
    EXPECT_EQ(zadani->cislo, 125);
    EXPECT_EQ(zadani->delka, 6);
    EXPECT_EQ(CiselnaRada::zTextu(QStringLiteral("125"))->delka, 3);
    EXPECT_FALSE(CiselnaRada::zTextu(QStringLiteral("12a")));
}

class CiselnaRadaTest : public StationTest<30, db::schema::kRequiredReceiptsVersion>
{
protected:
    // A supplier of its own for each test, with the three series given as
    // "prefix|counter|width|suffix" (NULL where a part is "<null>").
    int dodavatel(const QString& hot, const QString& podklad = QStringLiteral("|1|3|"),
                  const QString& fak = QStringLiteral("|1|3|"))
    {
        // s_dalsi is shared by all tests and only grows, starting at 100, so every test in one run
        // inserts a supplier id of its own.
        const int id = s_dalsi++;
        QVariantMap hodnoty{{QStringLiteral("id"), id}};
        // Each series text must have exactly four '|'-separated parts. For example "H|7|5|/A"
        // fills prefix H, counter 7, width 5 and suffix /A. "<null>" becomes a NULL column.
        const auto rada = [&hodnoty](const QString& text, const QStringList& sloupce) {
            const QStringList casti = text.split(u'|');
            for (int i = 0; i < 4; ++i)
                hodnoty.insert(sloupce[i], casti[i] == QLatin1String("<null>") ? QVariant() : QVariant(casti[i]));
        };
        rada(hot, {"hp", "hc", "hd", "hs"});
        rada(podklad, {"pp", "pc", "pd", "ps"});
        rada(fak, {"fp", "fc", "fd", "fs"});
        execute(QStringLiteral("INSERT INTO UctenkyDodavatel (id, popis, hotPrefix, hotCislo, hotCisloDelka, hotSufix,"
                               " podkladFaPrefix, podkladFaCislo, podkladFaDelka, podkladFaSufix,"
                               " fakPrefix, fakCislo, fakCisloDelka, fakSufix)"
                               " VALUES (:id, 'test', :hp, :hc, :hd, :hs, :pp, :pc, :pd, :ps, :fp, :fc, :fd, :fs)"),
                hodnoty);
        return id;
    }

    // Returns the three counters as "cash|basis|invoice".
    QString citace(int id) const
    {
        return row(QStringLiteral("SELECT hotCislo, podkladFaCislo, fakCislo FROM UctenkyDodavatel WHERE id=:id"),
                   {{QStringLiteral("id"), id}});
    }

    // Draws one number in a transaction of its own that is committed.
    static QString vydat(int id, Platba platba, const settings::DataModul* log = nullptr)
    {
        // The transaction is opened before the draw and committed after it, because a draw outside
        // a transaction throws.
        db::Transaction transakce(firebird().connection());
        const QString cislo = CiselnaRada(firebird().connection(), log).CisloDokladu(id, platba);
        transakce.commit();
        return cislo;
    }

    static inline int s_dalsi = 100;
};

TEST_F(CiselnaRadaTest, DrawsTheSeriesOfThePaymentKind)
{
    // Cash and card share the cash series, so 7 gives H00007/A and card then gets H00008/A. An
    // invoice payment draws from the basis series: 12 at width 2 with suffix -24 gives PF12-24.
    // The invoice counter stays at 1 throughout.
    const int id = dodavatel(QStringLiteral("H|7|5|/A"), QStringLiteral("PF|12|2|-24"));
    EXPECT_EQ(vydat(id, Platba::Hotove), QStringLiteral("H00007/A"));
    EXPECT_EQ(citace(id), QStringLiteral("8|12|1"));
    EXPECT_EQ(vydat(id, Platba::Kartou), QStringLiteral("H00008/A"));
    EXPECT_EQ(vydat(id, Platba::Faktura), QStringLiteral("PF12-24"));
    EXPECT_EQ(citace(id), QStringLiteral("9|13|1"));
}

TEST_F(CiselnaRadaTest, EdgeValuesOfTheCounter)
{
    struct Pripad
    {
        const char* rada;
        const char* cislo;
        const char* dalsi;
    };
    // The next counter is the stored one plus one, while the printed number is never below zero.
    // So -1 prints "000" and stores 0, and 123456 stores 123457. NULL parts count as empty text,
    // counter 0 and width 0.
    for (const Pripad& p : {Pripad{"|-1|3|", "000", "0"}, Pripad{"|-1|0|", "0", "0"},
                            Pripad{"|123456|4|", "123456", "123457"}, Pripad{"|0|0|", "0", "1"},
                            Pripad{"<null>|<null>|<null>|<null>", "0", "1"}, Pripad{"<null>|5|3|<null>", "005", "6"}}) {
        const int id = dodavatel(QString::fromLatin1(p.rada));
        EXPECT_EQ(vydat(id, Platba::Hotove), QString::fromLatin1(p.cislo)) << p.rada;
        EXPECT_EQ(citace(id).section(u'|', 0, 0), QString::fromLatin1(p.dalsi)) << p.rada;
    }
}

// Both draws throw without an open transaction. Inside one, R001 is drawn but never committed, so
// the rollback returns it: the next committed draw gets R001 again and leaves the counter at 2.
TEST_F(CiselnaRadaTest, OnlyInsideATransactionAndAFailedSaveGivesItsNumberBack)
{
    const int id = dodavatel(QStringLiteral("R|1|3|"));
    CiselnaRada rada(firebird().connection());
    EXPECT_THROW(rada.CisloDokladu(id, Platba::Hotove), db::Error);
    EXPECT_THROW(rada.CisloFaktury(id), db::Error);
    {
        db::Transaction transakce(firebird().connection());
        EXPECT_EQ(rada.CisloDokladu(id, Platba::Hotove), QStringLiteral("R001"));
        // The save fails after the drawing: the transaction is rolled back.
    }
    EXPECT_EQ(vydat(id, Platba::Hotove), QStringLiteral("R001"));
    EXPECT_EQ(citace(id).section(u'|', 0, 0), QStringLiteral("2"));

    db::Transaction transakce(firebird().connection());
    // An unknown supplier id throws even inside a transaction.
    EXPECT_THROW(rada.CisloDokladu(99999, Platba::Hotove), db::Error);
}

// The preview formats the current counter without consuming it, so the counter stays at 41.
// CisloFaktury returns the whole number and, apart, its padded digits "000041", and moves the
// counter to 42.
TEST_F(CiselnaRadaTest, InvoiceNumberWithItsDigitsAndThePreview)
{
    const int id = dodavatel(QStringLiteral("|1|3|"), QStringLiteral("|1|3|"), QStringLiteral("FA|41|6|/2024"));
    CiselnaRada rada(firebird().connection());
    EXPECT_EQ(rada.NahledCislaFaktury(id), QStringLiteral("FA000041/2024"));
    EXPECT_EQ(citace(id), QStringLiteral("1|1|41"));

    db::Transaction transakce(firebird().connection());
    const CiselnaRada::Faktura faktura = rada.CisloFaktury(id);
    transakce.commit();
    EXPECT_EQ(faktura.cislo, QStringLiteral("FA000041/2024"));
    EXPECT_EQ(faktura.cislice, QStringLiteral("000041"));
    EXPECT_EQ(citace(id), QStringLiteral("1|1|42"));
    EXPECT_EQ(rada.NahledCislaFaktury(id), QStringLiteral("FA000042/2024"));
}

// With the rule on, cash and card take the protocol number as it is and leave the cash counter
// alone. An invoice still draws from the basis series, giving P020. An empty protocol falls back
// to the cash series, giving H010. With the rule off the series is used, giving H011. That leaves
// the counters at 12, 21 and 1.
TEST_F(CiselnaRadaTest, ProtocolNumberRule)
{
    const int id = dodavatel(QStringLiteral("H|10|3|"), QStringLiteral("P|20|3|"));
    struct Pripad
    {
        bool zapnuto;
        Platba platba;
        const char* protokol;
        const char* cislo;
    };
    db::Transaction transakce(firebird().connection());
    CiselnaRada rada(firebird().connection());
    for (const Pripad& p : {Pripad{true, Platba::Hotove, "3712-00042", "3712-00042"},
                            Pripad{true, Platba::Kartou, "3712-00043", "3712-00043"},
                            Pripad{true, Platba::Faktura, "3712-00044", "P020"},
                            Pripad{true, Platba::Hotove, "", "H010"},
                            Pripad{false, Platba::Hotove, "3712-00045", "H011"}})
        EXPECT_EQ(rada.cisloUkladanehoDokladu(id, p.platba, p.zapnuto, QString::fromLatin1(p.protokol)),
                  QString::fromLatin1(p.cislo))
            << p.protokol;
    transakce.commit();
    EXPECT_EQ(citace(id), QStringLiteral("12|21|1"));
}

// While VyvojovyLog is off no log file is created. After it is turned on, each draw appends a
// block. The file is decoded as Windows-1250 and split on CRLF, and the empty lines are removed
// before comparing.
TEST_F(CiselnaRadaTest, DeveloperLogLines)
{
    testsupport::TempProgramDir slozka;
    settings::DataModul dataModul(slozka.path());
    const int id = dodavatel(QStringLiteral("H|7|5|/A"), QStringLiteral("PF|12|2|"));
    vydat(id, Platba::Hotove, &dataModul);
    EXPECT_FALSE(QFile::exists(dataModul.cestaLadeni()));

    dataModul.nastaveni().VyvojovyLog = true;
    vydat(id, Platba::Kartou, &dataModul);
    vydat(id, Platba::Faktura, &dataModul);
    QFile soubor(dataModul.cestaLadeni());
    ASSERT_TRUE(soubor.open(QIODevice::ReadOnly));
    QStringList radky = common::fromWin1250(soubor.readAll()).split(QStringLiteral("\r\n"));
    radky.removeAll(QString());
    const QString s = QString::number(id);
    const QStringList ocekavane{
        "[CisloDokladu]", "--------------", "Druh platby: Karta", "Dodavatel  : " + s, "Prefix     : H",
        "DokladCislo: 8", "DelkaCisla : 5", "Sufix      : /A", "Result fce : H00008/A",
        "Nastavení nového čísla dokladu dodavatele", ":hotCislo= 9", ":id      = " + s,
        "[CisloDokladu]", "--------------", "Druh platby: Faktura", "Dodavatel      : " + s, "PodkladFaPrefix: PF",
        "PodkladFaCislo : 12", "PodkladFaDelka : 2", "PodkladFaSufix : ", "Result fce     : PF12",
        "Nastavení nového čísla podkladu faktury", ":PodklaFaCislo= 13", ":id           = " + s};
    ASSERT_EQ(radky.size(), ocekavane.size());
    // The two step lines start with a time stamp, so only their ending is compared.
    for (int i = 0; i < radky.size(); ++i) {
        // The two step lines alone carry a time stamp before their text.
        if (ocekavane[i].startsWith(QStringLiteral("Nastavení")))
            EXPECT_TRUE(radky[i].endsWith(QStringLiteral(" ") + ocekavane[i])) << radky[i].toStdString();
        else
            EXPECT_EQ(radky[i], ocekavane[i]);
    }
}

// Two workstations drawing at the same time: each number once, none skipped.
TEST_F(CiselnaRadaTest, TwoWorkstationsNeverDrawTheSameNumber)
{
    // Width 0 means no padding, so each drawn number converts directly to an int for the set
    // below.
    constexpr int kKazda = 500;
    const int id = dodavatel(QStringLiteral("|1|0|"));
    std::vector<QString> cisla[2];
    std::string chyby[2];
    // Two separate server connections act as two workstations, each with its own transactions.
    db::Connection spojeni[2];
    for (db::Connection& s : spojeni)
        s.connect(database().params(testsupport::TestDatabase::Mode::Server));

    std::atomic<int> pripraveno{0};
    // Each thread counts itself ready, then spins until both are, so their draws overlap instead
    // of running one after the other.
    const auto pracovniStanice = [&](int i) {
        ++pripraveno;
        while (pripraveno < 2) {
        }
        try {
            CiselnaRada rada(spojeni[i]);
            for (int n = 0; n < kKazda; ++n) {
                db::Transaction transakce(spojeni[i]);
                cisla[i].push_back(rada.CisloDokladu(id, Platba::Hotove));
                transakce.commit();
            }
        } catch (const db::Error& e) {
            // The error text is kept per thread and checked after both threads have joined.
            chyby[i] = e.message().toStdString();
        }
    };
    std::thread prvni(pracovniStanice, 0);
    std::thread druha(pracovniStanice, 1);
    prvni.join();
    druha.join();
    ASSERT_EQ(chyby[0], "");
    ASSERT_EQ(chyby[1], "");

    std::set<int> vsechna;
    for (const auto& c : cisla) {
        EXPECT_EQ(c.size(), size_t(kKazda));
        for (const QString& cislo : c)
            vsechna.insert(cislo.toInt());
    }
    // Exactly 1000 distinct numbers with the smallest 1 and the largest 1000 means none repeated
    // and none skipped. The stored counter must then be 1001.
    ASSERT_EQ(vsechna.size(), size_t(2 * kKazda));
    EXPECT_EQ(*vsechna.begin(), 1);
    EXPECT_EQ(*vsechna.rbegin(), 2 * kKazda);
    EXPECT_EQ(citace(id).section(u'|', 0, 0), QString::number(2 * kKazda + 1));
}

} // namespace
