// The new-document window on a copy of the demo station: candidates, price
// items, totals, the quick-choice buttons file, the card path against
// termsim and "Vyčíst" against istpsim.

#include "support/widgets/Controls.h"
#include "support/widgets/MessageAnswers.h"
#include "support/widgets/ModalSteps.h"
#include "support/widgets/WindowTestStation.h"

#include "documents/FrmNovyDoklad.h"
#include "documents/FrmVyberUkonu.h"
#include "documents/FrmVyberZakaznika.h"
#include "documents/FrmZmenaPlatby.h"
#include "documents/PanelRychleVolby.h"
#include "documents/PanelZakazniku.h"
#include "documents/VycteniIstp.h"

#include "common/TextEncoding.h"
#include "payments/FrmPTerminalPrubeh.h"
#include "payments/KestrelTransactionThread.h"
#include "payments/TerminalRunner.h"
#include "settings/Uzivatel.h"
#include "support/IstpsimLauncher.h"
#include "support/TempProgramDir.h"
#include "support/TermsimLauncher.h"

#include "ui/BusyWindow.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using documents::FrmNovyDoklad;

namespace {

// kDodavatel is the supplier put into the settings and matched by the price rows; kOperator
// matches the uzivatel id="10" block of kTlacitka; kCekani is the wait in milliseconds used for
// the terminal thread, the runner and the istpsim read.
constexpr int kDodavatel = 1;
constexpr int kOperator = 10;
constexpr int kCekani = 15000;

using testsupport::control;

// Returns the text of the named QLabel in the window, such as the lblCelkem total.
QString text(QWidget* okno, const char* jmeno)
{
    return control<QLabel>(okno, jmeno)->text();
}

// Two users' arrangements; user 10 has a 2 × 2 grid with a button that
// reaches into the last row and one in the first row.
const char kTlacitka[]
    = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
      "<rychlaVolba>\r\n"
      "  <uzivatel id=\"11\">\r\n"
      "    <rozmerPanelu sloupcu=\"4\" radku=\"1\" />\r\n"
      "  </uzivatel>\r\n"
      "  <uzivatel id=\"10\">\r\n"
      "    <rozmerPanelu sloupcu=\"2\" radku=\"2\" />\r\n"
      "    <tlacitko>\r\n"
      "      <detail name=\"sbtn260101120000123\" popis=\"Duplikát\" ukon=\"8\" kategorie=\"3\" />\r\n"
      "      <rozmer sloupec=\"1\" radek=\"1\" sirka=\"1\" vyska=\"2\" />\r\n"
      "    </tlacitko>\r\n"
      "    <tlacitko>\r\n"
      "      <detail name=\"sbtn260101120000456\" popis=\"Světla ručně\" ukon=\"9\" kategorie=\"3\" />\r\n"
      "      <rozmer sloupec=\"2\" radek=\"1\" sirka=\"1\" vyska=\"1\" />\r\n"
      "    </tlacitko>\r\n"
      "  </uzivatel>\r\n"
      "</rychlaVolba>\r\n";

} // namespace

// Each slot runs on a fresh copy of the demo station: init sets it up with a new runner and
// reader, and cleanup tears it down.
class NovyDokladTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dveProhlidkyDruhaBezCeny();
    void vyberUkonuProVicePopisu();
    void rzBezVyznamuJmenujeVin_data();
    void rzBezVyznamuJmenujeVin();
    void cisloProtokoluOmezujeTlacitka();
    void odebraniVraciKandidata();
    void celkemZaokrouhleneAProKartu();
    void zavreniSeptaJenSPolozkami();
    void hotoveUlozitATisknout();
    void zaplatitNaUcetBezPoznamkyATisku();
    void dvaUzivateleVJednomSouboru();
    void pravidlaUpravyMrizky();
    void kartouSchvaleniAZruseni_data();
    void kartouSchvaleniAZruseni();
    void vycistVyplniVozidlo();
    void vycistBezProhlizece();
    void vycistBezOdpovediLzeZrusit();

private:
    // Each call opens a new shown window; the test owns it, and any number of windows can share
    // the runner and the reader.
    std::unique_ptr<FrmNovyDoklad> otevrit();
    // Ticks the candidate of a job and adds the ticked ones.
    void pridatProhlidky(FrmNovyDoklad& okno, std::initializer_list<int> joby);
    // Gives the candidate's row, or -1 when the job is not among the candidates, for example once
    // it has been added to the document.
    int radekKandidata(const FrmNovyDoklad& okno, int job) const;
    // Adds the price-list item "Vystavení duplikátu protokolu" from the list of all operations.
    void pridatDuplikat(FrmNovyDoklad& okno, const QString& cenaSDph = {});
    // Points the terminal configuration at a local termsim port and links the terminal library
    // into the program folder.
    void zapsatEcrCfg(int port);

    // The station is built once in initTestCase; the runner and the reader are replaced in every
    // init.
    std::unique_ptr<testsupport::WindowTestStation> m_stanice;
    std::unique_ptr<payments::TerminalRunner> m_runner;
    std::unique_ptr<documents::VycteniIstp> m_vycteni;
};

void NovyDokladTest::initTestCase()
{
    // The type must be registered before it can be carried by queued signal connections such as
    // pokusUkoncen.
    qRegisterMetaType<payments::VysledekPokusu>();
    stationdb::CreateOptions options;
    options.demo = true;
    m_stanice = std::make_unique<testsupport::WindowTestStation>(options);
}

void NovyDokladTest::init()
{
    // A terminal transaction left by the previous test must be finished before the station is set
    // up again.
    QTRY_VERIFY_WITH_TIMEOUT(!payments::KestrelTransactionThread::busy(), kCekani);
    m_stanice->setUp();
    auto& kontext = m_stanice->context();
    kontext.dataModul().nastaveni().Dodavatel = kDodavatel;
    kontext.uzivatel().ID = kOperator;
    kontext.uzivatel().Prihlasen = true;
    m_runner = std::make_unique<payments::TerminalRunner>(kontext.firebird(), kontext.dataModul());
    m_runner->setIntervaly({10, 50, 1000});
    m_vycteni = std::make_unique<documents::VycteniIstp>(kontext.firebird(), kontext.dataModul());
    // Nobody listens here unless a test starts istpsim.
    m_vycteni->nastavitVolby(
        {m_stanice->programDir().file("zadny.sock"), m_stanice->programDir().file("Web.txt"), 30000});
}

void NovyDokladTest::cleanup()
{
    // Order matters: the terminal thread must be idle, and the reader and the runner, which were
    // built on the context's database and data module, are destroyed before the station is torn
    // down.
    QTRY_VERIFY_WITH_TIMEOUT(!payments::KestrelTransactionThread::busy(), kCekani);
    m_vycteni.reset();
    m_runner.reset();
    m_stanice->tearDown();
}

// The window must be shown so that key and mouse clicks reach it.
std::unique_ptr<FrmNovyDoklad> NovyDokladTest::otevrit()
{
    auto okno = std::make_unique<FrmNovyDoklad>(m_stanice->context(), *m_runner, *m_vycteni);
    okno->show();
    return okno;
}

// A linear search by candidate id over the window's candidate list.
int NovyDokladTest::radekKandidata(const FrmNovyDoklad& okno, int job) const
{
    const auto& k = okno.kandidati();
    for (size_t i = 0; i < k.size(); ++i)
        if (k[i].id == job)
            return static_cast<int>(i);
    return -1;
}

// A failed QVERIFY or QCOMPARE here returns only from this helper, not from the calling test, and
// the caller continues.
void NovyDokladTest::pridatProhlidky(FrmNovyDoklad& okno, std::initializer_list<int> joby)
{
    okno.zobrazitPohled(FrmNovyDoklad::VyberIsTp);
    auto* mrizka = control<QTableView>(&okno, "dbgKandidati");
    for (const int job : joby) {
        const int radek = radekKandidata(okno, job);
        QVERIFY2(radek >= 0, qPrintable(QString::number(job)));
        // Space on the current row toggles its tick; the row's column 1 is made current first.
        mrizka->setCurrentIndex(mrizka->model()->index(radek, 1));
        QTest::keyClick(mrizka, Qt::Key_Space);
    }
    // The button reads "Přidat" while ticks exist and "Přeskočit" once Return has added them and
    // none are left.
    QCOMPARE(control<QPushButton>(&okno, "btnPridatProhlidky")->text(), QStringLiteral("Přidat"));
    QTest::keyClick(mrizka, Qt::Key_Return);
    QCOMPARE(control<QPushButton>(&okno, "btnPridatProhlidky")->text(), QStringLiteral("Přeskočit"));
}

// When several rows carry the description, the last one wins; the 200,00 default is checked before
// any override.
void NovyDokladTest::pridatDuplikat(FrmNovyDoklad& okno, const QString& cenaSDph)
{
    okno.zobrazitPohled(FrmNovyDoklad::VsechnyUkony);
    auto* ukony = control<QTableView>(&okno, "dbgUkony");
    int radek = -1;
    for (int r = 0; r < ukony->model()->rowCount(); ++r)
        if (ukony->model()->index(r, 1).data().toString() == QStringLiteral("Vystavení duplikátu protokolu"))
            radek = r;
    QVERIFY(radek >= 0);
    okno.vybratUkon(radek);
    // Priced for every category alike: without a vehicle the category field fills itself.
    if (okno.rucniVyberUkonu().Kategorie.isEmpty())
        QCOMPARE(control<QLineEdit>(&okno, "edtKategorie")->text(), QStringLiteral("---"));
    QCOMPARE(control<QLineEdit>(&okno, "edtCenaSDPH")->text(), QStringLiteral("200,00"));
    auto* cena = control<QLineEdit>(&okno, "edtCenaSDPH");
    if (!cenaSDph.isEmpty())
        cena->setText(cenaSDph);
    QVERIFY(control<QPushButton>(&okno, "btnPridat")->isEnabled());
    // Return in the price field adds the item, just as the enabled btnPridat would.
    QTest::keyClick(cena, Qt::Key_Return);
}

void NovyDokladTest::zapsatEcrCfg(int port)
{
    m_stanice->programDir().write(QStringLiteral("EcrCfg.ini"),
                                  QStringLiteral("[General]\r\nDefaultProfile=Profile_Eth\r\ntimeConfirm=2000\r\n"
                                                 "timeResponse=5000\r\n[Profile_Eth]\r\nTerminalIP=127.0.0.1\r\n"
                                                 "TerminalPort=%1\r\n")
                                      .arg(port)
                                      .toLatin1());
    // QFile::link does not overwrite, so this needs a program folder without the library, as every
    // fresh setUp gives.
    QVERIFY(QFile::link(testsupport::binDir() + QStringLiteral("/libtermlink.so"),
                        m_stanice->programDir().file("libtermlink.so")));
}

// Out of 8 candidates, jobs 1 and 2 are added and 6 are left; only the price-less FORD raises a
// message, and it enters the document at zero with 0 % VAT, so the total is the OCTAVIA's 1400
// alone.
void NovyDokladTest::dveProhlidkyDruhaBezCeny()
{
    // The FORD TRANSIT (N1, job 2) is an "Evidenční" one whose prices are
    // all retired: its description is still found, its price is not.
    m_stanice->execute(QStringLiteral("UPDATE UctenkyCenik SET platne=0 WHERE popisUkonu=2"));
    auto okno = otevrit();
    QCOMPARE(okno->kandidati().size(), size_t(8));
    testsupport::MessageAnswers odpovedi;
    pridatProhlidky(*okno, {1, 2});

    QCOMPARE(odpovedi.texts(),
             QStringList{QStringLiteral("Pro kategorii vozidla nebyla nalezena cena. Upravte ručně.")});
    QCOMPARE(okno->polozky().size(), size_t(2));
    const auto& octavia = okno->polozky()[0];
    QCOMPARE(octavia.popisUkonu, QStringLiteral("Technická prohlídka pravidelná (RZ: 1BA2345)"));
    QCOMPARE(octavia.cenaSDPH, common::Money::fromCrowns(1400)); // the M1 price, not "---"
    QCOMPARE(octavia.sazbaDPH, 21);
    QVERIFY(octavia.zOrvix);
    const auto& ford = okno->polozky()[1];
    QCOMPARE(ford.cenaSDPH, common::Money{});
    QCOMPARE(ford.sazbaDPH, 0);
    QCOMPARE(okno->kandidati().size(), size_t(6));
    QCOMPARE(text(okno.get(), "lblCelkem"), QStringLiteral("1400 Kč"));
}

// A second description priced for the same inspection makes the window ask through FrmVyberUkonu;
// ModalSteps runs the handler while that dialog is modal.
void NovyDokladTest::vyberUkonuProVicePopisu()
{
    // A second description priced for the same inspection type and range.
    m_stanice->execute(QStringLiteral(
        "INSERT INTO UctenkyCenik (id, kategorieCeniku, popisUkonu, sazbaDPH, dodavatel, vehicleCategory,"
        " cenaBezDPH, DPH, cenaSDPH, cenaBezDPHFloat, DPHFloat, cenaSDPHFloat, inspectionType, inspectionRange,"
        " sme, platne, fuelMain, fuelAlternative) VALUES (100, 1, 9, 4, 1, 0, '99,17', '20,83', '120,00',"
        " 99.17, 20.83, 120, 1, 1, 0, 1, 0, 0)"));
    auto okno = otevrit();
    testsupport::ModalSteps kroky;
    QString vozidlo;
    kroky.onNext<documents::FrmVyberUkonu>([&](documents::FrmVyberUkonu* vyber) {
        vozidlo = vyber->findChild<QLabel*>(QStringLiteral("lblVozidlo"))->text();
        // Nothing chosen yet: the chooser insists.
        testsupport::MessageAnswers odpovedi;
        QTest::mouseClick(vyber->findChild<QPushButton*>(QStringLiteral("btnVybrat")), Qt::LeftButton);
        QCOMPARE(odpovedi.texts(), QStringList{QStringLiteral("Vyberte úkon odpovídající prohlídce.")});
        const auto nalezene
            = vyber->seznam()->findItems(QStringLiteral("Kontrola seřízení světlometů"), Qt::MatchExactly);
        QCOMPARE(nalezene.size(), 1);
        vyber->seznam()->setCurrentItem(nalezene.front());
        QTest::mouseClick(vyber->findChild<QPushButton*>(QStringLiteral("btnVybrat")), Qt::LeftButton);
    });
    // The item's price, 150, is not the 120,00 of the inserted row.
    pridatProhlidky(*okno, {1});
    QVERIFY(kroky.done());
    QCOMPARE(vozidlo, QStringLiteral("ŠKODA OCTAVIA (RZ: 1BA2345)"));
    QCOMPARE(okno->polozky().size(), size_t(1));
    QCOMPARE(okno->polozky()[0].popisUkonuID, 9);
    QCOMPARE(okno->polozky()[0].cenaSDPH, common::Money::fromCrowns(150)); // the supplier's valid "---" price
}

// Registration numbers with no meaning ("DOVOZ", "-", "---") make the item name the VIN; a real
// one is named as RZ.
void NovyDokladTest::rzBezVyznamuJmenujeVin_data()
{
    QTest::addColumn<QString>("rz");
    QTest::addColumn<QString>("popis");
    const QString vin = QStringLiteral(" (VIN: WBA8E11070K123456)");
    QTest::newRow("DOVOZ") << QStringLiteral("DOVOZ") << vin;
    QTest::newRow("pomlcka") << QStringLiteral("-") << vin;
    QTest::newRow("tri pomlcky") << QStringLiteral("---") << vin;
    QTest::newRow("RZ") << QStringLiteral("9B12345") << QStringLiteral(" (RZ: 9B12345)");
}

void NovyDokladTest::rzBezVyznamuJmenujeVin()
{
    QFETCH(QString, rz);
    QFETCH(QString, popis);
    // Job 7 is expected to be the candidate of vehicle id 9.
    m_stanice->execute(QStringLiteral("UPDATE Vehicle SET registrationNumber='%1' WHERE id=9").arg(rz));
    auto okno = otevrit();
    pridatProhlidky(*okno, {7});
    QCOMPARE(okno->polozky().size(), size_t(1));
    QCOMPARE(okno->polozky()[0].popisUkonu, QStringLiteral("Technická prohlídka evidenční") + popis);
}

// With protocol numbering, column 3 of the items is shown; job 1 alone keeps payment possible but
// disables btnPridat, and adding job 4 disables all three payment buttons.
void NovyDokladTest::cisloProtokoluOmezujeTlacitka()
{
    m_stanice->execute(QStringLiteral("UPDATE UctenkyDodavatel SET hotCisloProtokol=1 WHERE id=1"));
    auto okno = otevrit();
    auto* polozky = control<QTableView>(okno.get(), "dbgPolozky");
    QVERIFY(!polozky->isColumnHidden(3));
    pridatProhlidky(*okno, {1});
    QVERIFY(!control<QPushButton>(okno.get(), "btnPridat")->isEnabled());
    for (const char* platba : {"btnZaplatit", "btnHotove", "btnKartou"})
        QVERIFY(control<QPushButton>(okno.get(), platba)->isEnabled());
    pridatProhlidky(*okno, {4});
    for (const char* platba : {"btnZaplatit", "btnHotove", "btnKartou"})
        QVERIFY2(!control<QPushButton>(okno.get(), platba)->isEnabled(), platba);

    // Without protocol numbering the column is hidden and nothing is limited.
    m_stanice->execute(QStringLiteral("UPDATE UctenkyDodavatel SET hotCisloProtokol=0 WHERE id=1"));
    // The first window is still open; both are closed at the end, one answer each, since both hold
    // items.
    auto bez = otevrit();
    QVERIFY(control<QTableView>(bez.get(), "dbgPolozky")->isColumnHidden(3));
    pridatProhlidky(*bez, {1, 4});
    QVERIFY(control<QPushButton>(bez.get(), "btnHotove")->isEnabled());
    testsupport::MessageAnswers odpovedi({1, 1});
    okno->reject();
    bez->reject();
}

// Removing the only item puts candidate 5 back unticked with its protocol number, sets the total
// to 0 Kč and disables btnOdebrat on the empty list.
void NovyDokladTest::odebraniVraciKandidata()
{
    auto okno = otevrit();
    pridatProhlidky(*okno, {5});
    QCOMPARE(okno->polozky().size(), size_t(1));
    QCOMPARE(radekKandidata(*okno, 5), -1);
    QTest::mouseClick(control<QPushButton>(okno.get(), "btnOdebrat"), Qt::LeftButton);
    QVERIFY(okno->polozky().empty());
    const int radek = radekKandidata(*okno, 5);
    QVERIFY(radek >= 0);
    QVERIFY(!okno->kandidati()[size_t(radek)].selected);
    QCOMPARE(okno->kandidati()[size_t(radek)].protocolNumber, QStringLiteral("3712-2600098"));
    QCOMPARE(text(okno.get(), "lblCelkem"), QStringLiteral("0 Kč"));
    QVERIFY(!control<QPushButton>(okno.get(), "btnOdebrat")->isEnabled());
}

void NovyDokladTest::celkemZaokrouhleneAProKartu()
{
    // The developer log checked below is written only when this setting is on.
    m_stanice->context().dataModul().nastaveni().VyvojovyLog = true;
    auto okno = otevrit();
    okno->zobrazitPohled(FrmNovyDoklad::VsechnyUkony);
    pridatDuplikat(*okno, QStringLiteral("330,58"));
    QCOMPARE(okno->polozky().size(), size_t(1));
    // The price with VAT split at the description's 21 %.
    QCOMPARE(control<QLineEdit>(okno.get(), "edtCenaBezDPH")->text(), QStringLiteral("273,21"));
    QCOMPARE(control<QLineEdit>(okno.get(), "edtDPH")->text(), QStringLiteral("57,37"));
    QCOMPARE(okno->polozky().size(), size_t(1));
    const auto& p = okno->polozky()[0];
    QCOMPARE(p.popisUkonu, QStringLiteral("Vystavení duplikátu protokolu (VIN:  -  )"));
    QCOMPARE(p.kategorieCeniku, 3);
    QCOMPARE(p.vehicleCategory, QStringLiteral("---"));
    // The label rounds 330,58 to 331 Kč, while ProKartu keeps the exact amount in hundredths,
    // 33058.
    QCOMPARE(text(okno.get(), "lblCelkem"), QStringLiteral("331 Kč"));
    QCOMPARE(okno->celkovaCena().ProKartu, std::int64_t(33058));
    // The price stays chosen for the next item, its field ready to be typed over.
    QVERIFY(control<QLineEdit>(okno.get(), "edtCenaSDPH")->hasSelectedText());

    // The developer log: steps with their time stamps, values without.
    QFile log(m_stanice->context().dataModul().cestaLadeni());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log is Windows-1250, and its lines may end in "\r", which is why both forms of the price
    // line are accepted below.
    const QString radky = common::fromWin1250(log.readAll());
    for (const char* krok : {"(FrmCreate):Vytvoření nového dokladu", "načtení prohlídek, které nejsou stornované",
                             "(Viditelnost): Seznam všech úkonů", "Přidání položky k platbě"})
        QVERIFY2(radky.contains(QString::fromUtf8(krok)), krok);
    QVERIFY(radky.split(QLatin1Char('\n')).contains(QStringLiteral("Cena s DPH    : 330,58\r"))
            || radky.split(QLatin1Char('\n')).contains(QStringLiteral("Cena s DPH    : 330,58")));
    testsupport::MessageAnswers odpovedi({1});
    okno->reject();
}

// Closing asks only when items exist: Escape on an empty window closes without a question; with an
// item, answer 2 keeps the window open and answer 1 closes it without saving a document.
void NovyDokladTest::zavreniSeptaJenSPolozkami()
{
    const QVariant pocet = m_stanice->value(QStringLiteral("SELECT COUNT(*) FROM UctenkyDoklad"));
    {
        auto okno = otevrit();
        testsupport::MessageAnswers odpovedi;
        QTest::keyClick(okno.get(), Qt::Key_Escape);
        QVERIFY(odpovedi.texts().isEmpty());
        QVERIFY(!okno->isVisible());
        QCOMPARE(okno->MResult(), int(FrmNovyDoklad::Zavreno));
    }
    auto okno = otevrit();
    pridatProhlidky(*okno, {1});
    {
        testsupport::MessageAnswers pokracovat({2});
        QTest::mouseClick(control<QPushButton>(okno.get(), "btnZavrit"), Qt::LeftButton);
        QCOMPARE(pokracovat.texts(), QStringList{QStringLiteral("Ukončit tvorbu dokladu bez uložení ?")});
        QVERIFY(okno->isVisible());
    }
    testsupport::MessageAnswers ukoncit({1});
    QTest::mouseClick(control<QPushButton>(okno.get(), "btnZavrit"), Qt::LeftButton);
    QVERIFY(!okno->isVisible());
    QCOMPARE(okno->MResult(), int(FrmNovyDoklad::Zavreno));
    QCOMPARE(m_stanice->value(QStringLiteral("SELECT COUNT(*) FROM UctenkyDoklad")), pocet);
}

// Paying in cash with no items gives only a message and reserves no document; with job 1 the
// document is saved with kind 0, the note without its surrounding spaces, and it is printed once.
void NovyDokladTest::hotoveUlozitATisknout()
{
    auto okno = otevrit();
    {
        testsupport::MessageAnswers prazdny;
        QTest::mouseClick(control<QPushButton>(okno.get(), "btnHotove"), Qt::LeftButton);
        QCOMPARE(prazdny.texts(), QStringList{QStringLiteral("Žádná položka k zaplacení...")});
        QCOMPARE(okno->DokladID(), 0);
    }
    pridatProhlidky(*okno, {1});
    control<QLineEdit>(okno.get(), "edtPoznamka")->setText(QStringLiteral("  Děkujeme  "));
    QTest::mouseClick(control<QPushButton>(okno.get(), "btnHotove"), Qt::LeftButton);

    QVERIFY(okno->DokladID() > 0);
    QCOMPARE(okno->MResult(), int(FrmNovyDoklad::Ulozeno));
    QVERIFY(!okno->isVisible());
    const QString id = QString::number(okno->DokladID());
    QCOMPARE(m_stanice->row(QStringLiteral("SELECT d.platba, d.celkem, d.operator, d.regZnacka, f.popis"
                                           " FROM UctenkyDoklad d JOIN UctenkyFaTexty f ON f.id=d.faText"
                                           " WHERE d.id=")
                            + id),
             QStringLiteral("0|1400,00|10|1BA2345|Děkujeme"));
    QCOMPARE(m_stanice->context().prints(), std::vector<int>{okno->DokladID()});
}

void NovyDokladTest::zaplatitNaUcetBezPoznamkyATisku()
{
    // With tiskPodkladFa off, the payment on account prints nothing, as the last check expects.
    m_stanice->execute(QStringLiteral("UPDATE UctenkyDodavatel SET tiskPodkladFa=0 WHERE id=1"));
    auto okno = otevrit();
    pridatProhlidky(*okno, {1});
    control<QLineEdit>(okno.get(), "edtPoznamka")->setText(QStringLiteral("Jen na hotovost"));

    // "Zpět" saves nothing and reserves nothing.
    testsupport::ModalSteps zpet;
    zpet.onNext<documents::FrmZmenaPlatby>([](documents::FrmZmenaPlatby* d) {
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnZpet")), Qt::LeftButton);
    });
    // Ctrl+Return on the items grid opens the same payment-change dialog as btnZaplatit.
    QTest::keyClick(control<QTableView>(okno.get(), "dbgPolozky"), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(zpet.done());
    QCOMPARE(okno->DokladID(), 0);
    QVERIFY(okno->isVisible());

    testsupport::ModalSteps kroky;
    kroky.onNext<documents::FrmZmenaPlatby>([](documents::FrmZmenaPlatby* d) {
        d->vybratDruh(documents::FrmZmenaPlatby::Platba::Faktura);
        // The click is deferred so this step returns before the customer chooser opens modally and
        // becomes the next step.
        QTimer::singleShot(0, d, [d] {
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOdberatel")), Qt::LeftButton);
        });
    });
    kroky.onNext<documents::FrmVyberZakaznika>([](documents::FrmVyberZakaznika* vyber) {
        QTest::keyClicks(vyber->panel()->hledani(), QStringLiteral("autodoprava"));
        QTest::keyClick(vyber->panel()->hledani(), Qt::Key_Return);
        QTest::keyClick(vyber->panel()->mrizka(), Qt::Key_Return);
    });
    kroky.onNext<documents::FrmZmenaPlatby>([](documents::FrmZmenaPlatby* d) {
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnZmenit")), Qt::LeftButton);
    });
    QTest::mouseClick(control<QPushButton>(okno.get(), "btnZaplatit"), Qt::LeftButton);
    QVERIFY(kroky.done());
    QCOMPARE(okno->MResult(), int(FrmNovyDoklad::Ulozeno));
    // Kind 1 with customer 1; the note typed earlier leaves faText empty, and no card payment is
    // marked.
    QCOMPARE(m_stanice->row(QStringLiteral("SELECT platba, customer, COALESCE(faText, 0), kartaUhrazeno"
                                           " FROM UctenkyDoklad WHERE id=")
                            + QString::number(okno->DokladID())),
             QStringLiteral("1|1|0|0"));
    QVERIFY(m_stanice->context().prints().empty());
}

// Only user 10's block is loaded, but user 11's block is written back unchanged when the edit
// ends, with the BOM and CRLF line ends kept.
void NovyDokladTest::dvaUzivateleVJednomSouboru()
{
    m_stanice->programDir().write(QStringLiteral("Tlacitka.xml"), QByteArray(kTlacitka));
    auto okno = otevrit();
    documents::PanelRychleVolby* panel = okno->panelRychleVolby();
    QCOMPARE(panel->rozlozeni().sloupcu, 2);
    QCOMPARE(panel->rozlozeni().radku, 2);
    QCOMPARE(panel->pocetTlacitek(), 2);
    QCOMPARE(panel->rozlozeni().tlacitka[0].vyska, 2);
    // Panel indices follow the order of the buttons file.
    QCOMPARE(panel->tlacitko(1)->objectName(), QStringLiteral("sbtn260101120000456"));

    // A press outside editing prices the button's description.
    QTest::mouseClick(panel->tlacitko(0), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(okno.get(), "edtKategorie")->text(), QStringLiteral("---"));
    QCOMPARE(control<QLineEdit>(okno.get(), "edtCenaSDPH")->text(), QStringLiteral("200,00"));
    QTest::mouseClick(control<QPushButton>(okno.get(), "btnPridat"), Qt::LeftButton);
    QCOMPARE(okno->polozky().size(), size_t(1));
    QCOMPARE(okno->polozky()[0].popisUkonuID, 8);

    // Editing: the window will not close, a row is added, the end saves.
    testsupport::MessageAnswers ano({1, 1, 1});
    QTest::mouseClick(control<QToolButton>(okno.get(), "btnEditButtons"), Qt::LeftButton);
    QVERIFY(okno->upravaTlacitek());
    QVERIFY(!control<QPushButton>(okno.get(), "btnHotove")->isEnabled());
    okno->reject();
    QVERIFY(okno->isVisible());
    QCOMPARE(ano.texts().last(), QStringLiteral("Nejprve ukončete editaci tlačítek."));
    QTest::mouseClick(control<QPushButton>(okno.get(), "btnPridatRadek"), Qt::LeftButton);
    QTest::mouseClick(control<QToolButton>(okno.get(), "btnEndEditButtons"), Qt::LeftButton);
    QVERIFY(!okno->upravaTlacitek());
    QVERIFY(control<QPushButton>(okno.get(), "btnHotove")->isEnabled());

    const QByteArray soubor = m_stanice->programDir().read(QStringLiteral("Tlacitka.xml"));
    QVERIFY(soubor.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<rychlaVolba>\r\n"));
    QVERIFY(soubor.contains(
        "  <uzivatel id=\"11\">\r\n    <rozmerPanelu sloupcu=\"4\" radku=\"1\" />\r\n  </uzivatel>\r\n"));
    // btnPridatRadek grew the grid from 2 to 3 rows.
    QVERIFY(soubor.contains("    <rozmerPanelu sloupcu=\"2\" radku=\"3\" />\r\n"));
    QVERIFY(soubor.contains(
        "      <detail name=\"sbtn260101120000456\" popis=\"Světla ručně\" ukon=\"9\" kategorie=\"3\" />\r\n"
        "      <rozmer sloupec=\"2\" radek=\"1\" sirka=\"1\" vyska=\"1\" />\r\n"
        "      <barva>\r\n"
        "        <vychozi pozadi=\"$00CFB476\" pismo=\"clWhite\" />\r\n"));
    QCOMPARE(soubor.count("<uzivatel "), 2);
    testsupport::MessageAnswers zavrit({1});
    okno->reject();
}

// In the 2 × 2 grid, button 0 takes column 1 in both rows and button 1 takes column 2 of row 1;
// the last row cannot go while button 0 reaches into it, and no column can go.
void NovyDokladTest::pravidlaUpravyMrizky()
{
    m_stanice->programDir().write(QStringLiteral("Tlacitka.xml"), QByteArray(kTlacitka));
    auto okno = otevrit();
    testsupport::MessageAnswers ano({1, 1, 1, 1});
    QTest::mouseClick(control<QToolButton>(okno.get(), "btnEditButtons"), Qt::LeftButton);
    documents::PanelRychleVolby* panel = okno->panelRychleVolby();

    // 3 of 4 cells used; the tall button reaches into the last row, the
    // free cell beside it does not help.
    QVERIFY(control<QPushButton>(okno.get(), "btnPridatTlacitko")->isEnabled());
    QVERIFY(!control<QPushButton>(okno.get(), "btnOdebratRadek")->isEnabled());
    QVERIFY(!control<QPushButton>(okno.get(), "btnOdebratSloupec")->isEnabled());
    QVERIFY(!control<QPushButton>(okno.get(), "btnOdebratTlacitko")->isEnabled());
    QTest::mouseClick(control<QPushButton>(okno.get(), "btnPridatTlacitko"), Qt::LeftButton);
    QCOMPARE(panel->pocetTlacitek(), 3);
    const auto& nove = panel->rozlozeni().tlacitka[2];
    QCOMPARE(nove.Popis, QStringLiteral("Popis tlačítka"));
    QCOMPARE(nove.Ukon, -1);
    QCOMPARE(std::pair(nove.sloupec, nove.radek), std::pair(1, 1));
    // After the new button, adding another is disabled.
    QVERIFY(!control<QPushButton>(okno.get(), "btnPridatTlacitko")->isEnabled());

    // Selecting a button disables the grid controls and the other buttons.
    QTest::mouseClick(panel->tlacitko(2), Qt::LeftButton);
    QCOMPARE(panel->stisknute(), 2);
    QVERIFY(!panel->tlacitko(0)->isEnabled());
    QVERIFY(!control<QPushButton>(okno.get(), "btnPridatRadek")->isEnabled());
    QVERIFY(control<QPushButton>(okno.get(), "btnVlastnosti")->isEnabled());
    // Removing the selected button releases the selection and enables the rest again.
    QTest::mouseClick(control<QPushButton>(okno.get(), "btnOdebratTlacitko"), Qt::LeftButton);
    QCOMPARE(panel->pocetTlacitek(), 2);
    QVERIFY(panel->tlacitko(0)->isEnabled());

    // The first button shrinks to one row: now the last row may go.
    QTest::mouseClick(panel->tlacitko(0), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(okno.get(), "btnVlastnosti"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(okno.get(), "btnUmisteni"), Qt::LeftButton);
    QVERIFY(!control<QPushButton>(okno.get(), "btnPosun0")->isEnabled());   // up: already in the first row
    QVERIFY(control<QPushButton>(okno.get(), "btnVelikost0")->isEnabled()); // shorter
    // Shortening to height 1 disables btnVelikost0, and releasing the button then allows the empty
    // last row to be removed.
    QTest::mouseClick(control<QPushButton>(okno.get(), "btnVelikost0"), Qt::LeftButton);
    QCOMPARE(panel->rozlozeni().tlacitka[0].vyska, 1);
    QVERIFY(!control<QPushButton>(okno.get(), "btnVelikost0")->isEnabled());
    QTest::mouseClick(panel->tlacitko(0), Qt::LeftButton);
    QVERIFY(control<QPushButton>(okno.get(), "btnOdebratRadek")->isEnabled());
    QTest::mouseClick(control<QToolButton>(okno.get(), "btnEndEditButtons"), Qt::LeftButton);
}

// termsim scenarios: an approved payment saves the document; a declined one is cancelled and
// leaves it unsaved.
void NovyDokladTest::kartouSchvaleniAZruseni_data()
{
    QTest::addColumn<QString>("scenar");
    QTest::addColumn<bool>("ulozeno");
    QTest::newRow("schvaleno") << QStringLiteral("approve") << true;
    QTest::newRow("zamitnuto a zruseno") << QStringLiteral("decline") << false;
}

void NovyDokladTest::kartouSchvaleniAZruseni()
{
    QFETCH(QString, scenar);
    QFETCH(bool, ulozeno);
    testsupport::TermsimLauncher termsim;
    // termsim listens on TCP, and the port it reports goes into EcrCfg.ini before the window
    // opens.
    QVERIFY(termsim.startTcp({"--scenario", scenar}));
    zapsatEcrCfg(termsim.port());
    auto okno = otevrit();
    pridatProhlidky(*okno, {1});
    // On any attempt that is not approved, btnZrusit of the progress window is pressed after 50
    // ms; the connection ends when cleanup resets m_runner.
    connect(m_runner.get(), &payments::TerminalRunner::pokusUkoncen, this, [&](const payments::VysledekPokusu& v) {
        if (v.stav != payments::VysledekPokusu::Stav::Schvaleno)
            QTimer::singleShot(50, this, [&] {
                auto* prubeh = okno->findChild<payments::FrmPTerminalPrubeh*>();
                QVERIFY(prubeh);
                QTest::mouseClick(prubeh->findChild<QPushButton*>(QStringLiteral("btnZrusit")), Qt::LeftButton);
            });
    });
    QTest::mouseClick(control<QPushButton>(okno.get(), "btnKartou"), Qt::LeftButton);
    // The document row is reserved before the terminal answers.
    QVERIFY(okno->DokladID() > 0);
    // While the terminal works nothing else may pay.
    QVERIFY(!control<QPushButton>(okno.get(), "btnHotove")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!m_runner->probiha(), kCekani);
    // MResult is 1 for a saved document and 2 here for a cancelled one.
    QTRY_COMPARE_WITH_TIMEOUT(okno->MResult(), ulozeno ? 1 : 2, 1000);
    QTest::qWait(300);
    const QString id = QString::number(okno->DokladID());
    // Exactly one transaction reached the terminal, counted by the "|T00|" records.
    QCOMPARE(termsim.recorded().filter(QStringLiteral("|T00|")).size(), 1);
    if (ulozeno) {
        QVERIFY(!okno->isVisible());
        QCOMPARE(
            m_stanice->row(QStringLiteral("SELECT platba, kartaUhrazeno, celkem FROM UctenkyDoklad WHERE id=") + id),
            QStringLiteral("2|1|1400,00"));
        QCOMPARE(m_stanice->context().prints(), std::vector<int>{okno->DokladID()});
    } else {
        // The reserved row stays bare, the window open for another payment.
        QVERIFY(okno->isVisible());
        // Without approval the reserved row has empty doklad and platba and no UctenkyUkon rows; a
        // cash payment then reuses the same id with kind 0.
        QCOMPARE(m_stanice->row(QStringLiteral("SELECT doklad, platba FROM UctenkyDoklad WHERE id=") + id),
                 QStringLiteral("|"));
        QCOMPARE(m_stanice->value(QStringLiteral("SELECT COUNT(*) FROM UctenkyUkon WHERE doklad=") + id).toInt(), 0);
        QVERIFY(control<QPushButton>(okno.get(), "btnHotove")->isEnabled());
        // Cash on the same row: kind 0, not paid by the terminal.
        QTest::mouseClick(control<QPushButton>(okno.get(), "btnHotove"), Qt::LeftButton);
        QCOMPARE(okno->DokladID(), id.toInt());
        QCOMPARE(m_stanice->row(QStringLiteral("SELECT platba, kartaUhrazeno FROM UctenkyDoklad WHERE id=") + id),
                 QStringLiteral("0|0"));
    }
}

// istpsim serves the fixture page on a local socket; the read fills the manual choice
// asynchronously, so it is polled up to kCekani, and the busy window must be gone afterwards.
void NovyDokladTest::vycistVyplniVozidlo()
{
    testsupport::IstpsimLauncher istpsim;
    QVERIFY(istpsim.start(QStringLiteral(ORVIX_DOCUMENTS_FIXTURES "/istp-vozidlo.html")));
    m_vycteni->nastavitVolby({istpsim.socketPath(), m_stanice->programDir().file("Web.txt"), 10000});
    auto okno = otevrit();
    testsupport::MessageAnswers odpovedi;
    QTest::mouseClick(control<QPushButton>(okno.get(), "btnVycist"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(okno->rucniVyberUkonu().VozidloID > 0, kCekani);
    QVERIFY(odpovedi.texts().isEmpty());
    QCOMPARE(okno->rucniVyberUkonu().Protokol, QStringLiteral("3712-2600101"));
    QCOMPARE(okno->rucniVyberUkonu().RZ, QStringLiteral("1BA2345"));
    QVERIFY(text(okno.get(), "lblVozidlo").contains(QStringLiteral("RZ: <b>1BA2345</b>")));
    QCOMPARE(control<QLineEdit>(okno.get(), "edtKategorie")->text(), QStringLiteral("M1"));
    QTRY_VERIFY(!okno->findChild<ui::BusyWindow*>(QStringLiteral("frmCekaniVycteni")));

    // A price-list item now carries the protocol number read with the vehicle.
    pridatDuplikat(*okno);
    QCOMPARE(okno->polozky().size(), size_t(1));
    QCOMPARE(okno->polozky().back().protocolNumber, QStringLiteral("3712-2600101"));
    QCOMPARE(okno->polozky().back().popisUkonu,
             QStringLiteral("Vystavení duplikátu protokolu (RZ: 1BA2345 - ŠKODA OCTAVIA)"));
    testsupport::MessageAnswers zavrit({1});
    okno->reject();
}

// With nothing listening on "zadny.sock", the read fails at once with a single message and no
// vehicle.
void NovyDokladTest::vycistBezProhlizece()
{
    auto okno = otevrit();
    testsupport::MessageAnswers odpovedi;
    QTest::mouseClick(control<QPushButton>(okno.get(), "btnVycist"), Qt::LeftButton);
    QCOMPARE(odpovedi.texts(), QStringList{QStringLiteral("EdgeView není spuštěn.")});
    QCOMPARE(okno->rucniVyberUkonu().VozidloID, 0);
}

// With istpsim answering nothing, the busy window stays up until its cancel button shows; pressing
// it stops the reader without any message or vehicle.
void NovyDokladTest::vycistBezOdpovediLzeZrusit()
{
    testsupport::IstpsimLauncher istpsim;
    QVERIFY(istpsim.start(QStringLiteral(ORVIX_DOCUMENTS_FIXTURES "/istp-vozidlo.html"), {"--no-answer"}));
    m_vycteni->nastavitVolby({istpsim.socketPath(), m_stanice->programDir().file("Web.txt"), 0});
    auto okno = otevrit();
    testsupport::MessageAnswers odpovedi;
    QTest::mouseClick(control<QPushButton>(okno.get(), "btnVycist"), Qt::LeftButton);
    auto* cekani = okno->findChild<ui::BusyWindow*>(QStringLiteral("frmCekaniVycteni"));
    QVERIFY(cekani);
    QVERIFY(m_vycteni->bezi());
    QPushButton* zrusit = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((zrusit = cekani->findChild<QPushButton*>()) && zrusit->isVisible(), 6000);
    QTest::mouseClick(zrusit, Qt::LeftButton);
    QVERIFY(!m_vycteni->bezi());
    QTRY_VERIFY(!okno->findChild<ui::BusyWindow*>(QStringLiteral("frmCekaniVycteni")));
    QVERIFY(odpovedi.texts().isEmpty());
    QCOMPARE(okno->rucniVyberUkonu().VozidloID, 0);
}

// QTEST_MAIN supplies main; the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(NovyDokladTest)
#include "NovyDokladTest.moc"
