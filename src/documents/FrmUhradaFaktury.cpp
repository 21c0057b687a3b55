/*
 * Records one payment of an issued document. The constructor reconnects and reads the payer's
 * name, address and IČO through UhradaFaktury::nacist into the "Pro" label. If that read fails, it
 * shows a warning but still builds the form. btnUlozitClick parses the amount, keeps the date no
 * later than today and passes both to UhradaFaktury::zaplatit. The dialog is accepted only when
 * that call succeeds.
 */
#include "documents/FrmUhradaFaktury.h"

#include "db/Error.h"
#include "db/Firebird.h"
#include "ui/AppContext.h"
#include "ui/Zpravy.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace documents {

FrmUhradaFaktury::FrmUhradaFaktury(ui::AppContext& context, int dokladId, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_dokladId(dokladId)
    , m_lblPro(new QLabel(this))
    , m_dtpDatum(new QDateEdit(QDate::currentDate(), this))
    , m_edtZaplaceno(new QLineEdit(QStringLiteral("0,00"), this))
{
    setObjectName(QStringLiteral("frmUhradaFaktury"));
    setWindowTitle(QStringLiteral("Úhrada faktury"));
    m_lblPro->setObjectName(QStringLiteral("lblPro"));
    m_dtpDatum->setObjectName(QStringLiteral("dtpDatum"));
    m_dtpDatum->setCalendarPopup(true);
    m_dtpDatum->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    // The picker offers no day after today; btnUlozitClick applies the same limit again before
    // saving.
    m_dtpDatum->setMaximumDate(QDate::currentDate());
    m_edtZaplaceno->setObjectName(QStringLiteral("edtZaplaceno"));
    m_edtZaplaceno->setAlignment(Qt::AlignRight);
    // Allows an optional minus, up to 12 whole digits and at most two decimals after a comma or a
    // dot. For example "-1234.5" passes, while "12,345" is refused for its third decimal. An empty
    // field also passes and is saved as zero.
    m_edtZaplaceno->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9]{0,12}([,.][0-9]{0,2})?")), m_edtZaplaceno));

    try {
        context.reConn();
        // When nacist returns nothing, the label stays empty and the form still works.
        if (const auto f = UhradaFaktury(context.firebird().connection()).nacist(dokladId)) {
            m_lblPro->setText(f->nazev + u'\n' + f->ulice + u'\n' + f->psc + u' ' + f->obec + QStringLiteral("\nIČO: ")
                              + f->ico);
        }
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Pro:"), m_lblPro);
    formular->addRow(QStringLiteral("Datum úhrady:"), m_dtpDatum);
    formular->addRow(QStringLiteral("Zaplaceno:"), m_edtZaplaceno);
    auto* btnUlozit = new QPushButton(QStringLiteral("Uložit"), this);
    btnUlozit->setObjectName(QStringLiteral("btnUlozit"));
    btnUlozit->setDefault(true);
    auto* btnZpet = new QPushButton(QStringLiteral("Zpět"), this);
    btnZpet->setObjectName(QStringLiteral("btnZpet"));
    btnZpet->setAutoDefault(false);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch(1);
    tlacitka->addWidget(btnUlozit);
    tlacitka->addWidget(btnZpet);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(formular);
    hlavni->addLayout(tlacitka);

    connect(btnUlozit, &QPushButton::clicked, this, &FrmUhradaFaktury::btnUlozitClick);
    connect(btnZpet, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmUhradaFaktury::btnUlozitClick()
{
    QString text = m_edtZaplaceno->text().trimmed();
    // Both separators the validator allows reach Money::parse in comma form, e.g. "150.5" becomes
    // "150,5".
    text.replace(u'.', u',');
    const std::optional<common::Money> castka = common::Money::parse(text.isEmpty() ? QStringLiteral("0") : text);
    if (!castka) {
        ui::varovani(this, QStringLiteral("Zadaná částka není platná."));
        return;
    }
    // A date later than today is replaced by today.
    const QDate datum = std::min(m_dtpDatum->date(), QDate::currentDate());
    try {
        m_context.reConn();
        UhradaFaktury(m_context.firebird().connection()).zaplatit(m_dokladId, datum, *castka);
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
        // On a database error the dialog stays open with its input, so the payment can be tried
        // again.
        return;
    }
    accept();
}

} // namespace documents
