/*
 * Lets the operator choose a vehicle. HledaniVozidel runs the query and VozidlaModel shows its
 * rows. vyhledat reruns the search with the search text, sort field and direction. It runs at
 * construction, from the Vyhledat button, on Enter in the search field, on a header click and when
 * the entry form asks for a search. Choosing a row or entering a new vehicle stores m_vozidloId
 * and ends with Vybrano. The close button and Escape end with Zavreno. ukoncit writes the same
 * code to m_mResult and done(), so MResult() and exec() agree.
 */
#include "documents/FrmVyberVozidla.h"

#include "documents/FrmZadaniVozidla.h"
#include "documents/PrvkyOken.h"
#include "documents/VozidlaModel.h"
#include "documents/VyberRadkuDelegate.h"

#include "db/Error.h"
#include "ui/AppContext.h"
#include "ui/StorableText.h"
#include "ui/UpperCaseValidator.h"
#include "ui/Zpravy.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace documents {

FrmVyberVozidla::FrmVyberVozidla(ui::AppContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_hledani(context.firebird())
    , m_model(new VozidlaModel(m_hledani, this))
{
    setObjectName(QStringLiteral("frmVyberVozidla"));
    setWindowTitle(QStringLiteral("Výběr vozidla"));
    vzhledOkna(this, context, m_model);

    QToolButton* imgZavrit = obrazek(this, QStringLiteral("imgZavrit"), QStyle::SP_TitleBarCloseButton,
                                     QStringLiteral("Zavřít"));
    auto* hlavicka = new QHBoxLayout;
    hlavicka->addWidget(nadpisOkna(this, windowTitle()), 1);
    hlavicka->addWidget(imgZavrit);

    m_edtHledat = new QLineEdit(this);
    m_edtHledat->setObjectName(QStringLiteral("edtHledat"));
    m_edtHledat->setMaxLength(HledaniVozidel::kMaxDelkaHledani);
    m_edtHledat->setValidator(new ui::UpperCaseValidator(m_edtHledat));
    m_edtHledat->setToolTip(QStringLiteral("Ins - zadání vozidla"));
    // Both the search field and the grid are filtered, so eventFilter sees Insert and Enter before
    // these widgets handle them.
    m_edtHledat->installEventFilter(this);
    m_btnVyhledat = new QPushButton(QStringLiteral("Vyhledat"), this);
    m_btnVyhledat->setObjectName(QStringLiteral("btnVyhledat"));
    m_btnVycist = new QPushButton(QStringLiteral("Vyčíst"), this);
    m_btnVycist->setObjectName(QStringLiteral("btnVycist"));
    auto* lista = new QHBoxLayout;
    lista->addWidget(new QLabel(QStringLiteral("Hledat:"), this));
    lista->addWidget(m_edtHledat, 1);
    lista->addWidget(m_btnVyhledat);
    lista->addWidget(m_btnVycist);

    m_dbgVozidla = mrizka(this, QStringLiteral("dbgVozidla"), m_model);
    m_dbgVozidla->setItemDelegate(new VyberRadkuDelegate(m_dbgVozidla));
    m_dbgVozidla->installEventFilter(this);

    m_lblPocet = new QLabel(this);
    m_lblPocet->setObjectName(QStringLiteral("lblPocet"));
    m_btnVybrat = new QPushButton(QStringLiteral("Vybrat"), this);
    m_btnVybrat->setObjectName(QStringLiteral("btnVybrat"));
    m_btnPridat = new QPushButton(QStringLiteral("Přidat"), this);
    m_btnPridat->setObjectName(QStringLiteral("btnPridat"));
    m_btnPridat->setToolTip(QStringLiteral("Ins - zadání vozidla"));
    // No button takes the default role when focused, so what Enter does is decided only in
    // eventFilter.
    for (QPushButton* b : {m_btnVyhledat, m_btnVycist, m_btnVybrat, m_btnPridat})
        b->setAutoDefault(false);
    auto* pata = new QHBoxLayout;
    pata->addWidget(m_lblPocet, 1);
    pata->addWidget(m_btnVybrat);
    pata->addWidget(m_btnPridat);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(hlavicka);
    hlavni->addLayout(lista);
    hlavni->addWidget(m_dbgVozidla, 1);
    hlavni->addLayout(pata);
    resize(820, 560);

    connect(imgZavrit, &QToolButton::clicked, this, [this] { ukoncit(Zavreno); });
    connect(m_btnVyhledat, &QPushButton::clicked, this, &FrmVyberVozidla::vyhledat);
    connect(m_btnVybrat, &QPushButton::clicked, this, &FrmVyberVozidla::btnVybratClick);
    connect(m_btnPridat, &QPushButton::clicked, this, &FrmVyberVozidla::btnPridatClick);
    connect(m_dbgVozidla, &QTableView::doubleClicked, this, &FrmVyberVozidla::btnVybratClick);
    connect(m_dbgVozidla->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FrmVyberVozidla::dbgVozidlaTitleClick);

    // The first search runs with an empty search text before the dialog is shown.
    vyhledat();
    ui::guardStorableText(this);
}

void FrmVyberVozidla::vyhledat()
{
    QString chyba;
    // Any error message is kept until the cursor is restored, so the warning never appears under
    // the wait cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_context.reConn();
        m_hledani.hledat(m_edtHledat->text(), m_razeni, m_sestupne);
        m_model->nacist();
    } catch (const db::Error& e) {
        chyba = e.message();
    }
    // The columns, the count label and the Vybrat state are refreshed even after a failed search,
    // from whatever the model then holds.
    prizpusobitSloupce(m_dbgVozidla, m_context);
    if (m_model->rowCount() > 0)
        m_dbgVozidla->selectRow(0);
    m_lblPocet->setText(QStringLiteral("Počet zobrazených záznamů: ") + QString::number(m_hledani.pocet()));
    m_btnVybrat->setEnabled(m_model->rowCount() > 0);
    QGuiApplication::restoreOverrideCursor();
    if (!chyba.isEmpty())
        ui::varovani(this, chyba, ui::Ikona::Stop);
}

void FrmVyberVozidla::btnVybratClick()
{
    const VozidloRadek* r = m_model->radek(m_dbgVozidla->currentIndex().row());
    // With no current row nothing happens and the dialog stays open.
    if (!r)
        return;
    m_vozidloId = r->id;
    ukoncit(Vybrano);
}

void FrmVyberVozidla::btnPridatClick()
{
    FrmZadaniVozidla zadani(m_context, this);
    zadani.exec();
    // Zadano takes the new vehicle's id and closes. Hledat puts the form's search text in the
    // field and searches again. Any other result leaves this dialog as it was.
    if (zadani.MResult() == FrmZadaniVozidla::Zadano) {
        m_vozidloId = zadani.VozidloID();
        ukoncit(Vybrano);
    } else if (zadani.MResult() == FrmZadaniVozidla::Hledat) {
        m_edtHledat->setText(zadani.SearchData());
        vyhledat();
    }
}

void FrmVyberVozidla::dbgVozidlaTitleClick(int column)
{
    const QString pole = m_model->pole(column);
    // Clicking the sorted column again flips the direction; clicking another column sorts it
    // ascending. For example, two clicks on one column give ascending, then descending.
    m_sestupne = pole == m_razeni ? !m_sestupne : false;
    m_razeni = pole;
    vyhledat();
}

void FrmVyberVozidla::ukoncit(int vysledek)
{
    m_mResult = vysledek;
    done(vysledek);
}

bool FrmVyberVozidla::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_edtHledat || watched == m_dbgVozidla)) {
        const int klavesa = static_cast<QKeyEvent*>(event)->key();
        if (klavesa == Qt::Key_Insert) {
            btnPridatClick();
            return true;
        }
        // In the search field Enter runs the search; in the grid Enter picks the current row.
        if (klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter) {
            if (watched == m_edtHledat)
                vyhledat();
            else
                btnVybratClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmVyberVozidla::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through ukoncit so that exec() returns Zavreno, not the code QDialog's own
    // reject would give.
    if (event->key() == Qt::Key_Escape) {
        ukoncit(Zavreno);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace documents
