/*
 * Collects the name and description of a new vehicle category. On accept it checks that the
 * trimmed name is not blank and that KategorieVozidel::existuje does not report it; only then does
 * the dialog close with Accepted. Nothing is written here: the caller reads nazev() and popis(),
 * both trimmed, and stores them.
 */
#include "pricelist/FrmAddKategorieVozidla.h"

#include "pricelist/KategorieVozidel.h"
#include "pricelist/TlacitkaDialogu.h"

#include "db/Error.h"
#include "ui/StorableText.h"
#include "ui/Zpravy.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pricelist {

FrmAddKategorieVozidla::FrmAddKategorieVozidla(db::Firebird& firebird, QWidget* parent)
    : QDialog(parent)
    , m_firebird(firebird)
{
    setObjectName(QStringLiteral("frmAddKategorieVozidla"));
    setWindowTitle(QStringLiteral("Nová kategorie vozidla"));
    m_edtNazev = new QLineEdit(this);
    m_edtNazev->setObjectName(QStringLiteral("edtNazev"));
    // The name is capped at kMaxDelkaNazvu characters while typing. Text set by code is held to
    // the same limit.
    m_edtNazev->setMaxLength(kMaxDelkaNazvu);
    m_edtNazev->setPlaceholderText(QStringLiteral("např. VM1G-SP"));
    // Typed in upper case, as the category names are.
    connect(m_edtNazev, &QLineEdit::textEdited, m_edtNazev, [this](const QString& text) {
        const int kurzor = m_edtNazev->cursorPosition();
        m_edtNazev->setText(text.toUpper());
        m_edtNazev->setCursorPosition(kurzor);
    });
    m_edtPopis = new QLineEdit(this);
    m_edtPopis->setObjectName(QStringLiteral("edtPopis"));
    m_edtPopis->setMaxLength(kMaxDelkaPopisu);
    m_edtPopis->setMinimumWidth(360);

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Nová kategorie vozidla:"), m_edtNazev);
    formular->addRow(QStringLiteral("Popis kategorie:"), m_edtPopis);
    const TlacitkaDialogu tlacitka(this, QStringLiteral("Přidat"), QStringLiteral("btnPridat"), QStringLiteral("Zpět"),
                                   QStringLiteral("btnZpet"));
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(formular);
    hlavni->addLayout(tlacitka.radek);
    connect(tlacitka.prvni, &QPushButton::clicked, this, &FrmAddKategorieVozidla::accept);
    connect(tlacitka.druhe, &QPushButton::clicked, this, &QDialog::reject);
    ui::guardStorableText(this);
}

QString FrmAddKategorieVozidla::nazev() const
{
    return m_edtNazev->text().trimmed();
}

QString FrmAddKategorieVozidla::popis() const
{
    return m_edtPopis->text().trimmed();
}

void FrmAddKategorieVozidla::accept()
{
    // A name made only of spaces trims to empty and counts as no name.
    if (nazev().isEmpty()) {
        ui::varovani(this, kZadejteNazev);
        return;
    }
    // Each check builds a new KategorieVozidel on the connection passed to the constructor. A
    // database error is shown with the stop icon and the dialog stays open, so a name that could
    // not be checked is never accepted.
    try {
        if (KategorieVozidel(m_firebird).existuje(nazev())) {
            ui::varovani(this, kExistuje);
            return;
        }
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
        return;
    }
    QDialog::accept();
}

} // namespace pricelist
