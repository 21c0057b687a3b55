// The print dispatcher's decisions over a demo station database, with the
// operating system's printers and the operator's windows played by fakes.
#include "DemoStation.h"
#include "FakePrinters.h"
#include "FakePrompts.h"

#include "printing/Error.h"
#include "printing/PrintPrompts.h"
#include "printing/RptCenik.h"
#include "printing/TiskovaSluzba.h"

#include "settings/DataModul.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using printing::InstalledPrinter;
using printing::TiskovaSestava;
using printing::TiskovaSluzba;
using testsupport::DocumentSpec;

namespace {

// A report of a kind whose layout is not built here: one label, and the runs it asks for.
class StubReport : public printing::Sestava
{
public:
    StubReport(const printing::KontextTisku& kontext, int runs) : Sestava(kontext), m_runs(runs)
    {
        m_report.band(printing::BandKind::Title).setHeight(10).addLabel({0, 0, 50, 5}, "stub");
    }
    int nactiData(int) override { return m_runs; }

private:
    int m_runs;
};

class TiskovaSluzbaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        demo::supplier(1, {});
        settings::Nastaveni& n = demo::kontext().dataModul.nastaveni();
        n.TiskUctenky = settings::Tisk{};
        n.TiskFaktury = settings::Tisk{};
        n.VyvojovyLog = false;
    }

    settings::Nastaveni& nastaveni() { return demo::kontext().dataModul.nastaveni(); }

    // The role prints on the printer of that name without a dialog.
    static void fixed(settings::Tisk& role, const QString& printer)
    {
        role.VybratPredTiskem = 0;
        role.Tiskarna = printer;
    }

    void stubs(int runs)
    {
        service.setTvorbaSestavy([runs](TiskovaSestava kind, int width, const printing::KontextTisku& k)
                                     -> std::unique_ptr<printing::Sestava> {
            if (kind == TiskovaSestava::tsUctenka)
                return TiskovaSluzba::vytvoritSestavu(kind, width, k);
            return std::make_unique<StubReport>(k, runs);
        });
    }

    FakePrinters printers;
    FakePrompts prompts;
    TiskovaSluzba service{demo::kontext(), printers, prompts};
};

} // namespace

// The receipt printer's paper width picks the layout: below 58.0 mm the 58 mm
// roll, below 80.0 mm the 80 mm roll, A4 otherwise; the normalised width stays in the role.
TEST_F(TiskovaSluzbaTest, ReceiptLayoutFollowsThePaperWidth)
{
    struct Case
    {
        int width;
        int normalised;
        double page;
    };
    const Case cases[] = {{480, 580, 48}, {579, 580, 48},    {580, 800, 80},   {720, 800, 80},
                          {800, 800, 80}, {2100, 2100, 210}, {2159, 2159, 210}};
    const int id = demo::document({});
    fixed(nastaveni().TiskUctenky, "pokladna");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        printers.installed = {{.name = "kancelar"}, {.name = "pokladna", .paperWidth = c.width}};
        printers.jobs.clear();
        ASSERT_TRUE(service.tiskDokladu(id));
        ASSERT_EQ(printers.jobs.size(), 1u);
        EXPECT_EQ(printers.jobs[0].printer, "pokladna");
        EXPECT_DOUBLE_EQ(printers.jobs[0].paperWidth, c.page);
        EXPECT_EQ(printers.jobs[0].title, "Účtenka č. P00001/26");
        EXPECT_EQ(nastaveni().TiskUctenky.SirkaPapiru, c.normalised);
        EXPECT_EQ(nastaveni().TiskUctenky.TiskarnaIdx, 1);
        EXPECT_EQ(service.tiskovaSestava(), TiskovaSestava::tsUctenka);
    }
    EXPECT_EQ(prompts.busy, QStringList(7, "Tisk účetního dokladu..."));
    EXPECT_FALSE(prompts.busyShown);
    EXPECT_TRUE(prompts.dialogsPreselecting.empty());
}

// Only a receipt may go to a printer whose paper is not A4, unless the check
// is switched off; the list of issued documents is exempt.
TEST_F(TiskovaSluzbaTest, PaperWidthCheckAndItsSwitch)
{
    printers.installed = {{.name = "pokladna", .paperWidth = 800}};
    fixed(nastaveni().TiskFaktury, "pokladna");
    fixed(nastaveni().TiskUctenky, "pokladna");
    stubs(1);
    DocumentSpec basis;
    basis.payment = 1;
    basis.number = "PF0001/26";
    const int basisId = demo::document(basis);

    EXPECT_FALSE(service.tiskDokladu(basisId));
    EXPECT_EQ(prompts.warnings, QStringList{TiskovaSluzba::kOdmitnutiSirky});
    EXPECT_TRUE(printers.jobs.empty());
    EXPECT_TRUE(prompts.busy.isEmpty());

    EXPECT_TRUE(service.tiskDokladu(demo::document({})));
    ASSERT_EQ(printers.jobs.size(), 1u);
    EXPECT_DOUBLE_EQ(printers.jobs[0].paperWidth, 80);

    EXPECT_TRUE(service.tiskSeznamuDokladu({.od = QDate(2026, 3, 1), .do_ = QDate(2026, 3, 31)}));
    ASSERT_EQ(printers.jobs.size(), 2u);
    EXPECT_EQ(printers.jobs[1].title, "Seznam vydaných dokladů");
    EXPECT_DOUBLE_EQ(printers.jobs[1].paperWidth, 297); // landscape
    EXPECT_EQ(service.seznamDokladuFiltr().do_, QDate(2026, 3, 31));
    EXPECT_EQ(prompts.busy.last(), "Generování sestavy...");

    nastaveni().TiskFaktury.NeprovadetKontroluSirePapiru = true;
    EXPECT_TRUE(service.tiskDokladu(basisId));
    ASSERT_EQ(printers.jobs.size(), 3u);
    EXPECT_EQ(printers.jobs[2].title, "Podklad k fakturaci č. PF0001/26");
    EXPECT_DOUBLE_EQ(printers.jobs[2].paperWidth, 210);
    EXPECT_EQ(service.tiskovaSestava(), TiskovaSestava::tsPodkladFa);
    EXPECT_EQ(prompts.warnings.size(), 1);
}

// An A4 receipt prints the supplier's tiskPocetKopii runs whatever the dialog
// said (at least one); a till roll once; an invoice basis the dialog's count;
// closings once.
TEST_F(TiskovaSluzbaTest, PrintRuns)
{
    printers.installed = {{.name = "kancelar"}, {.name = "pokladna", .paperWidth = 720}};
    const int id = demo::document({});
    struct Case
    {
        const char* name;
        int tiskPocetKopii;
        int printer;
        int copies;
        int runs;
    };
    const Case cases[] = {{"A4, three runs", 3, 0, 1, 3},
                          {"A4, runs below one", 0, 0, 2, 1},
                          {"roll", 3, 1, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        demo::supplier(1, {.runs = c.tiskPocetKopii});
        prompts.answer = printing::PrintPrompts::Choice{c.printer, c.copies};
        printers.jobs.clear();
        ASSERT_TRUE(service.tiskDokladu(id));
        EXPECT_EQ(int(printers.jobs.size()), c.runs);
    }

    stubs(5);
    DocumentSpec basis;
    basis.payment = 1;
    prompts.answer = printing::PrintPrompts::Choice{0, 2};
    printers.jobs.clear();
    ASSERT_TRUE(service.tiskDokladu(demo::document(basis)));
    EXPECT_EQ(printers.jobs.size(), 2u);

    for (int closing : {-1, -2}) {
        printers.jobs.clear();
        prompts.answer = printing::PrintPrompts::Choice{0, 3};
        ASSERT_TRUE(service.tiskDokladu(closing));
        ASSERT_EQ(printers.jobs.size(), 1u);
        EXPECT_EQ(printers.jobs[0].title, closing == -1 ? "Uzávěrka tržeb" : "Přehled denních tržeb");
        EXPECT_EQ(prompts.busy.last(), closing == -1 ? "Tisk uzávěrky tržeb..." : "Tisk účetního dokladu...");
    }
    EXPECT_EQ(service.tiskovaSestava(), TiskovaSestava::tsUzaverkaPrehled);
}

TEST_F(TiskovaSluzbaTest, DialogRemembersTheLastChosenPrinterAndMayBeCancelled)
{
    printers.installed = {{.name = "kancelar"}, {.name = "druha"}};
    const int id = demo::document({});
    prompts.answer = printing::PrintPrompts::Choice{1, 1};
    ASSERT_TRUE(service.tiskDokladu(id));
    EXPECT_EQ(service.posledniTiskarna(), 1);
    EXPECT_EQ(printers.jobs.back().printer, "druha");

    prompts.answer.reset();
    prompts.busy.clear();
    printers.jobs.clear();
    EXPECT_FALSE(service.tiskDokladu(id));
    EXPECT_EQ(prompts.dialogsPreselecting, (std::vector<int>{-1, 1}));
    EXPECT_TRUE(printers.jobs.empty());
    EXPECT_TRUE(prompts.busy.isEmpty());
}

// A fixed printer is found by its exact name; one that is not installed sends
// the job to the default printer, counted as A4 whatever its paper.
TEST_F(TiskovaSluzbaTest, MissingFixedPrinterPrintsOnTheDefaultAsA4)
{
    printers.installed = {{.name = "kancelar"}, {.name = "pokladna58", .paperWidth = 480, .isDefault = true}};
    fixed(nastaveni().TiskUctenky, "Kancelar");
    ASSERT_TRUE(service.tiskDokladu(demo::document({})));
    EXPECT_EQ(nastaveni().TiskUctenky.TiskarnaIdx, -1);
    EXPECT_EQ(nastaveni().TiskUctenky.SirkaPapiru, 2100);
    EXPECT_EQ(service.posledniTiskarna(), -1);
    ASSERT_EQ(printers.jobs.size(), 1u);
    EXPECT_EQ(printers.jobs[0].printer, "pokladna58");
    EXPECT_DOUBLE_EQ(printers.jobs[0].paperWidth, 210);
}

// Without a printer, and on the queue that only makes PDF files, the job is
// written into "Tisky" of the program folder and the operator told where.
TEST_F(TiskovaSluzbaTest, WithoutAPrinterThePrintBecomesAPdfInTisky)
{
    DocumentSpec doc;
    doc.number = "P00042/26";
    const int id = demo::document(doc);
    const QDir tisky(demo::programDir() + "/Tisky");
    for (bool pdfQueue : {false, true}) {
        SCOPED_TRACE(pdfQueue);
        printers.installed.clear();
        if (pdfQueue)
            printers.installed = {{.name = "PDF", .isPdfQueue = true}};
        prompts.informations.clear();
        ASSERT_TRUE(service.tiskDokladu(id));
        EXPECT_TRUE(printers.jobs.empty());
        const QString path = service.posledniPdf();
        EXPECT_EQ(QFileInfo(path).absolutePath(), tisky.absolutePath());
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith("Účtenka č. P00042-26 ")) << path.toStdString();
        ASSERT_EQ(prompts.informations.size(), 1);
        EXPECT_TRUE(prompts.informations[0].endsWith(path));
        testsupport::ReportPdf pdf([&path](const QString& copy) { return QFile::copy(path, copy); });
        EXPECT_TRUE(pdf.text().contains("P00042/26"));
    }
    EXPECT_EQ(tisky.entryList({"*.pdf"}).size(), 2);
}

TEST_F(TiskovaSluzbaTest, UnknownDocumentsAndRefusedJobsAreErrors)
{
    printers.installed = {{.name = "kancelar"}};
    const auto cause = [this](int id) {
        try {
            service.tiskDokladu(id);
        } catch (const printing::Error& e) {
            return e.cause();
        }
        ADD_FAILURE() << "no error for " << id;
        return printing::Error::Cause::PrintFailed;
    };
    EXPECT_EQ(cause(987654), printing::Error::Cause::NoSuchDocument);
    EXPECT_TRUE(printers.jobs.empty());

    printers.accepts = false;
    EXPECT_EQ(cause(demo::document({})), printing::Error::Cause::PrintFailed);
    EXPECT_FALSE(prompts.busyShown);
}

// An invoice prints as such, or from the operations window as the list of its
// bases under the heading the operator picks.
TEST_F(TiskovaSluzbaTest, InvoiceFromTheOperationsWindowPrintsTheListOfItsBases)
{
    printers.installed = {{.name = "kancelar"}};
    stubs(1);
    DocumentSpec invoice;
    invoice.payment = 1;
    invoice.invoiced = true;
    invoice.number = "260001";
    const int id = demo::document(invoice);
    struct Case
    {
        bool fromOperations;
        bool withNumber;
        TiskovaSestava kind;
        const char* title;
    };
    const Case cases[] = {{false, true, TiskovaSestava::tsFaktura, "Faktura č. 260001"},
                          {true, true, TiskovaSestava::tsSeznamPFa, "Seznam podkladů fa 260001"},
                          {true, false, TiskovaSestava::tsSeznamPFa, "Seznam podkladů fa"}};
    for (const Case& c : cases) {
        prompts.withNumber = c.withNumber;
        ASSERT_TRUE(service.tiskDokladu(id, c.fromOperations));
        EXPECT_EQ(service.tiskovaSestava(), c.kind);
        EXPECT_EQ(printers.jobs.back().title, c.title);
    }
    EXPECT_EQ(prompts.headingsAsked, 2);
}

TEST_F(TiskovaSluzbaTest, KindsWithoutALayoutAreNotAvailable)
{
    printers.installed = {{.name = "kancelar"}};
    nastaveni().VyvojovyLog = true;
    EXPECT_FALSE(service.tiskDokladu(-1));
    EXPECT_EQ(prompts.informations, QStringList{TiskovaSluzba::kNeniKDispozici});
    EXPECT_TRUE(printers.jobs.empty());
    QFile log(demo::kontext().dataModul.cestaLadeni());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("ReConnect..."));
}

// The price list composed by its browser prints on the A4 role, with the
// dialog's copies, under its job title; a till roll is refused, and without a
// printer it becomes a PDF like every other print.
TEST_F(TiskovaSluzbaTest, PriceListPrintsOnTheA4Role)
{
    printing::RptCenik cenik;
    cenik.nactiData(
        QStringLiteral("STK Líšeň s.r.o."), QStringLiteral("Všechny kategorie"),
        {{QStringLiteral("Ostatní služby"), QStringLiteral("Vystavení duplikátu protokolu"), QStringLiteral("---"),
          common::Money::fromCents(16529), common::Money::fromCrowns(200), QStringLiteral("21 %")}},
        QDateTime(QDate(2026, 3, 14), QTime(9, 5)));
    printers.installed = {{.name = "kancelar"}, {.name = "pokladna", .paperWidth = 800}};
    prompts.answer = printing::PrintPrompts::Choice{0, 2};
    ASSERT_TRUE(service.tiskCeniku(cenik.report()));
    ASSERT_EQ(printers.jobs.size(), 2u);
    for (const FakePrinters::Job& job : printers.jobs) {
        EXPECT_EQ(job.printer, "kancelar");
        EXPECT_EQ(job.title, "Ceník poskytnutých služeb");
        EXPECT_DOUBLE_EQ(job.paperWidth, 210);
    }
    EXPECT_EQ(service.tiskovaSestava(), TiskovaSestava::tsCenik);
    EXPECT_EQ(prompts.busy.last(), "Generování sestavy...");
    EXPECT_FALSE(prompts.busyShown);

    printers.jobs.clear();
    prompts.answer = printing::PrintPrompts::Choice{1, 1};
    EXPECT_FALSE(service.tiskCeniku(cenik.report()));
    EXPECT_TRUE(printers.jobs.empty());
    EXPECT_EQ(prompts.warnings, QStringList{TiskovaSluzba::kOdmitnutiSirky});

    printers.installed.clear();
    ASSERT_TRUE(service.tiskCeniku(cenik.report()));
    testsupport::ReportPdf pdf([this](const QString& copy) { return QFile::copy(service.posledniPdf(), copy); });
    EXPECT_TRUE(pdf.text().contains("Vystavení duplikátu protokolu"));
    EXPECT_TRUE(QFileInfo(service.posledniPdf()).fileName().startsWith("Ceník poskytnutých služeb "));
}
