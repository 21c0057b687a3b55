/*
 * Builds and runs the price item editor. The constructor puts the ids into FormData, builds the
 * controls, then loads the lookups and any existing description from Firebird before the dialog
 * appears. The selector and button handlers change only m_data (its Novy side) and the price rows
 * inside TabulkaCen::zmenit. A new category is the one exception: it is written at once.
 * Everything else waits until btnUlozitClick passes m_data, the typed-category flag and the rows
 * to PolozkaCeniku::ulozit. A load failure is kept in m_chybaNacteni and reported by exec() in
 * place of the dialog.
 */
#include "pricelist/FrmCenikPolozka.h"

#include "pricelist/Cenik.h"
#include "pricelist/CurrentRowDelegate.h"
#include "pricelist/FrmAddKategorieCeniku.h"
#include "pricelist/FrmCenaUkonu.h"
#include "pricelist/PolozkaCeniku.h"
#include "pricelist/TabulkaCen.h"
#include "pricelist/TlacitkaDialogu.h"

#include "db/Error.h"
#include "settings/DataModul.h"
#include "settings/Prava.h"
#include "settings/Uzivatel.h"
#include "ui/AppContext.h"
#include "ui/BarvaNastaveni.h"
#include "ui/BusyWindow.h"
#include "ui/StorableText.h"
#include "ui/Zpravy.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace pricelist {

namespace {

// The combo box is owned by rodic through Qt parenting, so rodic frees it.
QComboBox* vyber(QWidget* rodic, const char* jmeno)
{
    auto* cbx = new QComboBox(rodic);
    cbx->setObjectName(QString::fromLatin1(jmeno));
    return cbx;
}

QPushButton* tlacitko(QWidget* rodic, const QString& text, const char* jmeno)
{
    auto* btn = new QPushButton(text, rodic);
    btn->setObjectName(QString::fromLatin1(jmeno));
    // With autoDefault off, pressing Enter in a field does not click this button as the dialog's
    // default.
    btn->setAutoDefault(false);
    return btn;
}

} // namespace

FrmCenikPolozka::FrmCenikPolozka(ui::AppContext& context, int popisID, int kategorieID, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_tabulka(new TabulkaCen(this))
{
    setObjectName(QStringLiteral("frmCenikPolozka"));
    setWindowTitle(QStringLiteral("Cena za provedený úkon"));
    const settings::Nastaveni& nastaveni = context.dataModul().nastaveni();
    setFont(QFont(nastaveni.Font.Name, nastaveni.Font.Size));
    m_tabulka->nastavitBarvy(ui::barvaNastaveni(nastaveni.Color.DBGrid.OddRow),
                             ui::barvaNastaveni(nastaveni.Color.DBGrid.EvenRow),
                             ui::barvaNastaveni(nastaveni.Color.DBGrid.Selected));
    // nacist() reads these ids back from m_data, so they are set before it runs.
    m_data.setKategorieID(kategorieID);
    m_data.setPopisID(popisID);
    // The controls must exist before nacist(), which fills the selectors and the category box.
    vytvoritOvladani();
    nacist();
    ui::guardStorableText(this);
}

void FrmCenikPolozka::vytvoritOvladani()
{
    m_cbxKategorie = vyber(this, "cbxKategorie");
    // The box is editable so that typed text renames the category chosen last (cbxKategorieEdit).
    // NoInsert keeps Enter from appending the text as a new item. Without a completer the typed
    // text is not replaced by a match.
    m_cbxKategorie->setEditable(true);
    m_cbxKategorie->setInsertPolicy(QComboBox::NoInsert);
    m_cbxKategorie->setCompleter(nullptr);
    m_cbxKategorie->lineEdit()->setMaxLength(60);
    m_btnNovaKategorie = tlacitko(this, QStringLiteral("+"), "btnNovaKategorie");
    m_btnNovaKategorie->setToolTip(QStringLiteral("Přidání nové ceníkové kategorie"));
    // The button's width follows its height plus 8 pixels, which keeps the "+" button roughly
    // square.
    m_btnNovaKategorie->setFixedWidth(m_btnNovaKategorie->sizeHint().height() + 8);
    auto* radekKategorie = new QHBoxLayout;
    radekKategorie->addWidget(m_cbxKategorie, 1);
    radekKategorie->addWidget(m_btnNovaKategorie);

    m_edtPopis = new QLineEdit(this);
    m_edtPopis->setObjectName(QStringLiteral("edtPopis"));
    m_edtPopis->setMaxLength(80);
    m_edtPopis->setMinimumWidth(420);
    m_cbxUkon = vyber(this, "cbxUkon");
    m_cbxPalivo = vyber(this, "cbxPalivo");
    m_cbxPalivoAlt = vyber(this, "cbxPalivoAlt");
    auto* radekPaliv = new QHBoxLayout;
    radekPaliv->addWidget(m_cbxPalivo, 1);
    radekPaliv->addWidget(new QLabel(QStringLiteral("+"), this));
    radekPaliv->addWidget(m_cbxPalivoAlt, 1);
    m_cbxSazba = vyber(this, "cbxSazba");

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Kategorie ceníku:"), radekKategorie);
    formular->addRow(QStringLiteral("Popis úkonu:"), m_edtPopis);
    formular->addRow(QStringLiteral("Úkon v Orvix-STK:"), m_cbxUkon);
    formular->addRow(QStringLiteral("Platí pro palivo:"), radekPaliv);
    formular->addRow(QStringLiteral("Sazba DPH:"), m_cbxSazba);

    m_dbgCeny = new QTableView(this);
    m_dbgCeny->setObjectName(QStringLiteral("dbgCeny"));
    m_dbgCeny->setModel(m_tabulka);
    m_dbgCeny->setItemDelegate(new CurrentRowDelegate(m_dbgCeny));
    m_dbgCeny->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbgCeny->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbgCeny->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgCeny->verticalHeader()->hide();
    m_dbgCeny->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_dbgCeny->setMinimumHeight(180);
    m_btnPridatCenu = tlacitko(this, QStringLiteral("Přidání nové ceny"), "btnPridatCenu");
    m_btnUpravitCenu = tlacitko(this, QStringLiteral("Úprava vybrané ceny"), "btnUpravitCenu");
    m_btnSmazatCenu = tlacitko(this, QStringLiteral("Smazání vybrané ceny"), "btnSmazatCenu");
    auto* radekCen = new QVBoxLayout;
    radekCen->addWidget(m_btnPridatCenu);
    radekCen->addWidget(m_btnUpravitCenu);
    radekCen->addWidget(m_btnSmazatCenu);
    radekCen->addStretch(1);
    auto* ceny = new QHBoxLayout;
    ceny->addWidget(m_dbgCeny, 1);
    ceny->addLayout(radekCen);

    const TlacitkaDialogu tlacitka(this, QStringLiteral("Uložit"), QStringLiteral("btnUlozit"),
                                   QStringLiteral("Storno"), QStringLiteral("btnStorno"));
    m_btnUlozit = tlacitka.prvni;
    m_btnStorno = tlacitka.druhe;

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(formular);
    hlavni->addLayout(ceny, 1);
    hlavni->addLayout(tlacitka.radek);

    // activated and textEdited fire only on user action, not on setCurrentIndex or setText, so
    // filling the box in code does not reach these handlers.
    connect(m_cbxKategorie, &QComboBox::activated, this, &FrmCenikPolozka::cbxKategorieSelect);
    connect(m_cbxKategorie->lineEdit(), &QLineEdit::textEdited, this, &FrmCenikPolozka::cbxKategorieEdit);
    connect(m_btnNovaKategorie, &QPushButton::clicked, this, &FrmCenikPolozka::btnNovaKategorieClick);
    // The description is stored trimmed, so leading and trailing spaces never reach m_data.
    connect(m_edtPopis, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_data.Popis.Novy.Popis = text.trimmed(); });
    connect(m_cbxUkon, &QComboBox::activated, this, &FrmCenikPolozka::cbxUkonSelect);
    connect(m_cbxPalivo, &QComboBox::activated, this, &FrmCenikPolozka::cbxPalivoSelect);
    connect(m_cbxPalivoAlt, &QComboBox::activated, this, &FrmCenikPolozka::cbxPalivoAltSelect);
    connect(m_cbxSazba, &QComboBox::activated, this, &FrmCenikPolozka::cbxSazbaSelect);
    connect(m_btnPridatCenu, &QPushButton::clicked, this, &FrmCenikPolozka::btnPridatCenuClick);
    connect(m_btnUpravitCenu, &QPushButton::clicked, this, &FrmCenikPolozka::btnUpravitCenuClick);
    connect(m_btnSmazatCenu, &QPushButton::clicked, this, &FrmCenikPolozka::btnSmazatCenuClick);
    connect(m_dbgCeny, &QTableView::doubleClicked, this, &FrmCenikPolozka::btnUpravitCenuClick);
    connect(m_btnUlozit, &QPushButton::clicked, this, &FrmCenikPolozka::btnUlozitClick);
    connect(m_btnStorno, &QPushButton::clicked, this, &FrmCenikPolozka::reject);

    // The fuel selectors are left out of this list; zobrazitHodnoty and cbxUkonSelect enable them
    // by the inspection's SME flag.
    const bool upravy = smiUpravovat();
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_cbxKategorie, m_edtPopis, m_cbxUkon, m_cbxSazba, m_btnUlozit,
                                         m_btnNovaKategorie, m_btnPridatCenu, m_btnUpravitCenu, m_btnSmazatCenu})
        w->setEnabled(upravy);
}

bool FrmCenikPolozka::smiUpravovat() const
{
    return m_context.uzivatel().ma(settings::pravo::kUpravaCeniku);
}

void FrmCenikPolozka::nacist()
{
    try {
        m_context.reConn();
        PolozkaCeniku polozka(m_context.firebird());
        m_sazby = polozka.sazby();
        m_paliva = polozka.paliva(Palivo::kTypHlavni);
        m_palivaAlt = polozka.paliva(Palivo::kTypAlternativni);
        m_ukony = polozka.ukony();
        naplnitKategorie();
        // An id of -1 means a new description: only the lookups are loaded and the price table
        // stays empty.
        if (m_data.Popis.Puvodni.ID != -1) {
            polozka.nacist(m_data);
            m_tabulka->zmenit([&](CenyPolozky& ceny) {
                ceny.nacist(polozka.ceny(m_data.Kategorie.Puvodni.ID, m_data.Popis.Puvodni.ID));
            });
        }
    } catch (const db::Error& e) {
        m_chybaNacteni = e.message();
        return;
    }
    // Entries are added in vector order, so a combo index equals the index into m_ukony, m_paliva,
    // m_palivaAlt or m_sazby. The select handlers rely on this.
    for (const UkonOrvix& u : m_ukony)
        m_cbxUkon->addItem(u.text());
    for (const Palivo& p : m_paliva)
        m_cbxPalivo->addItem(p.name);
    for (const Palivo& p : m_palivaAlt)
        m_cbxPalivoAlt->addItem(p.name);
    for (const auto& s : m_sazby)
        m_cbxSazba->addItem(s.popis);
    zobrazitHodnoty();
    aktualizovatRadky();
}

void FrmCenikPolozka::naplnitKategorie()
{
    // The browser's display filter decides whether inactive categories are offered here too.
    const bool neaktivni = m_context.dataModul().nastaveni().Zobrazeni.Cenik.NeaktivniKategorie;
    m_kategorie.clear();
    for (const auto& k : Cenik(m_context.firebird()).kategorie(neaktivni))
        m_kategorie.push_back({k.id, k.popis, k.popis});
    // Blocks the box's own signals while it is cleared and refilled.
    const QSignalBlocker ticho(m_cbxKategorie);
    m_cbxKategorie->clear();
    for (const KategorieCeniku& k : m_kategorie)
        m_cbxKategorie->addItem(k.NovyText, k.id);
    // No entry is selected yet; showEvent selects the original category on the first show, and
    // btnNovaKategorieClick selects the new one.
    m_cbxKategorie->setCurrentIndex(-1);
}

void FrmCenikPolozka::zobrazitHodnoty()
{
    m_edtPopis->setText(m_data.Popis.Novy.Popis);
    int ukon = -1;
    for (std::size_t i = 0; i < m_ukony.size(); ++i) {
        const UkonOrvix& u = m_ukony[i];
        // Type, range and SME flag must all match. With no match the selector stays empty (-1);
        // with several matches the last one is selected.
        if (FormData::UkonHodnota{u.inspectionType, u.inspectionRange, u.sme} == m_data.UkonOrvix.Novy)
            ukon = int(i);
    }
    m_cbxUkon->setCurrentIndex(ukon);
    const auto indexPaliva = [](const std::vector<Palivo>& paliva, int id) {
        for (std::size_t i = 0; i < paliva.size(); ++i) {
            if (paliva[i].id == id)
                return int(i);
        }
        // An unknown fuel id shows the first entry, while m_data keeps the stored id.
        return 0;
    };
    m_cbxPalivo->setCurrentIndex(indexPaliva(m_paliva, m_data.Palivo.Novy.Main));
    m_cbxPalivoAlt->setCurrentIndex(indexPaliva(m_palivaAlt, m_data.Palivo.Novy.Alternative));
    // Fuels can be chosen only for an SME inspection.
    const bool sme = m_data.UkonOrvix.Novy.IsSME;
    m_cbxPalivo->setEnabled(sme);
    m_cbxPalivoAlt->setEnabled(sme);

    // Only valid rates are offered: a price with a retired rate waits for a valid one.
    int sazba = -1;
    for (std::size_t i = 0; i < m_sazby.size(); ++i) {
        if (m_sazby[i].id == m_data.SazbaDPH.Novy.ID)
            sazba = int(i);
    }
    if (sazba < 0)
        m_data.SazbaDPH.Novy = {};
    // An index of -1 leaves the rate blank, so the user has to pick a valid rate.
    m_cbxSazba->setCurrentIndex(sazba);
}

int FrmCenikPolozka::exec()
{
    if (!m_chybaNacteni.isEmpty()) {
        ui::varovani(parentWidget(), m_chybaNacteni, ui::Ikona::Stop);
        // setResult keeps result() in step with the returned Neulozeno.
        setResult(Neulozeno);
        return Neulozeno;
    }
    return QDialog::exec();
}

void FrmCenikPolozka::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The selection happens only on the first show, so later show events keep the user's choice.
    if (m_zobrazeno)
        return;
    m_zobrazeno = true;
    int index = -1;
    for (std::size_t i = 0; i < m_kategorie.size(); ++i) {
        if (m_kategorie[i].id == m_data.Kategorie.Puvodni.ID)
            index = int(i);
    }
    // setCurrentIndex does not emit activated, so Kategorie.Novy and PosledniVyber keep the values
    // FormData holds.
    m_cbxKategorie->setCurrentIndex(index);
    m_edtPopis->setFocus();
}

void FrmCenikPolozka::cbxKategorieSelect(int index)
{
    // Index -1, which comes after a clear, falls outside m_kategorie and is ignored.
    if (index < 0 || index >= int(m_kategorie.size()))
        return;
    const KategorieCeniku& k = m_kategorie[std::size_t(index)];
    // PosledniVyber marks the entry that later typing renames.
    m_data.Kategorie.PosledniVyber = k.id;
    m_data.Kategorie.Novy = {k.id, k.NovyText};
    // Puts the entry's current text, which may already be renamed, back into the edit line.
    m_cbxKategorie->setEditText(k.NovyText);
    // Choosing an entry clears the typed flag that PolozkaCeniku::kontrola and ulozit receive.
    m_kategorieNapsana = false;
}

void FrmCenikPolozka::cbxKategorieEdit(const QString& text)
{
    // Typing always sets the flag. If PosledniVyber matches no entry, nothing is renamed. Example:
    // choose "Osobní" (id 3), then type "Osobní vozy": entry 3, its item text and
    // Kategorie.Novy.Popis all become "Osobní vozy", and the flag stays true.
    m_kategorieNapsana = true;
    for (std::size_t i = 0; i < m_kategorie.size(); ++i) {
        KategorieCeniku& k = m_kategorie[i];
        if (k.id != m_data.Kategorie.PosledniVyber)
            continue;
        // The category chosen last takes the typed name; the save writes it.
        m_data.Kategorie.Novy.Popis = text;
        k.NovyText = text;
        QLineEdit* edit = m_cbxKategorie->lineEdit();
        // setItemText on the current item rewrites the edit line, so the cursor position is saved
        // and restored to keep typing in place.
        const int kurzor = edit->cursorPosition();
        const QSignalBlocker ticho(m_cbxKategorie);
        m_cbxKategorie->setItemText(int(i), text);
        edit->setText(text);
        edit->setCursorPosition(kurzor);
    }
}

// Unlike the other edits, the new category is written to the database immediately, outside the
// Uložit transaction.
void FrmCenikPolozka::btnNovaKategorieClick()
{
    if (!smiUpravovat())
        return;
    FrmAddKategorieCeniku dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    int id = -1;
    try {
        ui::BusyWindow cekani(this);
        cekani.showNow();
        m_context.reConn();
        id = PolozkaCeniku(m_context.firebird()).pridatKategorii(dialog.popis());
        // The refill puts the new category into the list and clears the selection.
        naplnitKategorie();
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
        return;
    }
    // findData gives -1 if the new id is not listed; cbxKategorieSelect then ignores it. It is
    // called directly because setCurrentIndex does not emit activated.
    const int index = m_cbxKategorie->findData(id);
    m_cbxKategorie->setCurrentIndex(index);
    cbxKategorieSelect(index);
}

void FrmCenikPolozka::cbxUkonSelect(int index)
{
    if (index < 0 || index >= int(m_ukony.size()))
        return;
    const UkonOrvix& u = m_ukony[std::size_t(index)];
    m_data.UkonOrvix.Novy = {u.inspectionType, u.inspectionRange, u.sme};
    m_cbxPalivo->setEnabled(u.sme);
    // Fuels apply only to SME inspections, so the fuel selectors follow the chosen inspection.
    m_cbxPalivoAlt->setEnabled(u.sme);
}

void FrmCenikPolozka::cbxPalivoSelect(int index)
{
    if (index < 0 || index >= int(m_paliva.size()))
        return;
    const Palivo& p = m_paliva[std::size_t(index)];
    m_data.Palivo.Novy.Main = p.id;
    // A diesel main fuel resets the alternative selector to its first entry and the data to
    // Palivo::kZadne.
    if (p.code == Palivo::kKodNafta) {
        m_cbxPalivoAlt->setCurrentIndex(0);
        m_data.Palivo.Novy.Alternative = Palivo::kZadne;
    }
}

void FrmCenikPolozka::cbxPalivoAltSelect(int index)
{
    if (index < 0 || index >= int(m_palivaAlt.size()))
        return;
    const int hlavni = m_cbxPalivo->currentIndex();
    // The check uses the main selector's current entry, not m_data. A diesel main with any
    // alternative other than kZadne triggers a warning and falls back to the first entry.
    const bool nafta = hlavni >= 0 && m_paliva[std::size_t(hlavni)].code == Palivo::kKodNafta;
    if (nafta && m_palivaAlt[std::size_t(index)].id != Palivo::kZadne) {
        ui::varovani(this, kBezAlternativy);
        m_cbxPalivoAlt->setCurrentIndex(0);
        index = 0;
    }
    m_data.Palivo.Novy.Alternative = m_palivaAlt[std::size_t(index)].id;
}

void FrmCenikPolozka::cbxSazbaSelect(int index)
{
    if (index < 0 || index >= int(m_sazby.size()))
        return;
    // Keeps both the id and the rate value; btnPridatCenuClick checks the id and passes the rate
    // to the price dialog.
    m_data.SazbaDPH.Novy = {m_sazby[std::size_t(index)].id, m_sazby[std::size_t(index)].sazba};
}

int FrmCenikPolozka::vybranaCena() const
{
    const int row = m_dbgCeny->currentIndex().row();
    const CenyPolozky& ceny = m_tabulka->ceny();
    // Returns 0 when no row is current; the callers treat 0 as no selection.
    return row >= 0 && row < ceny.pocet() ? ceny.radky()[std::size_t(row)].id : 0;
}

void FrmCenikPolozka::vybratCenu(int id)
{
    const int row = m_tabulka->ceny().index(id);
    // An id not found gives -1, which leaves the selection unchanged.
    if (row >= 0)
        m_dbgCeny->selectRow(row);
}

void FrmCenikPolozka::aktualizovatRadky()
{
    // Editing and deleting need a row, so those buttons are hidden while the table is empty.
    const bool radky = !m_tabulka->ceny().prazdne();
    m_btnUpravitCenu->setVisible(radky);
    m_btnSmazatCenu->setVisible(radky);
}

void FrmCenikPolozka::btnPridatCenuClick()
{
    if (!smiUpravovat())
        return;
    // An id of -1 means no valid rate is chosen, and the price dialog needs the rate.
    if (m_data.SazbaDPH.Novy.ID == -1) {
        ui::varovani(this, PolozkaCeniku::kVyberteSazbu);
        return;
    }
    FrmCenaUkonu dialog(m_context, FrmCenaUkonu::Nova, m_data.SazbaDPH.Novy.Sazba, m_data.Popis.Novy.Popis, QString(),
                        {}, m_tabulka->ceny().pouziteKategorie(), this);
    if (dialog.exec() != FrmCenaUkonu::Ulozeno)
        return;
    int id = 0;
    // pridat returns the new row's id, which is then selected.
    m_tabulka->zmenit([&](CenyPolozky& ceny) { id = ceny.pridat(dialog.kategorie(), dialog.castky()); });
    vybratCenu(id);
    aktualizovatRadky();
}

void FrmCenikPolozka::btnUpravitCenuClick()
{
    if (!smiUpravovat())
        return;
    const int id = vybranaCena();
    const int row = m_tabulka->ceny().index(id);
    if (row < 0)
        return;
    // The row is copied so the dialog works on values that the later zmenit call cannot alter.
    const CenaPolozky cena = m_tabulka->ceny().radky()[std::size_t(row)];
    // A row marked for deletion is locked; pressing delete again unmarks it and makes it editable.
    if (cena.status == CenaPolozky::Status::KeSmazani) {
        ui::varovani(this, kNelzeEditovat);
        return;
    }
    FrmCenaUkonu dialog(m_context, FrmCenaUkonu::Uprava, m_data.SazbaDPH.Novy.Sazba, m_data.Popis.Novy.Popis,
                        cena.kategorie, cena.castky, m_tabulka->ceny().pouziteKategorie(id), this);
    if (dialog.exec() != FrmCenaUkonu::Ulozeno)
        return;
    m_tabulka->zmenit([&](CenyPolozky& ceny) { ceny.upravit(id, dialog.kategorie(), dialog.castky()); });
    vybratCenu(id);
}

void FrmCenikPolozka::btnSmazatCenuClick()
{
    if (!smiUpravovat())
        return;
    const int id = vybranaCena();
    if (id == 0)
        return;
    // prepnoutSmazani toggles the mark, so the same button both marks and unmarks a row.
    m_tabulka->zmenit([&](CenyPolozky& ceny) { ceny.prepnoutSmazani(id); });
    vybratCenu(id);
}

void FrmCenikPolozka::btnUlozitClick()
{
    if (!smiUpravovat())
        return;
    ui::BusyWindow cekani(this);
    cekani.setText(QStringLiteral("Ukládám položky ceníku..."));
    cekani.showNow();
    const CenyPolozky& ceny = m_tabulka->ceny();
    // An empty text means the check passed; otherwise the dialog stays open with the warning.
    const QString varovani = PolozkaCeniku::kontrola(m_data, m_kategorieNapsana, ceny);
    if (!varovani.isEmpty()) {
        cekani.hide();
        ui::varovani(this, varovani);
        return;
    }
    // Each row is one step, plus the fixed steps outside the rows. The callback advances one step
    // per call and shows the step's text when it has one. Example: 4 rows give 4 + kKrokuMimoRadky
    // steps.
    cekani.setProgressMaximum(ceny.pocet() + PolozkaCeniku::kKrokuMimoRadky);
    try {
        m_context.reConn();
        PolozkaCeniku(m_context.firebird())
            .ulozit(m_data, m_kategorieNapsana, ceny, m_context.dataModul().nastaveni().Dodavatel,
                    [&cekani](const QString& krok) {
                        if (!krok.isEmpty())
                            cekani.setText(krok);
                        cekani.advance();
                    });
    } catch (const db::Error& e) {
        cekani.hide();
        ui::varovani(this, e.message(), ui::Ikona::Stop);
        return;
    }
    cekani.hide();
    // The dialog closes as Ulozeno only after the write succeeded; on an error it stays open with
    // all edits kept.
    done(Ulozeno);
}

void FrmCenikPolozka::reject()
{
    // The question is asked only of users who may edit and only when the application is not
    // already closing. Any answer other than 1 ("Zavřít") keeps the dialog open.
    if (smiUpravovat() && !m_context.exitConfirmed() && !m_context.closingAll()
        && ui::otazka(this, kOtazkaZavrit, QStringLiteral("Zavřít"), QStringLiteral("Pokračovat")) != 1)
        return;
    done(Neulozeno);
}

} // namespace pricelist
