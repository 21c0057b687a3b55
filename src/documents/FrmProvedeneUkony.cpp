/*
 * Shows the operations of one document in a grid and lets the operator tick or untick them when
 * edits are allowed. Every change goes through the database first: a tick click or a header click
 * updates the database or the sort state, then nacist reloads the document and rebuilds the model.
 * The date edit shows the issue date, and its handler only validates the chosen date and puts the
 * loaded one back. Closing emits zpet with the date range given to the constructor.
 */
#include "documents/FrmProvedeneUkony.h"

#include "documents/PrvkyOken.h"

#include "db/Error.h"
#include "db/Firebird.h"
#include "ui/AppContext.h"
#include "ui/Zpravy.h"

#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace documents {

namespace {

// Column headings in model order, with column 0 holding only the tick state. The sort arrow is
// added at the position of the sort field in ProvedeneUkony::sloupce(), so the two lists must stay
// aligned.
const QStringList kNadpisy{QStringLiteral(" "),     QStringLiteral("Datum"),        QStringLiteral("Reg. značka"),
                           QStringLiteral("Popis"), QStringLiteral("Cena bez DPH"), QStringLiteral("Sazba DPH"),
                           QStringLiteral("DPH"),   QStringLiteral("Celkem s DPH")};

} // namespace

FrmProvedeneUkony::FrmProvedeneUkony(ui::AppContext& context, int dokladId, const QDate& od, const QDate& do_,
                                     bool povoleniUprav, QWidget* parent)
    : ui::WorkWindow(context, parent)
    , m_dokladId(dokladId)
    , m_datumOd(od)
    , m_datumDo(do_)
    , m_povoleniUprav(povoleniUprav)
    , m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("frmProvedeneUkony"));
    setWindowTitle(QStringLiteral("Seznam provedených úkonů"));
    vzhledOkna(this, context, nullptr);

    m_lblNadpis = nadpisOkna(this, windowTitle());
    m_dtpDatum = new QDateEdit(this);
    m_dtpDatum->setObjectName(QStringLiteral("dtpDatum"));
    m_dtpDatum->setCalendarPopup(true);
    m_dtpDatum->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    m_btnZmenit = new QPushButton(QStringLiteral("Změnit"), this);
    m_btnZmenit->setObjectName(QStringLiteral("btnZmenit"));
    m_btnZmenit->setEnabled(false);
    auto* btnZavrit = new QPushButton(QStringLiteral("Zavřít"), this);
    btnZavrit->setObjectName(QStringLiteral("btnZavrit"));

    auto* hlavicka = new QHBoxLayout;
    hlavicka->addWidget(m_lblNadpis, 1);
    hlavicka->addWidget(new QLabel(QStringLiteral("Datum vystavení:"), this));
    hlavicka->addWidget(m_dtpDatum);
    hlavicka->addWidget(m_btnZmenit);
    hlavicka->addWidget(btnZavrit);

    m_dbgUkony = documents::mrizka(this, QStringLiteral("dbgUkony"), m_model);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(hlavicka);
    hlavni->addWidget(m_dbgUkony, 1);

    connect(btnZavrit, &QPushButton::clicked, this, &FrmProvedeneUkony::btnZavritClick);
    connect(m_dtpDatum, &QDateEdit::dateChanged, this, &FrmProvedeneUkony::zmenaData);
    connect(m_dbgUkony, &QTableView::clicked, this, &FrmProvedeneUkony::dbgUkonyCellClick);
    connect(m_dbgUkony->horizontalHeader(), &QHeaderView::sectionClicked, this, &FrmProvedeneUkony::dbgUkonyTitleClick);

    nacist();
}

QString FrmProvedeneUkony::nadpis() const
{
    return m_lblNadpis->text();
}

void FrmProvedeneUkony::nacist()
{
    // Keeps the current row so the selection survives the reload. With no current index the row is
    // -1 and is clamped to 0.
    const int radek = std::max(0, m_dbgUkony->currentIndex().row());
    ProvedeneUkony::Doklad doklad;
    // On a database error a warning is shown and doklad stays default-constructed. The grid is
    // then cleared, while the previous date and flags are kept.
    try {
        context().reConn();
        doklad = ProvedeneUkony(context().firebird().connection()).nacist(m_dokladId, m_triditDle, m_sestupne);
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
    if (!doklad.ukony.empty()) {
        m_puvodniDatum = doklad.datumVystaveni;
        m_podkladFakturace = doklad.podkladFakturace;
        // A document paid by terminal becomes read-only. Nothing in this file sets m_povoleniUprav
        // back to true.
        if (doklad.uhrazenoTerminalem)
            m_povoleniUprav = false;
        // Blocked so that setting the loaded date does not run zmenaData.
        const QSignalBlocker ticho(m_dtpDatum);
        m_dtpDatum->setDate(m_puvodniDatum);
    }
    m_lblNadpis->setText(QStringLiteral("Seznam provedených úkonů k dokladu: ") + doklad.cislo
                         + (m_povoleniUprav ? QString() : QStringLiteral("  [pouze pro čtení]")));
    m_btnZmenit->setEnabled(false);

    m_ukony = std::move(doklad.ukony);
    m_model->clear();
    QStringList nadpisy = kNadpisy;
    // indexOf gives -1 when the sort field is not in the list, so no arrow is added. For example,
    // a field at position 2 turns "Reg. značka" into "Reg. značka ▲".
    const int serazeny = int(ProvedeneUkony::sloupce().indexOf(m_triditDle));
    if (serazeny >= 0)
        nadpisy[serazeny] += m_sestupne ? QStringLiteral(" ▼") : QStringLiteral(" ▲");
    m_model->setHorizontalHeaderLabels(nadpisy);
    for (const ProvedeneUkony::Ukon& u : m_ukony) {
        QList<QStandardItem*> bunky;
        auto* zaskrtnuti = new QStandardItem;
        // The tick is display-only. Toggling goes through dbgUkonyCellClick, so the grid always
        // mirrors the database.
        zaskrtnuti->setCheckable(false);
        zaskrtnuti->setData(u.selected ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        bunky << zaskrtnuti;
        for (const QString& text : {u.datum.toString(QStringLiteral("d.M.yyyy")), u.registrationNumber, u.popis,
                                    u.cenaBezDPH, u.sazbaDPH, u.dph, u.cenaSDPH})
            bunky << new QStandardItem(text);
        // Columns 4 to 7 (price without VAT, rate, VAT, total) are right-aligned.
        for (int i = 4; i < bunky.size(); ++i)
            bunky[i]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_model->appendRow(bunky);
    }
    if (m_model->rowCount() > 0)
        m_dbgUkony->selectRow(std::min(radek, m_model->rowCount() - 1));
    prizpusobitSloupce(m_dbgUkony, context());
}

void FrmProvedeneUkony::dbgUkonyCellClick(const QModelIndex& index)
{
    // Only the tick column toggles, only when edits are allowed, and only for a row that exists in
    // m_ukony.
    if (index.column() != 0 || !m_povoleniUprav || index.row() >= int(m_ukony.size()))
        return;
    try {
        context().reConn();
        ProvedeneUkony(context().firebird().connection()).prepnout(m_ukony[size_t(index.row())].id);
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
        return;
    }
    // Reached only after a successful toggle, so the grid shows the stored state.
    nacist();
}

void FrmProvedeneUkony::dbgUkonyTitleClick(int column)
{
    const QString pole = ProvedeneUkony::sloupce().value(column);
    // Clicking the same column again flips the direction, and a newly chosen column starts
    // ascending.
    m_sestupne = pole == m_triditDle ? !m_sestupne : false;
    m_triditDle = pole;
    nacist();
}

void FrmProvedeneUkony::zmenaData()
{
    // The issue date is shown, never written: a date in the future is
    // refused except on a basis still waiting for its invoice.
    if (m_dtpDatum->date().startOfDay() > QDateTime::currentDateTime() && !m_podkladFakturace) {
        ui::varovani(this, QStringLiteral("Vybrané datum není platné"));
        // Blocked so that putting back the original date does not run this handler again.
        const QSignalBlocker ticho(m_dtpDatum);
        m_dtpDatum->setDate(m_puvodniDatum);
    }
    // Změnit is disabled after every date change.
    m_btnZmenit->setEnabled(false);
}

void FrmProvedeneUkony::btnZavritClick()
{
    // Emits the date range received in the constructor, unchanged, before closing.
    emit zpet(m_datumOd, m_datumDo);
    closeByButton();
}

} // namespace documents
