// The PDF archive of the prints: names, numbered copies, the switch and the
// failures that must never stop a print.
#include "DemoStation.h"
#include "FakePrinters.h"
#include "FakePrompts.h"

#include "printing/ArchivTisku.h"
#include "printing/QrPlatba.h"
#include "printing/RptCenik.h"
#include "printing/TiskovaSluzba.h"

#include "settings/DataModul.h"
#include "statistics/UzaverkaFiltr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <latch>
#include <thread>

using printing::ArchivTisku;
using printing::TiskovaSestava;
using printing::TiskovaSluzba;
using testsupport::DocumentSpec;

namespace {

// Each test gets a fresh temporary folder whose "archiv" subfolder is the configured archive, one
// fake printer and scripted prompts. It also gets a print service built over the shared demo
// context, so settings changed here persist for later tests unless they are reset.
class ArchivTiskuTest : public ::testing::Test
{
protected:
    // The invoice finds the QR library in the program folder.
    static void SetUpTestSuite()
    {
        const QString knihovna = qEnvironmentVariable("ORVIX_BIN_DIR") + "/" + printing::QrPlatba::kKnihovna;
        // QFile::link returns false and leaves an existing entry alone, so the suites of one test
        // program that link the same name share the first link. The result is not checked.
        QFile::link(knihovna, demo::programDir() + "/" + printing::QrPlatba::kKnihovna);
    }

    void SetUp() override
    {
        // Supplier 1 gets empty print settings, so runs or layouts set by an earlier test in the
        // shared database cannot change how many jobs a print makes.
        demo::supplier(1, {});
        settings::Nastaveni& n = nastaveni();
        // Receipt and invoice print settings go back to defaults, discarding a printer choice
        // another test stored in the shared settings module.
        n.TiskUctenky = settings::Tisk{};
        n.TiskFaktury = settings::Tisk{};
        // The supplier id is the first part of every archive name, so every expected name begins
        // "1_".
        n.Dodavatel = 1;
        // The archive is switched on and pointed at a subfolder that does not exist yet; the
        // switched-off test relies on this to show that nothing created it.
        n.ArchivPdf = {true, m_dir.path() + "/archiv"};
        // One installed printer gives the prints a target; the copy test clears this list to print
        // without a printer.
        printers.installed = {{.name = "kancelar"}};
    }
    // The settings module belongs to the demo station and outlives the fixture, so the archive
    // setting is cleared here. Otherwise later prints would aim at a temporary folder that has
    // been removed.
    void TearDown() override { nastaveni().ArchivPdf = {}; }

    static settings::Nastaveni& nastaveni() { return demo::kontext().dataModul.nastaveni(); }
    // With no name this returns the folder path with a trailing slash, which files() accepts as
    // the folder itself.
    QString archiv(const QString& name = {}) const { return m_dir.path() + "/archiv/" + name; }
    static QStringList files(const QString& folder)
    {
        // QDir::System adds symbolic links whose target is missing, so a dangling link placed in
        // the archive is listed too. Sorting by name lets tests compare with a sorted list.
        return QDir(folder).entryList(QDir::Files | QDir::System, QDir::Name);
    }
    static QStringList logLines()
    {
        QFile log(demo::kontext().dataModul.cestaLogu());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        // The log is split on CRLF and read as Latin-1, and only the archive's own lines are kept.
        // Comparing counts before and after a print therefore isolates new failures. A log that
        // cannot be opened gives an empty list.
        return QString::fromLatin1(log.readAll()).split("\r\n").filter("Archiv PDF:");
    }

    QTemporaryDir m_dir;
    FakePrinters printers;
    FakePrompts prompts;
    // Members are built in declaration order, so printers and prompts exist before the service
    // takes references to them.
    TiskovaSluzba service{demo::kontext(), printers, prompts};
};

} // namespace

// Supplier id, document number and date; whatever a part holds, the name has
// exactly its three parts and cannot name anything outside the folder.
TEST_F(ArchivTiskuTest, NamesKeepToTheFolderAndToTheirParts)
{
    struct Case
    {
        QString number;
        QString name;
    };
    // Worked examples of the naming rule: '/', '\\', '_', blanks and :*?"<>| become '-'. A leading
    // dot also becomes '-' (".." gives "-."), while inner dots and letters such as Č stay. An
    // empty number becomes a single '-'. The underscore is replaced because it separates the three
    // parts.
    const Case cases[] = {
        {"P00042/26", "1_P00042-26_2026-03-14"},
        {"../../etc/passwd", "1_-.-..-etc-passwd_2026-03-14"},
        {"..", "1_-._2026-03-14"},
        {"A_B 7\\x:*?\"<>|\n", "1_A-B-7-x-------_2026-03-14"},
        {"Č.2026", "1_Č.2026_2026-03-14"},
        {"", "1_-_2026-03-14"},
    };
    const ArchivTisku archivTisku(demo::kontext());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        DocumentSpec doc;
        doc.number = c.number;
        const int id = demo::document(doc);
        // nazevDokladu gives the stem without the extension; the print adds ".pdf".
        EXPECT_EQ(archivTisku.nazevDokladu(id), c.name);
        ASSERT_TRUE(service.tiskDokladu(id));
        // Every case must land exactly under its predicted name, which also proves the six names
        // are distinct; a clash would have added a copy number.
        EXPECT_EQ(service.posledniArchiv(), archiv(c.name + ".pdf"));
    }
    // One file per case inside the archive and none in the temporary folder itself shows that the
    // "../.." numbers wrote nothing outside. files() ignores the archiv subfolder.
    EXPECT_EQ(files(archiv()).size(), std::size(cases));
    EXPECT_EQ(files(m_dir.path()), QStringList{});
    // An id with no document gives no name at all rather than one built from empty parts.
    EXPECT_EQ(archivTisku.nazevDokladu(987654), std::nullopt);
    // cast caps a part at 40 characters: 60 nines become 40.
    EXPECT_EQ(ArchivTisku::cast(QString(60, u'9')), QString(40, u'9'));
}

// Every kind of print is archived; the lists and closings are named by their period.
TEST_F(ArchivTiskuTest, EveryKindOfPrintIsArchived)
{
    statistics::UzaverkaFiltr uzaverka;
    uzaverka.DatumOd = QDate(2026, 3, 1);
    uzaverka.DatumDo = QDate(2026, 3, 31);
    printing::KontextTisku kontext = demo::kontext();
    // kontext is a copy of the shared context, so pointing it at the closing filter leaves the
    // shared one untouched.
    kontext.tiskUzaverkyData = &uzaverka;
    // The closings get a second service that shares the fake printers and prompts, so its jobs and
    // warnings are counted with the rest.
    TiskovaSluzba closings(kontext, printers, prompts);

    DocumentSpec receipt;
    receipt.number = "P00077/26";
    DocumentSpec basis = receipt;
    basis.number = "F00077/26";
    basis.payment = 1;
    // Each spec copies the previous one, so receipt, basis and invoice differ only in number,
    // payment and the invoiced flag.
    DocumentSpec invoice = basis;
    invoice.number = "260077";
    invoice.invoiced = true;
    const int receiptId = demo::document(receipt);
    const int basisId = demo::document(basis);
    const int invoiceId = demo::document(invoice);
    printing::RptCenik cenik;
    cenik.nactiData("STK Líšeň s.r.o.", "Všechny kategorie", {}, QDateTime::currentDateTime());
    // The price list carries no document date, so its file name uses today's date in the same
    // yyyy-MM-dd form.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");

    struct Case
    {
        std::function<bool()> print;
        QString name;
    };
    // The invoice printed with the second argument true is archived with the "_podklady" suffix.
    // The document lists and closings are named by their from and to dates, and ids -1 and -2 on
    // the closings service print the closing and the takings overview of the filter's period.
    const Case cases[] = {
        {[&] { return service.tiskDokladu(receiptId); }, "1_P00077-26_2026-03-14.pdf"},
        {[&] { return service.tiskDokladu(basisId); }, "1_F00077-26_2026-03-14.pdf"},
        {[&] { return service.tiskDokladu(invoiceId); }, "1_260077_2026-03-14.pdf"},
        {[&] { return service.tiskDokladu(invoiceId, true); }, "1_260077_2026-03-14_podklady.pdf"},
        {[&] {
             return service.tiskSeznamuDokladu({QDate(2026, 3, 1), QDate(2026, 3, 14)});
         },
         "1_SeznamDokladu_2026-03-01_2026-03-14.pdf"},
        {[&] { return service.tiskCeniku(cenik.report()); }, "1_Cenik_" + today + ".pdf"},
        {[&] { return closings.tiskDokladu(-1); }, "1_Uzaverka_2026-03-01_2026-03-31.pdf"},
        {[&] { return closings.tiskDokladu(-2); }, "1_PrehledTrzeb_2026-03-01_2026-03-31.pdf"},
    };
    QStringList expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // ASSERT stops at the first kind that fails to print; SCOPED_TRACE names it.
        ASSERT_TRUE(c.print());
        expected << c.name;
    }
    // files() lists by name, so sorting the expected names compares the two lists regardless of
    // print order.
    expected.sort();
    EXPECT_EQ(files(archiv()), expected);
    // Exactly one job per print: archiving adds no job of its own.
    EXPECT_EQ(printers.jobs.size(), std::size(cases));
    EXPECT_TRUE(prompts.warnings.isEmpty()) << prompts.warnings.join("\n").toStdString();
}

// The copy is the printed composition: without a printer the print's PDF
// and the archive's copy read the same.
TEST_F(ArchivTiskuTest, CopyReadsLikeThePrint)
{
    DocumentSpec doc;
    doc.number = "P00123/26";
    const int id = demo::document(doc);
    // With no printer installed the print is written to a PDF, whose path posledniPdf gives.
    printers.installed.clear();
    ASSERT_TRUE(service.tiskDokladu(id));
    // ReportPdf is handed a copier that fills the path it gives; each reader works on its own copy
    // of the file.
    testsupport::ReportPdf printed([this](const QString& copy) { return QFile::copy(service.posledniPdf(), copy); });
    testsupport::ReportPdf copy([this](const QString& c) { return QFile::copy(service.posledniArchiv(), c); });
    ASSERT_TRUE(copy.ok()) << copy.error().toStdString();
    EXPECT_TRUE(copy.text().contains("P00123/26"));
    // Equal extracted text shows the archive holds the printed composition, not a different
    // rendering.
    EXPECT_EQ(copy.text(), printed.text());
    EXPECT_EQ(copy.info("Title"), "Účtenka č. P00123/26");
}

// A reprint never replaces a file: it adds the next number after the newest
// copy, steps over a name someone else took (a link included, which is never
// followed), and the register finds the newest.
TEST_F(ArchivTiskuTest, ReprintAddsTheNextCopy)
{
    DocumentSpec doc;
    doc.number = "P00200/26";
    const int id = demo::document(doc);
    const ArchivTisku archivTisku(demo::kontext());
    // Before any print the register finds nothing and gives an empty string.
    EXPECT_EQ(archivTisku.nejnovejsiDokladu(id), QString());

    ASSERT_TRUE(service.tiskDokladu(id));
    QFile first(archiv("1_P00200-26_2026-03-14.pdf"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // The first copy's bytes are kept so the end of the test can show that no later print
    // overwrote it.
    const QByteArray original = first.readAll();
    first.close();
    // The second print adds "_2".
    ASSERT_TRUE(service.tiskDokladu(id));
    const QString outside = m_dir.path() + "/outside.pdf";
    // A link taking the name of the third copy points to a file that does not exist. The next
    // print must skip that name and must not write through the link.
    ASSERT_TRUE(QFile::link(outside, archiv("1_P00200-26_2026-03-14_3.pdf")));
    ASSERT_TRUE(service.tiskDokladu(id));
    EXPECT_EQ(service.posledniArchiv(), archiv("1_P00200-26_2026-03-14_4.pdf"));
    // Removing "_2" leaves a gap. The next copy is still numbered after the newest ("_5") instead
    // of filling the gap.
    ASSERT_TRUE(QFile::remove(archiv("1_P00200-26_2026-03-14_2.pdf")));
    ASSERT_TRUE(service.tiskDokladu(id));

    // The dangling "_3" link is listed because files() includes System entries.
    EXPECT_EQ(files(archiv()),
              QStringList({"1_P00200-26_2026-03-14.pdf", "1_P00200-26_2026-03-14_3.pdf", "1_P00200-26_2026-03-14_4.pdf",
                           "1_P00200-26_2026-03-14_5.pdf"}));
    // The link's target was never created, so the print did not follow the link.
    EXPECT_FALSE(QFileInfo::exists(outside));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), original);
    // The newest copy is the one with the highest number, "_5".
    EXPECT_EQ(archivTisku.nejnovejsiDokladu(id), archiv("1_P00200-26_2026-03-14_5.pdf"));
}

// Workstations printing the same document at once each get a file of their own.
TEST_F(ArchivTiskuTest, SimultaneousCopiesNeverShareAFile)
{
    DocumentSpec doc;
    doc.number = "P00300/26";
    const int id = demo::document(doc);
    ASSERT_TRUE(service.tiskDokladu(id));
    // Bytes of the unnumbered copy from a normal print, compared again after the concurrent saves.
    const QByteArray pdf = [this] {
        QFile f(service.posledniArchiv());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(pdf.isEmpty());

    printing::Document document(printing::PageSetup{}, "Účtenka č. P00300/26");
    // A minimal document with one empty page is saved straight through ulozit, without the print
    // service.
    document.pages().emplace_back();
    const ArchivTisku archivTisku(demo::kontext());
    constexpr int kWriters = 6;
    // 6 writers times 5 saves means 30 new names are expected.
    constexpr int kEach = 5;
    std::vector<QStringList> written(kWriters);
    std::vector<std::thread> writers;
    // Each thread arrives at the latch and waits until all six have arrived, so the saves start
    // together and compete for the same next number.
    std::latch start(kWriters);
    for (int w = 0; w < kWriters; ++w) {
        // Each thread appends only to its own list, so the lists need no lock; the one ArchivTisku
        // is shared by all threads.
        writers.emplace_back([&, w] {
            start.arrive_and_wait();
            for (int i = 0; i < kEach; ++i)
                written[w] << archivTisku.ulozit(document, "1_P00300-26_2026-03-14");
        });
    }
    for (std::thread& t : writers)
        t.join();
    QStringList all;
    for (const QStringList& w : written)
        all << w;
    all.removeDuplicates();
    // After duplicates are removed, 30 names must remain: any two saves that returned the same
    // path would lower the count.
    EXPECT_EQ(all.size(), kWriters * kEach);
    // The 30 saved files plus the one from the print.
    EXPECT_EQ(files(archiv()).size(), kWriters * kEach + 1);
    QFile first(archiv("1_P00300-26_2026-03-14.pdf"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // The unnumbered copy still holds what the print wrote, so no concurrent save replaced it.
    EXPECT_EQ(first.readAll(), pdf);
}

TEST_F(ArchivTiskuTest, SwitchedOffWritesNothing)
{
    // Only the switch is cleared; the folder stays configured.
    nastaveni().ArchivPdf.Povoleno = false;
    ASSERT_TRUE(service.tiskDokladu(demo::document({})));
    // The print itself still reaches the printer.
    EXPECT_EQ(printers.jobs.size(), 1u);
    EXPECT_EQ(service.posledniArchiv(), QString());
    // The archive folder was not even created.
    EXPECT_FALSE(QFileInfo::exists(archiv()));
}

// A folder that cannot be written never stops a print: each failure is
// logged, the operator is told once, and again only after a copy succeeded.
TEST_F(ArchivTiskuTest, UnwritableFolderNeverStopsThePrint)
{
    const int id = demo::document({});
    // Log lines from before the test, so only the failures added here are counted.
    const QStringList before = logLines();
    const QString blocked = m_dir.path() + "/soubor";
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The archive folder path names an existing regular file, so the folder cannot be created.
    nastaveni().ArchivPdf.Slozka = blocked;

    // Two failing prints: both are logged, but only one warning is shown.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(service.tiskDokladu(id));
    EXPECT_EQ(printers.jobs.size(), 2u);
    EXPECT_EQ(service.posledniArchiv(), QString());
    ASSERT_EQ(prompts.warnings.size(), 1);
    EXPECT_TRUE(prompts.warnings[0].startsWith("Tisk proběhl, ale jeho kopii se nepodařilo uložit do archivu PDF."));
    // The warning carries the cause together with the blocked path.
    EXPECT_TRUE(prompts.warnings[0].contains("Nelze vytvořit složku archivu " + blocked));
    const QStringList logged = logLines().mid(before.size());
    ASSERT_EQ(logged.size(), 2);
    // The log line names the document, here the number the test expects for a spec that sets none.
    EXPECT_TRUE(logged[0].contains("P00001/26")) << logged[0].toStdString();

    nastaveni().ArchivPdf.Slozka = archiv();
    ASSERT_TRUE(service.tiskDokladu(id));
    // A successful copy re-arms the warning.
    EXPECT_FALSE(service.posledniArchiv().isEmpty());
    nastaveni().ArchivPdf.Slozka = blocked;
    ASSERT_TRUE(service.tiskDokladu(id));
    // The first failure after that success shows a second warning.
    EXPECT_EQ(prompts.warnings.size(), 2);
    // All four prints reached the printer whether or not the copy failed.
    EXPECT_EQ(printers.jobs.size(), 4u);
}
