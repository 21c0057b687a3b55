/*
 * The price-list window. It has a category selector, a grid backed by TabulkaCeniku, and buttons
 * that open the item editor, retire or restore a description, change the display filter and print.
 * Every load goes through vyber(), which gathers the chosen category, the saved display settings,
 * the supplier and the sort set by clicking a header into one VyberCeniku, so the grid and the
 * print use the same selection. After each action the window reconnects and queries again through
 * a new Cenik instead of patching the model. The kUpravaCeniku right, checked in smiUpravovat(),
 * guards adding, retiring and restoring.
 */
#include "pricelist/FrmCenik.h"

#include "pricelist/Cenik.h"
#include "pricelist/CurrentRowDelegate.h"
#include "pricelist/FrmCenikPolozka.h"
#include "pricelist/FrmFiltrZobrazeni.h"
#include "pricelist/TabulkaCeniku.h"

#include "db/Error.h"
#include "printing/RptCenik.h"
#include "settings/DataModul.h"
#include "settings/Prava.h"
#include "settings/Uzivatel.h"
#include "ui/AppContext.h"
#include "ui/BarvaNastaveni.h"
#include "ui/BusyWindow.h"
#include "ui/Zpravy.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace pricelist {

namespace {

QPushButton* tlacitko(QWidget* rodic, const QString& text, const char* jmeno)
{
    auto* btn = new QPushButton(text, rodic);
    btn->setObjectName(QString::fromLatin1(jmeno));
    return btn;
}

} // namespace

FrmCenik::FrmCenik(ui::AppContext& context, QWidget* parent)
    : ui::WorkWindow(context, parent)
    , m_model(new TabulkaCeniku(this))
{
    setObjectName(QStringLiteral("frmCenik"));
    setWindowTitle(QStringLiteral("Ceník poskytnutých služeb"));
    const settings::Nastaveni& nastaveni = context.dataModul().nastaveni();
    setFont(QFont(nastaveni.Font.Name, nastaveni.Font.Size));
    // Odd and even rows take their background colours from the grid colour settings.
    m_model->nastavitBarvy(ui::barvaNastaveni(nastaveni.Color.DBGrid.OddRow),
                           ui::barvaNastaveni(nastaveni.Color.DBGrid.EvenRow));

    auto* lblTitulek = new QLabel(windowTitle(), this);
    QFont nadpis = font();
    nadpis.setPointSize(nadpis.pointSize() + 3);
    nadpis.setBold(true);
    lblTitulek->setFont(nadpis);

    m_cbxKategorie = new QComboBox(this);
    m_cbxKategorie->setObjectName(QStringLiteral("cbxKategorie"));
    m_cbxKategorie->setMinimumWidth(260);
    m_btnPridat = tlacitko(this, QStringLiteral("Přidat cenu"), "btnPridat");
    m_btnUpravit = tlacitko(this, QStringLiteral("Upravit cenu"), "btnUpravit");
    m_btnOdstranit = tlacitko(this, QStringLiteral("Odstranit cenu"), "btnOdstranit");
    m_btnFiltr = tlacitko(this, QStringLiteral("Filtr zobrazení"), "btnFiltr");
    m_btnTisk = tlacitko(this, QStringLiteral("Tisk ceníku"), "btnTisk");
    m_btnZavrit = tlacitko(this, QStringLiteral("Zavřít"), "btnZavrit");

    auto* lista = new QHBoxLayout;
    lista->addWidget(new QLabel(QStringLiteral("Kategorie ceníku:"), this));
    lista->addWidget(m_cbxKategorie, 1);
    lista->addSpacing(16);
    for (QPushButton* btn : {m_btnPridat, m_btnUpravit, m_btnOdstranit, m_btnFiltr, m_btnTisk, m_btnZavrit})
        lista->addWidget(btn);

    m_dbgCenik = new QTableView(this);
    m_dbgCenik->setObjectName(QStringLiteral("dbgCenik"));
    m_dbgCenik->setModel(m_model);
    // With this delegate, a selected row is painted in the colours the model gives through the
    // CurrentRowDelegate roles, if it gives any.
    m_dbgCenik->setItemDelegate(new CurrentRowDelegate(m_dbgCenik));
    m_dbgCenik->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbgCenik->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbgCenik->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgCenik->verticalHeader()->hide();
    QHeaderView* zahlavi = m_dbgCenik->horizontalHeader();
    zahlavi->setSectionsClickable(true);
    zahlavi->setSectionResizeMode(TabulkaCeniku::Popis, QHeaderView::Stretch);
    zahlavi->setSectionResizeMode(TabulkaCeniku::Kategorie, QHeaderView::Interactive);
    zahlavi->resizeSection(TabulkaCeniku::Kategorie, 320);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addWidget(lblTitulek);
    hlavni->addLayout(lista);
    hlavni->addWidget(m_dbgCenik, 1);

    // Only Přidat is set up here. Upravit, Odstranit and Tisk are enabled on each load in
    // nacist(), depending on whether rows came back.
    m_btnPridat->setEnabled(smiUpravovat());

    // Changing the selection reloads the grid. nacistKategorie blocks this signal while it refills
    // the selector, so the grid loads only once per refill.
    connect(m_cbxKategorie, &QComboBox::currentIndexChanged, this, &FrmCenik::nacist);
    connect(m_btnPridat, &QPushButton::clicked, this, &FrmCenik::btnPridatClick);
    connect(m_btnUpravit, &QPushButton::clicked, this, &FrmCenik::btnUpravitClick);
    connect(m_btnOdstranit, &QPushButton::clicked, this, &FrmCenik::btnOdstranitClick);
    connect(m_btnFiltr, &QPushButton::clicked, this, &FrmCenik::btnFiltrClick);
    connect(m_btnTisk, &QPushButton::clicked, this, &FrmCenik::btnTiskClick);
    connect(m_btnZavrit, &QPushButton::clicked, this, &FrmCenik::closeByButton);
    connect(m_dbgCenik, &QTableView::doubleClicked, this, &FrmCenik::btnUpravitClick);
    connect(zahlavi, &QHeaderView::sectionClicked, this, &FrmCenik::dbgCenikTitleClick);
    // The view's selection model exists only after setModel, so this connection has to come after
    // that call.
    connect(m_dbgCenik->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &FrmCenik::radekZmenen);

    nacistKategorie();
}

bool FrmCenik::smiUpravovat() const
{
    return context().uzivatel().ma(settings::pravo::kUpravaCeniku);
}

void FrmCenik::nacistKategorie(int vybrat)
{
    std::vector<db::schema::UctenkyKategorie> kategorie;
    try {
        // On a database error the warning shows and the selector still gets its all-categories
        // entry below.
        context().reConn();
        kategorie = Cenik(context().firebird())
                        .kategorie(context().dataModul().nastaveni().Zobrazeni.Cenik.NeaktivniKategorie);
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
    {
        const QSignalBlocker ticho(m_cbxKategorie);
        m_cbxKategorie->clear();
        // The all-categories entry carries 0, the id that vyber() passes on for listing every
        // category.
        m_cbxKategorie->addItem(kVsechnyKategorie, 0);
        for (const auto& k : kategorie)
            m_cbxKategorie->addItem(k.popis, k.id);
        // findData gives -1 for a category that is not listed any more, for example a retired one
        // the filter hides. Then no entry is selected, and vyber() treats that as all categories
        // too.
        m_cbxKategorie->setCurrentIndex(m_cbxKategorie->findData(vybrat));
    }
    // The grid is loaded here directly, because the blocker kept currentIndexChanged from doing
    // it.
    nacist();
}

VyberCeniku FrmCenik::vyber() const
{
    VyberCeniku v;
    // No entry chosen lists every category, as the first entry does.
    v.kategorieID = m_cbxKategorie->currentIndex() < 0 ? 0 : m_cbxKategorie->currentData().toInt();
    // The display filter and the supplier are copied from the shared settings on every call, so a
    // changed filter applies to the next load.
    v.zobrazeni = context().dataModul().nastaveni().Zobrazeni.Cenik;
    v.dodavatel = context().dataModul().nastaveni().Dodavatel;
    v.razeni = m_razeni;
    v.sestupne = m_sestupne;
    return v;
}

void FrmCenik::nacist()
{
    std::vector<RadekCeniku> radky;
    try {
        context().reConn();
        radky = Cenik(context().firebird()).nacist(vyber());
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
    // After a failed query the model receives an empty list, which clears the grid.
    m_model->nastavit(std::move(radky));
    const bool radek = m_model->rowCount() > 0;
    m_btnUpravit->setEnabled(radek);
    m_btnOdstranit->setEnabled(radek && smiUpravovat());
    m_btnTisk->setEnabled(radek);
    // radekZmenen is called directly because currentRowChanged may not fire, for example when the
    // current row stays 0 or the grid is empty.
    if (radek)
        m_dbgCenik->selectRow(0);
    radekZmenen();
}

void FrmCenik::dbgCenikTitleClick(int column)
{
    const VyberCeniku::Razeni razeni
        = column == TabulkaCeniku::Popis ? VyberCeniku::Razeni::Popis : VyberCeniku::Razeni::Kategorie;
    // Clicking the sorted column again flips the direction, and a new column starts ascending.
    // Every column except Popis sorts by category. Example: Popis ascending, click Popis, now
    // descending; click Kategorie, now ascending.
    m_sestupne = razeni == m_razeni ? !m_sestupne : false;
    m_razeni = razeni;
    QHeaderView* zahlavi = m_dbgCenik->horizontalHeader();
    zahlavi->setSortIndicatorShown(true);
    // The indicator only shows the state; the order itself comes from the query that nacist()
    // runs.
    zahlavi->setSortIndicator(column, m_sestupne ? Qt::DescendingOrder : Qt::AscendingOrder);
    nacist();
}

void FrmCenik::radekZmenen()
{
    const RadekCeniku* r = m_model->radek(m_dbgCenik->currentIndex().row());
    // A retired row offers Obnovit in place of Odstranit; an empty grid shows Odstranit.
    m_btnOdstranit->setText(r && !r->platne ? QStringLiteral("Obnovit cenu") : QStringLiteral("Odstranit cenu"));
}

void FrmCenik::btnPridatClick()
{
    if (!smiUpravovat())
        return;
    // Both the all-categories entry (index 0) and no selection (-1) pass -1 to the editor.
    const int kategorie = m_cbxKategorie->currentIndex() > 0 ? m_cbxKategorie->currentData().toInt() : -1;
    std::unique_ptr<FrmCenikPolozka> editor;
    {
        ui::BusyWindow cekani(this);
        cekani.showNow();
        editor = std::make_unique<FrmCenikPolozka>(context(), -1, kategorie, this);
    }
    if (editor->exec() != FrmCenikPolozka::Ulozeno)
        return;
    // The editor may have made the category the new price went to.
    nacistKategorie(editor->kategorieID());
}

void FrmCenik::btnUpravitClick()
{
    const RadekCeniku* r = m_model->radek(m_dbgCenik->currentIndex().row());
    // A double click calls this handler too, so checking the button's state makes it follow the
    // same rule as the button.
    if (!r || !m_btnUpravit->isEnabled())
        return;
    // A retired row has to be restored with the Obnovit button before it can be edited.
    if (!r->platne) {
        ui::varovani(this, kNelzeUpravit);
        return;
    }
    FrmCenikPolozka editor(context(), r->popisID, r->kategorieID, this);
    if (editor.exec() != FrmCenikPolozka::Ulozeno)
        return;
    // The selector keeps its category; it reloads for a category the editor
    // made or renamed.
    nacistKategorie(m_cbxKategorie->currentIndex() < 0 ? 0 : m_cbxKategorie->currentData().toInt());
}

void FrmCenik::btnOdstranitClick()
{
    const RadekCeniku* r = m_model->radek(m_dbgCenik->currentIndex().row());
    if (!r || !m_btnOdstranit->isEnabled() || !smiUpravovat())
        return;
    // The row's validity decides the direction: a valid row is retired (nastavitPlatnost with
    // false), a retired row is restored (with true).
    const bool odstranit = r->platne;
    const QString otazka = (odstranit ? QStringLiteral("Opravdu odstranit položkovou cenu")
                                      : QStringLiteral("Chcete obnovit položkovou cenu"))
        + QStringLiteral("\n\"%1\"\nv kategorii \"%2\" ?").arg(r->popis, r->kategorie);
    // Only an answer of 1 goes on; any other answer leaves the row as it is.
    if (ui::otazka(this, otazka, odstranit ? QStringLiteral("Odstranit") : QStringLiteral("Obnovit"),
                   QStringLiteral("Storno"))
        != 1)
        return;
    // The id is copied because nacist() later replaces the model rows that r points into.
    const int popisID = r->popisID;
    try {
        ui::BusyWindow cekani(this);
        cekani.showNow();
        context().reConn();
        // This acts on the whole description, with every price of it in every category, not only
        // on the row shown.
        Cenik(context().firebird()).nastavitPlatnost(popisID, !odstranit);
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
    // The grid is reloaded even after a failed write, so it shows what the database holds.
    nacist();
}

void FrmCenik::btnFiltrClick()
{
    // This is a reference into the shared settings, so an accepted filter changes what every later
    // vyber() reads.
    settings::ZobrazeniCenik& zobrazeni = context().dataModul().nastaveni().Zobrazeni.Cenik;
    FrmFiltrZobrazeni dialog(zobrazeni, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    zobrazeni = dialog.zobrazeni();
    // Categories are reloaded, not just the grid, because the filter also decides whether retired
    // categories are listed.
    nacistKategorie();
}

std::unique_ptr<printing::RptCenik> FrmCenik::sestavaCeniku()
{
    // This is the same selection the grid uses, so the print follows the grid's category, filter
    // and sort.
    const VyberCeniku v = vyber();
    Cenik cenik(context().firebird());
    context().reConn();
    std::vector<printing::RptCenik::Radek> radky;
    for (const RadekTiskuCeniku& r : cenik.nacistTisk(v))
        radky.push_back({r.kategorie, r.popis, r.kategorieVozidla, r.cenaBezDPH, r.cenaSDPH, r.sazbaDPH, r.platne});
    auto sestava = std::make_unique<printing::RptCenik>();
    // With JiniDodavatele set, no supplier name is looked up and the report gets an empty one.
    // With no category selected, the report header says all categories.
    sestava->nactiData(v.zobrazeni.JiniDodavatele ? QString() : cenik.nazevDodavatele(v.dodavatel),
                       m_cbxKategorie->currentIndex() < 0 ? kVsechnyKategorie : m_cbxKategorie->currentText(), radky,
                       QDateTime::currentDateTime());
    return sestava;
}

void FrmCenik::btnTiskClick()
{
    std::unique_ptr<printing::RptCenik> sestava;
    // A database error from any of the queries stops the print with a warning. Unlike the other
    // handlers, nothing is reloaded here.
    try {
        sestava = sestavaCeniku();
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
        return;
    }
    context().tiskCeniku(sestava->report());
}

} // namespace pricelist
