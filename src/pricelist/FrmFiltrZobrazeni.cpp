/*
 * Shows the price-list display filter as three check boxes, seeded from a copy of the settings.
 * zobrazeni() returns that copy with the three flags replaced, so the fields the dialog does not
 * show pass through unchanged. Nothing is stored here: the caller reads zobrazeni() after the
 * dialog is accepted.
 */
#include "pricelist/FrmFiltrZobrazeni.h"

#include "pricelist/TlacitkaDialogu.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pricelist {

FrmFiltrZobrazeni::FrmFiltrZobrazeni(const settings::ZobrazeniCenik& zobrazeni, QWidget* parent)
    : QDialog(parent)
    , m_zobrazeni(zobrazeni)
{
    setObjectName(QStringLiteral("frmFiltrZobrazeni"));
    setWindowTitle(QStringLiteral("Filtr zobrazení ceníku služeb"));
    m_ckbKategorie = prepinac("ckbNeaktivniKategorie", zobrazeni.NeaktivniKategorie);
    m_ckbUkony = prepinac("ckbNeaktivniUkony", zobrazeni.NeaktivniUkony);
    m_ckbDodavatele = prepinac("ckbJiniDodavatele", zobrazeni.JiniDodavatele);

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Neaktivní / smazané kategorie"), m_ckbKategorie);
    formular->addRow(QStringLiteral("Neaktivní / smazané úkony"), m_ckbUkony);
    formular->addRow(QStringLiteral("Ceníky ostatních dodavatelů"), m_ckbDodavatele);

    const TlacitkaDialogu tlacitka(this, QStringLiteral("Uložit"), QStringLiteral("btnUlozit"), QStringLiteral("Zpět"),
                                   QStringLiteral("btnZpet"));

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(formular);
    hlavni->addLayout(tlacitka.radek);
    connect(tlacitka.prvni, &QPushButton::clicked, this, &QDialog::accept);
    connect(tlacitka.druhe, &QPushButton::clicked, this, &QDialog::reject);
}

QCheckBox* FrmFiltrZobrazeni::prepinac(const char* jmeno, bool zapnuto)
{
    // The label follows the state: "Zobrazit" when checked, "Skrýt" when not. The toggled
    // connection keeps it in step.
    auto* ckb = new QCheckBox(zapnuto ? kZobrazit : kSkryt, this);
    ckb->setObjectName(QString::fromLatin1(jmeno));
    ckb->setChecked(zapnuto);
    // The check box itself is the context object, so the connection ends when the box is
    // destroyed.
    connect(ckb, &QCheckBox::toggled, ckb, [ckb](bool on) { ckb->setText(on ? kZobrazit : kSkryt); });
    return ckb;
}

settings::ZobrazeniCenik FrmFiltrZobrazeni::zobrazeni() const
{
    // Starts from the stored copy so the fields not shown here keep their values.
    settings::ZobrazeniCenik z = m_zobrazeni;
    z.NeaktivniKategorie = m_ckbKategorie->isChecked();
    z.NeaktivniUkony = m_ckbUkony->isChecked();
    z.JiniDodavatele = m_ckbDodavatele->isChecked();
    return z;
}

} // namespace pricelist
