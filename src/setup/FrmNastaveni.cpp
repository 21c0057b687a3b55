/*
 * Builds the application's settings window from four pages: connection, supplier, other and
 * printers. Which pages are shown depends on the forced mode (a first start with no working
 * database) and on the user's rights, while hidden pages still exist and supply their values to
 * the save. Saving copies the settings record, fills the copy from the pages, writes the supplier
 * data and user settings to the database outside forced mode, then swaps the copy into DataModul
 * and writes the configuration file. If that write fails, the old record is put back. The
 * connection test builds its own parameters and never touches the program's connection.
 */
#include "setup/FrmNastaveni.h"

#include "setup/StrankaProvozovatel.h"
#include "setup/TestPripojeni.h"
#include "setup/VerzeKlienta.h"

#include "common/Validators.h"
#include "db/Error.h"
#include "db/Firebird.h"
#include "payments/Error.h"
#include "settings/DataModul.h"
#include "settings/Prava.h"
#include "settings/Uzivatel.h"
#include "ui/AppContext.h"
#include "ui/BusyWindow.h"
#include "ui/StorableText.h"
#include "ui/Zpravy.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace setup {

namespace {

// Used both as placeholders and as the values taken when a field is left blank; host, port and
// user match the defaults of settings::Databaze.
const QString kVychoziHost = QStringLiteral("localhost");
const QString kVychoziPort = QStringLiteral("3050");
const QString kVychoziUzivatel = QStringLiteral("SYSDBA");
const QString kVychoziHeslo = QStringLiteral("dbsec7x2q");
const QString kVychoziAdresar = QStringLiteral("/var/lib/firebird/3.0/data/");
const QString kSouborDatabaze = QStringLiteral("ORVIX-TECHNIK.FDB");

// A blank or whitespace-only field gives the default: "  " in the host field yields "localhost",
// and " db1 " yields "db1".
QString neboVychozi(const QLineEdit* pole, const QString& vychozi)
{
    const QString text = pole->text().trimmed();
    return text.isEmpty() ? vychozi : text;
}

} // namespace

FrmNastaveni::FrmNastaveni(ui::AppContext& context, bool vynuceni, std::vector<printing::InstalledPrinter> printers,
                           QWidget* parent)
    : ui::WorkWindow(context, parent)
    , m_vynuceni(vynuceni)
    , m_tiskarny(std::move(printers))
{
    setObjectName(QStringLiteral("frmNastaveni"));
    setWindowTitle(QStringLiteral("Nastavení aplikace"));
    const settings::Nastaveni& n = context.dataModul().nastaveni();
    const settings::Uzivatel& uzivatel = context.uzivatel();

    auto* layout = new QVBoxLayout(this);
    m_stranky = new QTabWidget;
    m_stranky->setObjectName(QStringLiteral("pcNastaveni"));
    layout->addWidget(m_stranky, 1);

    m_pripojeni = new QTabWidget;
    // The connection page is itself a tab widget holding the single database page.
    static_cast<QTabWidget*>(m_pripojeni)->addTab(vytvoritDatabazi(), QStringLiteral("Databáze"));
    // ma tests for any shared bit, so either station-administrator bit is enough; forced mode
    // shows the page to anyone.
    if (m_vynuceni || uzivatel.ma(settings::pravo::kSpravceStanice))
        m_stranky->addTab(m_pripojeni, QStringLiteral("Připojení"));
    m_provozovatel = new StrankaProvozovatel(context);
    // The supplier page needs a working database, so it is never offered in forced mode.
    if (!m_vynuceni && uzivatel.ma(settings::pravo::kNastaveniDodavatele))
        m_stranky->addTab(m_provozovatel, QStringLiteral("Provozovatel"));
    m_ostatni = vytvoritOstatni();
    m_tisk = vytvoritTiskarny();
    if (!m_vynuceni) {
        m_stranky->addTab(m_ostatni, QStringLiteral("Ostatní"));
        m_stranky->addTab(m_tisk, QStringLiteral("Tiskárna"));
    }
    // Hidden pages still hold their values: the save reads them.
    for (QWidget* w : {m_pripojeni, static_cast<QWidget*>(m_provozovatel), m_ostatni, m_tisk}) {
        if (m_stranky->indexOf(w) < 0) {
            w->setParent(this);
            w->hide();
        }
    }

    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch(1);
    auto* btnUlozit = new QPushButton(QStringLiteral("Uložit"));
    btnUlozit->setObjectName(QStringLiteral("btnUlozit"));
    auto* btnStorno = new QPushButton(QStringLiteral("Storno"));
    btnStorno->setObjectName(QStringLiteral("btnStorno"));
    tlacitka->addWidget(btnUlozit);
    tlacitka->addWidget(btnStorno);
    layout->addLayout(tlacitka);
    connect(btnUlozit, &QPushButton::clicked, this, &FrmNastaveni::btnUlozitClick);
    connect(btnStorno, &QPushButton::clicked, this, &FrmNastaveni::btnStornoClick);

    // Forced mode returns early: no supplier signals, no loading of the database fields and no
    // supplier list. The host stays empty, so its textChanged never fires, and the folder button
    // is enabled by hand.
    if (m_vynuceni) {
        // Nothing is known yet: the fields show their defaults and the password is the default one.
        m_edtHeslo->setText(kVychoziHeslo);
        m_btnAdresar->setEnabled(true);
        m_btnTest->setEnabled(true);
        m_stranky->setCurrentWidget(m_pripojeni);
        return;
    }
    // The payment-check interval is editable only while the supplier page reports payment checking
    // as on; the page's setup guide triggers a full save.
    connect(m_provozovatel, &StrankaProvozovatel::kontrolaPlatebZmenena, m_spnKontrolaPlateb, &QWidget::setEnabled);
    connect(m_provozovatel, &StrankaProvozovatel::pruvodceNastavenim, this, &FrmNastaveni::btnUlozitClick);
    m_provozovatel->nastavitLogy(n.LogUspech, n.LogChyba);
    // Filling the fields fires textChanged, which enables the folder button for a local host and
    // updates the test button.
    zobrazitDatabazi();
    // A database error while listing suppliers is only shown, and the window still opens.
    try {
        m_provozovatel->naplnitSeznam(n.Dodavatel);
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
    // Opens on the supplier page when it is shown; otherwise on "Ostatní".
    m_stranky->setCurrentWidget(m_stranky->indexOf(m_provozovatel) >= 0 ? static_cast<QWidget*>(m_provozovatel)
                                                                        : m_ostatni);
}

QWidget* FrmNastaveni::vytvoritDatabazi()
{
    auto* stranka = new QWidget;
    stranka->setObjectName(QStringLiteral("tsDatabaze"));
    auto* form = new QFormLayout(stranka);
    const auto pole = [form](const QString& popisek, int delka, const QString& jmeno, const QString& vychozi) {
        auto* edit = new QLineEdit;
        edit->setObjectName(jmeno);
        edit->setMaxLength(delka);
        edit->setPlaceholderText(vychozi);
        form->addRow(popisek, edit);
        return edit;
    };
    m_edtHost = pole(QStringLiteral("IP adresa databáze:"), 60, QStringLiteral("edtHost"), kVychoziHost);
    m_edtPort = pole(QStringLiteral("Port komunikace:"), 5, QStringLiteral("edtPort"), kVychoziPort);
    // The validator allows at most five digits, so a value such as 99999 gets through and is
    // refused only by the range check at save.
    m_edtPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), m_edtPort));
    m_edtUzivatel = pole(QStringLiteral("Přihlašovací jméno:"), 20, QStringLiteral("edtUzivatel"), kVychoziUzivatel);
    auto* heslo = new QHBoxLayout;
    m_edtHeslo = new QLineEdit;
    m_edtHeslo->setObjectName(QStringLiteral("edtHeslo"));
    m_edtHeslo->setMaxLength(20);
    m_edtHeslo->setEchoMode(QLineEdit::Password);
    auto* oko = new QPushButton(QStringLiteral("Zobrazit"));
    oko->setAutoDefault(false);
    heslo->addWidget(m_edtHeslo);
    heslo->addWidget(oko);
    form->addRow(QStringLiteral("Přihlašovací heslo:"), heslo);
    auto* adresar = new QHBoxLayout;
    m_edtAdresar = new QLineEdit;
    m_edtAdresar->setObjectName(QStringLiteral("edtAdresar"));
    m_edtAdresar->setMaxLength(60);
    m_edtAdresar->setPlaceholderText(kVychoziAdresar);
    m_btnAdresar = new QPushButton(QStringLiteral("Vybrat"));
    m_btnAdresar->setEnabled(false);
    adresar->addWidget(m_edtAdresar);
    adresar->addWidget(m_btnAdresar);
    form->addRow(QStringLiteral("Složka s databází:"), adresar);
    auto* klient = new QHBoxLayout;
    m_lblKlient = new QLabel;
    m_lblKlient->setObjectName(QStringLiteral("lblFBClient"));
    m_lblKlient->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* btnKlient = new QPushButton(QStringLiteral("Vybrat"));
    klient->addWidget(m_lblKlient, 1);
    klient->addWidget(btnKlient);
    form->addRow(QStringLiteral("Firebird Client:"), klient);
    m_chbVestavena = new QCheckBox(QStringLiteral("Vestavěná databáze (bez serveru, jen na tomto počítači)"));
    m_chbVestavena->setObjectName(QStringLiteral("chbVestavena"));
    form->addRow(m_chbVestavena);
    m_btnTest = new QPushButton(QStringLiteral("Test připojení"));
    m_btnTest->setObjectName(QStringLiteral("btnTest"));
    m_btnTest->setEnabled(false);
    form->addRow(m_btnTest);

    // The password is shown only while the button is held down.
    connect(oko, &QPushButton::pressed, this, [this] { m_edtHeslo->setEchoMode(QLineEdit::Normal); });
    connect(oko, &QPushButton::released, this, [this] { m_edtHeslo->setEchoMode(QLineEdit::Password); });
    connect(m_edtHost, &QLineEdit::textChanged, this, [this](const QString& host) {
        const QString h = host.trimmed();
        // The folder picker browses this computer's file system, so it is enabled only for an
        // empty host or "localhost" in any letter case.
        m_btnAdresar->setEnabled(h.isEmpty() || h.compare(kVychoziHost, Qt::CaseInsensitive) == 0);
    });
    // The port is not required (it has a default), and the client label changes only through
    // vybratKlienta, which updates the test button itself.
    for (QLineEdit* e : {m_edtHost, m_edtUzivatel, m_edtHeslo, m_edtAdresar})
        connect(e, &QLineEdit::textChanged, this, [this] { povolitTest(); });
    // In embedded mode host and port are disabled but keep their text, and the save still stores
    // them.
    connect(m_chbVestavena, &QCheckBox::toggled, this, [this](bool vestavena) {
        m_edtHost->setEnabled(!vestavena);
        m_edtPort->setEnabled(!vestavena);
    });
    // These go to the configuration file: a folder may have any letter, but a
    // line break would not come back from the file as it was typed.
    for (QLineEdit* e : {m_edtHost, m_edtUzivatel, m_edtAdresar})
        ui::guardFileText(e);
    connect(btnKlient, &QPushButton::clicked, this, &FrmNastaveni::btnKlientClick);
    connect(m_btnAdresar, &QPushButton::clicked, this, &FrmNastaveni::btnAdresarClick);
    connect(m_btnTest, &QPushButton::clicked, this, &FrmNastaveni::btnTestClick);
    return stranka;
}

QWidget* FrmNastaveni::vytvoritOstatni()
{
    const settings::Nastaveni& n = context().dataModul().nastaveni();
    auto* stranka = new QWidget;
    stranka->setObjectName(QStringLiteral("tsOstatni"));
    auto* form = new QFormLayout(stranka);
    m_cbFont = new QFontComboBox;
    m_cbFont->setCurrentFont(QFont(n.Font.Name));
    form->addRow(QStringLiteral("Písmo (font):"), m_cbFont);
    m_spnVelikost = new QSpinBox;
    m_spnVelikost->setObjectName(QStringLiteral("spnVelikostFontu"));
    m_spnVelikost->setRange(1, 999);
    m_spnVelikost->setValue(n.Font.Size);
    form->addRow(QStringLiteral("Velikost fontu:"), m_spnVelikost);
    m_lblUkazka = new QLabel(QStringLiteral("Příklad velikosti a typu fontu"));
    m_lblUkazka->setFont(QFont(n.Font.Name, n.Font.Size));
    form->addRow(m_lblUkazka);
    // The font at opening is kept so the save can tell whether the font changed (Font.Zmena).
    m_puvodniFont = m_lblUkazka->font();
    const auto ukazka
        = [this] { m_lblUkazka->setFont(QFont(m_cbFont->currentFont().family(), m_spnVelikost->value())); };
    connect(m_cbFont, &QFontComboBox::currentFontChanged, this, ukazka);
    connect(m_spnVelikost, &QSpinBox::valueChanged, this, ukazka);

    // Builds a 10–120 minute spin box; the stored value is clamped into that range, so 5 shows as
    // 10 and 300 as 120.
    const auto minuty = [form](const QString& popisek, int hodnota, const QString& jmeno) {
        auto* radek = new QHBoxLayout;
        auto* spin = new QSpinBox;
        spin->setObjectName(jmeno);
        spin->setRange(10, 120);
        spin->setValue(qBound(10, hodnota, 120));
        radek->addWidget(spin);
        radek->addWidget(new QLabel(QStringLiteral("minut (10-120)")));
        radek->addStretch(1);
        form->addRow(popisek, radek);
        return spin;
    };
    m_spnAktualizace
        = minuty(QStringLiteral("Kontrola aktualizací každých"), n.CasAktualizace, QStringLiteral("spnCasAktualizace"));
    m_spnKontrolaPlateb = minuty(QStringLiteral("Kontrola došlých plateb každých"), n.CasKontrolyPlateb,
                                 QStringLiteral("spnCasKontrolyPlateb"));
    // Stays disabled until the supplier page emits kontrolaPlatebZmenena(true); in forced mode it
    // never does.
    m_spnKontrolaPlateb->setEnabled(false);
    m_chbVyvojovyLog = new QCheckBox(QStringLiteral("Detailní log (pro vývoj aplikace - zjištění chyb)"));
    m_chbVyvojovyLog->setChecked(n.VyvojovyLog);
    // Users without station-administrator bits see the setting but cannot change it; its value is
    // saved all the same.
    m_chbVyvojovyLog->setEnabled(context().uzivatel().ma(settings::pravo::kSpravceStanice));
    form->addRow(m_chbVyvojovyLog);
    m_chbAutoSize = new QCheckBox(QStringLiteral("Automaticky přizpůsobit velikost sloupců datových tabulek"));
    m_chbAutoSize->setChecked(n.AutoSizeGrid);
    form->addRow(m_chbAutoSize);
    return stranka;
}

QWidget* FrmNastaveni::vytvoritTiskarny()
{
    const settings::Nastaveni& n = context().dataModul().nastaveni();
    auto* zalozky = new QTabWidget;
    auto* stranka = new QWidget;
    stranka->setObjectName(QStringLiteral("tsUctenky"));
    auto* layout = new QVBoxLayout(stranka);
    const QString nazvy[2] = {QStringLiteral("Tiskárna pro účtenky v hotovosti / kartou"),
                              QStringLiteral("Tiskárna pro podklady / faktury / uzávěrky")};
    const settings::Tisk* role[2] = {&n.TiskUctenky, &n.TiskFaktury};
    // Index 0 is receipts (TiskUctenky) and index 1 is invoices (TiskFaktury); the same index
    // selects the widget arrays in nastavitTiskarnu and zobrazitSirku.
    for (int r = 0; r < 2; ++r) {
        auto* skupina = new QGroupBox(nazvy[r]);
        auto* g = new QVBoxLayout(skupina);
        m_rbVybrat[r] = new QRadioButton(QStringLiteral("Vybrat před tiskem"));
        m_rbTisknout[r] = new QRadioButton(QStringLiteral("Tisknout na"));
        m_cbTiskarna[r] = new QComboBox;
        m_cbTiskarna[r]->setObjectName(QStringLiteral("cbTiskarna%1").arg(r));
        m_lblSirka[r] = new QLabel;
        m_lblSirka[r]->setObjectName(QStringLiteral("lblSirka%1").arg(r));
        // Stays -1 when no installed printer is the default, and the combo then shows no
        // selection.
        int vychozi = -1;
        for (const auto& p : m_tiskarny) {
            if (p.isDefault)
                vychozi = m_cbTiskarna[r]->count();
            m_cbTiskarna[r]->addItem(p.name);
        }
        // The stored name must match exactly; if that printer is no longer installed, the system
        // default is selected instead.
        const int ulozena = m_cbTiskarna[r]->findText(role[r]->Tiskarna, Qt::MatchExactly);
        m_cbTiskarna[r]->setCurrentIndex(ulozena >= 0 ? ulozena : vychozi);
        g->addWidget(m_rbVybrat[r]);
        auto* radek = new QHBoxLayout;
        radek->addWidget(m_rbTisknout[r]);
        radek->addWidget(m_cbTiskarna[r], 1);
        radek->addWidget(m_lblSirka[r]);
        g->addLayout(radek);
        if (r == 1) {
            m_chbBezKontrolySire = new QCheckBox(QStringLiteral("Neprovádět kontrolu šíře papíru"));
            m_chbBezKontrolySire->setChecked(n.TiskFaktury.NeprovadetKontroluSirePapiru);
            g->addWidget(m_chbBezKontrolySire);
        }
        layout->addWidget(skupina);
        connect(m_rbTisknout[r], &QRadioButton::toggled, m_cbTiskarna[r], &QWidget::setEnabled);
        connect(m_cbTiskarna[r], &QComboBox::currentIndexChanged, this, [this, r] { zobrazitSirku(r); });
        // VybratPredTiskem 1 means "choose before printing"; any other value means the fixed
        // printer, and only then is the combo enabled.
        m_rbVybrat[r]->setChecked(role[r]->VybratPredTiskem == 1);
        m_rbTisknout[r]->setChecked(role[r]->VybratPredTiskem != 1);
        m_cbTiskarna[r]->setEnabled(role[r]->VybratPredTiskem != 1);
        // The index-change connection was made after the initial setCurrentIndex, so the width for
        // the starting printer is shown by hand.
        zobrazitSirku(r);
    }
    layout->addWidget(vytvoritArchiv());
    layout->addStretch(1);
    zalozky->addTab(stranka, QStringLiteral("Účtenky"));
    return zalozky;
}

QWidget* FrmNastaveni::vytvoritArchiv()
{
    const settings::ArchivPdf& archiv = context().dataModul().nastaveni().ArchivPdf;
    auto* skupina = new QGroupBox(QStringLiteral("Archiv tisků"));
    auto* g = new QVBoxLayout(skupina);
    m_chbArchivPdf = new QCheckBox(QStringLiteral("Ukládat kopii každého tisku jako PDF do archivu"));
    m_chbArchivPdf->setObjectName(QStringLiteral("chbArchivPdf"));
    m_edtArchivPdf = new QLineEdit(archiv.Slozka);
    m_edtArchivPdf->setObjectName(QStringLiteral("edtArchivPdf"));
    ui::guardFileText(m_edtArchivPdf);
    // The placeholder shows the default folder, and an empty field is saved as that default.
    m_edtArchivPdf->setPlaceholderText(settings::ArchivPdf{}.Slozka);
    m_edtArchivPdf->setToolTip(QStringLiteral("Relativní cesta vede ze složky programu."));
    auto* btnArchivPdf = new QPushButton(QStringLiteral("Vybrat"));
    btnArchivPdf->setObjectName(QStringLiteral("btnArchivPdf"));
    btnArchivPdf->setAutoDefault(false);
    auto* radek = new QHBoxLayout;
    radek->addWidget(new QLabel(QStringLiteral("Složka archivu:")));
    radek->addWidget(m_edtArchivPdf, 1);
    radek->addWidget(btnArchivPdf);
    g->addWidget(m_chbArchivPdf);
    g->addLayout(radek);
    connect(m_chbArchivPdf, &QCheckBox::toggled, m_edtArchivPdf, &QWidget::setEnabled);
    connect(m_chbArchivPdf, &QCheckBox::toggled, btnArchivPdf, &QWidget::setEnabled);
    connect(btnArchivPdf, &QPushButton::clicked, this, &FrmNastaveni::btnArchivPdfClick);
    // An unchanged check state emits no toggled, so the enabled states are set explicitly below.
    m_chbArchivPdf->setChecked(archiv.Povoleno);
    m_edtArchivPdf->setEnabled(archiv.Povoleno);
    btnArchivPdf->setEnabled(archiv.Povoleno);
    return skupina;
}

void FrmNastaveni::btnArchivPdfClick()
{
    // A relative entry is resolved from the program folder and an absolute one stays as it is; an
    // empty entry starts in the program folder.
    const QString start
        = QDir(context().dataModul().nastaveni().Slozka.AppPath).absoluteFilePath(m_edtArchivPdf->text().trimmed());
    const QString slozka
        = QFileDialog::getExistingDirectory(this, QStringLiteral("Vyberte složku archivu tisků"), start);
    // Cancelling the dialog keeps the field unchanged.
    if (!slozka.isEmpty())
        m_edtArchivPdf->setText(QDir::toNativeSeparators(slozka));
}

void FrmNastaveni::zobrazitSirku(int role)
{
    const int index = m_cbTiskarna[role]->currentIndex();
    // No selection, an index outside the printer list, or a printer without settings clears the
    // label.
    if (index < 0 || index >= int(m_tiskarny.size()) || !m_tiskarny[size_t(index)].hasSettings) {
        m_lblSirka[role]->clear();
        return;
    }
    // paperWidth is in tenths of a millimetre, and integer division drops the rest: 2100 gives
    // "210 mm", 795 gives "79 mm".
    m_lblSirka[role]->setText(QStringLiteral("šíře papíru %1 mm").arg(m_tiskarny[size_t(index)].paperWidth / 10));
}

void FrmNastaveni::zobrazitDatabazi()
{
    const settings::Databaze& d = context().dataModul().nastaveni().Databaze;
    m_edtHost->setText(d.Host);
    m_edtPort->setText(QString::number(d.Port));
    m_edtUzivatel->setText(d.UserName);
    m_edtHeslo->setText(d.Password);
    m_edtAdresar->setText(d.Adresar);
    m_lblKlient->setText(d.FBClient);
    m_chbVestavena->setChecked(d.Vestavena);
    povolitTest();
}

void FrmNastaveni::povolitTest()
{
    bool vse = !m_lblKlient->text().isEmpty();
    for (QLineEdit* e : {m_edtHost, m_edtUzivatel, m_edtHeslo, m_edtAdresar})
        vse = vse && !e->text().isEmpty();
    // The test needs a client library and non-empty host, user, password and folder. In forced
    // mode it is always enabled, because blank fields take their defaults.
    m_btnTest->setEnabled(vse || m_vynuceni);
}

// ---------------------------------------------------------------- database page

bool FrmNastaveni::vybratKlienta(const QString& soubor)
{
    const VerzeKlienta verze = VerzeKlienta::zKnihovny(soubor);
    // A library below the minimum version is refused with its version in the message, and the
    // label keeps the previous client.
    if (verze.hodnota() < VerzeKlienta::kNejnizsi) {
        ui::varovani(this,
                     QStringLiteral("Požadovaná verze souboru musí být min. 2.5.7. Vybraný soubor je verze ")
                         + verze.text());
        return false;
    }
    m_lblKlient->setText(QFileInfo(soubor).absoluteFilePath());
    povolitTest();
    return true;
}

void FrmNastaveni::btnKlientClick()
{
    // The dialog starts in the folder of the current client, and the filter matches libfbclient.so
    // with any suffix.
    const QString soubor = QFileDialog::getOpenFileName(this, QStringLiteral("Vyberte umístění klienta Firebird"),
                                                        QFileInfo(m_lblKlient->text()).path(),
                                                        QStringLiteral("Firebird klient (libfbclient.so*)"));
    if (!soubor.isEmpty())
        vybratKlienta(soubor);
}

void FrmNastaveni::btnAdresarClick()
{
    // The dialog starts in the default data folder when the field is empty.
    const QString start = m_edtAdresar->text().isEmpty() ? kVychoziAdresar : m_edtAdresar->text();
    const QString soubor
        = QFileDialog::getOpenFileName(this, QStringLiteral("Vyberte umístění databáze Orvix-Technik"), start,
                                       QStringLiteral("Databáze Orvix-Technik (ORVIX-TECHNIK.FDB orvix-technik.fdb)"));
    if (!soubor.isEmpty())
        m_edtAdresar->setText(QFileInfo(soubor).absolutePath() + QLatin1Char('/'));
}

// The test runs on a connection of its own: the program's connection and the
// settings stay as they are until the window is saved.
void FrmNastaveni::btnTestClick()
{
    // Blank fields take the same defaults as the save. Text that is not a number gives port 0. The
    // character set comes from the saved settings, as this window does not edit it.
    db::ConnectionParams p;
    p.clientLibrary = m_lblKlient->text();
    p.host = neboVychozi(m_edtHost, kVychoziHost);
    p.port = quint16(neboVychozi(m_edtPort, kVychoziPort).toUInt());
    p.user = neboVychozi(m_edtUzivatel, kVychoziUzivatel);
    p.password = m_edtHeslo->text();
    p.database = neboVychozi(m_edtAdresar, kVychoziAdresar) + kSouborDatabaze;
    p.charset = context().dataModul().nastaveni().Databaze.Charset;
    p.embedded = m_chbVestavena->isChecked();
    QString duvod;
    // The test blocks the event loop, so a wait cursor is shown, and it is restored before any
    // message box.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = TestPripojeni::otestovat(p, &duvod);
    QApplication::restoreOverrideCursor();
    if (ok) {
        ui::informace(this, QStringLiteral("Test připojení proběhl úspěšně."));
        return;
    }
    // The detailed reason goes only to the debug log; the user sees a short failure message.
    context().dataModul().ladeni(QStringLiteral("Test připojení: ") + duvod);
    ui::varovani(this, QStringLiteral("Test připojení se nezdařil."));
}

// ---------------------------------------------------------------- check and save

bool FrmNastaveni::zkontrolovatDatabazi(settings::Databaze& d)
{
    bool ok = true;
    // Reports an error, switches to the connection page when it is shown, focuses the field and
    // marks the check as failed. Host and port errors are both reported in turn, and the remaining
    // fields are still copied.
    const auto chyba = [this, &ok](const QString& text, QWidget* pole) {
        ui::varovani(this, QStringLiteral("Připojení: ") + text);
        if (m_stranky->indexOf(m_pripojeni) >= 0)
            m_stranky->setCurrentWidget(m_pripojeni);
        pole->setFocus();
        ok = false;
    };
    d.Host = neboVychozi(m_edtHost, kVychoziHost);
    if (!common::isValidDatabaseHost(d.Host))
        chyba(QStringLiteral("Chybná IP adresa databáze"), m_edtHost);
    bool cislo = false;
    const uint port = neboVychozi(m_edtPort, kVychoziPort).toUInt(&cislo);
    // "70000" or "0" is reported, and d.Port keeps its previous value.
    if (!cislo || port < 1 || port > 65535)
        chyba(QStringLiteral("Chybný port komunikace"), m_edtPort);
    else
        d.Port = quint16(port);
    d.UserName = neboVychozi(m_edtUzivatel, kVychoziUzivatel);
    d.Password = m_edtHeslo->text();
    d.Adresar = neboVychozi(m_edtAdresar, kVychoziAdresar);
    d.Vestavena = m_chbVestavena->isChecked();
    // The missing client is reported only after the other fields pass. The file dialog is opened
    // for it, but false is still returned, so a chosen library takes effect on the next save.
    if (ok && m_lblKlient->text().isEmpty()) {
        ui::varovani(this, QStringLiteral("Není vybrána knihovna ovladače Firebird"));
        if (m_stranky->indexOf(m_pripojeni) >= 0)
            m_stranky->setCurrentWidget(m_pripojeni);
        btnKlientClick();
        return false;
    }
    d.FBClient = m_lblKlient->text();
    return ok;
}

void FrmNastaveni::nastavitTiskarnu(int role, settings::Tisk& tisk) const
{
    // Nothing selected stores index -1 and an empty name.
    tisk.VybratPredTiskem = m_rbVybrat[role]->isChecked() ? 1 : 0;
    tisk.TiskarnaIdx = m_cbTiskarna[role]->currentIndex();
    tisk.Tiskarna = m_cbTiskarna[role]->currentText();
}

bool FrmNastaveni::zkontrolovat(settings::Nastaveni& nove)
{
    // Checks run in this order: database, supplier name, then the supplier page's own checks; the
    // first failure stops the save before anything is copied.
    if (!zkontrolovatDatabazi(nove.Databaze))
        return false;
    if (!m_vynuceni) {
        if (m_provozovatel->nazev().trimmed().isEmpty()) {
            ui::varovani(this, QStringLiteral("Není vyplněn název dodavatele."));
            if (m_stranky->indexOf(m_provozovatel) >= 0)
                m_stranky->setCurrentWidget(m_provozovatel);
            m_provozovatel->ukazatNazev();
            return false;
        }
        if (!m_provozovatel->zkontrolovat()) {
            if (m_stranky->indexOf(m_provozovatel) >= 0)
                m_stranky->setCurrentWidget(m_provozovatel);
            return false;
        }
    }
    nastavitTiskarnu(0, nove.TiskUctenky);
    nastavitTiskarnu(1, nove.TiskFaktury);
    // In forced mode the printer page is hidden but was filled from the settings, so its values
    // are written back unchanged.
    nove.TiskFaktury.NeprovadetKontroluSirePapiru = m_chbBezKontrolySire->isChecked();
    nove.ArchivPdf.Povoleno = m_chbArchivPdf->isChecked();
    const QString archiv = m_edtArchivPdf->text().trimmed();
    nove.ArchivPdf.Slozka = archiv.isEmpty() ? settings::ArchivPdf{}.Slozka : archiv;
    if (!m_vynuceni) {
        nove.KontrolaPlateb = m_provozovatel->kontrolaPlateb();
        nove.PlatebniTerminal = m_provozovatel->platebniTerminal();
        nove.LogUspech = m_provozovatel->logUspech();
        nove.LogChyba = m_provozovatel->logChyba();
    }
    // Copied in both modes; in forced mode the spinner still holds the loaded value.
    nove.CasKontrolyPlateb = m_spnKontrolaPlateb->value();
    return true;
}

// The settings record changes only when everything was stored: a failed
// check, a database error or a file that cannot be written leave the
// program's settings exactly as they were.
void FrmNastaveni::btnUlozitClick()
{
    settings::DataModul& dataModul = context().dataModul();
    // All changes go to this copy; the program's record is replaced only after the database writes
    // succeed.
    settings::Nastaveni nove = dataModul.nastaveni();
    if (!zkontrolovat(nove))
        return;

    // Shown at once and hidden by hand before every message, so no message box opens behind it.
    ui::BusyWindow prubeh(this, QStringLiteral("Probíhá zpracování požadavku."),
                          QStringLiteral("Ukládám nastavení..."));
    prubeh.showNow();
    const bool ostatniZobrazeno = !m_vynuceni;
    if (ostatniZobrazeno) {
        nove.Font.Size = m_spnVelikost->value();
        nove.Font.Name = m_cbFont->currentFont().family();
        // Compared with the font at opening: size 11 changed to 12 sets Zmena, and so does any
        // other family name.
        nove.Font.Zmena = nove.Font.Size != m_puvodniFont.pointSize() || nove.Font.Name != m_puvodniFont.family();
        nove.VyvojovyLog = m_chbVyvojovyLog->isChecked();
        nove.AutoSizeGrid = m_chbAutoSize->isChecked();
    }
    nove.CasAktualizace = m_spnAktualizace->value();
    if (!m_vynuceni) {
        try {
            // The connection is renewed before writing. The supplier is saved first, because its
            // returned id names the per-supplier key: id 3 gives "CheckPay3_Enabled". Any of the
            // three exception kinds stops the save before the settings record changes.
            context().reConn();
            const int id = m_provozovatel->ulozit();
            db::Firebird& fb = context().firebird();
            fb.setUserSetting(QStringLiteral("CheckPay_Interval"), nove.CasKontrolyPlateb);
            fb.setUserSetting(QStringLiteral("CheckPay%1_Enabled").arg(id),
                              nove.KontrolaPlateb ? QStringLiteral("true") : QStringLiteral("false"));
        } catch (const NastaveniDodavatele::Odmitnuto& e) {
            prubeh.hide();
            ui::varovani(this, e.zprava());
            return;
        } catch (const db::Error& e) {
            prubeh.hide();
            ui::varovani(this, e.message(), ui::Ikona::Stop);
            return;
        } catch (const payments::Error& e) {
            prubeh.hide();
            ui::varovani(this, QStringLiteral("Nastavení terminálu nelze zapsat: ") + e.message(), ui::Ikona::Stop);
            return;
        }
    }
    // The file writer reads the program's record, so the new record is put in place first and the
    // old one restored if the file cannot be written.
    const settings::Nastaveni puvodni = dataModul.nastaveni();
    dataModul.nastaveni() = nove;
    if (!dataModul.ulozitOknoNastaveni(true, ostatniZobrazeno)) {
        dataModul.nastaveni() = puvodni;
        prubeh.hide();
        ui::varovani(this, dataModul.posledniChyba(), ui::Ikona::Stop);
        return;
    }
    prubeh.hide();
    // Forced mode asks for a reload with the new connection; otherwise listeners learn whether the
    // font changed.
    if (m_vynuceni)
        emit znovuNacist(kUlozeno);
    else
        emit ulozeno(nove.Font.Zmena);
    closeByButton();
}

void FrmNastaveni::btnStornoClick()
{
    // Cancelling in forced mode leaves no database access, so the application is told to quit
    // (kUkoncit); otherwise the window just closes.
    if (m_vynuceni) {
        ui::varovani(this, QStringLiteral("Není nastaven přístup k databázi. Aplikace bude ukončena."),
                     ui::Ikona::Stop);
        emit znovuNacist(kUkoncit);
    }
    closeByButton();
}

} // namespace setup
