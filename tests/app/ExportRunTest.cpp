// The exports without a window, run as the station accountant's scripts run
// them: the real program against a station database of its own, with no
// window system at all.
#include "StationFile.h"

#include "app/SingleInstance.h"
#include "db/Firebird.h"
#include "support/TempProgramDir.h"
#include "support/TestDocuments.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using testsupport::DocumentSpec;

// The result of one run of the program. kod stays -1 when run() sees no normal exit within its
// wait, so any test that expects 0 or 2 then fails.
struct Vysledek
{
    int kod = -1;
    QString chyba; // standard error
};

// One station database serves the whole suite and is built once in SetUpTestSuite. Each test gets
// a fresh program folder whose config, written in SetUp, points at that station with supplier 1.
class ExportRun : public ::testing::Test
{
protected:
    // Supplier 1's documents of 10 to 12 May 2031, and one of another supplier
    // and one after the period.
    static void SetUpTestSuite()
    {
        s_stanice = new StationFile({30, 19, true});
        db::Firebird firebird;
        ASSERT_TRUE(s_stanice->open(firebird));
        db::Connection& c = firebird.connection();
        // R1 falls on 10 May; R2, R3 and X1 on 11 May; R5, PF1 and F1/31 on 12 May; R4 falls 30
        // days on, on 9 June, outside the 10 to 12 May export range.
        const QDate den(2031, 5, 10);
        testsupport::insertDocument(c, {.number = "R1", .date = den, .items = {{.price = "100,50"}}});
        testsupport::insertDocument(c, {.payment = 2, .number = "R2", .date = den.addDays(1)});
        testsupport::insertDocument(c, {.cancelled = true, .number = "R3", .date = den.addDays(1)});
        testsupport::insertDocument(c, {.supplier = 2, .number = "X1", .date = den.addDays(1)});
        testsupport::insertDocument(c, {.number = "R4", .date = den.addDays(30)});
        s_uctenka = testsupport::insertDocument(c, {.number = "R5", .date = den.addDays(2)});
        // PF1's items become the invoice F1/31. s_faktura holds the invoice's id for the ISDOC
        // export, and s_uctenka holds the id of R5, which is not an invoice.
        const int podklad = testsupport::insertDocument(
            c, {.payment = 1, .number = "PF1", .date = den.addDays(2), .items = {{.price = "500,00"}}});
        s_faktura = testsupport::invoiceItems(c, {.number = "F1/31", .date = den.addDays(2)},
                                              testsupport::itemIds(c, podklad));
        // Closes the suite's own database before any child process opens the same file.
        firebird.closeDatabase(0);
    }

    static void TearDownTestSuite()
    {
        delete s_stanice;
        s_stanice = nullptr;
    }

    void SetUp() override { m_dir.write("Orvix-Vaduvod Setup.xml", s_stanice->config(0, 1)); }

    Vysledek run(const QStringList& arguments)
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child reads its config from this test's folder and its instance name from kInstance.
        env.insert("ORVIX_PROGRAM_DIR", m_dir.path());
        env.insert("ORVIX_INSTANCE_NAME", kInstance);
        // A window system the program cannot reach: it must not need one.
        env.insert("QT_QPA_PLATFORM", "xcb");
        // Without DISPLAY and WAYLAND_DISPLAY the xcb platform cannot connect, so a run that
        // created a GUI application would abort instead of exiting normally.
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        program.setProcessEnvironment(env);
        program.start(QDir(testsupport::binDir()).filePath("orvix-uctenky"), arguments);
        // Waits up to 60 seconds. A timeout or a crash gives a default Vysledek with kod -1.
        if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
            return {};
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
    }

    QString soubor(const char* nazev) const { return m_dir.file(QString::fromLatin1(nazev)); }

    // Built from the test process's pid, so concurrent runs of the test on one machine use
    // different instance names.
    static inline const QString kInstance
        = QStringLiteral("orvix-test-export-%1").arg(QCoreApplication::applicationPid());
    static inline StationFile* s_stanice = nullptr;
    static inline int s_faktura = 0;
    static inline int s_uctenka = 0;
    testsupport::TempProgramDir m_dir;
};

TEST_F(ExportRun, WritesTheFilesWithoutLoginOrInstanceLock)
{
    // An interactive instance of the same user runs: the export goes on regardless.
    qputenv("ORVIX_INSTANCE_NAME", kInstance.toLocal8Bit());
    // The lock is held here under the same instance name the child gets, so the exports must
    // neither wait for it nor refuse to run.
    app::SingleInstance bezi;
    ASSERT_EQ(bezi.acquire(), app::SingleInstance::Result::Acquired);

    const Vysledek isdoc = run({"--isdoc", QString::number(s_faktura), soubor("f.isdoc")});
    EXPECT_EQ(isdoc.kod, 0) << isdoc.chyba.toStdString();
    QFile f(soubor("f.isdoc"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<ID>F1/31</ID>"));

    const Vysledek csv = run({"--csv", "10.5.2031", "12.5.2031", soubor("s.csv")});
    EXPECT_EQ(csv.kod, 0) << csv.chyba.toStdString();
    QFile s(soubor("s.csv"));
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    // Splitting on '\n' leaves a trailing empty element when the file ends with a newline, which
    // is the "" at the end of the expected list.
    const QList<QByteArray> radky = s.readAll().split('\n');
    // Header, all kinds of supplier 1, the cancelled one too, by number; then the empty end.
    QStringList cisla;
    // mid(1) skips the header, and field 1 of each line is the document number. X1, R4 and PF1 do
    // not appear.
    for (const QByteArray& r : radky.mid(1))
        cisla << QString::fromUtf8(r.split(';').value(1));
    EXPECT_EQ(cisla, QStringList({"F1/31", "R1", "R2", "R3", "R5", ""}));
    // Index 2 is R1's line, after the header at 0 and F1/31 at 1, and it carries R1's item price.
    EXPECT_TRUE(radky.value(2).contains(";100,50;"));
    bezi.release();
}

TEST_F(ExportRun, AWrongRequestEndsWithTwoAndOneCzechLine)
{
    struct Pripad
    {
        QStringList argumenty;
        QString chyba;
    };
    const QList<Pripad> pripady{
        {{"--isdoc", "987654", soubor("a.isdoc")}, "Doklad (id 987654) nebyl v databázi nalezen."},
        {{"--isdoc", QString::number(s_uctenka), soubor("a.isdoc")}, "Doklad R5 (id %1) není faktura."},
        {{"--isdoc", "abc", soubor("a.isdoc")}, "\"abc\" není číslo dokladu."},
        {{"--isdoc", QString::number(s_faktura), soubor("chybi/a.isdoc")}, "Soubor "},
        {{"--csv", "31.2.2031", "12.5.2031", soubor("a.csv")}, "\"31.2.2031\" není datum ve tvaru d.M.rrrr."},
        {{"--csv", "2031-05-10", "12.5.2031", soubor("a.csv")}, "\"2031-05-10\" není datum ve tvaru d.M.rrrr."},
        {{"--csv", "12.5.2031", "10.5.2031", soubor("a.csv")},
         "Datum od (12.5.2031) je pozdější než datum do (10.5.2031)."},
        {{"--csv", "10.5.2031", soubor("a.csv")}, "Použití: orvix-uctenky --csv OD DO SOUBOR"},
    };
    for (const Pripad& p : pripady) {
        const Vysledek v = run(p.argumenty);
        // Only the not-an-invoice message holds %1, which is filled with R5's id.
        const QString ocekavana = p.chyba.contains("%1") ? p.chyba.arg(s_uctenka) : p.chyba;
        EXPECT_EQ(v.kod, 2) << p.argumenty.join(' ').toStdString();
        EXPECT_TRUE(v.chyba.startsWith(ocekavana)) << v.chyba.toStdString();
        // Exactly one newline: each refusal writes a single line.
        EXPECT_EQ(v.chyba.count('\n'), 1) << v.chyba.toStdString();
    }
    // None of the refused runs may leave its target file behind.
    EXPECT_FALSE(QFile::exists(soubor("a.isdoc")));
    EXPECT_FALSE(QFile::exists(soubor("a.csv")));
}

} // namespace
