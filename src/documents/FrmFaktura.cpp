/*
 * Shows one customer's invoice window and runs the whole invoicing from customer choice to print.
 * The dialog fills its heading, symbols and default dates from Fakturace, marks the lines and
 * lists them. Each grid action (tick, move, add or remove a text line, sort) is written through
 * Fakturace at once, and m_radky is then reloaded by nacistRadky, so the grid always shows the
 * stored state. "Tisk" only copies the fields into m_data and accepts. vystavitFakturu then
 * creates the invoice with its own Fakturace of the same supplier, which sees the stored choice,
 * and prints it.
 */
#include "documents/FrmFaktura.h"

#include "documents/FrmVyberZakaznika.h"
#include "documents/PrvkyOken.h"

#include "common/Formats.h"
#include "db/Error.h"
#include "db/Firebird.h"
#include "settings/DataModul.h"
#include "settings/Uzivatel.h"
#include "ui/AppContext.h"
#include "ui/BusyWindow.h"
#include "ui/StorableText.h"
#include "ui/Zpravy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace documents {

namespace {

// Grid column indexes of this window. Unlike Fakturace::Sloupec there is no Poradi here, so kVyber
// is 0 and kPocetSloupcu, 7, is the grid's column count.
enum Sloupec { kVyber, kDatum, kPopis, kDoklad, kRZ, kVIN, kCena, kPocetSloupcu };

// Maps a grid column index to the sort key passed to Fakturace::radky; for example a header click
// on column 2 (kPopis) sorts by Sloupec::Popis. The entries must stay in the order of the column
// enum above.
const Fakturace::Sloupec kRazeni[]
    = {Fakturace::Sloupec::Vyber, Fakturace::Sloupec::Datum, Fakturace::Sloupec::Popis, Fakturace::Sloupec::Doklad,
       Fakturace::Sloupec::RZ,    Fakturace::Sloupec::VIN,   Fakturace::Sloupec::Cena};

// Foreground of the description cell of text lines; nacistRadky also sets that cell's font to
// bold.
const QColor kBarvaTextu(0xDC, 0x14, 0x3C);

// Date editor with a calendar popup; the "d.M.yyyy" format leaves single-digit days and months
// unpadded.
QDateEdit* datum(QWidget* okno, const QString& jmeno)
{
    auto* edit = new QDateEdit(okno);
    edit->setObjectName(jmeno);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    return edit;
}

} // namespace

// Fakturace is bound to the supplier from the settings. The constructor reads the supplier and
// customer, sets the defaults, builds the layout, connects the signals, then marks and loads the
// lines. It has no try block: a db::Error leaves the constructor and is shown by the caller's
// catch in vystavitFakturu.
FrmFaktura::FrmFaktura(ui::AppContext& context, int zakaznik, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_fakturace(context.firebird(), context.dataModul().nastaveni().Dodavatel)
    , m_zakaznik(zakaznik)
{
    setObjectName(QStringLiteral("frmFaktura"));
    setWindowTitle(QStringLiteral("Vystavení faktury"));
    vzhledOkna(this, context, nullptr);

    m_lblCislo = nadpisOkna(this, {});
    m_lblVS = new QLabel(this);
    m_lblVS->setObjectName(QStringLiteral("lblVS"));
    m_edtKS = new QLineEdit(this);
    m_edtKS->setObjectName(QStringLiteral("edtKS"));
    // The constant symbol is limited to four characters.
    m_edtKS->setMaxLength(4);
    m_edtObjednavka = new QLineEdit(this);
    m_edtObjednavka->setObjectName(QStringLiteral("edtObjednavka"));
    m_edtObjednavka->setMaxLength(Fakturace::kMaxDelkaObjednavky);
    m_cbxForma = new QComboBox(this);
    m_cbxForma->setObjectName(QStringLiteral("cbxForma"));
    m_cbxForma->addItems({QStringLiteral("Bankovním převodem"), QStringLiteral("Hotově")});
    m_datumV = datum(this, QStringLiteral("dtpVystaveni"));
    m_datumS = datum(this, QStringLiteral("dtpSplatnost"));
    m_datumP = datum(this, QStringLiteral("dtpPlneni"));
    m_lblPlneni = new QLabel(QStringLiteral("Datum uskutečnění plnění:"), this);
    m_chkOkamzita = new QCheckBox(QStringLiteral("Okamžitá platba (QR kód)"), this);
    m_chkOkamzita->setObjectName(QStringLiteral("chkOkamzitaPlatba"));
    m_edtText = new QLineEdit(this);
    m_edtText->setObjectName(QStringLiteral("edtTextFaktury"));
    m_edtText->setMaxLength(Fakturace::kMaxDelkaTextu);
    m_lblCelkem = new QLabel(this);
    m_lblCelkem->setObjectName(QStringLiteral("lblCelkem"));

    m_mrizka = new QTableWidget(0, kPocetSloupcu, this);
    m_mrizka->setObjectName(QStringLiteral("grdRadky"));
    m_mrizka->setHorizontalHeaderLabels({QString(), QStringLiteral("Datum"), QStringLiteral("Popis"),
                                         QStringLiteral("Doklad"), QStringLiteral("RZ"), QStringLiteral("VIN"),
                                         QStringLiteral("Cena")});
    m_mrizka->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_mrizka->setSelectionMode(QAbstractItemView::SingleSelection);
    m_mrizka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mrizka->setAlternatingRowColors(true);
    m_mrizka->verticalHeader()->hide();
    m_mrizka->horizontalHeader()->setSectionResizeMode(kPopis, QHeaderView::Stretch);
    m_mrizka->setColumnWidth(kVyber, 28);

    QToolButton* imgNahoru = obrazek(this, QStringLiteral("imgNahoru"), QStyle::SP_ArrowUp,
                                     QStringLiteral("Posunout nahoru (Ctrl+Nahoru)"));
    QToolButton* imgDolu
        = obrazek(this, QStringLiteral("imgDolu"), QStyle::SP_ArrowDown, QStringLiteral("Posunout dolů (Ctrl+Dolů)"));
    auto* btnPridat = new QPushButton(QStringLiteral("Přidat poznámku do faktury"), this);
    btnPridat->setObjectName(QStringLiteral("btnPridatPoznamku"));
    auto* btnOdebrat = new QPushButton(QStringLiteral("Odebrat poznámku do faktury"), this);
    btnOdebrat->setObjectName(QStringLiteral("btnOdebratPoznamku"));
    m_btnTisk = new QPushButton(QStringLiteral("Tisk"), this);
    m_btnTisk->setObjectName(QStringLiteral("btnTisk"));
    m_btnTisk->setDefault(true);
    QToolButton* imgZavrit
        = obrazek(this, QStringLiteral("imgZavrit"), QStyle::SP_TitleBarCloseButton, QStringLiteral("Zavřít"));
    // Only the two note buttons lose auto-default; Tisk stays the default button, and Enter is
    // also routed to btnTiskClick by keyPressEvent.
    for (QPushButton* b : {btnPridat, btnOdebrat})
        b->setAutoDefault(false);

    // Supplier, customer and defaults.
    const Fakturace::Dodavatel udaje = m_fakturace.dodavatel();
    // The VAT payer flag picks the heading text and decides whether the taxable-supply date is
    // shown and used; the days of maturity drive the due date.
    m_platceDPH = udaje.platceDPH;
    m_splatnostDni = udaje.splatnost;
    m_edtKS->setText(udaje.konstSymbol);
    // The number is only a preview of what the series would draw now; the real number is drawn
    // when vytvorit makes the invoice.
    m_lblCislo->setText((m_platceDPH ? QStringLiteral("FAKTURA - DAŇOVÝ DOKLAD  č. ") : QStringLiteral("FAKTURA č. "))
                        + udaje.nahledCisla);
    m_lblVS->setText(udaje.nahledCislic);
    const QStringList odberatel = m_fakturace.odberatel(zakaznik);
    auto* lblOdberatel = new QLabel(odberatel.join(u'\n'), this);
    lblOdberatel->setObjectName(QStringLiteral("lblOdberatel"));
    lblOdberatel->setFrameShape(QFrame::Box);

    // Issue and supply dates start today and the due date is today plus the supplier's days; with
    // 14 days it lands two weeks out. m_posledniSplatnost keeps that date so turning instant
    // payment off can restore it.
    const QDate dnes = QDate::currentDate();
    m_datumV->setDate(dnes);
    m_datumS->setDate(dnes.addDays(m_splatnostDni));
    m_datumP->setDate(dnes);
    m_posledniSplatnost = m_datumS->date();
    // For a non-payer the supply date is hidden, and btnTiskClick then hands over the issue date
    // in its place.
    m_lblPlneni->setVisible(m_platceDPH);
    m_datumP->setVisible(m_platceDPH);

    // Layout.
    auto* hlavicka = new QHBoxLayout;
    hlavicka->addWidget(m_lblCislo, 1);
    hlavicka->addWidget(imgZavrit);
    auto* mrizkaUdaju = new QGridLayout;
    // r is the running row of the grid layout. radek puts its label in column 0 and its field in
    // column 1, then advances r.
    int r = 0;
    // A passed label is used instead of a new one, so m_lblPlneni can be hidden together with its
    // date editor.
    const auto radek = [&](const QString& popis, QWidget* pole, QLabel* label = nullptr) {
        mrizkaUdaju->addWidget(label ? label : new QLabel(popis, this), r, 0);
        mrizkaUdaju->addWidget(pole, r++, 1);
    };
    radek(QStringLiteral("Datum vystavení:"), m_datumV);
    radek(QStringLiteral("Datum splatnosti:"), m_datumS);
    radek({}, m_datumP, m_lblPlneni);
    // The instant-payment checkbox takes row 3 of the field column and has no label of its own.
    mrizkaUdaju->addWidget(m_chkOkamzita, r++, 1);
    // r starts again at 0, so the right-hand pairs share rows 0 to 3 in columns 2 and 3.
    r = 0;
    const auto vpravo = [&](const QString& popis, QWidget* pole) {
        mrizkaUdaju->addWidget(new QLabel(popis, this), r, 2);
        mrizkaUdaju->addWidget(pole, r++, 3);
    };
    vpravo(QStringLiteral("Variabilní symbol:"), m_lblVS);
    vpravo(QStringLiteral("Konstantní symbol:"), m_edtKS);
    vpravo(QStringLiteral("Objednávka č."), m_edtObjednavka);
    vpravo(QStringLiteral("Forma úhrady:"), m_cbxForma);
    // The customer block spans rows 0 to 3 in column 4, and that column takes the spare width.
    mrizkaUdaju->addWidget(lblOdberatel, 0, 4, 4, 1);
    mrizkaUdaju->setColumnStretch(4, 1);

    auto* nastroje = new QHBoxLayout;
    nastroje->addWidget(imgNahoru);
    nastroje->addWidget(imgDolu);
    nastroje->addWidget(btnPridat);
    nastroje->addWidget(btnOdebrat);
    nastroje->addStretch(1);
    nastroje->addWidget(new QLabel(QStringLiteral("Celkem k fakturaci:"), this));
    nastroje->addWidget(m_lblCelkem);
    auto* pata = new QHBoxLayout;
    pata->addStretch(1);
    pata->addWidget(m_btnTisk);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(hlavicka);
    hlavni->addLayout(mrizkaUdaju);
    hlavni->addWidget(m_edtText);
    hlavni->addWidget(m_mrizka, 1);
    hlavni->addLayout(nastroje);
    hlavni->addLayout(pata);
    resize(980, 640);

    // The close icon rejects the dialog, so vystavitFakturu makes no invoice; the line choices
    // already written stay stored.
    connect(imgZavrit, &QToolButton::clicked, this, &QDialog::reject);
    // Every grid action runs inside bezpecne, so a db::Error thrown from a Qt slot is shown as a
    // message instead of escaping.
    connect(imgNahoru, &QToolButton::clicked, this, [this] { bezpecne([this] { posunout(true); }); });
    connect(imgDolu, &QToolButton::clicked, this, [this] { bezpecne([this] { posunout(false); }); });
    connect(btnPridat, &QPushButton::clicked, this, [this] { bezpecne([this] { pridatPoznamku(); }); });
    connect(btnOdebrat, &QPushButton::clicked, this, [this] { bezpecne([this] { odebratPoznamku(); }); });
    // Tisk is connected directly because btnTiskClick does not touch the database.
    connect(m_btnTisk, &QPushButton::clicked, this, &FrmFaktura::btnTiskClick);
    connect(m_mrizka, &QTableWidget::cellClicked, this,
            [this](int kde, int sloupec) { bezpecne([=, this] { bunkaKliknuta(kde, sloupec); }); });
    connect(m_mrizka->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int sloupec) { bezpecne([=, this] { nadpisKliknut(sloupec); }); });
    connect(m_chkOkamzita, &QCheckBox::toggled, this, &FrmFaktura::okamzitaPlatbaZmenena);
    // A new issue date moves the due date by the supplier's days, for example from the 1st to the
    // 15th with 14 days. With instant payment on, the due date stays at today.
    connect(m_datumV, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!m_chkOkamzita->isChecked())
            m_datumS->setDate(d.addDays(m_splatnostDni));
    });

    // Lines are marked before the first listing, so lines never invoiced show ticked on opening
    // while earlier choices are kept.
    m_context.reConn();
    m_fakturace.oznacitRadky(zakaznik);
    m_edtText->setText(m_fakturace.textObdobi(zakaznik));
    // The first listing selects row 0, so the move and note buttons have a current line at once.
    nacistRadky(0);
    // Called last, after every line edit of the window has been created.
    ui::guardStorableText(this);
}

// Asks Fakturace for the lines in the current sort and rebuilds every cell. It sums cenaSDPH of
// the ticked lines into the total and enables Tisk only when some line is ticked. It then
// reselects naRadek clamped to the list; with 5 lines, 7 selects row 4. With nullopt or no lines,
// it selects nothing.
void FrmFaktura::nacistRadky(std::optional<int> naRadek)
{
    // Fakturace::radky may renumber the positions first (see its declaration), so the listing
    // always reflects the stored order.
    m_radky = m_fakturace.radky(m_zakaznik, m_razeni, m_vzestupne);
    m_mrizka->setRowCount(int(m_radky.size()));
    common::Money celkem;
    bool vybrano = false;
    for (int i = 0; i < int(m_radky.size()); ++i) {
        const RadekFaktury& r = m_radky[std::size_t(i)];
        // This list must follow the column enum; the first entry is empty because the tick column
        // carries only the check state.
        const QStringList texty{QString(), common::formatDate(r.datum), r.popis, r.doklad, r.regZnacka, r.vin, r.cena};
        for (int s = 0; s < kPocetSloupcu; ++s) {
            auto* polozka = new QTableWidgetItem(texty[s]);
            if (s == kVyber)
                polozka->setCheckState(r.selected ? Qt::Checked : Qt::Unchecked);
            if (s == kCena)
                polozka->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Text lines (jeText) show their description bold and in kBarvaTextu, which sets them
            // apart from priced lines.
            if (s == kPopis && r.jeText()) {
                QFont pismo = m_mrizka->font();
                pismo.setBold(true);
                polozka->setFont(pismo);
                polozka->setForeground(kBarvaTextu);
            }
            m_mrizka->setItem(i, s, polozka);
        }
        // Only ticked lines count toward the total; ticked lines of 1000 and 210 give 1210 and
        // enable Tisk.
        if (r.selected) {
            celkem += r.cenaSDPH;
            vybrano = true;
        }
    }
    // The money text gets its commas turned into dots before " Kč" is appended.
    m_lblCelkem->setText(celkem.toText().replace(u',', u'.') + QStringLiteral(" Kč"));
    // A disabled Tisk also blocks Enter, because btnTiskClick returns at once when the button is
    // off.
    m_btnTisk->setEnabled(vybrano);
    if (naRadek && !m_radky.empty())
        m_mrizka->selectRow(std::clamp(*naRadek, 0, int(m_radky.size()) - 1));
}

// A database error of a step is shown; the lines are listed again as stored.
void FrmFaktura::bezpecne(const std::function<void()>& krok)
{
    // Any step that reads or writes through Fakturace runs here.
    try {
        krok();
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
}

int FrmFaktura::aktualniRadek() const
{
    return m_mrizka->currentRow();
}

void FrmFaktura::bunkaKliknuta(int radek, int sloupec)
{
    // Only a click in the tick column of an existing row toggles the line; clicks elsewhere merely
    // select the row.
    if (sloupec != kVyber || radek < 0 || radek >= int(m_radky.size()))
        return;
    m_context.reConn();
    // The toggle is stored at once. The reload then brings the total and the Tisk state in line
    // with the database and keeps the clicked row selected.
    m_fakturace.prepnoutVyber(m_radky[std::size_t(radek)].id);
    nacistRadky(radek);
}

void FrmFaktura::nadpisKliknut(int sloupec)
{
    // kRazeni turns the clicked header index into a Fakturace sort key.
    const Fakturace::Sloupec razeni = kRazeni[sloupec];
    // Clicking the same column again flips the direction, and a different column starts ascending;
    // for example Cena ascending, then Cena again gives descending, then Datum gives ascending.
    m_vzestupne = razeni == m_razeni ? !m_vzestupne : true;
    m_razeni = razeni;
    // The same row index is reselected, which after a resort can hold a different line.
    nacistRadky(aktualniRadek());
}

// Swaps the stored positions of the current line and its upper or lower neighbour.
void FrmFaktura::posunout(bool nahoru)
{
    const int radek = aktualniRadek();
    const int soused = nahoru ? radek - 1 : radek + 1;
    // Nothing happens with no current row, with the top row moved up or with the bottom row moved
    // down.
    if (radek < 0 || soused < 0 || soused >= int(m_radky.size()))
        return;
    m_context.reConn();
    m_fakturace.prohoditPoradi(m_radky[std::size_t(radek)].id, m_radky[std::size_t(soused)].id);
    // The grid returns to ascending invoice order, so the swapped lines appear at their new
    // positions.
    m_razeni = Fakturace::Sloupec::Poradi;
    m_vzestupne = true;
    // The selection follows the moved line to the neighbour's index, so repeated Ctrl+Up keeps
    // moving the same line.
    nacistRadky(soused);
}

// Inserts a note (text line) before the selected line after asking for its text.
void FrmFaktura::pridatPoznamku()
{
    const int radek = aktualniRadek();
    // A current line is required, because it marks where the note goes.
    if (radek < 0 || radek >= int(m_radky.size()))
        return;
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("frmAddPopisUkonuFaktury"));
    dialog.setWindowTitle(QStringLiteral("Vložení textu do faktury"));
    dialog.setLabelText(QStringLiteral("Zadejte text pro vložení před vybraný řádek:"));
    dialog.setOkButtonText(QStringLiteral("Přidat"));
    dialog.setCancelButtonText(QStringLiteral("Zpět"));
    // The dialog's own line edit is looked up to give it the same length limit as the stored text.
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setMaxLength(Fakturace::kMaxDelkaTextu);
    // The dialog is made after the window guarded its own fields.
    ui::guardStorableText(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The busy window stays up until the function returns, covering the write and the reload.
    ui::BusyWindow busy(this, QStringLiteral("Přidání textu do faktury"));
    busy.showNow();
    m_context.reConn();
    // Fakturace writes nothing for an empty text and reuses the text row of an equal text.
    m_fakturace.vlozitText(m_radky, m_radky[std::size_t(radek)], dialog.textValue());
    m_razeni = Fakturace::Sloupec::Poradi;
    m_vzestupne = true;
    // In invoice order the new note took the selected line's position, so reselecting the same
    // index selects the note.
    nacistRadky(radek);
}

// Removes the selected note after a confirmation.
void FrmFaktura::odebratPoznamku()
{
    const int radek = aktualniRadek();
    // Ordinary lines cannot be removed here, only text lines; without a text line selected the
    // user is told to pick one.
    if (radek < 0 || radek >= int(m_radky.size()) || !m_radky[std::size_t(radek)].jeText()) {
        ui::informace(this, QStringLiteral("Vyberte poznámku k odstranění"));
        return;
    }
    // otazka returns 1 for the first button, "Odstranit"; any other answer keeps the note.
    if (ui::otazka(this, QStringLiteral("Odstranit vybranou poznámku ?"), QStringLiteral("Odstranit"),
                   QStringLiteral("Ponechat"))
        != 1)
        return;
    m_context.reConn();
    m_fakturace.odebratText(m_radky[std::size_t(radek)].id);
    // Reselecting the same index selects the line that followed the note, or the last line when
    // the note was last.
    nacistRadky(radek);
}

// Turning instant payment on remembers the current due date and sets it to today; turning it off
// puts the remembered date back.
void FrmFaktura::okamzitaPlatbaZmenena(bool zapnuto)
{
    if (zapnuto) {
        m_posledniSplatnost = m_datumS->date();
        m_datumS->setDate(QDate::currentDate());
    } else {
        m_datumS->setDate(m_posledniSplatnost);
    }
    // The three date editors are disabled while instant payment is on, so none of them can move
    // the due date away from today.
    for (QDateEdit* d : {m_datumV, m_datumS, m_datumP})
        d->setEnabled(!zapnuto);
}

// Checks the dates and copies the window's fields into m_data for the caller. The invoice itself
// is made only after the dialog closes, in vystavitFakturu.
void FrmFaktura::btnTiskClick()
{
    // Enter reaches this method even when Tisk is disabled, so the check is needed to stop an
    // invoice without lines.
    if (!m_btnTisk->isEnabled())
        return;
    // For a VAT payer a supply date later than the issue date is refused; the same day is allowed.
    if (m_platceDPH && m_datumP->date() > m_datumV->date()) {
        ui::varovani(this, kPlneniPoVystaveni);
        return;
    }
    m_data.DodavatelID = m_context.dataModul().nastaveni().Dodavatel;
    m_data.ZakaznikID = m_zakaznik;
    // The form of payment is the combo index: 0 for bank transfer and 1 for cash, in the order of
    // addItems.
    m_data.FormaUhrady = m_cbxForma->currentIndex();
    m_data.KonstSymbol = m_edtKS->text().trimmed();
    m_data.Objednavka = m_edtObjednavka->text().trimmed();
    m_data.TextFaktury = m_edtText->text().trimmed();
    m_data.DatumVystaveni = m_datumV->date();
    m_data.DatumSplatnosti = m_datumS->date();
    // Without VAT the supply date is the issue date, whatever the hidden editor holds.
    m_data.DatumPlneni = m_platceDPH ? m_datumP->date() : m_datumV->date();
    // Accepted tells vystavitFakturu to create the invoice from data().
    accept();
}

// Ctrl+Up and Ctrl+Down move the current line and Enter prints; every other key gets the dialog's
// default handling.
void FrmFaktura::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        const bool nahoru = event->key() == Qt::Key_Up;
        bezpecne([=, this] { posunout(nahoru); });
        return;
    }
    // Return and Enter are handled here, so both reach btnTiskClick and its checks.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnTiskClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Runs the whole invoicing. One Fakturace serves the checks and the creation, while the window
// uses its own; the stored line choices connect the two.
std::optional<int> vystavitFakturu(ui::AppContext& context, QWidget* parent, bool zMenu)
{
    const int dodavatel = context.dataModul().nastaveni().Dodavatel;
    try {
        Fakturace fakturace(context.firebird(), dodavatel);
        // Only the menu path checks first that anything waits; from the register the customer
        // chooser limits itself to customers with waiting documents.
        if (zMenu && fakturace.pocetCekajicich() == 0) {
            ui::informace(parent, QStringLiteral("Žádný úkon k fakturaci."));
            return std::nullopt;
        }
        // Leaving the chooser without choosing a customer ends the invoicing with nothing made.
        FrmVyberZakaznika vyber(context, parent);
        vyber.setNadpis(QStringLiteral("Výběr zákazníka pro fakturaci"));
        vyber.setProFakturaciDodavatele(dodavatel);
        vyber.exec();
        if (vyber.MResult() != FrmVyberZakaznika::Vybrano)
            return std::nullopt;

        // A db::Error from the window's constructor reaches the catch below, and then no window is
        // shown.
        FrmFaktura okno(context, vyber.ZakaznikID(), parent);
        if (okno.exec() != QDialog::Accepted)
            return std::nullopt;

        // The inner block closes the busy window before any message is shown or the printing
        // starts.
        std::optional<Fakturace::Faktura> faktura;
        {
            ui::BusyWindow busy(parent, QStringLiteral("Tvorba faktury..."));
            busy.setProgressMaximum(Fakturace::kPocetKroku);
            busy.showNow();
            // vytvorit reports up to kPocetKroku steps, and each step's name and number update the
            // busy window.
            faktura = fakturace.vytvorit(okno.data(), context.uzivatel().ID, [&busy](int krok, const QString& nazev) {
                busy.setText(nazev);
                busy.setProgress(krok);
            });
        }
        // nullopt means no line was chosen when vytvorit ran, and nothing was written.
        if (!faktura) {
            ui::informace(parent, QStringLiteral("Žádný úkon k fakturaci."));
            return std::nullopt;
        }
        // The new document is printed through the context before its id is returned.
        context.tiskDokladu(faktura->id);
        return faktura->id;
    } catch (const db::Error& e) {
        ui::varovani(parent, e.message(), ui::Ikona::Stop);
    }
    return std::nullopt;
}

} // namespace documents
