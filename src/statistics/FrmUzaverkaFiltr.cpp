/*
 * Builds and runs the sales overview window: a filter (period, payment kinds, service category,
 * operator), a detailed list with its VAT breakdown, and a daily overview on a second page. The
 * constructor builds the widgets, fills both choices and then refreshes once. Every filter change
 * ends in obnovit, which copies the filter into m_data, asks UzaverkaTrzeb for the rows and
 * replaces all three grids. Programmatic changes run under a Zamek on m_zamek, and the handlers
 * return early while m_zamek is set, so one change causes one refresh. The sort field and
 * direction come from header clicks and are passed to the query.
 */
#include "statistics/FrmUzaverkaFiltr.h"

#include "statistics/PrvkyStatistiky.h"
#include "statistics/RadkyMrizky.h"
#include "statistics/UzaverkaTrzeb.h"

#include "db/Error.h"
#include "db/Firebird.h"
#include "settings/DataModul.h"
#include "settings/Uzivatel.h"
#include "ui/AppContext.h"
#include "ui/Zpravy.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace statistics {

namespace {

// Background of rows with payment index 1 that are not invoiced; kNavy colours the description
// cells and the type-1 breakdown rows.
const QColor kNefakturovano(0xC1, 0xED, 0xFF);
const QColor kNavy(0x00, 0x00, 0x80);

// The field names of the detailed list's columns as the database returns them.
const QStringList kSloupce
    = {QStringLiteral("POPIS"),  QStringLiteral("KATEGORIE"), QStringLiteral("POCET"),      QStringLiteral("CENA"),
       QStringLiteral("CELKEM"), QStringLiteral("SAZBADPH"),  QStringLiteral("PLATBAPOPIS")};

QCheckBox* zaskrtavatko(QWidget* okno, const char* jmeno, const QString& text, bool zaskrtnuto)
{
    auto* box = new QCheckBox(text, okno);
    box->setObjectName(QString::fromLatin1(jmeno));
    box->setChecked(zaskrtnuto);
    return box;
}

} // namespace

// The order matters: the widgets must exist before naplnitVybery adds items, and the single
// obnovit runs only after both choices hold their first entry.
FrmUzaverkaFiltr::FrmUzaverkaFiltr(ui::AppContext& context, UzaverkaFiltr& tiskUzaverkyData, QWidget* parent)
    : OknoObdobi(context, parent)
    , m_data(tiskUzaverkyData)
{
    setObjectName(QStringLiteral("frmUzaverkaFiltr"));
    setWindowTitle(QStringLiteral("Přehled tržeb"));
    vytvoritOkno();
    naplnitVybery();
    obnovit();
}

void FrmUzaverkaFiltr::vytvoritOkno()
{
    const Qt::Alignment vlevo = Qt::AlignLeft;
    const Qt::Alignment vpravo = Qt::AlignRight;
    m_mdUzaverka = new RadkyMrizky({QStringLiteral("Popis úkonu"), QStringLiteral("Kat."), QStringLiteral("Počet"),
                                    QStringLiteral("Cena / úkon"), QStringLiteral("Cena celkem"),
                                    QStringLiteral("DPH %"), QStringLiteral("Platba")},
                                   {vlevo, vlevo, vpravo, vpravo, vpravo, vpravo, vlevo}, this);
    m_mdSoucet = new RadkyMrizky({QStringLiteral("Rozpis DPH"), QStringLiteral("Sazba"), QStringLiteral("Základ"),
                                  QStringLiteral("DPH"), QStringLiteral("Celkem")},
                                 {vlevo, Qt::AlignHCenter, vpravo, vpravo, vpravo}, this);
    m_mdPrehled = new RadkyMrizky({QStringLiteral("Datum"), QStringLiteral("Hotově"), QStringLiteral("Kartou"),
                                   QStringLiteral("Fakturace"), QStringLiteral("Nefakturováno"), QStringLiteral("DPH"),
                                   QStringLiteral("Celkem")},
                                  {vpravo, vpravo, vpravo, vpravo, vpravo, vpravo, vpravo}, this);

    m_cbxHotove = zaskrtavatko(this, "cbxHotove", QStringLiteral("Hotově"), true);
    m_cbxKartou = zaskrtavatko(this, "cbxKartou", QStringLiteral("Kartou"), true);
    m_cbxHotKarta = zaskrtavatko(this, "cbxHotKarta", QStringLiteral("Hotovost+Karta"), false);
    m_cbxFaktura = zaskrtavatko(this, "cbxFaktura", QStringLiteral("Faktura"), true);
    m_cbxNefakturovano = zaskrtavatko(this, "cbxNefakturovano", QStringLiteral("Nefakturováno"), true);
    m_cmbKategorie = new QComboBox(this);
    m_cmbKategorie->setObjectName(QStringLiteral("cmbKategorie"));
    m_cmbOperator = new QComboBox(this);
    m_cmbOperator->setObjectName(QStringLiteral("cmbOperator"));
    m_lblOperator = new QLabel(QStringLiteral("Jméno operátora:"), this);
    m_btnDenniPrehled = new QPushButton(QStringLiteral("Denní přehled"), this);
    m_btnDenniPrehled->setObjectName(QStringLiteral("btnDenniPrehled"));

    // Rows from 1 down are added here; the helper's grid is extended rather than replaced.
    QGridLayout* filtr = mrizkaFiltru();
    auto* platby = new QHBoxLayout;
    for (QCheckBox* box : {m_cbxHotove, m_cbxKartou, m_cbxHotKarta, m_cbxFaktura, m_cbxNefakturovano})
        platby->addWidget(box);
    platby->addStretch(1);
    filtr->addLayout(platby, 1, 0, 1, 6);
    filtr->addWidget(new QLabel(QStringLiteral("Kategorie služeb:"), this), 2, 0);
    filtr->addWidget(m_cmbKategorie, 2, 1, 1, 4);
    filtr->addWidget(m_lblOperator, 3, 0);
    filtr->addWidget(m_cmbOperator, 3, 1, 1, 4);
    filtr->addWidget(m_btnDenniPrehled, 3, 5);
    // Only the empty column 6 stretches, so the filter controls in columns 0–5 keep their natural
    // width.
    filtr->setColumnStretch(6, 1);

    m_grdUzaverka = mrizkaStatistiky(this, context(), "grdUzaverka", m_mdUzaverka);
    m_grdSoucet = mrizkaStatistiky(this, context(), "grdSoucet", m_mdSoucet);
    m_grdPrehled = mrizkaStatistiky(this, context(), "grdPrehled", m_mdPrehled);
    // The description column absorbs the spare width instead of the last column.
    m_grdUzaverka->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grdUzaverka->horizontalHeader()->setStretchLastSection(false);
    m_grdSoucet->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grdSoucet->horizontalHeader()->setStretchLastSection(false);
    m_grdSoucet->horizontalHeader()->setSectionsClickable(false);
    m_grdPrehled->horizontalHeader()->setSectionsClickable(false);

    auto* podrobny = new QWidget(this);
    auto* podrobnyLayout = new QVBoxLayout(podrobny);
    podrobnyLayout->setContentsMargins(0, 0, 0, 0);
    podrobnyLayout->addWidget(m_grdUzaverka, 3);
    podrobnyLayout->addWidget(m_grdSoucet, 2);
    // Page 0 is the detailed list with its breakdown and page 1 is the daily overview;
    // zobrazitPodrobny switches between them by these indexes.
    m_pohledy = new QStackedWidget(this);
    m_pohledy->addWidget(podrobny);
    m_pohledy->addWidget(m_grdPrehled);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(hlavickaOkna(this, windowTitle()));
    hlavni->addLayout(filtr);
    hlavni->addWidget(m_pohledy, 1);

    // The merged cash and card box gets its own handler because it also toggles the two separate
    // boxes.
    for (QCheckBox* box : {m_cbxHotove, m_cbxKartou, m_cbxFaktura, m_cbxNefakturovano})
        connect(box, &QCheckBox::clicked, this, &FrmUzaverkaFiltr::cbxPlatbaClick);
    connect(m_cbxHotKarta, &QCheckBox::clicked, this, &FrmUzaverkaFiltr::cbxHotKartaClick);
    for (QComboBox* cmb : {m_cmbKategorie, m_cmbOperator}) {
        // addItem and setCurrentIndex emit currentIndexChanged too, so the lock keeps the filling
        // in naplnitVybery from refreshing once per item.
        connect(cmb, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_zamek)
                obnovit();
        });
    }
    connect(m_grdUzaverka->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FrmUzaverkaFiltr::grdUzaverkaTitleClick);
    connect(m_btnDenniPrehled, &QPushButton::clicked, this, &FrmUzaverkaFiltr::btnDenniPrehledClick);
    connect(m_grdPrehled, &QTableView::doubleClicked, this, &FrmUzaverkaFiltr::grdPrehledDblClick);
}

void FrmUzaverkaFiltr::naplnitVybery()
{
    const Zamek zamek(m_zamek);
    const settings::Uzivatel& uzivatel = context().uzivatel();
    try {
        // Both choices come from the same connection 0; on a database error the warning is shown
        // and the combos keep whatever items were added before it.
        context().reConn();
        UzaverkaTrzeb sluzba(context().firebird().connection(0));
        for (const PolozkaVyberu& p : sluzba.kategorie())
            m_cmbKategorie->addItem(p.text, p.id);
        for (const PolozkaVyberu& p : sluzba.operatori(context().dataModul().nastaveni().Dodavatel, uzivatel))
            m_cmbOperator->addItem(p.text, p.id);
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
    // Without the right, the operator combo stays disabled at index 0, so obnovit uses its first
    // entry.
    const bool jinyUzivatel = uzivatel.ma(settings::pravo::kJinyUzivatelUzaverky);
    m_cmbOperator->setEnabled(jinyUzivatel);
    m_lblOperator->setEnabled(jinyUzivatel);
    // On an empty combo the index stays -1, which obnovit turns into ID -1 and the text for all
    // users or categories.
    m_cmbKategorie->setCurrentIndex(0);
    m_cmbOperator->setCurrentIndex(0);
}

std::optional<ui::WorkWindow::TiskoveZadani> FrmUzaverkaFiltr::tiskoveZadani() const
{
    // The daily overview selects -2 and the detailed list -1.
    return TiskoveZadani{m_denniPrehled ? -2 : -1, false};
}

void FrmUzaverkaFiltr::cbxPlatbaClick()
{
    if (m_zamek)
        return;
    // Choosing cash or card turns the merged option off; unchecking both leaves it as it is.
    if (m_cbxHotove->isChecked() || m_cbxKartou->isChecked()) {
        const Zamek zamek(m_zamek);
        m_cbxHotKarta->setChecked(false);
    }
    obnovit();
}

void FrmUzaverkaFiltr::cbxHotKartaClick()
{
    if (m_zamek)
        return;
    {
        const Zamek zamek(m_zamek);
        // Merging unchecks both separate boxes and un-merging checks both again; a plain
        // QCheckBox::setChecked does not emit clicked.
        const bool spolu = m_cbxHotKarta->isChecked();
        m_cbxHotove->setChecked(!spolu);
        m_cbxKartou->setChecked(!spolu);
    }
    // A sort by the payment kind chosen before cash and card were merged
    // names a column the merged list does not group by: the default order.
    if (!m_triditDle.isEmpty() && !UzaverkaTrzeb::platneRazeni(m_triditDle, m_cbxHotKarta->isChecked())) {
        m_triditDle.clear();
        m_smerTrideni = QStringLiteral("ASC");
        zobrazitTrideni();
    }
    obnovit();
}

void FrmUzaverkaFiltr::grdUzaverkaTitleClick(int column)
{
    // Only the seven columns named in kSloupce can sort; any other index is ignored.
    if (column < 0 || column >= kSloupce.size())
        return;
    const QString pole = kSloupce[column];
    QString vyraz = pole;
    // Price and total sort by the numeric expressions cenaFloat and celkemFloat rather than the
    // displayed fields. Unless cash and card are merged, the payment column sorts by ud.platba.
    if (pole == QStringLiteral("CENA"))
        vyraz = QStringLiteral("cenaFloat");
    else if (pole == QStringLiteral("CELKEM"))
        vyraz = QStringLiteral("celkemFloat");
    else if (pole == QStringLiteral("PLATBAPOPIS") && !m_cbxHotKarta->isChecked())
        vyraz = QStringLiteral("ud.platba");
    // The payment column counts as the same column whichever of its two expressions is stored, so
    // toggling the merge between clicks still flips the direction.
    const bool tentyz = m_triditDle == vyraz
        || (pole == QStringLiteral("PLATBAPOPIS")
            && (m_triditDle == QStringLiteral("ud.platba") || m_triditDle == QStringLiteral("PLATBAPOPIS")));
    // A second click on the same column while ascending gives DESC. Any other click, including a
    // third click on a DESC column, gives ASC.
    m_smerTrideni = tentyz && m_smerTrideni == QStringLiteral("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    m_triditDle = vyraz;
    // The sort is also written to m_data, next to the filter that obnovit copies there.
    m_data.TriditDle = m_triditDle;
    m_data.SmerTrideni = m_smerTrideni;
    zobrazitTrideni();
    obnovit();
}

void FrmUzaverkaFiltr::zobrazitTrideni()
{
    QHeaderView* hlavicka = m_grdUzaverka->horizontalHeader();
    int sloupec = -1;
    for (int i = 0; i < kSloupce.size(); ++i) {
        const QString& pole = kSloupce[i];
        // Maps the stored expression back to its column, so the header arrow follows cenaFloat,
        // celkemFloat and ud.platba as well.
        if (m_triditDle == pole || (pole == QStringLiteral("CENA") && m_triditDle == QStringLiteral("cenaFloat"))
            || (pole == QStringLiteral("CELKEM") && m_triditDle == QStringLiteral("celkemFloat"))
            || (pole == QStringLiteral("PLATBAPOPIS") && m_triditDle == QStringLiteral("ud.platba")))
            sloupec = i;
    }
    // With no match, sloupec stays -1 and the arrow is hidden.
    hlavicka->setSortIndicatorShown(sloupec >= 0);
    hlavicka->setSortIndicator(sloupec,
                               m_smerTrideni == QStringLiteral("DESC") ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void FrmUzaverkaFiltr::btnDenniPrehledClick()
{
    // Passing the current daily flag toggles the view: from the daily overview it shows the
    // detailed list, and the other way round.
    zobrazitPodrobny(m_denniPrehled);
}

void FrmUzaverkaFiltr::zobrazitPodrobny(bool podrobny)
{
    m_denniPrehled = !podrobny;
    m_pohledy->setCurrentIndex(podrobny ? 0 : 1);
    m_btnDenniPrehled->setText(podrobny ? QStringLiteral("Denní přehled") : QStringLiteral("Podrobný přehled"));
}

void FrmUzaverkaFiltr::grdPrehledDblClick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The bottom totals row carries UzaverkaTrzeb::kCelkem instead of a date, so double-clicking
    // it does nothing.
    const QString datum = m_mdPrehled->text(index.row(), 0);
    if (datum == UzaverkaTrzeb::kCelkem)
        return;
    // Expects day.month.year; a non-number part gives 0 and is refused. A date QDate rejects, such
    // as 31.2, is invalid too, and both cases fall back to today.
    const QStringList casti = datum.split(QLatin1Char('.'));
    QDate den;
    if (casti.size() == 3) {
        const int d = casti[0].toInt();
        const int m = casti[1].toInt();
        const int r = casti[2].toInt();
        if (d != 0 && m != 0 && r != 0)
            den = QDate(r, m, d);
    }
    if (!den.isValid())
        den = QDate::currentDate();
    // Narrows the period to that one day and switches to the detailed list.
    nastavitDatumy(den, den);
    kontrolaObdobi();
    zobrazitPodrobny(true);
}

void FrmUzaverkaFiltr::obnovit()
{
    // The filter is copied into m_data before the query, so m_data reflects the last refresh even
    // when the query fails.
    m_data.DatumOd = m_dtpOd->date();
    m_data.DatumDo = m_dtpDo->date();
    m_data.Hotovost = m_cbxHotove->isChecked();
    m_data.Karta = m_cbxKartou->isChecked();
    m_data.HotKarta = m_cbxHotKarta->isChecked();
    m_data.Faktura = m_cbxFaktura->isChecked();
    m_data.Podklad = m_cbxNefakturovano->isChecked();
    // With no selected entry the ID is -1, and ID -1 shows the "all" wording instead of the combo
    // text.
    m_data.OperatorID = m_cmbOperator->currentIndex() >= 0 ? m_cmbOperator->currentData().toInt() : -1;
    m_data.OperatorJmeno = m_data.OperatorID == -1 ? QStringLiteral("všichni uživatelé") : m_cmbOperator->currentText();
    m_data.KategorieID = m_cmbKategorie->currentIndex() >= 0 ? m_cmbKategorie->currentData().toInt() : -1;
    m_data.Kategorie
        = m_data.KategorieID == -1 ? QStringLiteral("všechny kategorie služeb") : m_cmbKategorie->currentText();

    const CekaciKurzor kurzor;
    std::vector<RadkyMrizky::Radek> uzaverka;
    std::vector<RadkyMrizky::Radek> soucet;
    std::vector<RadkyMrizky::Radek> prehled;
    try {
        context().reConn();
        UzaverkaTrzeb sluzba(context().firebird().connection(0));
        const int dodavatel = context().dataModul().nastaveni().Dodavatel;
        for (const RadekUzaverky& r : sluzba.podrobnySeznam(m_data, dodavatel, m_triditDle, m_smerTrideni)) {
            RadkyMrizky::Radek radek;
            radek.bunky
                = {{r.popis, true, kNavy},        {r.kategorie},  {QString::number(r.pocet)}, {r.cena}, {r.celkem},
                   {QString::number(r.sazbaDPH)}, {r.platbaPopis}};
            // Only these rows get a background; all others keep the grid's default.
            if (r.platbaIdx == 1 && !r.fakturovano)
                radek.pozadi = kNefakturovano;
            uzaverka.push_back(std::move(radek));
        }
        const SouctyUzaverky soucty = sluzba.soucty(m_data, dodavatel);
        for (const RadekRozpisu& r : soucty.rozpis) {
            // Breakdown type 0 is plain; type 1 is bold navy and type 2 is bold red. The total
            // column is always bold.
            const bool tucne = r.typ != 0;
            const QColor barva = r.typ == 1 ? kNavy : r.typ == 2 ? QColor(Qt::red) : QColor();
            soucet.push_back({{{r.druhPlatby, tucne, barva},
                               {r.sazba, tucne, barva},
                               {r.zaklad, tucne, barva},
                               {r.dph, tucne, barva},
                               {r.celkem, true, barva}}});
        }
        const DenniPrehled& dny = soucty.prehled;
        const auto radekDne = [](const DenPrehledu& d, bool tucne) {
            return RadkyMrizky::Radek{{{d.datum, tucne},
                                       {DenPrehledu::text(d.hotovost), tucne},
                                       {DenPrehledu::text(d.karta), tucne},
                                       {DenPrehledu::text(d.faktura), tucne},
                                       {DenPrehledu::text(d.podklad), tucne},
                                       {DenPrehledu::text(d.dph), tucne},
                                       {DenPrehledu::text(d.celkem), true}}};
        };
        for (const DenPrehledu& d : dny.dny)
            prehled.push_back(radekDne(d, false));
        // The totals row is appended last and in bold, after the day rows.
        prehled.push_back(radekDne(dny.soucty, true));
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
    m_mdUzaverka->nastavit(std::move(uzaverka));
    m_mdSoucet->nastavit(std::move(soucet));
    m_mdPrehled->nastavit(std::move(prehled));
    // Column widths are refitted after every refresh because the texts change with the filter.
    for (QTableView* grid : {m_grdUzaverka, m_grdSoucet, m_grdPrehled})
        grid->resizeColumnsToContents();
}

} // namespace statistics
