/*
 * Lets the operator choose a customer around a PanelZakazniku, which does the searching and shows
 * the grid. The panel's Enter, double-click, Escape and loaded signals drive this dialog. The
 * panel first loads when the dialog is shown, so setNadpis and setProFakturaciDodavatele called
 * before exec() apply to that first load. Choosing a row stores its id and ends with Vybrano. The
 * close button, Escape and reject end with Zavreno, and ukoncit keeps MResult() equal to exec()'s
 * result.
 */
#include "documents/FrmVyberZakaznika.h"

#include "documents/FrmZakaznik.h"
#include "documents/PanelZakazniku.h"
#include "documents/PrvkyOken.h"
#include "documents/ZakaznikRadek.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace documents {

FrmVyberZakaznika::FrmVyberZakaznika(ui::AppContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_panel(new PanelZakazniku(context, false, this))
{
    setObjectName(QStringLiteral("frmVyberZakaznika"));
    setWindowTitle(QStringLiteral("Výběr zákazníka"));
    vzhledOkna(this, context, nullptr);

    m_lblNadpis = nadpisOkna(this, windowTitle());
    QToolButton* imgPridat = obrazek(this, QStringLiteral("imgPridat"), QStyle::SP_FileDialogNewFolder,
                                     QStringLiteral("Přidání nového zákazníka"));
    QToolButton* imgZavrit = obrazek(this, QStringLiteral("imgZavrit"), QStyle::SP_TitleBarCloseButton,
                                     QStringLiteral("Zavřít"));
    auto* hlavicka = new QHBoxLayout;
    hlavicka->addWidget(m_lblNadpis, 1);
    hlavicka->addWidget(imgPridat);
    hlavicka->addWidget(imgZavrit);

    m_btnVybrat = new QPushButton(QStringLiteral("Vybrat"), this);
    m_btnVybrat->setObjectName(QStringLiteral("btnVybrat"));
    m_btnVybrat->setAutoDefault(false);
    auto* pata = new QHBoxLayout;
    pata->addStretch(1);
    pata->addWidget(m_btnVybrat);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(hlavicka);
    hlavni->addWidget(m_panel, 1);
    hlavni->addLayout(pata);
    resize(820, 520);

    connect(imgPridat, &QToolButton::clicked, this, &FrmVyberZakaznika::imgPridatClick);
    connect(imgZavrit, &QToolButton::clicked, this, [this] { ukoncit(Zavreno); });
    connect(m_btnVybrat, &QPushButton::clicked, this, &FrmVyberZakaznika::btnVybratClick);
    connect(m_panel, &PanelZakazniku::enterVMrizce, this, &FrmVyberZakaznika::btnVybratClick);
    connect(m_panel, &PanelZakazniku::dvojklik, this, &FrmVyberZakaznika::btnVybratClick);
    connect(m_panel, &PanelZakazniku::escape, this, [this] { ukoncit(Zavreno); });
    // After each load of the panel, Vybrat is enabled only if the panel holds at least one
    // customer.
    connect(m_panel, &PanelZakazniku::nacteno, this, [this] { m_btnVybrat->setEnabled(m_panel->pocet() > 0); });
}

void FrmVyberZakaznika::setNadpis(const QString& nadpis)
{
    setWindowTitle(nadpis);
    m_lblNadpis->setText(nadpis);
}

void FrmVyberZakaznika::setProFakturaciDodavatele(int dodavatel)
{
    m_panel->setProFakturaciDodavatele(dodavatel);
}

void FrmVyberZakaznika::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading happens on the first show only; showing the dialog again does not reload the panel.
    if (m_nacteno)
        return;
    m_nacteno = true;
    m_panel->nacist();
    m_panel->hledani()->setFocus();
}

void FrmVyberZakaznika::btnVybratClick()
{
    const ZakaznikRadek* r = m_panel->aktualni();
    // With no current customer the button does nothing.
    if (!r)
        return;
    m_zakaznikId = r->id;
    ukoncit(Vybrano);
}

void FrmVyberZakaznika::imgPridatClick()
{
    FrmZakaznik editor(m_context, 0, this);
    editor.exec();
    // After a new customer is saved the panel reloads, but the new customer is not chosen. Any
    // other result resets m_zakaznikId to 0.
    if (editor.MResult() == FrmZakaznik::Ulozeno)
        m_panel->nacist();
    else
        m_zakaznikId = 0;
}

// Closing through QDialog also goes through ukoncit, so the result is Zavreno.
void FrmVyberZakaznika::reject()
{
    ukoncit(Zavreno);
}

void FrmVyberZakaznika::ukoncit(int vysledek)
{
    m_mResult = vysledek;
    done(vysledek);
}

} // namespace documents
