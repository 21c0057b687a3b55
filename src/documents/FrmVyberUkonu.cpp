/*
 * Makes the operator pick one price-list description for an inspection. Each entry of popisy
 * becomes one list row in the same order, so row i always means m_popisy[i]. The labels show the
 * vehicle text and protocol number they are given. btnVybratClick copies the chosen description
 * into m_vybrany before accepting. Because reject does nothing, Vybrat or a double click is the
 * only way out.
 */
#include "documents/FrmVyberUkonu.h"

#include "documents/PrvkyOken.h"

#include "ui/Zpravy.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace documents {

FrmVyberUkonu::FrmVyberUkonu(const QString& vozidlo, const QString& protokol,
                             std::vector<OceneniProhlidky::Popis> popisy, QWidget* parent)
    : QDialog(parent)
    , m_popisy(std::move(popisy))
    , m_lstUkony(new QListWidget(this))
{
    setObjectName(QStringLiteral("frmVyberUkonu"));
    setWindowTitle(QStringLiteral("Výběr úkonu ceníku"));
    m_lstUkony->setObjectName(QStringLiteral("lstUkony"));
    // Rows are added in vector order; btnVybratClick relies on this to index m_popisy by row.
    for (const auto& p : m_popisy)
        m_lstUkony->addItem(p.popis);
    auto* lblVozidlo = new QLabel(vozidlo, this);
    lblVozidlo->setObjectName(QStringLiteral("lblVozidlo"));
    auto* lblProtokol = new QLabel(protokol, this);
    lblProtokol->setObjectName(QStringLiteral("lblProtokol"));
    auto* btnVybrat = new QPushButton(QStringLiteral("Vybrat"), this);
    btnVybrat->setObjectName(QStringLiteral("btnVybrat"));
    btnVybrat->setDefault(true);

    auto* pata = new QHBoxLayout;
    pata->addStretch(1);
    pata->addWidget(btnVybrat);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addWidget(nadpisOkna(this, windowTitle()));
    hlavni->addWidget(lblVozidlo);
    hlavni->addWidget(lblProtokol);
    hlavni->addWidget(m_lstUkony, 1);
    hlavni->addLayout(pata);
    resize(520, 380);

    connect(btnVybrat, &QPushButton::clicked, this, &FrmVyberUkonu::btnVybratClick);
    connect(m_lstUkony, &QListWidget::itemDoubleClicked, this, &FrmVyberUkonu::btnVybratClick);
}

QString FrmVyberUkonu::popisVozidla(const QString& znacka, const QString& rz, const QString& vin)
{
    const bool sRZ = !rz.isEmpty() && rz != QLatin1String("-") && rz != QLatin1String("DOVOZ");
    // Example: ("Octavia", "DOVOZ", "X1") gives "Octavia (VIN: X1)", and ("Octavia", "1A2", "X1")
    // gives "Octavia (RZ: 1A2)".
    return znacka + (sRZ ? QStringLiteral(" (RZ: ") + rz : QStringLiteral(" (VIN: ") + vin) + QLatin1Char(')');
}

void FrmVyberUkonu::btnVybratClick()
{
    const int i = m_lstUkony->currentRow();
    // A current row can exist without a selection, so both are checked. With an empty list the row
    // is -1, and the first test stops before currentItem() is used.
    if (i < 0 || !m_lstUkony->currentItem()->isSelected()) {
        ui::varovani(this, QStringLiteral("Vyberte úkon odpovídající prohlídce."));
        return;
    }
    m_vybrany = m_popisy[static_cast<size_t>(i)];
    accept();
}

} // namespace documents
