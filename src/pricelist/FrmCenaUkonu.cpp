/*
 * Edits one price of a description. The user picks a vehicle category not yet priced and types the
 * price either without or with VAT. vypocetCeny derives the whole CastkyCeny from that value, and
 * the other fields are refilled from it. m_castky keeps the computed amounts, while the fields
 * show them rounded to two decimals. A new vehicle category can be created and stored from here,
 * after which the selector reloads. Accepting stores the chosen category text; the caller reads
 * kategorie() and castky() once exec() returns Ulozeno.
 */
#include "pricelist/FrmCenaUkonu.h"

#include "pricelist/FrmAddKategorieVozidla.h"
#include "pricelist/KategorieVozidel.h"
#include "pricelist/TlacitkaDialogu.h"
#include "pricelist/VypocetCeny.h"

#include "db/Error.h"
#include "ui/AppContext.h"
#include "ui/BusyWindow.h"
#include "ui/Zpravy.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace pricelist {

namespace {

// What the fields show: the two decimals that are stored.
QString text(common::Money castka)
{
    // Only the shown text is rounded; the amount in m_castky keeps its precision.
    return castka.rounded(2).toText();
}

common::Money castka(const QString& text)
{
    // The validator lets half-typed text through, such as an empty field, "-" or "12,". Text that
    // does not parse becomes a default-constructed Money, so every keystroke can still recompute.
    return common::Money::parse(text).value_or(common::Money());
}

} // namespace

FrmCenaUkonu::FrmCenaUkonu(ui::AppContext& context, CinnostPolozky cinnost, int sazbaDPH, const QString& popis,
                           const QString& kategorie, const CastkyCeny& castky, const QStringList& pouziteKategorie,
                           QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_sazbaDPH(sazbaDPH)
    , m_pouzite(pouziteKategorie)
    , m_castky(castky)
{
    setObjectName(QStringLiteral("frmCenaUkonu"));
    setWindowTitle(QStringLiteral("Cena úkonu / služby"));

    auto* lblPopis = new QLabel(popis, this);
    lblPopis->setObjectName(QStringLiteral("lblPopis"));
    lblPopis->setWordWrap(true);
    QFont tucne = lblPopis->font();
    tucne.setBold(true);
    lblPopis->setFont(tucne);

    m_cbxKategorie = new QComboBox(this);
    m_cbxKategorie->setObjectName(QStringLiteral("cbxKategorie"));
    m_cbxKategorie->setMinimumWidth(140);
    auto* btnNovaKategorie = new QPushButton(QStringLiteral("Nová kategorie vozidla"), this);
    btnNovaKategorie->setObjectName(QStringLiteral("btnNovaKategorie"));
    btnNovaKategorie->setAutoDefault(false);
    auto* radekKategorie = new QHBoxLayout;
    radekKategorie->addWidget(m_cbxKategorie, 1);
    radekKategorie->addWidget(btnNovaKategorie);

    // A sign, digits and at most four decimals after a comma or a point.
    auto* validator
        = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,12}([,.]\\d{0,4})?")), this);
    // All three fields share one validator: a sign, up to 12 digits and up to four decimals. The
    // VAT amount field is read-only and takes no focus, so only the two price fields take input.
    const auto pole = [this, validator](const char* jmeno, bool jenCteni) {
        auto* edt = new QLineEdit(this);
        edt->setObjectName(QString::fromLatin1(jmeno));
        edt->setAlignment(Qt::AlignRight);
        edt->setValidator(validator);
        edt->setReadOnly(jenCteni);
        return edt;
    };
    m_edtCenaBezDPH = pole("edtCenaBezDPH", false);
    m_edtDPH = pole("edtDPH", true);
    m_edtCenaSDPH = pole("edtCenaSDPH", false);
    m_edtDPH->setFocusPolicy(Qt::NoFocus);

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Úkon:"), lblPopis);
    formular->addRow(QStringLiteral("Kategorie vozidla:"), radekKategorie);
    formular->addRow(QStringLiteral("Sazba DPH:"), new QLabel(QStringLiteral("%1 %").arg(sazbaDPH), this));
    formular->addRow(QStringLiteral("Cena bez DPH:"), m_edtCenaBezDPH);
    formular->addRow(QStringLiteral("Částka DPH"), m_edtDPH);
    formular->addRow(QStringLiteral("Cena včetně DPH:"), m_edtCenaSDPH);
    const TlacitkaDialogu tlacitka(this, QStringLiteral("Uložit"), QStringLiteral("btnUlozit"), QStringLiteral("Zpět"),
                                   QStringLiteral("btnZpet"));
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(formular);
    hlavni->addLayout(tlacitka.radek);

    // A price being edited shows as it was given, without a recomputation.
    zobrazit(true, true);
    // For Nova, an empty text is looked up, so no category is preselected and accept() asks for
    // one. For Uprava, the price's own category is preselected, provided it was not passed in
    // pouziteKategorie.
    nacistKategorie(cinnost == Uprava ? kategorie : QString());

    // The handlers use textEdited, not textChanged, because zobrazit() rewrites the fields with
    // setText. With textChanged each refill would start a new computation from rounded text.
    connect(m_edtCenaBezDPH, &QLineEdit::textEdited, this, &FrmCenaUkonu::edtCenaBezDPHChange);
    connect(m_edtCenaSDPH, &QLineEdit::textEdited, this, &FrmCenaUkonu::edtCenaSDPHChange);
    connect(btnNovaKategorie, &QPushButton::clicked, this, &FrmCenaUkonu::btnNovaKategorieClick);
    connect(tlacitka.prvni, &QPushButton::clicked, this, &FrmCenaUkonu::accept);
    connect(tlacitka.druhe, &QPushButton::clicked, this, &QDialog::reject);
    m_edtCenaSDPH->setFocus();
}

void FrmCenaUkonu::nacistKategorie(const QString& vybrat)
{
    QStringList nazvy;
    try {
        // The connection is reestablished before each query. If the query fails, a warning shows
        // and the selector is left empty, so accept() refuses until a category loads.
        m_context.reConn();
        nazvy = KategorieVozidel(m_context.firebird()).nazvy();
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
    m_cbxKategorie->clear();
    for (const QString& nazev : nazvy) {
        // Categories already priced for this description are left out. The contains() check is
        // case-sensitive.
        if (!m_pouzite.contains(nazev))
            m_cbxKategorie->addItem(nazev);
    }
    // findText returns -1 when vybrat is no longer listed, and then nothing is selected.
    m_cbxKategorie->setCurrentIndex(m_cbxKategorie->findText(vybrat, Qt::MatchExactly));
}

void FrmCenaUkonu::edtCenaBezDPHChange(const QString& text)
{
    // Everything is recomputed from the typed value. The field being typed in is not rewritten, so
    // its cursor and half-typed input such as "12," stay as they are.
    m_castky = vypocetCeny::zCenyBezDPH(castka(text), m_sazbaDPH);
    zobrazit(false, true);
}

void FrmCenaUkonu::edtCenaSDPHChange(const QString& text)
{
    m_castky = vypocetCeny::zCenySDPH(castka(text), m_sazbaDPH);
    zobrazit(true, false);
}

void FrmCenaUkonu::zobrazit(bool bezDPH, bool sDPH)
{
    // The VAT amount is always refreshed. The two flags only spare the price field the user is
    // typing in.
    if (bezDPH)
        m_edtCenaBezDPH->setText(text(m_castky.cenaBezDPH));
    m_edtDPH->setText(text(m_castky.dph));
    if (sDPH)
        m_edtCenaSDPH->setText(text(m_castky.cenaSDPH));
}

void FrmCenaUkonu::btnNovaKategorieClick()
{
    // The dialog checks the name against the database but stores nothing. The new category is
    // written here only after the dialog is accepted.
    FrmAddKategorieVozidla dialog(m_context.firebird(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The current choice is saved before the reload because nacistKategorie clears the selector.
    // Afterwards this choice is restored; the new category is only added to the list, not
    // selected.
    const QString vybrana = m_cbxKategorie->currentText();
    try {
        ui::BusyWindow cekani(this);
        cekani.showNow();
        // If writing the category fails, the warning shows and the list is still reloaded.
        m_context.reConn();
        KategorieVozidel(m_context.firebird()).pridat(dialog.nazev(), dialog.popis());
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
    nacistKategorie(vybrana);
}

void FrmCenaUkonu::accept()
{
    // The index is -1 when the list is empty, failed to load, or no category was preselected or
    // picked.
    if (m_cbxKategorie->currentIndex() < 0) {
        ui::varovani(this, kVyberteKategorii);
        return;
    }
    // m_kategorie is set only here, so kategorie() stays empty unless the dialog was accepted.
    m_kategorie = m_cbxKategorie->currentText();
    QDialog::accept();
}

} // namespace pricelist
