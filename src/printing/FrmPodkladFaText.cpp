/*
 * Builds the modal dialog that asks which heading a list of an invoice's bases prints: the heading
 * with the invoice number or the one without. The caller runs the dialog and then reads the choice
 * through sCislem(). Neither radio button starts checked, so the continue button stays disabled
 * until a toggle fires. The button then accepts the dialog, and the empty reject() keeps Esc and
 * the window's close from ending it.
 */
#include "printing/FrmPodkladFaText.h"
#include "ui/StorableText.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace printing {

FrmPodkladFaText::FrmPodkladFaText(const QString& cisloFaktury, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmPodkladFaText"));
    setWindowTitle(QStringLiteral("Tisk seznamu podkladů"));
    setModal(true);

    auto* otazka = new QLabel(QStringLiteral("Jaký nadpis bude uveden v záhlaví tisku ?"), this);
    m_rbtnSCislem = new QRadioButton(QStringLiteral("Seznam podkladů k faktuře č. ") + cisloFaktury, this);
    m_rbtnSCislem->setObjectName(QStringLiteral("rbtnSCislem"));
    m_rbtnBezCisla = new QRadioButton(QStringLiteral("Seznam podkladů k faktuře"), this);
    m_rbtnBezCisla->setObjectName(QStringLiteral("rbtnBezCisla"));
    m_btnPokracovat = new QPushButton(QStringLiteral("Pokračovat"), this);
    m_btnPokracovat->setObjectName(QStringLiteral("btnPokracovat"));
    // Disabled until a heading is picked; without this the dialog could be accepted with neither
    // button checked, and sCislem() would then return false.
    m_btnPokracovat->setEnabled(false);
    m_btnPokracovat->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(otazka);
    layout->addWidget(m_rbtnSCislem);
    layout->addWidget(m_rbtnBezCisla);
    layout->addWidget(m_btnPokracovat, 0, Qt::AlignRight);

    for (QRadioButton* volba : {m_rbtnSCislem, m_rbtnBezCisla})
        connect(volba, &QRadioButton::toggled, m_btnPokracovat, [this] { m_btnPokracovat->setEnabled(true); });
    connect(m_btnPokracovat, &QPushButton::clicked, this, &QDialog::accept);
    ui::guardStorableText(this);
}

bool FrmPodkladFaText::sCislem() const
{
    // Only the with-number button is read, so any state where it is unchecked counts as "without
    // number".
    return m_rbtnSCislem->isChecked();
}

// Esc and the window's close do not leave the dialog: a heading must be chosen.
void FrmPodkladFaText::reject()
{
}

} // namespace printing
