/*
 * Asks for the text of a new price-list category and writes nothing itself. Přidat goes through
 * the overridden accept(), which keeps the dialog open with a warning while the text is blank. The
 * caller reads popis() once exec() returns Accepted. popis() gives the text untrimmed, so leading
 * and trailing spaces reach the caller.
 */
#include "pricelist/FrmAddKategorieCeniku.h"

#include "pricelist/TlacitkaDialogu.h"

#include "ui/StorableText.h"
#include "ui/Zpravy.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pricelist {

FrmAddKategorieCeniku::FrmAddKategorieCeniku(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddKategorieCeniku"));
    setWindowTitle(QStringLiteral("Nová kategorie ceníku"));
    m_edtPopis = new QLineEdit(this);
    m_edtPopis->setObjectName(QStringLiteral("edtPopis"));
    m_edtPopis->setMaxLength(kMaxDelka);
    m_edtPopis->setMinimumWidth(360);

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Popis kategorie ceníku:"), m_edtPopis);
    const TlacitkaDialogu tlacitka(this, QStringLiteral("Přidat"), QStringLiteral("btnPridat"), QStringLiteral("Zpět"),
                                   QStringLiteral("btnZpet"));
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(formular);
    hlavni->addLayout(tlacitka.radek);
    // This is connected to the override, not to QDialog::accept, so the blank check also runs for
    // the button.
    connect(tlacitka.prvni, &QPushButton::clicked, this, &FrmAddKategorieCeniku::accept);
    connect(tlacitka.druhe, &QPushButton::clicked, this, &QDialog::reject);
    ui::guardStorableText(this);
}

QString FrmAddKategorieCeniku::popis() const
{
    return m_edtPopis->text();
}

void FrmAddKategorieCeniku::accept()
{
    // A category without a name could not be told apart in the selectors.
    if (popis().trimmed().isEmpty()) {
        // After the warning the dialog stays open, so the user can type a text and try again.
        ui::varovani(this, kZadejtePopis);
        return;
    }
    QDialog::accept();
}

} // namespace pricelist
