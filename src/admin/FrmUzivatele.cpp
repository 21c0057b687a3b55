/*
 * Shows the station's user accounts in a table backed by ModelUzivatelu and opens FrmUzivatel to
 * create or edit one. nacist() builds a FiltrUzivatelu from the search text, the "only valid" box,
 * the chosen sort column and direction and the logged-in user, loads rows through SeznamUzivatelu
 * and hands them to the model. Every change of filter or sorting reloads the whole list from the
 * database, and a saved edit does the same. Creating and editing require the station administrator
 * right, checked both when enabling the buttons and again in the handlers.
 */
#include "admin/FrmUzivatele.h"

#include "admin/FrmUzivatel.h"
#include "admin/ModelUzivatelu.h"
#include "admin/SeznamUzivatelu.h"
#include "admin/UrovenUzivatele.h"

#include "db/Error.h"
#include "settings/DataModul.h"
#include "settings/Uzivatel.h"
#include "ui/AppContext.h"
#include "ui/StorableText.h"
#include "ui/Zpravy.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace admin {

namespace {

// Colours of the settings are stored with red in the lowest byte.
QColor barva(std::uint32_t hodnota)
{
    // Example: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF; the top byte is ignored.
    return QColor(static_cast<int>(hodnota & 0xFF), static_cast<int>((hodnota >> 8) & 0xFF),
                  static_cast<int>((hodnota >> 16) & 0xFF));
}

} // namespace

FrmUzivatele::FrmUzivatele(ui::AppContext& context, QWidget* parent)
    : ui::WorkWindow(context, parent)
    , m_model(new ModelUzivatelu(this))
{
    setObjectName(QStringLiteral("frmUzivatele"));
    setWindowTitle(QStringLiteral("Seznam uživatelů aplikace"));
    const settings::Nastaveni& nastaveni = context.dataModul().nastaveni();
    setFont(QFont(nastaveni.Font.Name, nastaveni.Font.Size));
    m_model->nastavitBarvy(barva(nastaveni.Color.DBGrid.OddRow), barva(nastaveni.Color.DBGrid.EvenRow));

    auto* lblTitulek = new QLabel(windowTitle(), this);
    QFont nadpis = font();
    nadpis.setPointSize(nadpis.pointSize() + 3);
    nadpis.setBold(true);
    lblTitulek->setFont(nadpis);

    m_edtHledat = new QLineEdit(this);
    m_edtHledat->setObjectName(QStringLiteral("edtHledat"));
    m_edtHledat->setMaxLength(SeznamUzivatelu::kMaxDelkaHledani);
    m_edtHledat->installEventFilter(this);
    m_ckbJenPlatne = new QCheckBox(QStringLiteral("Zobrazit jen platné"), this);
    m_ckbJenPlatne->setObjectName(QStringLiteral("ckbJenPlatne"));
    m_ckbJenPlatne->setChecked(true);
    m_btnNovy = new QPushButton(QStringLiteral("Nový"), this);
    m_btnNovy->setObjectName(QStringLiteral("btnNovy"));
    m_btnUpravit = new QPushButton(QStringLiteral("Upravit"), this);
    m_btnUpravit->setObjectName(QStringLiteral("btnUpravit"));
    m_btnSmazat = new QPushButton(QStringLiteral("Smazat"), this);
    m_btnSmazat->setObjectName(QStringLiteral("btnSmazat"));
    m_btnZavrit = new QPushButton(QStringLiteral("Zavřít"), this);
    m_btnZavrit->setObjectName(QStringLiteral("btnZavrit"));

    auto* lista = new QHBoxLayout;
    lista->addWidget(new QLabel(QStringLiteral("Hledat:"), this));
    lista->addWidget(m_edtHledat, 1);
    lista->addWidget(m_ckbJenPlatne);
    lista->addSpacing(16);
    lista->addWidget(m_btnNovy);
    lista->addWidget(m_btnUpravit);
    lista->addWidget(m_btnSmazat);
    lista->addWidget(m_btnZavrit);

    m_dbgUzivatele = new QTableView(this);
    m_dbgUzivatele->setObjectName(QStringLiteral("dbgUzivatele"));
    m_dbgUzivatele->setModel(m_model);
    m_dbgUzivatele->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbgUzivatele->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbgUzivatele->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgUzivatele->verticalHeader()->hide();
    m_dbgUzivatele->horizontalHeader()->setSectionsClickable(true);
    m_dbgUzivatele->horizontalHeader()->setStretchLastSection(true);
    // Columns from kPrvniSkryty up to the column count stay in the model but are never shown.
    for (int sloupec = ModelUzivatelu::kPrvniSkryty; sloupec < ModelUzivatelu::PocetSloupcu; ++sloupec)
        m_dbgUzivatele->setColumnHidden(sloupec, true);

    m_lblPocet = new QLabel(this);
    m_lblPocet->setObjectName(QStringLiteral("lblPocet"));

    auto* hlavni = new QVBoxLayout(this);
    hlavni->addWidget(lblTitulek);
    hlavni->addLayout(lista);
    hlavni->addWidget(m_dbgUzivatele, 1);
    hlavni->addWidget(m_lblPocet);

    // The handlers check the right again, so a double-click on a row cannot open the editor
    // without it.
    const bool spravce = context.uzivatel().ma(settings::pravo::kSpravceStanice);
    m_btnNovy->setEnabled(spravce);
    m_btnUpravit->setEnabled(spravce);

    connect(m_btnNovy, &QPushButton::clicked, this, &FrmUzivatele::btnNovyClick);
    connect(m_btnUpravit, &QPushButton::clicked, this, &FrmUzivatele::btnUpravitClick);
    connect(m_btnZavrit, &QPushButton::clicked, this, &FrmUzivatele::closeByButton);
    connect(m_ckbJenPlatne, &QCheckBox::toggled, this, &FrmUzivatele::nacist);
    connect(m_dbgUzivatele, &QTableView::doubleClicked, this, &FrmUzivatele::btnUpravitClick);
    connect(m_dbgUzivatele->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FrmUzivatele::dbgUzivateleTitleClick);

    nacist();
    ui::guardStorableText(this);
}

void FrmUzivatele::nacist()
{
    FiltrUzivatelu filtr;
    filtr.jenPlatne = m_ckbJenPlatne->isChecked();
    filtr.prihlasenyId = context().uzivatel().ID;
    filtr.hledat = m_edtHledat->text();
    filtr.razeni = ModelUzivatelu::sloupecDatabaze(m_razeni);
    filtr.sestupne = m_sestupne;
    filtr.dnes = QDate::currentDate();
    std::vector<UzivatelRadek> radky;
    try {
        context().reConn();
        // On a database error the warning is shown and radky stays empty, so the table is cleared
        // rather than keeping stale rows.
        radky = SeznamUzivatelu(context().firebird()).nacist(filtr);
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
    }
    m_model->nastavit(std::move(radky), QDateTime::currentDateTime());
    // The list of a station's users is short: sizing its columns to the data is cheap.
    if (context().dataModul().nastaveni().AutoSizeGrid)
        m_dbgUzivatele->resizeColumnsToContents();
    m_lblPocet->setText(QStringLiteral("Počet zobrazených záznamů: ") + QString::number(m_model->rowCount()));
}

bool FrmUzivatele::eventFilter(QObject* watched, QEvent* event)
{
    // Searching runs only on Enter, not on each key, since every search reloads from the database;
    // Escape in the search box closes the window.
    if (watched == m_edtHledat && event->type() == QEvent::KeyPress) {
        const int klavesa = static_cast<QKeyEvent*>(event)->key();
        if (klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter) {
            nacist();
            return true;
        }
        if (klavesa == Qt::Key_Escape) {
            closeByButton();
            return true;
        }
    }
    return ui::WorkWindow::eventFilter(watched, event);
}

void FrmUzivatele::dbgUzivateleTitleClick(int column)
{
    // Clicking the current sort column flips the direction; another column starts ascending. E.g.
    // column 2, then 2 again, then 3 gives ascending, descending, ascending.
    m_sestupne = column == m_razeni ? !m_sestupne : false;
    m_razeni = column;
    nacist();
}

void FrmUzivatele::btnNovyClick()
{
    if (context().uzivatel().ma(settings::pravo::kSpravceStanice))
        upravit(-1);
}

void FrmUzivatele::btnUpravitClick()
{
    if (!context().uzivatel().ma(settings::pravo::kSpravceStanice))
        return;
    // Nothing opens when the model returns no row for the current index, e.g. when no row is
    // selected.
    const UzivatelRadek* r = m_model->radek(m_dbgUzivatele->currentIndex().row());
    if (r)
        upravit(r->id);
}

void FrmUzivatele::upravit(int userId)
{
    // Runs the editor modally; the list is reloaded only when it answers kUlozeno, so a cancelled
    // edit costs no query.
    FrmUzivatel editor(context(), userId, false, this);
    if (editor.exec() == FrmUzivatel::kUlozeno)
        nacist();
}

} // namespace admin
