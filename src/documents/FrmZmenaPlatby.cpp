/*
 * Runs the payment-kind dialog. It has three checkable picture buttons in an exclusive
 * QButtonGroup whose ids are the Platba values, a customer picker and a confirm button. The mode
 * follows m_runner. The completion constructor passes id 0 and a null runner, so nothing is read
 * and confirming only records the choice. The change constructor reads the document, and
 * confirming writes first through zapsatZmenu: a card payment via PrubehPlatby, then
 * ZmenaPlatby::zapsat. nastavitTlacitka runs again after each kind click and each customer choice.
 * m_druhPlatby leaves kZpet only on a successful confirmation.
 */
#include "documents/FrmZmenaPlatby.h"

#include "documents/FrmVyberZakaznika.h"
#include "documents/PrvkyOken.h"
#include "documents/ZakaznikEditace.h"

#include "db/Error.h"
#include "db/Firebird.h"
#include "payments/FrmPTerminalPrubeh.h"
#include "payments/PrubehPlatby.h"
#include "settings/DataModul.h"
#include "ui/AppContext.h"
#include "ui/Zpravy.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace documents {

namespace {

// Shown when ZmenaPlatby::zakazana reports the loaded document, before the dialog closes itself.
const QString kZakazano = QStringLiteral("Platba kartou byla provedena. Změnu platby nelze provést.");

// The pictures of the three kinds: a banknote, a payment card, an invoice.
QIcon obrazekDruhu(ZmenaPlatby::Platba platba)
{
    // The pixmap is 64×48, the same size later given to setIconSize, so the picture is drawn
    // unscaled.
    QPixmap obraz(64, 48);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.5));
    switch (platba) {
    case ZmenaPlatby::Platba::Hotove:
        p.setBrush(QColor(0x9c, 0xcc, 0x8c));
        p.drawRect(QRectF(4, 10, 56, 28));
        p.setBrush(QColor(0xe4, 0xf2, 0xdc));
        p.drawEllipse(QPointF(32, 24), 9, 9);
        break;
    case ZmenaPlatby::Platba::Kartou:
        p.setBrush(QColor(0x5b, 0x8f, 0xd6));
        p.drawRoundedRect(QRectF(4, 8, 56, 34), 5, 5);
        p.fillRect(QRectF(5, 14, 54, 7), QColor(0x22, 0x22, 0x22));
        p.setBrush(QColor(0xe8, 0xc8, 0x5a));
        p.drawRect(QRectF(10, 26, 11, 8));
        break;
    case ZmenaPlatby::Platba::Faktura:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(16, 3, 32, 42));
        // The invoice gets five text lines, at y = 11, 17, 23, 29 and 35; the last one ends at x =
        // 32 instead of 43.
        for (int y = 11; y <= 35; y += 6)
            p.drawLine(QPointF(21, y), QPointF(y == 35 ? 32 : 43, y));
        break;
    }
    return QIcon(obraz);
}

} // namespace

// Completion mode is document id 0 with a null runner, so nothing is read from the database.
FrmZmenaPlatby::FrmZmenaPlatby(ui::AppContext& context, QWidget* parent)
    : FrmZmenaPlatby(context, 0, nullptr, parent)
{
}

// Taking the runner by reference means change mode always has a terminal runner to pay through.
FrmZmenaPlatby::FrmZmenaPlatby(ui::AppContext& context, int dokladId, payments::TerminalRunner& runner, QWidget* parent)
    : FrmZmenaPlatby(context, dokladId, &runner, parent)
{
}

FrmZmenaPlatby::FrmZmenaPlatby(ui::AppContext& context, int dokladId, payments::TerminalRunner* runner, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_dokladId(dokladId)
    , m_runner(runner)
    , m_druhy(new QButtonGroup(this))
{
    const bool dokonceni = m_runner == nullptr;
    setObjectName(QStringLiteral("frmZmenaPlatby"));
    setWindowTitle(dokonceni ? QStringLiteral("Dokončení platby") : QStringLiteral("Změna druhu platby"));
    vzhledOkna(this, context, nullptr);

    auto* druhy = new QHBoxLayout;
    druhy->addStretch(1);
    druhy->addWidget(tlacitkoDruhu(QStringLiteral("btnHotove"), QStringLiteral("Hotově"), Platba::Hotove));
    druhy->addWidget(tlacitkoDruhu(QStringLiteral("btnKartou"), QStringLiteral("Kartou"), Platba::Kartou));
    druhy->addWidget(tlacitkoDruhu(QStringLiteral("btnFaktura"), QStringLiteral("Faktura"), Platba::Faktura));
    druhy->addStretch(1);

    auto* btnOdberatel = new QPushButton(QStringLiteral("Odběratel:"), this);
    btnOdberatel->setObjectName(QStringLiteral("btnOdberatel"));
    btnOdberatel->setAutoDefault(false);
    m_lblOdberatel = new QLabel(this);
    m_lblOdberatel->setObjectName(QStringLiteral("lblOdberatel"));
    // The label holds three lines: name, obec and IČO, as btnOdberatelClick sets them.
    m_lblOdberatel->setMinimumHeight(3 * fontMetrics().height());
    m_lblOdberatel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* odberatel = new QGridLayout;
    odberatel->addWidget(btnOdberatel, 0, 0, Qt::AlignTop);
    odberatel->addWidget(m_lblOdberatel, 0, 1);
    odberatel->setColumnStretch(1, 1);

    m_btnZmenit = new QPushButton(dokonceni ? QStringLiteral("Zaplatit") : QStringLiteral("Změnit"), this);
    m_btnZmenit->setObjectName(QStringLiteral("btnZmenit"));
    m_btnZmenit->setDefault(true);
    auto* btnZpet = new QPushButton(QStringLiteral("Zpět"), this);
    btnZpet->setObjectName(QStringLiteral("btnZpet"));
    btnZpet->setAutoDefault(false);
    auto* pata = new QHBoxLayout;
    pata->addStretch(1);
    pata->addWidget(m_btnZmenit);
    pata->addWidget(btnZpet);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addWidget(nadpisOkna(this, windowTitle()));
    hlavni->addLayout(druhy);
    hlavni->addLayout(odberatel);
    hlavni->addStretch(1);
    hlavni->addLayout(pata);
    resize(460, 300);

    // A document being composed (id 0) finds nothing and starts as cash.
    if (m_dokladId != 0) {
        // There is no try block here, so a db::Error from reading leaves the constructor.
        m_context.reConn();
        m_doklad = ZmenaPlatby(m_context.firebird().connection()).nacist(m_dokladId);
        m_zakazano = ZmenaPlatby::zakazana(m_doklad);
    }
    // button() returns null for an id that has no button, and then no kind starts checked.
    if (QAbstractButton* aktualni = m_druhy->button(int(m_doklad.platba)))
        aktualni->setChecked(true);

    // Every click on a kind re-runs the rule for whether the confirm button is enabled.
    connect(m_druhy, &QButtonGroup::idClicked, this, [this] { nastavitTlacitka(); });
    connect(btnOdberatel, &QPushButton::clicked, this, &FrmZmenaPlatby::btnOdberatelClick);
    connect(m_btnZmenit, &QPushButton::clicked, this, &FrmZmenaPlatby::btnZmenitClick);
    connect(btnZpet, &QPushButton::clicked, this, &FrmZmenaPlatby::reject);
    nastavitTlacitka();
}

QToolButton* FrmZmenaPlatby::tlacitkoDruhu(const QString& jmeno, const QString& text, Platba platba)
{
    auto* tlacitko = new QToolButton(this);
    tlacitko->setObjectName(jmeno);
    tlacitko->setText(text);
    tlacitko->setIcon(obrazekDruhu(platba));
    tlacitko->setIconSize(QSize(64, 48));
    tlacitko->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tlacitko->setCheckable(true);
    tlacitko->setMinimumWidth(96);
    // The group id is the Platba value, so vybranyDruh can turn checkedId straight back into a
    // kind.
    m_druhy->addButton(tlacitko, int(platba));
    return tlacitko;
}

void FrmZmenaPlatby::vybratDruh(Platba platba)
{
    // click() is used instead of setChecked, so idClicked fires and the button state is
    // re-evaluated just as for the operator's own click.
    m_druhy->button(int(platba))->click();
}

FrmZmenaPlatby::Platba FrmZmenaPlatby::vybranyDruh() const
{
    return Platba(m_druhy->checkedId());
}

void FrmZmenaPlatby::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_otevreno limits the forced stop to the first show, even if the dialog is shown again.
    if (m_otevreno || !m_zakazano)
        return;
    m_otevreno = true;
    // The stop comes once the dialog stands, and closes it.
    QTimer::singleShot(0, this, [this] {
        ui::varovani(this, kZakazano, ui::Ikona::Stop);
        // reject records kZpet, so the caller sees that no kind was chosen.
        reject();
    });
}

void FrmZmenaPlatby::nastavitTlacitka()
{
    // For example, Faktura with customer 0 disables the button, while Kartou enables it unless the
    // change is forbidden.
    m_btnZmenit->setEnabled(!m_zakazano && (vybranyDruh() != Platba::Faktura || m_zakaznikId != 0));
}

void FrmZmenaPlatby::btnOdberatelClick()
{
    FrmVyberZakaznika vyber(m_context, this);
    vyber.exec();
    // A cancelled picker or customer 0 keeps the previous customer and label.
    if (vyber.MResult() != FrmVyberZakaznika::Vybrano || vyber.ZakaznikID() == 0)
        return;
    try {
        m_context.reConn();
        const Zakaznik zakaznik = ZakaznikEditace(m_context.firebird()).nacist(vyber.ZakaznikID());
        // The id is taken only after the read succeeds, so a database error leaves the earlier
        // customer in place.
        m_zakaznikId = vyber.ZakaznikID();
        m_lblOdberatel->setText(zakaznik.Nazev + u'\n' + zakaznik.Obec + u'\n' + QStringLiteral("IČO: ")
                                + zakaznik.ICO);
    } catch (const db::Error& e) {
        ui::varovani(this, e.message());
    }
    // Runs either way, since an invoice may have just gained its customer.
    nastavitTlacitka();
}

void FrmZmenaPlatby::btnZmenitClick()
{
    // The enabled rule is checked again, so no path confirms a state that nastavitTlacitka
    // refused.
    if (!m_btnZmenit->isEnabled())
        return;
    const Platba platba = vybranyDruh();
    // Only change mode writes. A false result keeps the dialog open with m_druhPlatby still kZpet.
    if (m_runner && !zapsatZmenu(platba))
        return;
    m_druhPlatby = int(platba);
    done(QDialog::Accepted);
}

bool FrmZmenaPlatby::zapsatZmenu(Platba platba)
{
    try {
        bool terminalem = false;
        // Only an approved terminal payment sets terminalem. BezTerminalu still writes the change
        // without it, while Zruseno and Obsazeno return without writing anything.
        if (platba == Platba::Kartou) {
            payments::PrubehPlatby prubeh(*m_runner, this);
            switch (prubeh.zaplatit(ZmenaPlatby::castkaHaleru(m_doklad), m_dokladId,
                                    m_context.dataModul().nastaveni().Dodavatel)) {
            case payments::PrubehPlatby::Vysledek::Schvaleno:
                terminalem = true;
                break;
            case payments::PrubehPlatby::Vysledek::BezTerminalu:
                break;
            case payments::PrubehPlatby::Vysledek::Zruseno:
            case payments::PrubehPlatby::Vysledek::Obsazeno:
                return false;
            }
        }
        m_context.reConn();
        // The chosen customer is written whatever the kind; 0 means none.
        ZmenaPlatby(m_context.firebird().connection()).zapsat(m_dokladId, platba, m_zakaznikId, terminalem);
        return true;
    } catch (const db::Error& e) {
        // On a database error the operator is warned and the dialog stays open.
        ui::varovani(this, e.message());
        return false;
    }
}

void FrmZmenaPlatby::reject()
{
    // Every way of backing out, including Escape and the forced close in showEvent, reports kZpet.
    m_druhPlatby = kZpet;
    QDialog::reject();
}

} // namespace documents
