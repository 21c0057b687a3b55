/*
 * Builds the technician-performance window and rebuilds it for the chosen period and technician.
 * The constructor fills the technician list from the database, connects changes to that list to
 * obnovit, and rebuilds once. The inherited date editors reach obnovit through the period check.
 * obnovit reads the period's documents and inspections and stops with a warning when their counts
 * differ. It then pairs the two and writes them with a progress bar, and finally fills the grid
 * and the total label from the database.
 */
#include "statistics/FrmVykonTechniku.h"

#include "statistics/PrvkyStatistiky.h"
#include "statistics/RadkyMrizky.h"
#include "statistics/VykonyTechniku.h"

#include "db/Error.h"
#include "db/Firebird.h"
#include "settings/DataModul.h"
#include "ui/AppContext.h"
#include "ui/BusyWindow.h"
#include "ui/Zpravy.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace statistics {

FrmVykonTechniku::FrmVykonTechniku(ui::AppContext& context, QWidget* parent)
    : OknoObdobi(context, parent)
{
    setObjectName(QStringLiteral("frmVykonTechniku"));
    setWindowTitle(QStringLiteral("Výkony techniků"));

    const Qt::Alignment vpravo = Qt::AlignRight;
    // Five headings with five alignments, index for index; the three numeric columns are
    // right-aligned.
    m_mdVykony = new RadkyMrizky({QStringLiteral("Jméno technika"), QStringLiteral("Popis úkonu"),
                                  QStringLiteral("Počet"), QStringLiteral("Cena"), QStringLiteral("Provedeno celkem")},
                                 {Qt::AlignLeft, Qt::AlignLeft, vpravo, vpravo, vpravo}, this);
    m_cmbTechnik = new QComboBox(this);
    m_cmbTechnik->setObjectName(QStringLiteral("cmbTechnik"));
    m_grdVykony = mrizkaStatistiky(this, context, "grdVykony", m_mdVykony);
    // The description column takes the spare width, and setStretchLastSection(false) keeps the
    // last column from taking it as well.
    m_grdVykony->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grdVykony->horizontalHeader()->setStretchLastSection(false);
    m_lblCelkem = new QLabel(QStringLiteral("0 Kč"), this);
    m_lblCelkem->setObjectName(QStringLiteral("lblCelkem"));
    QFont tucne = font();
    tucne.setBold(true);
    m_lblCelkem->setFont(tucne);

    QGridLayout* filtr = mrizkaFiltru();
    filtr->addWidget(new QLabel(QStringLiteral("Jméno technika:"), this), 1, 0);
    filtr->addWidget(m_cmbTechnik, 1, 1, 1, 4);
    filtr->setColumnStretch(5, 1);
    auto* souhrn = new QHBoxLayout;
    souhrn->addStretch(1);
    souhrn->addWidget(new QLabel(QStringLiteral("Celkem provedeny úkony za:"), this));
    souhrn->addWidget(m_lblCelkem);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(hlavickaOkna(this, windowTitle()));
    hlavni->addLayout(filtr);
    hlavni->addWidget(m_grdVykony, 1);
    hlavni->addLayout(souhrn);

    // The headings answer a click with their mark only: the list keeps its order.
    QHeaderView* hlavicka = m_grdVykony->horizontalHeader();
    // Clicking the marked column while it is ascending turns it descending, and any other click
    // marks that column ascending. Three clicks on "Počet" give ascending, descending, ascending;
    // a click on "Cena" after them starts at ascending again.
    connect(hlavicka, &QHeaderView::sectionClicked, this, [hlavicka](int column) {
        const bool stejny = hlavicka->isSortIndicatorShown() && hlavicka->sortIndicatorSection() == column;
        hlavicka->setSortIndicatorShown(true);
        hlavicka->setSortIndicator(column,
                                   stejny && hlavicka->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                                  : Qt::AscendingOrder);
    });

    try {
        context.reConn();
        const Zamek zamek(m_zamek);
        for (const PolozkaVyberu& t : VykonyTechniku(context.firebird().connection(0)).technici())
            m_cmbTechnik->addItem(t.text, t.id);
        m_cmbTechnik->setCurrentIndex(0);
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
    // Connected only after the list is filled, so loading the technicians does not trigger a
    // rebuild. The m_zamek check also skips changes made while the lock is held.
    connect(m_cmbTechnik, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_zamek)
            obnovit();
    });
    // The first rebuild runs here, with both editors on today's date and the first technician
    // selected.
    obnovit();
}

QString FrmVykonTechniku::celkem() const
{
    // Returns whatever the label shows: "0 Kč" until a rebuild sets the total, and the earlier
    // total after a rebuild that failed before reaching it.
    return m_lblCelkem->text();
}

void FrmVykonTechniku::obnovit()
{
    // The wait cursor is restored when this scope ends, on every return path, including the early
    // return and the caught error.
    const CekaciKurzor kurzor;
    ui::BusyWindow busy(this, kNacitani);
    busy.showNow();
    const QDate od = m_dtpOd->date();
    const QDate do_ = m_dtpDo->date();
    // An empty list gives currentIndex -1; -1 is then passed as the technician instead of reading
    // item data.
    const int technik = m_cmbTechnik->currentIndex() >= 0 ? m_cmbTechnik->currentData().toInt() : -1;
    try {
        VykonyTechniku sluzba(context().firebird().connection(0));
        // reConn() is called again before each database step of the service.
        context().reConn();
        std::vector<SeznamDokladu> doklady = sluzba.doklady(od, do_);
        context().reConn();
        std::vector<SeznamProhlidek> prohlidky = sluzba.prohlidky(od, do_);
        // Pairing needs the two lists to be the same length. With 12 documents and 11 inspections,
        // the window warns with both counts and returns, leaving the grid and the total unchanged.
        if (doklady.size() != prohlidky.size()) {
            busy.close();
            ui::varovani(this, VykonyTechniku::textNesouhlasu(int(doklady.size()), int(prohlidky.size())));
            return;
        }
        VykonyTechniku::sparovat(doklady, prohlidky);
        if (!prohlidky.empty()) {
            // The bar's maximum is the number of inspections, and zapsat reports each position
            // through the callback.
            busy.setTitle(kParovani);
            busy.setProgressMaximum(int(prohlidky.size()));
            context().reConn();
            sluzba.zapsat(prohlidky, [&busy](int pozice) { busy.setProgress(pozice); });
        }
        context().reConn();
        std::vector<RadkyMrizky::Radek> radky;
        for (const RadekVykonu& r : sluzba.vykony(od, do_, technik))
            radky.push_back(
                {{{r.technik}, {r.popis}, {QString::number(r.pocetUkonu)}, {r.jednCena}, {r.vydelekCelkem, true}}});
        m_mdVykony->nastavit(std::move(radky));
        m_grdVykony->resizeColumnsToContents();
        context().reConn();
        m_lblCelkem->setText(sluzba.celkem(od, do_, technik));
    } catch (const db::Error& e) {
        busy.close();
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
}

} // namespace statistics
