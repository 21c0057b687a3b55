/*
 * Lists the issued documents of a period. m_zadani holds the query: period, supplier, display
 * filter, search text and sorting. obnovit fills m_zadani from the settings and the search field,
 * runs the search into DokladyModel and shows the total. It also checks whether documents wait for
 * an invoice and sets the button states. zmenaObdobi changes the period with a permission check;
 * nastavitObdobi sets a given period without it. Both end in obnovit. Changing the payment and
 * cancelling need the administrator or the row's operator, and these actions refresh with
 * obnovit(true) to keep the row. Item clicks emit provedeneUkony with the period, and list
 * printing emits tiskSeznamu.
 */
#include "documents/FrmVydaneDoklady.h"

#include "documents/DokladyModel.h"
#include "documents/ExportyRegistru.h"
#include "documents/FrmFiltrZobrazeni.h"
#include "documents/FrmUhradaFaktury.h"
#include "documents/FrmZmenaPlatby.h"
#include "documents/PrvkyOken.h"
#include "documents/StornoDokladu.h"

#include "db/Error.h"
#include "db/Firebird.h"
#include "payments/TerminalRunner.h"
#include "printing/ArchivTisku.h"
#include "settings/DataModul.h"
#include "settings/Prava.h"
#include "settings/Uzivatel.h"
#include "ui/AppContext.h"
#include "ui/BusyWindow.h"
#include "ui/StorableText.h"
#include "ui/UpperCaseValidator.h"
#include "ui/Zpravy.h"

#include <QDateEdit>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace documents {

namespace {

// DokladyModel column indices used by clicks and by hiding; if the model's columns move, these
// must move too.
constexpr int kSloupecDoklad = 1;
constexpr int kSloupecCelkem = 6;
constexpr int kSloupecPlatba = 8;
constexpr int kSloupecSplatnost = 11;

} // namespace

FrmVydaneDoklady::FrmVydaneDoklady(ui::AppContext& context, QWidget* parent)
    : ui::WorkWindow(context, parent)
    , m_seznam(context.firebird())
    , m_model(new DokladyModel(m_seznam, this))
    , m_exporty(new ExportyRegistru(context, this))
{
    setObjectName(QStringLiteral("frmVydaneDoklady"));
    setWindowTitle(QStringLiteral("Seznam vydaných dokladů"));
    vzhledOkna(this, context, m_model);

    m_lblNadpis = nadpisOkna(this, windowTitle());
    QToolButton* imgZavrit
        = obrazek(this, QStringLiteral("imgZavrit"), QStyle::SP_TitleBarCloseButton, QStringLiteral("Zavřít"));
    auto* hlavicka = new QHBoxLayout;
    hlavicka->addWidget(m_lblNadpis, 1);
    hlavicka->addWidget(imgZavrit);

    const QDate dnes = QDate::currentDate();
    m_dtpOd = new QDateEdit(dnes, this);
    m_dtpOd->setObjectName(QStringLiteral("dtpOd"));
    m_dtpDo = new QDateEdit(dnes, this);
    m_dtpDo->setObjectName(QStringLiteral("dtpDo"));
    for (QDateEdit* d : {m_dtpOd, m_dtpDo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    }
    QPushButton* btnCelyMesic = tlacitko(QStringLiteral("btnCelyMesic"), QStringLiteral("Celý měsíc"));
    m_edtHledat = new QLineEdit(this);
    m_edtHledat->setObjectName(QStringLiteral("edtHledat"));
    m_edtHledat->setMaxLength(VydaneDoklady::kMaxDelkaHledani);
    m_edtHledat->setValidator(new ui::UpperCaseValidator(m_edtHledat));
    QPushButton* btnVyhledat = tlacitko(QStringLiteral("btnVyhledat"), QStringLiteral("Vyhledat"));

    auto* obdobi = new QHBoxLayout;
    obdobi->addWidget(new QLabel(QStringLiteral("Období od:"), this));
    obdobi->addWidget(m_dtpOd);
    obdobi->addWidget(new QLabel(QStringLiteral("do:"), this));
    obdobi->addWidget(m_dtpDo);
    obdobi->addWidget(btnCelyMesic);
    obdobi->addSpacing(16);
    obdobi->addWidget(new QLabel(QStringLiteral("Hledat:"), this));
    obdobi->addWidget(m_edtHledat, 1);
    obdobi->addWidget(btnVyhledat);

    m_btnNovy = tlacitko(QStringLiteral("btnNovyDoklad"), QStringLiteral("Nový doklad"));
    m_btnFiltr = tlacitko(QStringLiteral("btnFiltr"), QStringLiteral("Filtr zobrazení"));
    m_btnStorno = tlacitko(QStringLiteral("btnStorno"), QStringLiteral("Storno dokladu"));
    m_btnUhrada = tlacitko(QStringLiteral("btnUhrada"), QStringLiteral("Uhrazení faktury"));
    m_btnFaktura = tlacitko(QStringLiteral("btnFaktura"), QStringLiteral("Vystavení faktury"));
    m_btnTiskSeznamu = tlacitko(QStringLiteral("btnTiskSeznamu"), QStringLiteral("Tisk seznamu"));
    auto* tlacitka = new QHBoxLayout;
    for (QPushButton* b : {m_btnNovy, m_btnFiltr, m_btnStorno, m_btnUhrada, m_btnFaktura, m_btnTiskSeznamu})
        tlacitka->addWidget(b);
    tlacitka->addStretch(1);

    m_dbgDoklady = documents::mrizka(this, QStringLiteral("dbgDoklady"), m_model);
    m_lblCelkem = new QLabel(this);
    m_lblCelkem->setObjectName(QStringLiteral("lblCelkem"));
    QFont tucne = m_lblCelkem->font();
    tucne.setBold(true);
    m_lblCelkem->setFont(tucne);
    auto* pata = new QHBoxLayout;
    pata->addStretch(1);
    pata->addWidget(new QLabel(QStringLiteral("Celkem:"), this));
    pata->addWidget(m_lblCelkem);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(hlavicka);
    hlavni->addLayout(obdobi);
    hlavni->addLayout(tlacitka);
    hlavni->addWidget(m_dbgDoklady, 1);
    hlavni->addLayout(pata);

    // The date fields start at today without sending dateChanged, so the query's period is set
    // here directly.
    m_zadani.od = dnes;
    m_zadani.do_ = dnes;

    connect(imgZavrit, &QToolButton::clicked, this, &FrmVydaneDoklady::closeByButton);
    connect(m_dtpOd, &QDateEdit::dateChanged, this, &FrmVydaneDoklady::zmenaObdobi);
    connect(m_dtpDo, &QDateEdit::dateChanged, this, &FrmVydaneDoklady::zmenaObdobi);
    connect(btnCelyMesic, &QPushButton::clicked, this, &FrmVydaneDoklady::btnCelyMesicClick);
    connect(btnVyhledat, &QPushButton::clicked, this, &FrmVydaneDoklady::btnVyhledatClick);
    connect(m_edtHledat, &QLineEdit::returnPressed, this, &FrmVydaneDoklady::btnVyhledatClick);
    connect(m_btnNovy, &QPushButton::clicked, this, &FrmVydaneDoklady::novyDoklad);
    connect(m_btnFiltr, &QPushButton::clicked, this, &FrmVydaneDoklady::btnFiltrClick);
    connect(m_btnStorno, &QPushButton::clicked, this, &FrmVydaneDoklady::btnStornoClick);
    connect(m_btnUhrada, &QPushButton::clicked, this, &FrmVydaneDoklady::btnUhradaClick);
    connect(m_btnFaktura, &QPushButton::clicked, this, &FrmVydaneDoklady::vystaveniFaktury);
    connect(m_btnTiskSeznamu, &QPushButton::clicked, this, &FrmVydaneDoklady::btnTiskSeznamuClick);
    connect(m_dbgDoklady, &QTableView::clicked, this, &FrmVydaneDoklady::dbgDokladyCellClick);
    connect(m_dbgDoklady, &QTableView::doubleClicked, this, &FrmVydaneDoklady::dbgDokladyDblClick);
    connect(m_dbgDoklady->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FrmVydaneDoklady::dbgDokladyTitleClick);
    m_dbgDoklady->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_dbgDoklady, &QTableView::customContextMenuRequested, this, &FrmVydaneDoklady::dbgDokladyContextMenu);

    obnovit();
    ui::guardStorableText(this);
}

FrmVydaneDoklady::~FrmVydaneDoklady() = default;

QPushButton* FrmVydaneDoklady::tlacitko(const QString& jmeno, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(jmeno);
    b->setAutoDefault(false);
    return b;
}

// Finds the newest archived PDF of the current document. An empty path means no copy exists. The
// file opens in the system's default viewer.
void FrmVydaneDoklady::mnuArchivniPdfClick()
{
    const DokladRadek* r = aktualni();
    if (!r)
        return;
    QString cesta;
    try {
        cesta = printing::ArchivTisku({context().firebird(), context().dataModul(), {}}).nejnovejsiDokladu(r->id);
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
        return;
    }
    if (cesta.isEmpty()) {
        ui::informace(this, QStringLiteral("V archivu PDF není žádná kopie dokladu %1.").arg(r->doklad));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(cesta)))
        ui::varovani(this, QStringLiteral("Archivní PDF %1 nelze otevřít.").arg(QDir::toNativeSeparators(cesta)));
}

bool FrmVydaneDoklady::jeSpravce() const
{
    // A user with ID 0 counts as administrator.
    return context().uzivatel().ID == 0;
}

bool FrmVydaneDoklady::muzeUpravovat(const DokladRadek& r) const
{
    // A row may be changed by the administrator or by the operator who issued it.
    return jeSpravce() || context().uzivatel().ID == r.operatorId;
}

const DokladRadek* FrmVydaneDoklady::aktualni() const
{
    return m_model->radek(m_dbgDoklady->currentIndex().row());
}

QString FrmVydaneDoklady::celkemText() const
{
    return m_lblCelkem->text();
}

std::optional<ui::WorkWindow::TiskoveZadani> FrmVydaneDoklady::tiskoveZadani() const
{
    if (const DokladRadek* r = aktualni())
        return TiskoveZadani{r->id, false};
    return std::nullopt;
}

void FrmVydaneDoklady::nastavitObdobi(const QDate& od, const QDate& do_)
{
    // setDate sends dateChanged. The flag makes zmenaObdobi return at once, so this period skips
    // the permission check and is loaded only once, below.
    m_nastavujiObdobi = true;
    m_dtpDo->setDate(do_);
    m_dtpOd->setDate(od);
    m_nastavujiObdobi = false;
    // The values are read back from the fields so the query matches exactly what the fields show.
    m_zadani.od = m_dtpOd->date();
    m_zadani.do_ = m_dtpDo->date();
    obnovit();
}

void FrmVydaneDoklady::obnovit(bool drzetRadek)
{
    const settings::Nastaveni& nastaveni = context().dataModul().nastaveni();
    // The settings are read again on every refresh, so a change made in the filter dialog applies
    // on the next load.
    m_zadani.dodavatel = nastaveni.Dodavatel;
    m_zadani.filtr = nastaveni.Zobrazeni.VydaneDoklady;
    m_zadani.hledat = m_edtHledat->text();
    m_lblNadpis->setText(VydaneDoklady::titulek(m_zadani.filtr));
    m_model->setKontrolaPlateb(nastaveni.KontrolaPlateb);
    // The due-date column is shown only when payment control is on.
    m_dbgDoklady->setColumnHidden(kSloupecSplatnost, !nastaveni.KontrolaPlateb);

    // When keeping the row, a missing current row (-1) becomes 0; without keeping, the first row
    // is selected.
    const int radek = drzetRadek ? std::max(0, m_dbgDoklady->currentIndex().row()) : 0;
    QString chyba;
    common::Money celkem;
    // Cleared before the query so a failed load leaves Vystavení faktury disabled.
    m_cekaNaFakturu = false;
    {
        // The busy window lives only in this block, so it is closed before any warning is shown.
        ui::BusyWindow cekej(window(), QStringLiteral("Probíhá zpracování požadavku."), QString());
        cekej.setAttribute(Qt::WA_ShowWithoutActivating);
        cekej.showNow();
        try {
            context().reConn();
            m_seznam.hledat(m_zadani);
            m_model->nacist();
            celkem = m_seznam.celkem();
            // Only a non-empty list is checked for documents waiting for an invoice.
            if (m_model->rowCount() > 0)
                m_cekaNaFakturu = m_seznam.cekaNaFakturu(m_zadani.dodavatel);
        } catch (const db::Error& e) {
            chyba = e.message();
        }
        // The row stood deeper than the first page: read on to it.
        while (m_model->rowCount() <= radek && m_model->canFetchMore({}))
            m_model->fetchMore({});
        cekej.close();
    }
    m_lblCelkem->setText(celkem.toDisplay());
    const bool prazdny = m_model->rowCount() == 0;
    m_btnStorno->setEnabled(!prazdny);
    m_btnTiskSeznamu->setEnabled(!prazdny);
    m_btnFaktura->setEnabled(context().uzivatel().ma(settings::pravo::kFakturace) && m_cekaNaFakturu);
    m_btnUhrada->setEnabled(false);
    if (!prazdny) {
        // The kept row is limited to the last row. For example, row 12 with only 10 rows selects
        // row 9.
        m_dbgDoklady->selectRow(std::min(radek, m_model->rowCount() - 1));
        if (const DokladRadek* r = aktualni())
            m_btnUhrada->setEnabled(r->neuhrazenaFaktura());
    }
    prizpusobitSloupce(m_dbgDoklady, context());
    if (!chyba.isEmpty())
        ui::varovani(this, chyba, ui::Ikona::Stop);
}

void FrmVydaneDoklady::zmenaObdobi()
{
    // Changes made by nastavitObdobi or by this method's own setDate calls return here.
    if (m_nastavujiObdobi)
        return;
    m_nastavujiObdobi = true;
    // A start later than the end is moved to the end date.
    if (m_dtpOd->date() > m_dtpDo->date())
        m_dtpOd->setDate(m_dtpDo->date());
    const bool jineObdobi = jeSpravce() || context().uzivatel().ma(settings::pravo::kJineObdobi);
    const QDateTime predDnem = QDateTime::currentDateTime().addDays(-1);
    // Without the right, each date must start no earlier than 24 hours before now. For example, at
    // 10:00 yesterday's start (00:00) is before that limit and is refused, while today or later
    // passes.
    const bool dovoleno
        = jineObdobi || (m_dtpOd->date().startOfDay() >= predDnem && m_dtpDo->date().startOfDay() >= predDnem);
    // A refused period is reset to today in both fields and in the query, and the operator is
    // warned.
    if (!dovoleno) {
        m_dtpOd->setDate(QDate::currentDate());
        m_dtpDo->setDate(QDate::currentDate());
        m_zadani.od = m_dtpOd->date();
        m_zadani.do_ = m_dtpDo->date();
        m_nastavujiObdobi = false;
        ui::varovani(this, QStringLiteral("Máte oprávnění vybrat pouze dnešní datum."));
        return;
    }
    m_nastavujiObdobi = false;
    m_zadani.od = m_dtpOd->date();
    m_zadani.do_ = m_dtpDo->date();
    obnovit();
}

void FrmVydaneDoklady::btnCelyMesicClick()
{
    const QDate dnes = QDate::currentDate();
    // Only the start moves to the first of the month; its dateChanged then runs zmenaObdobi. If
    // the start is already the 1st, no signal comes and nothing reloads.
    m_dtpOd->setDate(QDate(dnes.year(), dnes.month(), 1));
}

void FrmVydaneDoklady::btnVyhledatClick()
{
    obnovit();
    m_dbgDoklady->setFocus();
}

void FrmVydaneDoklady::btnFiltrClick()
{
    FrmFiltrZobrazeni dlg(context(), this);
    if (dlg.exec() == QDialog::Accepted)
        obnovit();
}

void FrmVydaneDoklady::dbgDokladyTitleClick(int column)
{
    const QString pole = m_model->pole(column);
    // Sorting toggles as in the vehicle chooser, and the model is told the column and direction
    // before reloading.
    m_zadani.sestupne = pole == m_zadani.triditDle ? !m_zadani.sestupne : false;
    m_zadani.triditDle = pole;
    m_model->setRazeni(column, m_zadani.sestupne);
    obnovit();
}

void FrmVydaneDoklady::dbgDokladyCellClick(const QModelIndex& index)
{
    const DokladRadek* r = m_model->radek(index.row());
    if (!r)
        return;
    // A click on the payment column changes the payment, and a click on the total column opens the
    // items. A click on any other column only updates Uhrazení faktury.
    if (index.column() == kSloupecPlatba) {
        zmenitPlatbu(*r);
        return;
    }
    if (index.column() == kSloupecCelkem) {
        // The items window gets the period to return to and whether this user may edit the
        // document.
        emit provedeneUkony(r->id, m_zadani.od, m_zadani.do_, muzeUpravovat(*r));
        return;
    }
    m_btnUhrada->setEnabled(r->neuhrazenaFaktura());
}

void FrmVydaneDoklady::naplnitKontextoveMenu(QMenu& menu)
{
    // The PDF item needs a current row. ExportyRegistru gets the current row, the query and
    // whether the list has rows.
    QAction* archiv
        = menu.addAction(QStringLiteral("Otevřít archivní PDF"), this, &FrmVydaneDoklady::mnuArchivniPdfClick);
    archiv->setObjectName(QStringLiteral("mnuArchivniPdf"));
    archiv->setEnabled(aktualni() != nullptr);
    menu.addSeparator();
    m_exporty->pridatDoMenu(menu, aktualni(), m_zadani, m_model->rowCount() > 0);
}

void FrmVydaneDoklady::dbgDokladyContextMenu(const QPoint& pos)
{
    // The menu acts on the row under the pointer.
    const QModelIndex index = m_dbgDoklady->indexAt(pos);
    // A right click outside any row keeps the current selection.
    if (index.isValid()) {
        m_dbgDoklady->selectRow(index.row());
        if (const DokladRadek* r = aktualni())
            m_btnUhrada->setEnabled(r->neuhrazenaFaktura());
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuDoklady"));
    naplnitKontextoveMenu(menu);
    menu.exec(m_dbgDoklady->viewport()->mapToGlobal(pos));
}

void FrmVydaneDoklady::dbgDokladyDblClick(const QModelIndex& index)
{
    const DokladRadek* r = m_model->radek(index.row());
    // Only a double click on the document-number column opens the items.
    if (r && index.column() == kSloupecDoklad)
        emit provedeneUkony(r->id, m_zadani.od, m_zadani.do_, muzeUpravovat(*r));
}

void FrmVydaneDoklady::zmenitPlatbu(const DokladRadek& r)
{
    if (!muzeUpravovat(r)) {
        ui::varovani(this,
                     QStringLiteral("Změnu druhu platby může provést administrátor\nnebo ") + r.operatorName + u'.');
        return;
    }
    // The terminal runner is created on the first payment change and kept for later ones.
    if (!m_runner)
        m_runner = std::make_unique<payments::TerminalRunner>(context().firebird(), context().dataModul());
    // The starting value kZpet means a failure or a cancel skips the refresh below.
    int druh = FrmZmenaPlatby::kZpet;
    try {
        context().reConn();
        FrmZmenaPlatby dlg(context(), r.id, *m_runner, this);
        dlg.exec();
        druh = dlg.DruhPlatby();
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
        return;
    }
    if (druh != FrmZmenaPlatby::kZpet)
        obnovit(true);
}

void FrmVydaneDoklady::btnStornoClick()
{
    const DokladRadek* r = aktualni();
    if (!r)
        return;
    // A row whose operatorId is -1 may be cancelled by any user.
    if (!muzeUpravovat(*r) && r->operatorId != -1) {
        ui::varovani(
            this, QStringLiteral("Vybraný doklad může stornovat pouze administrátor\nnebo ") + r->operatorName + u'.');
        return;
    }
    QString otazka = QStringLiteral("Stornovat vydaný doklad\n") + r->doklad + QStringLiteral("\nna částku ")
        + r->celkem + QStringLiteral(" ?");
    if (r->platba.toUpper() == QStringLiteral("FAKTURA"))
        otazka += QStringLiteral("\n\nPodklady pro fakturaci budou obnoveny.");
    // Any answer other than 1 leaves the document untouched.
    if (ui::otazka(this, otazka, QStringLiteral("Stornovat"), QStringLiteral("Zrušit")) != 1)
        return;
    try {
        context().reConn();
        StornoDokladu(context().firebird().connection()).stornovat(r->id);
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
    // The list reloads even after a failed cancel, keeping the row.
    obnovit(true);
}

void FrmVydaneDoklady::btnUhradaClick()
{
    const DokladRadek* r = aktualni();
    // The button may still be enabled from an earlier row, so the current row is checked again.
    if (!r || !r->neuhrazenaFaktura())
        return;
    FrmUhradaFaktury dlg(context(), r->id, this);
    if (dlg.exec() == QDialog::Accepted)
        obnovit(true);
}

void FrmVydaneDoklady::btnTiskSeznamuClick()
{
    int radku = 0;
    QString chyba;
    {
        ui::BusyWindow cekej(window(), QStringLiteral("Výběr seznamu dokladů"), QString());
        cekej.showNow();
        try {
            context().reConn();
            // Only a count of the rows to print is read here; a count of zero stops with a
            // warning.
            radku = m_seznam.radkuKTisku(m_zadani);
        } catch (const db::Error& e) {
            chyba = e.message();
        }
        cekej.close();
    }
    if (!chyba.isEmpty()) {
        ui::varovani(this, chyba, ui::Ikona::Stop);
        return;
    }
    if (radku == 0) {
        ui::varovani(this, QStringLiteral("Žádné doklady k vytištění..."));
        return;
    }
    ZadaniSeznamu tisk = m_zadani;
    // Only the emitted copy is trimmed; the search text in m_zadani stays as typed.
    tisk.hledat = tisk.hledat.trimmed();
    emit tiskSeznamu(tisk);
}

} // namespace documents
