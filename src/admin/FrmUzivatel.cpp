/*
 * Builds and runs the modal user editor: four tabs (identification, access, receipt rights and
 * suppliers, login) are created in the constructor, filled once by nacist() from UzivatelEditace,
 * and written back in one call from btnUlozitClick(). A load failure is only stored in
 * m_chybaNacteni, so exec() can report it and return kZruseno without ever showing the dialog. The
 * prvniSpusteni mode hides every tab but the login one, disables the ISTP field and opens the
 * password fields after the first show. Password fields stay disabled until btnZmenitHesloClick()
 * sets m_zmenaHesla, which then governs both validation and whether a password is saved.
 */
#include "admin/FrmUzivatel.h"

#include "admin/ObrazekHesla.h"
#include "admin/UzivatelEditace.h"

#include "db/Error.h"
#include "db/Firebird.h"
#include "settings/DataModul.h"
#include "settings/Uzivatel.h"
#include "ui/AppContext.h"
#include "ui/BusyWindow.h"
#include "ui/StorableText.h"
#include "ui/Zpravy.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace admin {

namespace {

// Limit on the note's length in characters, enforced by the textChanged handler in
// vytvorIdentifikaci(), since QPlainTextEdit has no maximum length of its own.
constexpr int kMaxDelkaPoznamky = 500;

QLineEdit* pole(QWidget* parent, const QString& jmeno, int maxDelka)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(jmeno);
    edit->setMaxLength(maxDelka);
    return edit;
}

QDateEdit* datum(QWidget* parent, const QString& jmeno)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(jmeno);
    edit->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    edit->setCalendarPopup(true);
    edit->setDate(QDate::currentDate());
    return edit;
}

// The two leading spaces only indent the text in the list; btnUlozitClick() trims them off again
// when it reads the supplier descriptions back. Qt::UserRole holds the right's bit or the supplier
// id.
QListWidgetItem* polozka(QListWidget* seznam, const QString& text, int data, bool zaskrtnuto)
{
    auto* item = new QListWidgetItem(QStringLiteral("  ") + text, seznam);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(zaskrtnuto ? Qt::Checked : Qt::Unchecked);
    item->setData(Qt::UserRole, data);
    return item;
}

} // namespace

FrmUzivatel::FrmUzivatel(ui::AppContext& context, int userId, bool prvniSpusteni, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_userId(userId)
    , m_prvniSpusteni(prvniSpusteni)
{
    setObjectName(QStringLiteral("frmUzivatel"));
    setWindowTitle(QStringLiteral("Editace uživatele"));
    setModal(true);
    const settings::Nastaveni& nastaveni = context.dataModul().nastaveni();
    setFont(QFont(nastaveni.Font.Name, nastaveni.Font.Size));

    m_pgcUzivatel = new QTabWidget(this);
    m_pgcUzivatel->setObjectName(QStringLiteral("pgcUzivatel"));
    m_tabIdentifikace = vytvorIdentifikaci();
    m_tabPristupy = vytvorPristupy();
    m_tabUctenky = vytvorUctenky();
    m_tabPrihlaseni = vytvorPrihlaseni();
    m_pgcUzivatel->addTab(m_tabIdentifikace, QStringLiteral("Identifikace"));
    m_pgcUzivatel->addTab(m_tabPristupy, QStringLiteral("Přístupy"));
    m_pgcUzivatel->addTab(m_tabUctenky, QStringLiteral("Účtenky"));
    m_pgcUzivatel->addTab(m_tabPrihlaseni, QStringLiteral("Přihlášení"));

    m_btnUlozit = new QPushButton(QStringLiteral("Uložit"), this);
    m_btnUlozit->setObjectName(QStringLiteral("btnUlozit"));
    m_btnStorno = new QPushButton(QStringLiteral("Storno"), this);
    m_btnStorno->setObjectName(QStringLiteral("btnStorno"));
    m_btnUlozit->setAutoDefault(false);
    m_btnStorno->setAutoDefault(false);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(m_btnUlozit);
    tlacitka->addWidget(m_btnStorno);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addWidget(m_pgcUzivatel);
    hlavni->addLayout(tlacitka);
    setMinimumSize(560, 460);

    connect(m_btnUlozit, &QPushButton::clicked, this, &FrmUzivatel::btnUlozitClick);
    // Storno goes to done() directly, because reject() ignores ordinary closing unless the program
    // is exiting.
    connect(m_btnStorno, &QPushButton::clicked, this, [this] { done(kZruseno); });

    // Tabs are hidden rather than removed, so their widgets still exist and nacist() and
    // btnUlozitClick() can read them; the hidden receipts tab also changes how the rights are
    // composed on save.
    if (m_prvniSpusteni) {
        m_pgcUzivatel->setTabVisible(m_pgcUzivatel->indexOf(m_tabIdentifikace), false);
        m_pgcUzivatel->setTabVisible(m_pgcUzivatel->indexOf(m_tabPristupy), false);
        m_pgcUzivatel->setTabVisible(m_pgcUzivatel->indexOf(m_tabUctenky), false);
        m_pgcUzivatel->setCurrentWidget(m_tabPrihlaseni);
        // A disabled ISTP field makes btnUlozitClick() save an empty ISTP name.
        m_edtIstp->setEnabled(false);
    }

    // Any close that does not pass through done() with another value leaves exec() answering
    // kZruseno.
    setResult(kZruseno);
    nacist();
    ui::guardStorableText(this);
}

QWidget* FrmUzivatel::vytvorIdentifikaci()
{
    auto* tab = new QWidget(this);
    m_lblID = new QLabel(tab);
    m_lblID->setObjectName(QStringLiteral("lblID"));
    m_edtTitul = pole(tab, QStringLiteral("edtTitul"), 30);
    m_edtJmeno = pole(tab, QStringLiteral("edtJmeno"), 30);
    m_edtPrijmeni = pole(tab, QStringLiteral("edtPrijmeni"), 50);
    m_edtEmail = pole(tab, QStringLiteral("edtEmail"), 255);
    m_edtRokNarozeni = pole(tab, QStringLiteral("edtRokNarozeni"), 4);
    m_edtRokNarozeni->setMaximumWidth(80);
    m_memPoznamka = new QPlainTextEdit(tab);
    m_memPoznamka->setObjectName(QStringLiteral("memPoznamka"));
    // Cuts the note back to 500 characters, e.g. a paste of 520 keeps the first 500 and puts the
    // cursor at the end. setPlainText raises textChanged again, but the text is then short enough
    // to return at once, so this does not loop.
    connect(m_memPoznamka, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_memPoznamka->toPlainText();
        if (text.size() <= kMaxDelkaPoznamky)
            return;
        m_memPoznamka->setPlainText(text.left(kMaxDelkaPoznamky));
        m_memPoznamka->moveCursor(QTextCursor::End);
    });
    m_ckbPlatne = new QCheckBox(QStringLiteral("Účet \"smazán\""), tab);
    m_ckbPlatne->setObjectName(QStringLiteral("ckbPlatne"));
    connect(m_ckbPlatne, &QCheckBox::clicked, this, &FrmUzivatel::ckbPlatneClick);

    auto* formular = new QFormLayout(tab);
    formular->addRow(QStringLiteral("ID:"), m_lblID);
    formular->addRow(QStringLiteral("Titul:"), m_edtTitul);
    formular->addRow(QStringLiteral("Jméno:"), m_edtJmeno);
    formular->addRow(QStringLiteral("Příjmení:"), m_edtPrijmeni);
    formular->addRow(QStringLiteral("E-mail:"), m_edtEmail);
    formular->addRow(QStringLiteral("Rok narození:"), m_edtRokNarozeni);
    formular->addRow(QStringLiteral("Poznámka:"), m_memPoznamka);
    formular->addRow(QString(), m_ckbPlatne);
    return tab;
}

QWidget* FrmUzivatel::vytvorPristupy()
{
    auto* tab = new QWidget(this);
    m_ckbBlokovan = new QCheckBox(QStringLiteral("Přístup blokován"), tab);
    m_ckbBlokovan->setObjectName(QStringLiteral("ckbBlokovan"));
    m_dtpPlatnostOd = datum(tab, QStringLiteral("dtpPlatnostOd"));
    m_dtpPlatnostDo = datum(tab, QStringLiteral("dtpPlatnostDo"));
    m_lblPosledniPrihlaseni = new QLabel(QStringLiteral("nedostupné"), tab);
    m_lblPosledniPrihlaseni->setObjectName(QStringLiteral("lblPosledniPrihlaseni"));

    auto* formular = new QFormLayout(tab);
    formular->addRow(QString(), m_ckbBlokovan);
    formular->addRow(QStringLiteral("Platnost od:"), m_dtpPlatnostOd);
    formular->addRow(QStringLiteral("Platnost do:"), m_dtpPlatnostDo);
    formular->addRow(QStringLiteral("Poslední přihlášení:"), m_lblPosledniPrihlaseni);
    return tab;
}

QWidget* FrmUzivatel::vytvorUctenky()
{
    auto* tab = new QWidget(this);
    m_lbxPrava = new QListWidget(tab);
    m_lbxPrava->setObjectName(QStringLiteral("lbxPrava"));
    m_lbxDodavatele = new QListWidget(tab);
    m_lbxDodavatele->setObjectName(QStringLiteral("lbxDodavatele"));

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(new QLabel(QStringLiteral("Oprávnění uživatele k:"), tab));
    layout->addWidget(m_lbxPrava, 3);
    layout->addWidget(new QLabel(QStringLiteral("Uživatel patří k dodavatelům služeb:"), tab));
    layout->addWidget(m_lbxDodavatele, 2);
    return tab;
}

QWidget* FrmUzivatel::vytvorPrihlaseni()
{
    auto* tab = new QWidget(this);
    m_edtLogin = pole(tab, QStringLiteral("edtLogin"), 30);
    m_edtIstp = pole(tab, QStringLiteral("edtIstp"), 30);
    // textEdited fires only for typing, not for setText(), so lowering the case here does not
    // retrigger the handler; the cursor is saved and restored because setText moves it to the end.
    connect(m_edtIstp, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString male = text.toLower();
        if (male == text)
            return;
        const int kurzor = m_edtIstp->cursorPosition();
        m_edtIstp->setText(male);
        m_edtIstp->setCursorPosition(kurzor);
    });
    m_edtHeslo = pole(tab, QStringLiteral("edtHeslo"), 50);
    m_edtHeslo->setEchoMode(QLineEdit::Password);
    m_edtHeslo2 = pole(tab, QStringLiteral("edtHeslo2"), 50);
    m_edtHeslo2->setEchoMode(QLineEdit::Password);
    m_imgHeslo = new ObrazekHesla(tab);
    m_imgHeslo->pridatPole(m_edtHeslo);
    m_imgHeslo->pridatPole(m_edtHeslo2);
    m_imgHeslo->setToolTip(QStringLiteral("Zobrazit heslo"));
    m_btnZmenitHeslo = new QPushButton(QStringLiteral("Změnit heslo"), tab);
    m_btnZmenitHeslo->setObjectName(QStringLiteral("btnZmenitHeslo"));
    m_btnZmenitHeslo->setAutoDefault(false);
    connect(m_btnZmenitHeslo, &QPushButton::clicked, this, &FrmUzivatel::btnZmenitHesloClick);

    auto* radekHeslo = new QHBoxLayout;
    radekHeslo->addWidget(m_edtHeslo);
    radekHeslo->addWidget(m_imgHeslo);
    auto* radekTlacitko = new QHBoxLayout;
    radekTlacitko->addWidget(m_btnZmenitHeslo);
    radekTlacitko->addStretch();

    auto* formular = new QFormLayout(tab);
    formular->addRow(QStringLiteral("Přihlašovací jméno:"), m_edtLogin);
    formular->addRow(QStringLiteral("Přihlašovací jméno do ISTP:"), m_edtIstp);
    formular->addRow(QStringLiteral("Heslo:"), radekHeslo);
    formular->addRow(QStringLiteral("Heslo znovu:"), m_edtHeslo2);
    formular->addRow(QString(), radekTlacitko);

    // Password fields start disabled with a hint that the stored password is not displayed;
    // btnZmenitHesloClick() enables them and clears the hint.
    m_edtHeslo->setPlaceholderText(QStringLiteral("nezobrazuje se"));
    m_edtHeslo->setEnabled(false);
    m_edtHeslo2->setEnabled(false);
    m_imgHeslo->setEnabled(false);
    return tab;
}

void FrmUzivatel::nacist()
{
    const QDate dnes = QDate::currentDate();
    // ID of the logged-in user, used to pick which suppliers are offered in the list.
    const int prihlasenyId = m_context.uzivatel().ID;
    try {
        m_context.reConn();
        UzivatelEditace editace(m_context.firebird());
        // -1 starts an empty record valid from today to today; any other id, including 0, is
        // loaded from the database.
        if (m_userId != -1) {
            m_zaznam = editace.nacist(m_userId);
            m_lblID->setText(QString::number(m_userId));
        } else {
            m_zaznam = UzivatelZaznam{};
            m_zaznam.platnostOd = dnes;
            m_zaznam.platnostDo = dnes;
            m_lblID->setText(QStringLiteral("nepřiděleno"));
        }
        m_userLevel.vse = m_zaznam.uroven;

        // Each right is listed with its bit; it is ticked when that bit is set in
        // m_userLevel.vaduvod().
        for (const PravoAplikace& pravo : editace.pravaAplikace())
            polozka(m_lbxPrava, pravo.nazev, static_cast<int>(pravo.bit), (m_userLevel.vaduvod() & pravo.bit) != 0);
        for (const DodavatelPristup& d : editace.dodavatele(prihlasenyId, m_userId))
            polozka(m_lbxDodavatele, d.dodavatel.popis, d.dodavatel.id, d.pristup);
    } catch (const db::Error& e) {
        m_chybaNacteni = e.message();
        return;
    }

    m_edtTitul->setText(m_zaznam.titul);
    m_edtJmeno->setText(m_zaznam.jmeno);
    m_edtPrijmeni->setText(m_zaznam.prijmeni);
    m_edtEmail->setText(m_zaznam.email);
    m_edtRokNarozeni->setText(m_zaznam.rokNarozeni);
    m_memPoznamka->setPlainText(m_zaznam.poznamka);
    // A retired account stays retired unless the box is cleared; the first
    // start is what makes the administrator row valid.
    m_ckbPlatne->setChecked(m_zaznam.smazan && !m_prvniSpusteni);
    m_ckbBlokovan->setChecked(m_zaznam.blokovan);
    m_dtpPlatnostOd->setDate(m_zaznam.platnostOd.isValid() ? m_zaznam.platnostOd : dnes);
    m_dtpPlatnostDo->setDate(m_zaznam.platnostDo.isValid() ? m_zaznam.platnostDo : dnes);
    m_lblPosledniPrihlaseni->setText(m_zaznam.posledniPrihlaseni.isValid()
                                         ? m_zaznam.posledniPrihlaseni.toString(QStringLiteral("d.M.yyyy  hh:mm:ss"))
                                         : QStringLiteral("nedostupné"));
    m_edtLogin->setText(m_zaznam.prihlasovaciJmeno);
    // Lower-cased on load to match the edit handler, which lowers only what the user types.
    m_edtIstp->setText(m_zaznam.istpJmeno.toLower());

    // Account 0 keeps its name, birth year and validity dates fixed; the dates are shown as today
    // and cannot be changed.
    if (m_userId == 0) {
        m_edtTitul->setReadOnly(true);
        m_edtJmeno->setReadOnly(true);
        m_edtPrijmeni->setReadOnly(true);
        m_edtRokNarozeni->setReadOnly(true);
        m_dtpPlatnostOd->setDate(dnes);
        m_dtpPlatnostDo->setDate(dnes);
        m_dtpPlatnostOd->setEnabled(false);
        m_dtpPlatnostDo->setEnabled(false);
    }
    // A new account has no password to keep, so it starts with one being entered.
    if (m_userId == -1)
        btnZmenitHesloClick();
}

int FrmUzivatel::exec()
{
    if (!m_chybaNacteni.isEmpty()) {
        // The dialog has not been shown, so the warning is parented to the dialog's parent.
        ui::varovani(parentWidget(), m_chybaNacteni, ui::Ikona::Stop);
        setResult(kZruseno);
        return kZruseno;
    }
    return QDialog::exec();
}

void FrmUzivatel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // On the first start, once only: the timer lets the tab switch and the focus of the password
    // field happen after the dialog has been shown.
    if (m_prvniSpusteni && !m_zobrazeno) {
        QTimer::singleShot(10, this, [this] {
            m_pgcUzivatel->setCurrentWidget(m_tabPrihlaseni);
            btnZmenitHesloClick();
        });
    }
    m_zobrazeno = true;
}

QString FrmUzivatel::prihlasovaciJmeno() const
{
    return m_edtLogin->text().trimmed();
}

void FrmUzivatel::btnZmenitHesloClick()
{
    // Once set, the flag stays on for the dialog's lifetime; it makes zkontrolovat() compare the
    // two passwords and btnUlozitClick() send the password.
    m_zmenaHesla = true;
    m_edtHeslo->setEnabled(true);
    m_edtHeslo2->setEnabled(true);
    m_imgHeslo->setEnabled(true);
    m_edtHeslo->setPlaceholderText(QString());
    m_edtHeslo->setFocus();
}

void FrmUzivatel::ckbPlatneClick(bool checked)
{
    if (checked)
        ui::varovani(this, QStringLiteral("Uživatelův účet bude smazán !"));
}

// Switches to the tab that holds the field, so the focused field is visible after the warning.
void FrmUzivatel::chybaPole(QWidget* tab, QWidget* pole, const QString& text)
{
    ui::varovani(this, text);
    m_pgcUzivatel->setCurrentWidget(tab);
    pole->setFocus();
}

// Checks run in a fixed order and stop at the first failure, so only one message appears per save
// attempt; the login name is required even on the first start.
bool FrmUzivatel::zkontrolovat()
{
    // On the first start the name fields are neither shown nor editable, so
    // the station's empty administrator row must not block the set-up.
    if (!m_prvniSpusteni && m_edtJmeno->text().trimmed().isEmpty()) {
        chybaPole(m_tabIdentifikace, m_edtJmeno, QStringLiteral("Není zadáno jméno uživatele."));
        return false;
    }
    if (!m_prvniSpusteni && m_edtPrijmeni->text().trimmed().isEmpty()) {
        chybaPole(m_tabIdentifikace, m_edtPrijmeni, QStringLiteral("Není zadáno příjmení uživatele."));
        return false;
    }
    if (!m_prvniSpusteni && m_edtIstp->text().trimmed().isEmpty()) {
        chybaPole(m_tabPrihlaseni, m_edtIstp, QStringLiteral("Není zadáno přihlašovací jméno do ISTP."));
        return false;
    }
    if (m_edtLogin->text().trimmed().isEmpty()) {
        chybaPole(m_tabPrihlaseni, m_edtLogin, QStringLiteral("Není zadáno přihlašovací jméno."));
        return false;
    }
    // The password entries are compared only after a password change was started; two empty
    // entries match and pass.
    if (m_zmenaHesla && m_edtHeslo->text() != m_edtHeslo2->text()) {
        chybaPole(m_tabPrihlaseni, m_edtHeslo, QStringLiteral("Přihlašovací heslo nesouhlasí."));
        return false;
    }
    return true;
}

void FrmUzivatel::btnUlozitClick()
{
    if (!zkontrolovat())
        return;

    // Starts from the loaded record, so values the form does not show (such as the level read in
    // nacist()) pass through unchanged.
    UzivatelZaznam z = m_zaznam;
    z.id = m_userId;
    z.titul = m_edtTitul->text();
    z.jmeno = m_edtJmeno->text();
    z.prijmeni = m_edtPrijmeni->text();
    z.email = m_edtEmail->text();
    z.rokNarozeni = m_edtRokNarozeni->text();
    z.poznamka = m_memPoznamka->toPlainText();
    z.blokovan = m_ckbBlokovan->isChecked();
    z.smazan = m_ckbPlatne->isChecked();
    z.prihlasovaciJmeno = m_edtLogin->text();
    z.istpJmeno = m_edtIstp->isEnabled() ? m_edtIstp->text() : QString();
    z.platnostOd = m_dtpPlatnostOd->date();
    z.platnostDo = m_dtpPlatnostDo->date();
    z.zmenaHesla = m_zmenaHesla;
    z.heslo = m_zmenaHesla ? m_edtHeslo->text() : QString();

    // False on the first start, where the receipts tab is hidden; slozitPrava gets it together
    // with the loaded level and the ticked bits.
    const bool pravaViditelna = m_pgcUzivatel->isTabVisible(m_pgcUzivatel->indexOf(m_tabUctenky));
    std::vector<std::uint32_t> zaskrtnute;
    for (int i = 0; i < m_lbxPrava->count(); ++i) {
        const QListWidgetItem* item = m_lbxPrava->item(i);
        if (item->checkState() == Qt::Checked)
            zaskrtnute.push_back(static_cast<std::uint32_t>(item->data(Qt::UserRole).toInt()));
    }
    const std::uint32_t prava = UzivatelEditace::slozitPrava(m_userLevel.vse, zaskrtnute, pravaViditelna);
    std::vector<DodavatelPristup> dodavatele;
    // Every supplier row is sent, ticked or not, with pristup telling which.
    for (int i = 0; i < m_lbxDodavatele->count(); ++i) {
        const QListWidgetItem* item = m_lbxDodavatele->item(i);
        DodavatelPristup d;
        d.dodavatel.id = item->data(Qt::UserRole).toInt();
        d.dodavatel.popis = item->text().trimmed();
        d.pristup = item->checkState() == Qt::Checked;
        dodavatele.push_back(std::move(d));
    }

    settings::Uzivatel& prihlaseny = m_context.uzivatel();
    int id = m_userId;
    {
        // The busy window lives only for this block, so it is gone before done() closes the
        // dialog; on an error it is hidden first so the warning is not covered, and the dialog
        // stays open for another try.
        ui::BusyWindow cekani(this);
        cekani.setText(QStringLiteral("Zapisuji údaje uživatele..."));
        cekani.showNow();
        try {
            m_context.reConn();
            id = UzivatelEditace(m_context.firebird()).ulozit(z, prava, dodavatele, prihlaseny.ID);
        } catch (const db::Error& e) {
            cekani.hide();
            ui::varovani(this, e.message(), ui::Ikona::Stop);
            return;
        }
    }
    // userId() reports the id that ulozit returned, which for a new account replaces -1.
    m_userId = id;

    // Also the account with id 0: whoever is logged in with it and edits it gets
    // the rights just saved.
    if (prihlaseny.Prihlasen && id >= 0 && id == prihlaseny.ID) {
        // The logged-in user's level is refreshed in memory and rightsChanged() is raised, so the
        // new rights take effect without a fresh login.
        prihlaseny.Uroven = prava;
        m_context.rightsChanged();
    }
    done(kUlozeno);
}

void FrmUzivatel::reject()
{
    // Escape and the window's close button do nothing while the program runs normally; only a
    // confirmed exit or closing of all windows ends the dialog, as cancelled.
    if (m_context.exitConfirmed() || m_context.closingAll())
        done(kZruseno);
}

} // namespace admin
