/*
 * A modal dialog that asks for one value: either free text in a line edit or a choice from a list
 * of price-list descriptions. Each constructor builds its own input widget and then calls sestavit
 * for the shared heading, prompt and buttons. Which constructor ran is known only by which of
 * m_edtText and m_lstPopisy is non-null, and btnOKClick branches on that. OK copies the entry into
 * the result fields and sets MResult to 1. Cancelling goes through reject and sets 2. The caller
 * reads the results after exec returns.
 */
#include "documents/FrmZadaniTextu.h"

#include "documents/PrvkyOken.h"

#include "ui/StorableText.h"
#include "ui/Zpravy.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace documents {

FrmZadaniTextu::FrmZadaniTextu(const QString& nadpis, const QString& vyzva, const QString& text, QWidget* parent)
    : QDialog(parent)
{
    m_edtText = new QLineEdit(text, this);
    m_edtText->setObjectName(QStringLiteral("edtText"));
    sestavit(nadpis, vyzva, m_edtText);
    // Enter in the field confirms through the default button; Esc cancels.
    m_edtText->selectAll();
}

FrmZadaniTextu::FrmZadaniTextu(const QString& nadpis, const QString& vyzva, std::vector<CPopis> popisy, QWidget* parent)
    : QDialog(parent)
    , m_popisy(std::move(popisy))
{
    // m_lstPopisy must be set before sestavit runs, or sestavit would not connect its double-click
    // to OK.
    m_lstPopisy = new QListWidget(this);
    m_lstPopisy->setObjectName(QStringLiteral("lstPopisy"));
    // Rows are added in the order of m_popisy, so a row number indexes the same entry in
    // btnOKClick.
    for (const CPopis& p : m_popisy)
        m_lstPopisy->addItem(p.Popis);
    sestavit(nadpis, vyzva, m_lstPopisy);
    resize(520, 420);
}

void FrmZadaniTextu::sestavit(const QString& nadpis, const QString& vyzva, QWidget* vstup)
{
    setObjectName(QStringLiteral("frmZadaniTextu"));
    setWindowTitle(nadpis);
    auto* btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto* btnStorno = new QPushButton(QStringLiteral("Storno"), this);
    btnStorno->setObjectName(QStringLiteral("btnStorno"));
    auto* lblVyzva = new QLabel(vyzva, this);
    lblVyzva->setObjectName(QStringLiteral("lblVyzva"));

    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch(1);
    tlacitka->addWidget(btnOK);
    tlacitka->addWidget(btnStorno);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addWidget(nadpisOkna(this, nadpis));
    hlavni->addWidget(lblVyzva);
    hlavni->addWidget(vstup, 1);
    hlavni->addLayout(tlacitka);

    connect(btnOK, &QPushButton::clicked, this, &FrmZadaniTextu::btnOKClick);
    connect(btnStorno, &QPushButton::clicked, this, &FrmZadaniTextu::reject);
    if (m_lstPopisy)
        connect(m_lstPopisy, &QListWidget::itemDoubleClicked, this, &FrmZadaniTextu::btnOKClick);
    ui::guardStorableText(this);
}

void FrmZadaniTextu::btnOKClick()
{
    if (m_edtText) {
        m_text = m_edtText->text();
    } else {
        const int i = m_lstPopisy->currentRow();
        // A list can have a current row with nothing selected, so both checks are needed.
        // Short-circuiting keeps currentItem from being read when the row is -1.
        if (i < 0 || !m_lstPopisy->currentItem()->isSelected()) {
            ui::varovani(this, QStringLiteral("Není vybrán úkon pro vybrané tlačítko"));
            return;
        }
        const CPopis& p = m_popisy[static_cast<size_t>(i)];
        m_text = p.Popis;
        m_id = p.ID;
        m_kategorie = p.KategorieCeniku;
        m_itemIndex = i;
    }
    // Only OK sets 1; every other way out ends in reject with 2.
    m_mResult = 1;
    accept();
}

// Overridden so that Esc, Storno and closing the window all record 2 before the dialog closes.
void FrmZadaniTextu::reject()
{
    m_mResult = 2;
    QDialog::reject();
}

} // namespace documents
