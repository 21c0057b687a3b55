/*
 * Edits the register's display filter, which lives in the settings record's VydaneDoklady part.
 * The constructor copies the record into three checkboxes and two combos. "Uložit" writes them
 * back and accepts, while "Zpět" rejects and leaves the record as it was. In both combos index 0
 * stands for true.
 */
#include "documents/FrmFiltrZobrazeni.h"

#include "settings/DataModul.h"
#include "ui/AppContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace documents {

FrmFiltrZobrazeni::FrmFiltrZobrazeni(ui::AppContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_chkHotovost(new QCheckBox(this))
    , m_chkKarta(new QCheckBox(this))
    , m_chkFaktura(new QCheckBox(this))
    , m_cmbFaktury(new QComboBox(this))
    , m_cmbStornovane(new QComboBox(this))
{
    setObjectName(QStringLiteral("frmFiltrZobrazeni"));
    setWindowTitle(QStringLiteral("Filtr zobrazení dokladů"));
    // The record is read only here; the dialog shows the filter as it was when opened.
    const settings::ZobrazeniVydaneDoklady& filtr = context.dataModul().nastaveni().Zobrazeni.VydaneDoklady;
    m_chkHotovost->setChecked(filtr.Platba.Hotovost);
    m_chkKarta->setChecked(filtr.Platba.Karta);
    m_chkFaktura->setChecked(filtr.Platba.Faktura);
    m_cmbFaktury->addItems({QStringLiteral("Neuhrazené"), QStringLiteral("Všechny")});
    // Index 0, "Neuhrazené", stands for NeuhrazeneFa true; index 1, "Všechny", stands for false.
    m_cmbFaktury->setCurrentIndex(filtr.Platba.NeuhrazeneFa ? 0 : 1);
    // The invoice combo starts enabled only when invoice payments are shown, and the toggled
    // connection below keeps it in step with that checkbox.
    m_cmbFaktury->setEnabled(filtr.Platba.Faktura);
    m_cmbStornovane->addItems({QStringLiteral("Zobrazit"), QStringLiteral("Skrýt")});
    // Index 0, "Zobrazit", means cancelled documents are shown (Stornovane true).
    m_cmbStornovane->setCurrentIndex(filtr.Stornovane ? 0 : 1);

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Platby v hotovosti:"), m_chkHotovost);
    formular->addRow(QStringLiteral("Platby kartou:"), m_chkKarta);
    formular->addRow(QStringLiteral("Platby na fakturu:"), m_chkFaktura);
    formular->addRow(QStringLiteral("Zobrazení vydaných faktur:"), m_cmbFaktury);
    formular->addRow(QStringLiteral("Stornované doklady:"), m_cmbStornovane);

    auto* btnUlozit = new QPushButton(QStringLiteral("Uložit"), this);
    btnUlozit->setObjectName(QStringLiteral("btnUlozit"));
    auto* btnZpet = new QPushButton(QStringLiteral("Zpět"), this);
    btnZpet->setObjectName(QStringLiteral("btnZpet"));
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch(1);
    tlacitka->addWidget(btnUlozit);
    tlacitka->addWidget(btnZpet);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(formular);
    hlavni->addLayout(tlacitka);

    connect(m_chkFaktura, &QCheckBox::toggled, m_cmbFaktury, &QWidget::setEnabled);
    connect(btnUlozit, &QPushButton::clicked, this, &FrmFiltrZobrazeni::btnUlozitClick);
    connect(btnZpet, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmFiltrZobrazeni::btnUlozitClick()
{
    // Writes straight into the live settings record, so the register sees the new filter once the
    // dialog is accepted.
    settings::ZobrazeniVydaneDoklady& filtr = m_context.dataModul().nastaveni().Zobrazeni.VydaneDoklady;
    filtr.Platba.Hotovost = m_chkHotovost->isChecked();
    filtr.Platba.Karta = m_chkKarta->isChecked();
    filtr.Platba.Faktura = m_chkFaktura->isChecked();
    // Only unpaid invoices means nothing without the account documents.
    filtr.Platba.NeuhrazeneFa = filtr.Platba.Faktura && m_cmbFaktury->currentIndex() == 0;
    // Cancelled documents are shown only with "Zobrazit" (index 0).
    filtr.Stornovane = m_cmbStornovane->currentIndex() == 0;
    accept();
}

} // namespace documents
