/*
 * Runs the customer editor dialog, with seven line edits that are filled from the stored record,
 * or left empty for a new customer. Saving hands both the loaded record and the entered one to
 * ZakaznikEditace::ulozit. The ARES button looks a company up by IČO without blocking the window.
 * While a lookup runs, m_cekej holds the busy window, an override cursor is set and the dialog's
 * direct children are disabled; aresKonec undoes all three. Storno, reject and a successful save
 * all end through ukoncit, which cancels a running lookup before done().
 */
#include "documents/FrmZakaznik.h"

#include "documents/PrvkyOken.h"
#include "documents/VycteniDatARES.h"

#include "db/Error.h"
#include "settings/DataModul.h"
#include "ui/AppContext.h"
#include "ui/BusyWindow.h"
#include "ui/StorableText.h"
#include "ui/UpperCaseValidator.h"
#include "ui/Zpravy.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace documents {

namespace {

// The edit is parented to the dialog, so Qt deletes it with the dialog. The maximum length keeps
// typed text within the limit passed in, one of the ZakaznikEditace::kMax* constants.
QLineEdit* pole(QWidget* okno, const QString& jmeno, int delka)
{
    auto* edit = new QLineEdit(okno);
    edit->setObjectName(jmeno);
    edit->setMaxLength(delka);
    return edit;
}

// The pattern accepts any run of digits, including none, so an empty field stays acceptable; its
// length is still bounded by setMaxLength.
void jenCislice(QLineEdit* edit)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

} // namespace

FrmZakaznik::FrmZakaznik(ui::AppContext& context, int customerId, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_editace(context.firebird())
    , m_customerId(customerId)
    , m_ares(new VycteniDatARES(context.dataModul().nastaveni().AresUrl, this))
{
    setObjectName(QStringLiteral("frmZakaznik"));
    // Zero means a new customer; any other id is loaded below.
    setWindowTitle(customerId != 0 ? QStringLiteral("Editace zákazníka") : QStringLiteral("Nový zákazník"));
    vzhledOkna(this, context, nullptr);

    m_edtNazev = pole(this, QStringLiteral("edtNazev"), ZakaznikEditace::kMaxNazev);
    m_edtAdresa = pole(this, QStringLiteral("edtAdresa"), ZakaznikEditace::kMaxAdresa);
    m_edtPSC = pole(this, QStringLiteral("edtPSC"), ZakaznikEditace::kMaxPsc);
    jenCislice(m_edtPSC);
    m_edtObec = pole(this, QStringLiteral("edtObec"), ZakaznikEditace::kMaxObec);
    m_edtICO = pole(this, QStringLiteral("edtICO"), ZakaznikEditace::kMaxIco);
    jenCislice(m_edtICO);
    m_edtDIC = pole(this, QStringLiteral("edtDIC"), ZakaznikEditace::kMaxDic);
    // The DIČ field gets ui::UpperCaseValidator instead of the digits-only pattern used for PSČ
    // and IČO.
    m_edtDIC->setValidator(new ui::UpperCaseValidator(m_edtDIC));
    m_edtEmail = pole(this, QStringLiteral("edtEmail"), ZakaznikEditace::kMaxEmail);
    m_btnAres = new QPushButton(QStringLiteral("ARES"), this);
    m_btnAres->setObjectName(QStringLiteral("btnAres"));
    // Not auto-default, so Enter never lands on ARES; keyPressEvent sends Return and Enter to
    // saving anyway.
    m_btnAres->setAutoDefault(false);

    auto* ico = new QHBoxLayout;
    ico->addWidget(m_edtICO, 1);
    ico->addWidget(m_btnAres);
    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Název:"), m_edtNazev);
    formular->addRow(QStringLiteral("Adresa:"), m_edtAdresa);
    formular->addRow(QStringLiteral("PSČ:"), m_edtPSC);
    formular->addRow(QStringLiteral("Obec:"), m_edtObec);
    formular->addRow(QStringLiteral("IČO:"), ico);
    formular->addRow(QStringLiteral("DIČ:"), m_edtDIC);
    formular->addRow(QStringLiteral("E-mail:"), m_edtEmail);

    m_btnUlozit = new QPushButton(QStringLiteral("Uložit"), this);
    m_btnUlozit->setObjectName(QStringLiteral("btnUlozit"));
    m_btnUlozit->setDefault(true);
    m_btnStorno = new QPushButton(QStringLiteral("Storno"), this);
    m_btnStorno->setObjectName(QStringLiteral("btnStorno"));
    m_btnStorno->setAutoDefault(false);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch(1);
    tlacitka->addWidget(m_btnUlozit);
    tlacitka->addWidget(m_btnStorno);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addWidget(nadpisOkna(this, windowTitle()));
    hlavni->addLayout(formular);
    hlavni->addLayout(tlacitka);
    setMinimumWidth(520);

    connect(m_btnUlozit, &QPushButton::clicked, this, &FrmZakaznik::btnUlozitClick);
    connect(m_btnStorno, &QPushButton::clicked, this, [this] { ukoncit(Zruseno); });
    connect(m_btnAres, &QPushButton::clicked, this, &FrmZakaznik::btnAresClick);
    connect(m_ares, &VycteniDatARES::nalezeno, this, &FrmZakaznik::aresNalezeno);
    connect(m_ares, &VycteniDatARES::selhalo, this, &FrmZakaznik::aresSelhalo);

    // When nacist throws, m_nacteny keeps its default-constructed value, so the form opens with
    // those values after the warning.
    if (customerId != 0) {
        try {
            // reConn is called before each database access, as in btnUlozitClick.
            m_context.reConn();
            m_nacteny = m_editace.nacist(customerId);
        } catch (const db::Error& e) {
            ui::varovani(this, e.message(), ui::Ikona::Stop);
        }
    }
    m_edtNazev->setText(m_nacteny.Nazev);
    m_edtAdresa->setText(m_nacteny.Adresa);
    m_edtPSC->setText(m_nacteny.PSC);
    m_edtObec->setText(m_nacteny.Obec);
    m_edtICO->setText(m_nacteny.ICO);
    m_edtDIC->setText(m_nacteny.DIC);
    m_edtEmail->setText(m_nacteny.Email);
    ui::guardStorableText(this);
}

FrmZakaznik::~FrmZakaznik()
{
    // A lookup still running is cancelled, and the busy cursor is restored, because aresKonec was
    // not reached on this path.
    m_ares->zrusit();
    if (m_cekej)
        QGuiApplication::restoreOverrideCursor();
}

bool FrmZakaznik::aresBezi() const
{
    return m_ares->isBusy();
}

Zakaznik FrmZakaznik::zadany() const
{
    // Field texts are taken exactly as typed; nothing is trimmed here.
    return Zakaznik{m_edtNazev->text(), m_edtAdresa->text(), m_edtPSC->text(), m_edtObec->text(),
                    m_edtICO->text(),   m_edtDIC->text(),    m_edtEmail->text()};
}

void FrmZakaznik::btnUlozitClick()
{
    // Saving is ignored while a lookup runs, which also covers the Enter key path.
    if (m_ares->isBusy())
        return;
    ZakaznikEditace::Vysledek vysledek;
    // ulozit works on a copy of the id. m_customerId takes the stored version's id only after
    // success, so a failed or rejected save leaves it unchanged.
    int id = m_customerId;
    try {
        m_context.reConn();
        // Both the loaded and the entered record are passed, so ulozit can compare them; the
        // header notes that Ulozeno also comes when nothing changed.
        vysledek = m_editace.ulozit(id, m_nacteny, zadany());
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
        return;
    }
    // An invalid IČO keeps the dialog open with focus in that field, so the operator can correct
    // it.
    if (vysledek == ZakaznikEditace::Vysledek::ChybneIco) {
        ui::varovani(this, QStringLiteral("Chybné IČO, opravte."));
        m_edtICO->setFocus();
        return;
    }
    m_customerId = id;
    ukoncit(Ulozeno);
}

// The register is asked without blocking the window: a busy cursor and the
// busy window with "Zrušit" while the answer is awaited.
void FrmZakaznik::btnAresClick()
{
    // A second click during a lookup does nothing, so only one busy window and one override cursor
    // exist at a time.
    if (m_ares->isBusy())
        return;
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    m_cekej = new ui::BusyWindow(this, QStringLiteral("Probíhá zpracování požadavku."),
                                 QStringLiteral("Hledám firmu v ARES..."));
    m_cekej->setCancelText(QStringLiteral("Zrušit"));
    connect(m_cekej, &ui::BusyWindow::cancelled, this, [this] {
        m_ares->zrusit();
        aresKonec();
    });
    // The busy window is itself a direct child of the dialog; it is skipped so its Zrušit button
    // stays usable.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w != m_cekej)
            w->setEnabled(false);
    }
    // The window is shown before the request starts.
    m_cekej->showNow();
    m_ares->vyhledat(m_edtICO->text());
}

void FrmZakaznik::aresNalezeno(const SubjektAres& subjekt)
{
    // The busy state is cleared first, so the window is enabled again before any warning appears.
    aresKonec();
    const Customer& c = subjekt.zakaznik;
    // An inactive subject is treated as a failure with an empty reason: nothing is logged, but the
    // warning is still shown.
    if (c.active_ == 0) {
        aresSelhalo(QString());
        return;
    }
    // Name, address, PSČ, obec and DIČ are overwritten; IČO and e-mail keep what the operator
    // entered.
    m_edtNazev->setText(c.lastName);
    m_edtAdresa->setText(c.street);
    m_edtPSC->setText(c.postCode);
    m_edtObec->setText(c.city);
    m_edtDIC->setText(subjekt.dic);
}

void FrmZakaznik::aresSelhalo(const QString& duvod)
{
    aresKonec();
    // Only a non-empty reason is logged; the operator gets the same fixed message whatever the
    // cause.
    if (!duvod.isEmpty())
        m_context.dataModul().ladeni(QStringLiteral("ARES: ") + duvod);
    ui::varovani(this, QStringLiteral("Provoz původního informační systému ARES byl ukončen.\n"
                                      "O spuštění nové verze budete informováni."));
}

void FrmZakaznik::aresKonec()
{
    // Repeated calls do nothing (cancel, a late signal, ukoncit), which keeps setOverrideCursor
    // and restoreOverrideCursor paired once.
    if (!m_cekej)
        return;
    m_cekej->hide();
    // deleteLater is used because this may run from inside the busy window's own cancelled signal.
    m_cekej->deleteLater();
    m_cekej = nullptr;
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->setEnabled(true);
    QGuiApplication::restoreOverrideCursor();
}

void FrmZakaznik::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter save from any field; every other key, including Escape, goes to QDialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnUlozitClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmZakaznik::reject()
{
    // Escape and window close also pass through ukoncit, so a lookup is cancelled and MResult
    // becomes Zruseno.
    ukoncit(Zruseno);
}

void FrmZakaznik::ukoncit(int vysledek)
{
    if (m_ares->isBusy()) {
        m_ares->zrusit();
        aresKonec();
    }
    // MResult is set before done(), so a caller reading it after exec() sees the final value.
    m_mResult = vysledek;
    done(vysledek);
}

} // namespace documents
