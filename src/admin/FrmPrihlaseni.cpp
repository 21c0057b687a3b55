/*
 * The login dialog: it builds its form, clears any logged-in user, and on first show reconnects
 * and either runs the first-start setup through the user editor or fills in the last user's name.
 * A login goes through m_prihlaseni; after failures m_pokusy imposes a delay, during which the
 * fields are locked and m_tmrCekani counts down until the attempt is checked. A successful check
 * stores the user in the context, writes the log and ends with kPrihlasen. Every other way out
 * ends with kZavreno through done, which also stops a pending delayed check.
 */
#include "admin/FrmPrihlaseni.h"

#include "admin/FrmUzivatel.h"
#include "admin/Heslo.h"
#include "admin/NouzovyKod.h"
#include "admin/ObrazekHesla.h"

#include "db/Error.h"
#include "db/Firebird.h"
#include "settings/DataModul.h"
#include "settings/Uzivatel.h"
#include "ui/AppContext.h"
#include "ui/StorableText.h"
#include "ui/Zpravy.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace admin {

namespace {

const QString kNazevProgramu = QStringLiteral("Orvix-Účtenky");

// The first-start message; prvniSpusteni shows it before opening the user editor.
QString uvitani()
{
    return QStringLiteral("Vítejte v aplikaci ") + kNazevProgramu + QStringLiteral("\n\n")
        + QStringLiteral("Toto je první spuštění aplikace a je nutné vybrat přístupové údaje Administrátora. "
                         "Zadejte uživatelské jméno a heslo pro plnohotnostný přístup do aplikace na záložce "
                         "\"Přihlášení\".")
        + QStringLiteral("\n\n")
        + QStringLiteral("Administrátor má plný přístup do všech částí aplikace, proto vyberte takové heslo, "
                         "aby jej nebylo možné lehce odhalit. Administrátor může přidělovat přístupová "
                         "oprávnění dalším uživatelům aplikace.")
        + QStringLiteral("\n\n")
        + QStringLiteral("V případě ztráty hesla pro administrátorský přístup vám autor programu sdělí "
                         "jednorázové, časově omezené heslo pro přístup do administrace.")
        + QStringLiteral("\n\n") + QStringLiteral("Doufáme, že budete s aplikací spokojeni.") + QStringLiteral("\n\n")
        + QStringLiteral("Tým vývojářů aplikace ") + kNazevProgramu;
}

} // namespace

// hodiny goes to the attempt counter m_pokusy, which decides how long each delay lasts.
FrmPrihlaseni::FrmPrihlaseni(ui::AppContext& context, QWidget* parent, PokusyPrihlaseni::Hodiny hodiny)
    : QDialog(parent)
    , m_context(context)
    , m_prihlaseni(context.firebird())
    , m_pokusy(std::move(hodiny))
{
    setObjectName(QStringLiteral("frmPrihlaseni"));
    setWindowTitle(QStringLiteral("Přihlášení"));
    setModal(true);
    const settings::Nastaveni& nastaveni = context.dataModul().nastaveni();
    setFont(QFont(nastaveni.Font.Name, nastaveni.Font.Size));

    auto* lblNazev = new QLabel(kNazevProgramu, this);
    QFont nadpis = font();
    nadpis.setPointSize(nadpis.pointSize() + 6);
    nadpis.setBold(true);
    lblNazev->setFont(nadpis);
    lblNazev->setAlignment(Qt::AlignCenter);

    m_edtJmeno = new QLineEdit(this);
    m_edtJmeno->setObjectName(QStringLiteral("edtJmeno"));
    m_edtJmeno->setMaxLength(30);
    m_edtHeslo = new QLineEdit(this);
    m_edtHeslo->setObjectName(QStringLiteral("edtHeslo"));
    m_edtHeslo->setEchoMode(QLineEdit::Password);
    m_edtHeslo->setMaxLength(50);
    m_imgHeslo = new ObrazekHesla(this);
    m_imgHeslo->pridatPole(m_edtHeslo);
    m_imgHeslo->setToolTip(QStringLiteral("Zobrazit heslo"));

    auto* radekHeslo = new QHBoxLayout;
    radekHeslo->addWidget(m_edtHeslo);
    radekHeslo->addWidget(m_imgHeslo);

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Uživatelské jméno:"), m_edtJmeno);
    formular->addRow(QStringLiteral("Heslo:"), radekHeslo);

    m_lblVysledek = new QLabel(this);
    m_lblVysledek->setObjectName(QStringLiteral("lblVysledek"));
    m_lblVysledek->setWordWrap(true);
    m_lblVysledek->setStyleSheet(QStringLiteral("color: #B00000;"));
    // Leaves room for two lines of text plus 4 pixels, so that a message appearing or clearing
    // does not change the dialog's height.
    m_lblVysledek->setMinimumHeight(m_lblVysledek->fontMetrics().height() * 2 + 4);

    m_btnPrihlasit = new QPushButton(QStringLiteral("Přihlásit"), this);
    m_btnPrihlasit->setObjectName(QStringLiteral("btnPrihlasit"));
    m_btnZavrit = new QPushButton(QStringLiteral("Zavřít"), this);
    m_btnZavrit->setObjectName(QStringLiteral("btnZavrit"));
    // Enter is handled by the fields themselves, so no button may take it as well.
    m_btnPrihlasit->setAutoDefault(false);
    m_btnZavrit->setAutoDefault(false);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(m_btnPrihlasit);
    tlacitka->addWidget(m_btnZavrit);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addWidget(lblNazev);
    hlavni->addSpacing(8);
    hlavni->addLayout(formular);
    hlavni->addWidget(m_lblVysledek);
    hlavni->addLayout(tlacitka);
    setMinimumWidth(420);

    m_tmrCekani.setObjectName(QStringLiteral("tmrCekani"));
    // The timer runs only while a delayed attempt waits; each 200 ms tick asks m_pokusy again for
    // the time left.
    m_tmrCekani.setInterval(200);
    connect(&m_tmrCekani, &QTimer::timeout, this, &FrmPrihlaseni::tmrCekaniTimer);

    connect(m_btnPrihlasit, &QPushButton::clicked, this, &FrmPrihlaseni::btnPrihlasitClick);
    connect(m_btnZavrit, &QPushButton::clicked, this, &FrmPrihlaseni::reject);
    connect(m_edtJmeno, &QLineEdit::textChanged, this, &FrmPrihlaseni::edtJmenoTextChanged);
    m_edtJmeno->installEventFilter(this);
    m_edtHeslo->installEventFilter(this);

    // No user stays logged in while the dialog is open, and until done is called the result reads
    // as closed.
    m_context.uzivatel().odhlasit();
    setResult(kZavreno);
    // The name goes into the log as one line and is compared with the stored
    // names, which hold nothing the database cannot store.
    ui::guardStorableText(this);
}

void FrmPrihlaseni::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_otevreno lets otevrit run only on the first show, not each time the dialog is shown again.
    if (!m_otevreno) {
        m_otevreno = true;
        // After the dialog is on screen, so that the first-start message has a visible owner.
        QTimer::singleShot(0, this, &FrmPrihlaseni::otevrit);
    }
}

void FrmPrihlaseni::otevrit()
{
    m_edtJmeno->clear();
    m_edtHeslo->clear();
    m_lblVysledek->clear();
    m_context.uzivatel().odhlasit();

    // prvni stays false when the database fails, so after the warning the dialog falls back to the
    // normal login.
    bool prvni = false;
    try {
        m_context.reConn();
        prvni = m_prihlaseni.jePrvniSpusteni();
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
    if (prvni) {
        prvniSpusteni();
        return;
    }
    // With a stored name the cursor goes straight to the password field.
    m_edtJmeno->setText(m_context.dataModul().nastaveni().PosledniUzivatel);
    if (m_edtJmeno->text().isEmpty())
        m_edtJmeno->setFocus();
    else
        m_edtHeslo->setFocus();
}

void FrmPrihlaseni::prvniSpusteni()
{
    ui::upozorneni(this, QStringLiteral("První přihlášení"), uvitani());

    FrmUzivatel editor(m_context, 0, true, this);
    editor.exec();
    // Whatever login name the editor ends with, empty if none, is put in the name field so the new
    // administrator can log in at once.
    m_edtJmeno->setText(editor.prihlasovaciJmeno());
    m_lblVysledek->clear();
    m_edtHeslo->clear();
    if (m_edtJmeno->text().isEmpty())
        m_edtJmeno->setFocus();
    else
        m_edtHeslo->setFocus();
}

bool FrmPrihlaseni::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the two fields are handled here; everything else goes to QDialog
    // unchanged.
    if (event->type() == QEvent::KeyPress && (watched == m_edtJmeno || watched == m_edtHeslo)) {
        const auto* klavesa = static_cast<QKeyEvent*>(event);
        // A waiting attempt keeps what was typed; only Esc still closes.
        if (cekaSe() && klavesa->key() != Qt::Key_Escape && klavesa->key() != Qt::Key_Tab
            && klavesa->key() != Qt::Key_Backtab)
            return true;
        // Enter logs in directly. Tab and modifier keys change nothing, while any other key in the
        // name field clears the message and the password, so a changed name never keeps the old
        // password. The filter runs before the field gets the key, so the identity text that
        // edtJmenoTextChanged sets for the new name is not cleared afterwards.
        switch (klavesa->key()) {
        case Qt::Key_Escape:
            done(kZavreno);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            btnPrihlasitClick();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
            break;
        default:
            if (watched == m_edtJmeno) {
                m_lblVysledek->clear();
                m_edtHeslo->clear();
            }
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The identity is shown only when the text equals the emergency administrator's name exactly and
// emergency access is allowed.
void FrmPrihlaseni::edtJmenoTextChanged(const QString& text)
{
    // Whoever types ADMIN needs the database identity to ask the author for
    // the day's emergency code.
    if (text != Prihlaseni::jmenoNouzovehoSpravce() || !m_prihlaseni.nouzovyPristup().povolen())
        return;
    try {
        const QString identita = m_prihlaseni.nouzovyPristup().identita();
        m_lblVysledek->setText(QStringLiteral("Identifikace databáze pro nouzový přístup: ")
                               + NouzovyKod::naZobrazeni(identita));
    } catch (const db::Error&) {
        // Without the database there is no emergency access to ask for.
    }
}

void FrmPrihlaseni::btnPrihlasitClick()
{
    // While a delay runs, further clicks and Enter do nothing.
    if (cekaSe())
        return;
    const qint64 zbyva = m_pokusy.zbyva();
    if (zbyva == 0) {
        overitPrihlaseni();
        return;
    }
    // The attempt is checked when the delay is over; the window stays alive meanwhile.
    m_context.dataModul().zapisLog(QString(),
                                   QStringLiteral("Pokus o přihlášení uživatele %1 odložen o %2 s po %3 neúspěšných pokusech.")
                                       .arg(Heslo::orezat(m_edtJmeno->text()),
                                            QString::number((zbyva + 999) / 1000),
                                            QString::number(m_pokusy.neuspechu())),
                                   true);
    // The fields are read-only until tmrCekaniTimer finds no time left, so the delayed check uses
    // exactly what was typed at the click.
    m_btnPrihlasit->setEnabled(false);
    m_edtJmeno->setReadOnly(true);
    m_edtHeslo->setReadOnly(true);
    zobrazitCekani(zbyva);
    m_tmrCekani.start();
}

void FrmPrihlaseni::zobrazitCekani(qint64 zbyvaMs)
{
    // The seconds are rounded up: 1500 ms shows 2 s, 1000 ms shows 1 s and 1 ms shows 1 s, so the
    // text never reads 0 while time is left.
    m_lblVysledek->setText(QStringLiteral("Příliš mnoho neúspěšných pokusů o přihlášení. Přihlášení bude ověřeno za %1 s.")
                               .arg((zbyvaMs + 999) / 1000));
}

void FrmPrihlaseni::tmrCekaniTimer()
{
    // When no time is left, the controls are unlocked before overitPrihlaseni, so a failed check
    // leaves the dialog usable.
    const qint64 zbyva = m_pokusy.zbyva();
    if (zbyva > 0) {
        zobrazitCekani(zbyva);
        return;
    }
    m_tmrCekani.stop();
    m_btnPrihlasit->setEnabled(true);
    m_edtJmeno->setReadOnly(false);
    m_edtHeslo->setReadOnly(false);
    m_lblVysledek->clear();
    overitPrihlaseni();
}

void FrmPrihlaseni::overitPrihlaseni()
{
    // Both values are passed through Heslo::orezat before the name is stored and the login is
    // checked.
    const QString jmeno = Heslo::orezat(m_edtJmeno->text());
    const QString heslo = Heslo::orezat(m_edtHeslo->text());
    settings::DataModul& dataModul = m_context.dataModul();

    // The emergency administrator's name is never stored as the last user, so it is never filled
    // in on the next start.
    if (jmeno != Prihlaseni::jmenoNouzovehoSpravce()) {
        dataModul.nastaveni().PosledniUzivatel = jmeno;
        dataModul.ulozitUzel(QStringLiteral("posledniPrihlaseni"));
    }

    VysledekPrihlaseni vysledek;
    try {
        // The connection is renewed before each check; a database error ends the attempt without
        // counting it as a failure.
        m_context.reConn();
        vysledek = m_prihlaseni.prihlasit(jmeno, heslo, QDate::currentDate());
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
        return;
    }

    // Each failure goes to m_pokusy, which sets the next delay, and the name is selected so it can
    // be retyped.
    if (!vysledek.prihlasen()) {
        m_pokusy.neuspech();
        dataModul.zapisLog(QString(), QStringLiteral("Pokus o přihlášení uživatele ") + jmeno
                                          + QStringLiteral(" se nezdařil."), true);
        m_lblVysledek->setText(QStringLiteral("Pokus o přihlášení se nezdařil. Zkuste to prosím znovu."));
        m_edtJmeno->setFocus();
        m_edtJmeno->selectAll();
        return;
    }

    if (vysledek.druh == VysledekPrihlaseni::Druh::Nouzovy)
        ui::informace(this, QStringLiteral("Nouzový přístupový kód byl přijat.\n\nUživatel ADMINISTRATOR je přihlášen."));

    // The counter hears of the success before the logged-in user is copied into the shared
    // context.
    m_pokusy.uspech();
    m_context.uzivatel() = vysledek.uzivatel;
    dataModul.nastaveni().Aplikace = settings::TypAplikace::appUctenky;
    dataModul.zapisLog(QString(), QStringLiteral("Uživatel ") + vysledek.uzivatel.Jmeno
                                      + QStringLiteral(" úspěšně přihlášen do aplikace."), true);

    // If the number cannot be read, a warning is shown but the login still completes; an empty
    // number only adds the reminder to set up the details.
    try {
        m_cisloEts = m_prihlaseni.cisloEts();
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
    if (m_cisloEts.isEmpty())
        ui::informace(this, QStringLiteral("Prvni spusteni aplikace - nutno nastavit udaje o STK / SME"));

    done(kPrihlasen);
}

void FrmPrihlaseni::reject()
{
    done(kZavreno);
}

// Every way out, Esc, Zavřít, reject and a successful login, comes through here, so the timer
// cannot start a check after the dialog has closed.
void FrmPrihlaseni::done(int result)
{
    // A waiting attempt ends with the window.
    m_tmrCekani.stop();
    QDialog::done(result);
}

} // namespace admin
