/*
 * A dialog for entering a vehicle: registration number (RZ), VIN, a kind and category picked from
 * lists, and a make and model picked or typed in as new. Choosing a kind reloads the categories
 * and choosing a make reloads the models, and povolit re-enables the selectors after each change.
 * Leaving the RZ or VIN field looks up registered vehicles: one match fills the form, and several
 * close the dialog with Hledat and the typed value. OK checks the form, asks, creates the vehicle
 * and closes with Zadano. Every cancel path asks first and closes with Zruseno. Database errors
 * show a stop warning and leave the dialog open.
 */
#include "documents/FrmZadaniVozidla.h"

#include "documents/PrvkyOken.h"
#include "documents/VinValidator.h"

#include "db/Error.h"
#include "ui/AppContext.h"
#include "ui/StorableText.h"
#include "ui/UpperCaseValidator.h"
#include "ui/Zpravy.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace documents {

namespace {

const QString kAno = QStringLiteral("Ano");
const QString kNe = QStringLiteral("Ne");

// Editable selectors take typed new names in upper case up to the name length limit. NoInsert
// keeps typed text out of the item list, so vybrane only finds loaded entries.
QComboBox* vyber(QWidget* okno, const QString& jmeno, bool psatNovy)
{
    auto* cbx = new QComboBox(okno);
    cbx->setObjectName(jmeno);
    cbx->setEditable(psatNovy);
    if (psatNovy) {
        cbx->setInsertPolicy(QComboBox::NoInsert);
        cbx->lineEdit()->setValidator(new ui::UpperCaseValidator(cbx));
        cbx->lineEdit()->setMaxLength(ZadaniVozidla::kMaxDelkaNazvu);
    }
    return cbx;
}

} // namespace

FrmZadaniVozidla::FrmZadaniVozidla(ui::AppContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_zadani(context.firebird())
{
    setObjectName(QStringLiteral("frmZadaniVozidla"));
    setWindowTitle(QStringLiteral("Zadání vozidla"));
    vzhledOkna(this, context, nullptr);

    m_edtRZ = new QLineEdit(this);
    m_edtRZ->setObjectName(QStringLiteral("edtRZ"));
    m_edtRZ->setMaxLength(ZadaniVozidla::kMaxDelkaRz);
    m_edtRZ->setValidator(new ui::UpperCaseValidator(m_edtRZ));
    m_edtVIN = new QLineEdit(this);
    m_edtVIN->setObjectName(QStringLiteral("edtVIN"));
    m_edtVIN->setMaxLength(ZadaniVozidla::kMaxDelkaVin);
    m_edtVIN->setValidator(new VinValidator(m_edtVIN));
    // The counter starts at 0 and the lambda below keeps it at the VIN's current length, e.g. "VIN
    // (5/17):" after five characters.
    m_lblVIN = new QLabel(QStringLiteral("VIN (0/17):"), this);
    m_lblVIN->setObjectName(QStringLiteral("lblVIN"));
    m_cbxDruh = vyber(this, QStringLiteral("cbxDruh"), false);
    m_cbxKategorie = vyber(this, QStringLiteral("cbxKategorie"), false);
    m_cbxZnacka = vyber(this, QStringLiteral("cbxZnacka"), true);
    m_cbxModel = vyber(this, QStringLiteral("cbxModel"), true);

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Reg. značka:"), m_edtRZ);
    formular->addRow(m_lblVIN, m_edtVIN);
    formular->addRow(QStringLiteral("Druh vozidla:"), m_cbxDruh);
    formular->addRow(QStringLiteral("Kategorie vozidla:"), m_cbxKategorie);
    formular->addRow(QStringLiteral("Tovární značka:"), m_cbxZnacka);
    formular->addRow(QStringLiteral("Obch.označení:"), m_cbxModel);

    m_btnOK = new QPushButton(QStringLiteral("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setDefault(true);
    m_btnStorno = new QPushButton(QStringLiteral("Storno"), this);
    m_btnStorno->setObjectName(QStringLiteral("btnStorno"));
    m_btnStorno->setAutoDefault(false);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch(1);
    tlacitka->addWidget(m_btnOK);
    tlacitka->addWidget(m_btnStorno);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addWidget(nadpisOkna(this, windowTitle()));
    hlavni->addLayout(formular);
    hlavni->addLayout(tlacitka);
    setMinimumWidth(480);

    // The filter catches these fields losing focus, which is what triggers the vehicle look-up.
    m_edtRZ->installEventFilter(this);
    m_edtVIN->installEventFilter(this);
    connect(m_edtVIN, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_lblVIN->setText(QStringLiteral("VIN (%1/17):").arg(text.size()));
    });
    connect(m_cbxDruh, &QComboBox::currentIndexChanged, this, &FrmZadaniVozidla::cbxDruhChange);
    // currentTextChanged rather than an index signal, so that typing a make also updates the model
    // list and its enabled state.
    connect(m_cbxZnacka, &QComboBox::currentTextChanged, this, &FrmZadaniVozidla::cbxZnackaChange);
    connect(m_cbxModel, &QComboBox::currentTextChanged, this, &FrmZadaniVozidla::povolit);
    connect(m_btnOK, &QPushButton::clicked, this, &FrmZadaniVozidla::btnOKClick);
    connect(m_btnStorno, &QPushButton::clicked, this, &FrmZadaniVozidla::btnStornoClick);

    // If loading fails, the selectors stay empty and povolit below leaves them disabled.
    try {
        m_context.reConn();
        naplnit(m_cbxDruh, m_zadani.druhy());
        naplnit(m_cbxZnacka, m_zadani.znacky());
    } catch (const db::Error& e) {
        chybaDatabaze(e.message());
    }
    povolit();
    ui::guardStorableText(this);
}

void FrmZadaniVozidla::naplnit(QComboBox* vyber, const std::vector<ZadaniVozidla::Polozka>& polozky)
{
    // Blocking signals keeps clearing and refilling from firing the change handlers, so filling
    // the kinds does not load categories. Index -1 leaves nothing chosen, and an editable selector
    // also needs its edit text cleared.
    const QSignalBlocker blokovat(vyber);
    vyber->clear();
    for (const auto& p : polozky)
        vyber->addItem(p.nazev, p.id);
    vyber->setCurrentIndex(-1);
    if (vyber->isEditable())
        vyber->clearEditText();
}

void FrmZadaniVozidla::povolit()
{
    m_cbxDruh->setEnabled(m_cbxDruh->count() > 0);
    m_cbxKategorie->setEnabled(m_cbxKategorie->count() > 0);
    // A new make can only get a new model: the model stays open for typing.
    m_cbxModel->setEnabled(m_cbxModel->count() > 0 || !m_cbxZnacka->currentText().trimmed().isEmpty());
}

// A fixed list gives the chosen entry's id, or 0 when nothing is chosen. An editable one matches
// its text exactly and case-sensitively: with "AUDI" loaded as id 3, typing "AUDI" gives 3 and
// "AUDIX" gives 0.
int FrmZadaniVozidla::vybrane(QComboBox* vyber) const
{
    if (!vyber->isEditable())
        return vyber->currentIndex() >= 0 ? vyber->currentData().toInt() : 0;
    const int i = vyber->findText(vyber->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    return i >= 0 ? vyber->itemData(i).toInt() : 0;
}

void FrmZadaniVozidla::cbxDruhChange()
{
    try {
        naplnit(m_cbxKategorie, m_cbxDruh->currentIndex() >= 0 ? m_zadani.kategorie(m_cbxDruh->currentData().toInt())
                                                               : std::vector<ZadaniVozidla::Polozka>{});
    } catch (const db::Error& e) {
        chybaDatabaze(e.message());
    }
    povolit();
}

void FrmZadaniVozidla::cbxZnackaChange()
{
    // The model selector's "znacka" property holds the make id its list was loaded for, and reads
    // as 0 before the first load. Typing a new make letter by letter keeps giving 0, so no reload
    // happens. Completing a known name, say id 7, reloads the models of 7.
    const int znacka = vybrane(m_cbxZnacka);
    if (znacka != m_cbxModel->property("znacka").toInt()) {
        m_cbxModel->setProperty("znacka", znacka);
        try {
            naplnit(m_cbxModel, znacka > 0 ? m_zadani.modely(znacka) : std::vector<ZadaniVozidla::Polozka>{});
        } catch (const db::Error& e) {
            chybaDatabaze(e.message());
        }
    }
    povolit();
}

bool FrmZadaniVozidla::eventFilter(QObject* watched, QEvent* event)
{
    // m_kontrola stops nesting: a look-up can show a message, which moves focus and would fire
    // another FocusOut while the first check is still running.
    if (event->type() == QEvent::FocusOut && !m_kontrola && (watched == m_edtRZ || watched == m_edtVIN)) {
        // Leaving for another window (a message, a menu) is not leaving the field.
        const Qt::FocusReason duvod = static_cast<QFocusEvent*>(event)->reason();
        // Skipped while the dialog is hidden, e.g. while it is closing.
        if (duvod != Qt::ActiveWindowFocusReason && duvod != Qt::PopupFocusReason && isVisible()) {
            m_kontrola = true;
            if (watched == m_edtRZ)
                edtRZExit();
            else
                edtVINExit();
            m_kontrola = false;
        }
    }
    // The event is always passed on, so the field still handles its focus loss.
    return QDialog::eventFilter(watched, event);
}

void FrmZadaniVozidla::edtRZExit()
{
    const QString rz = m_edtRZ->text().trimmed();
    // The RZ is looked up only when it is longer than the minimum search length. Any non-empty VIN
    // is looked up.
    if (rz.size() > ZadaniVozidla::kMinDelkaRzHledani)
        zkontrolovat(ZadaniVozidla::Podle::RegistracniZnacka, rz,
                     QStringLiteral("Je evidováno více vozidel se zadanou RZ.\nVyberte ze seznamu."));
}

void FrmZadaniVozidla::edtVINExit()
{
    const QString vin = m_edtVIN->text().trimmed();
    if (!vin.isEmpty())
        zkontrolovat(ZadaniVozidla::Podle::Vin, vin,
                     QStringLiteral("Je evidováno více vozidel se zadaným VIN.\nVyberte ze seznamu."));
}

void FrmZadaniVozidla::zkontrolovat(ZadaniVozidla::Podle podle, const QString& hodnota, const QString& vice)
{
    int pocet = 0;
    try {
        m_context.reConn();
        pocet = m_zadani.pocet(podle, hodnota);
    } catch (const db::Error& e) {
        chybaDatabaze(e.message());
        return;
    }
    // No match does nothing, and entry of a new vehicle goes on.
    if (pocet == 1) {
        nacistVozidlo(podle, hodnota);
    } else if (pocet > 1) {
        ui::informace(this, vice);
        // Stored before closing so the caller can read it through SearchData.
        m_searchData = hodnota;
        ukoncit(Hledat);
    }
}

void FrmZadaniVozidla::nacistVozidlo(ZadaniVozidla::Podle podle, const QString& hodnota)
{
    std::optional<ZadaniVozidla::Nalezene> vozidlo;
    try {
        vozidlo = m_zadani.nacist(podle, hodnota);
    } catch (const db::Error& e) {
        chybaDatabaze(e.message());
    }
    // A failed read has already warned and leaves the form unchanged.
    if (!vozidlo)
        return;
    // The found id is kept even if the operator later declines the offer below.
    m_vozidloId = vozidlo->id;
    // Choosing the kind loads its categories, choosing the make its models.
    m_cbxDruh->setCurrentIndex(m_cbxDruh->findData(vozidlo->druh));
    m_cbxKategorie->setCurrentIndex(m_cbxKategorie->findData(vozidlo->kategorie));
    m_cbxZnacka->setCurrentIndex(m_cbxZnacka->findData(vozidlo->znacka));
    m_cbxModel->setCurrentIndex(m_cbxModel->findData(vozidlo->model));
    m_edtVIN->setText(vozidlo->vin);

    // After an RZ look-up this field always holds text, because that look-up needs a non-empty RZ.
    // Then the form is filled, the RZ is kept and the dialog stays open.
    if (!m_edtRZ->text().isEmpty()) {
        ui::informace(this, QStringLiteral("Vozidlo se zadaným VIN je již evidováno. RZ nebyla změněna. "
                                           "Zkontrolujte zadaná data."));
        return;
    }
    // Only reached with an empty RZ after a VIN look-up. Accepting the offer closes with Zadano
    // and the found vehicle's id.
    m_edtRZ->setText(vozidlo->registrationNumber);
    if (ui::otazka(this, QStringLiteral("Zadané vozidlo je již v databázi evidováno. Vybrat zadané vozidlo?"), kAno,
                   kNe)
        == 1)
        ukoncit(Zadano);
}

void FrmZadaniVozidla::btnOKClick()
{
    const auto chyba = [this](const QString& text, QWidget* pole) {
        ui::varovani(this, text);
        pole->setFocus();
    };
    // Checked in this order: kind, make, model, category. The first failure warns and focuses that
    // selector. Make and model are checked by text, because typed names are allowed.
    if (m_cbxDruh->currentIndex() < 0)
        return chyba(QStringLiteral("Vyberte druh vozidla"), m_cbxDruh);
    if (m_cbxZnacka->currentText().trimmed().isEmpty())
        return chyba(QStringLiteral("Vyberte značku vozidla"), m_cbxZnacka);
    if (m_cbxModel->currentText().trimmed().isEmpty())
        return chyba(QStringLiteral("Vyberte obchodní označení vozidla"), m_cbxModel);
    if (m_cbxKategorie->currentIndex() < 0)
        return chyba(QStringLiteral("Vyberte kategorii vozidla"), m_cbxKategorie);
    if (ui::otazka(this, QStringLiteral("Zadat vozidlo s uvedenými údaji?"), kAno, kNe) != 1)
        return;

    ZadaneVozidlo v;
    v.druh = m_cbxDruh->currentData().toInt();
    v.kategorie = m_cbxKategorie->currentData().toInt();
    v.znacka = vybrane(m_cbxZnacka);
    v.znackaNazev = m_cbxZnacka->currentText();
    // A typed new make has id 0, so its model is always sent as new (0) too. The names travel
    // alongside so that typed entries can be created.
    v.model = v.znacka > 0 ? vybrane(m_cbxModel) : 0;
    v.modelNazev = m_cbxModel->currentText();
    v.vin = m_edtVIN->text();
    v.registrationNumber = m_edtRZ->text();
    try {
        m_context.reConn();
        // vytvorit returns the id that VozidloID reports.
        m_vozidloId = m_zadani.vytvorit(v);
    } catch (const db::Error& e) {
        chybaDatabaze(e.message());
        return;
    }
    ukoncit(Zadano);
}

void FrmZadaniVozidla::btnStornoClick()
{
    if (ui::otazka(this, QStringLiteral("Zrušit zadání vozidla?"), kAno, kNe) == 1)
        ukoncit(Zruseno);
}

// Closing the window goes through the same question, so declining keeps the dialog open.
void FrmZadaniVozidla::reject()
{
    btnStornoClick();
}

void FrmZadaniVozidla::keyPressEvent(QKeyEvent* event)
{
    // Esc is caught here so it asks first instead of closing at once.
    if (event->key() == Qt::Key_Escape) {
        btnStornoClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmZadaniVozidla::ukoncit(int vysledek)
{
    // MResult and the exec return value always carry the same code.
    m_mResult = vysledek;
    done(vysledek);
}

void FrmZadaniVozidla::chybaDatabaze(const QString& zprava)
{
    ui::varovani(this, zprava, ui::Ikona::Stop);
}

} // namespace documents
