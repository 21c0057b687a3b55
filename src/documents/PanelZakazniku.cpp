/*
 * Builds the shared customer search panel and runs each search through nacist. The search text and
 * sort state in m_filtr go to m_seznam, the model is refilled, and then the count, the first row
 * and the column widths follow. A title click flips or resets the descending flag before
 * reloading. An event filter on the search field and the grid turns Enter into a search or a
 * signal, and Esc into a signal for the owning window.
 */
#include "documents/PanelZakazniku.h"

#include "documents/PrvkyOken.h"
#include "documents/ZakazniciModel.h"

#include "db/Error.h"
#include "ui/AppContext.h"
#include "ui/BusyWindow.h"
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
#include <QVBoxLayout>

namespace documents {

PanelZakazniku::PanelZakazniku(ui::AppContext& context, bool sEmailem, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_seznam(context.firebird())
    , m_model(new ZakazniciModel(m_seznam, sEmailem, this))
{
    m_filtr.hledatEmail = sEmailem;
    vzhledOkna(this, context, m_model);

    m_edtHledat = new QLineEdit(this);
    m_edtHledat->setObjectName(QStringLiteral("edtHledat"));
    m_edtHledat->setMaxLength(SeznamZakazniku::kMaxDelkaHledani);
    m_edtHledat->setValidator(new ui::UpperCaseValidator(m_edtHledat));
    // The filter lets the panel take Enter and Esc before the field handles them.
    m_edtHledat->installEventFilter(this);
    m_btnVyhledat = new QPushButton(QStringLiteral("Vyhledat"), this);
    m_btnVyhledat->setObjectName(QStringLiteral("btnVyhledat"));
    // Not auto-default, so Enter is not turned into a click on this button; the filter handles
    // Enter itself.
    m_btnVyhledat->setAutoDefault(false);
    auto* lista = new QHBoxLayout;
    lista->addWidget(new QLabel(QStringLiteral("Hledat:"), this));
    lista->addWidget(m_edtHledat, 1);
    lista->addWidget(m_btnVyhledat);

    m_dbgZakaznici = documents::mrizka(this, QStringLiteral("dbgZakaznici"), m_model);
    m_dbgZakaznici->installEventFilter(this);
    m_lblPocet = new QLabel(this);
    m_lblPocet->setObjectName(QStringLiteral("lblPocet"));

    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(0, 0, 0, 0);
    hlavni->addLayout(lista);
    hlavni->addWidget(m_dbgZakaznici, 1);
    hlavni->addWidget(m_lblPocet);

    // After a change of size the columns are fitted once the layout has settled.
    m_tmrSloupce.setSingleShot(true);
    m_tmrSloupce.setInterval(1);
    connect(&m_tmrSloupce, &QTimer::timeout, this, [this] { prizpusobitSloupce(m_dbgZakaznici, m_context); });

    connect(m_btnVyhledat, &QPushButton::clicked, this, [this] {
        nacist();
        m_dbgZakaznici->setFocus();
    });
    connect(m_dbgZakaznici, &QTableView::doubleClicked, this, &PanelZakazniku::dvojklik);
    connect(m_dbgZakaznici->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &PanelZakazniku::dbgZakazniciTitleClick);
    ui::guardStorableText(this);
}

void PanelZakazniku::nacist()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ui::BusyWindow cekej(window(), QStringLiteral("Probíhá zpracování požadavku."), QString());
    // The search field or the grid keeps the typing.
    cekej.setAttribute(Qt::WA_ShowWithoutActivating);
    cekej.showNow();
    QString chyba;
    m_filtr.hledat = m_edtHledat->text();
    try {
        // A db::Error from reconnecting, searching or loading is kept, and shown only after the
        // busy window and the wait cursor are gone.
        m_context.reConn();
        m_seznam.hledat(m_filtr);
        m_model->nacist();
    } catch (const db::Error& e) {
        chyba = e.message();
    }
    m_lblPocet->setText(QStringLiteral("Počet zobrazených záznamů: ") + QString::number(m_seznam.pocet()));
    if (m_model->rowCount() > 0)
        m_dbgZakaznici->selectRow(0);
    prizpusobitSloupce(m_dbgZakaznici, m_context);
    cekej.close();
    QGuiApplication::restoreOverrideCursor();
    if (!chyba.isEmpty())
        ui::varovani(window(), chyba, ui::Ikona::Stop);
    // Emitted after a failed search as well.
    emit nacteno();
}

const ZakaznikRadek* PanelZakazniku::aktualni() const
{
    return m_model->radek(m_dbgZakaznici->currentIndex().row());
}

int PanelZakazniku::pocet() const
{
    return m_model->rowCount();
}

void PanelZakazniku::dbgZakazniciTitleClick(int column)
{
    const QString pole = m_model->pole(column);
    // Example: clicking the sorted column again toggles descending order; clicking another column
    // sorts it ascending.
    m_filtr.sestupne = pole == m_filtr.razeni ? !m_filtr.sestupne : false;
    m_filtr.razeni = pole;
    nacist();
}

bool PanelZakazniku::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_edtHledat || watched == m_dbgZakaznici)) {
        const int klavesa = static_cast<QKeyEvent*>(event)->key();
        if (klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter) {
            if (watched == m_edtHledat) {
                nacist();
                m_dbgZakaznici->setFocus();
            } else {
                emit enterVMrizce();
            }
            // Returning true consumes the key, so the field or grid does not act on it as well.
            return true;
        }
        if (klavesa == Qt::Key_Escape) {
            emit escape();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PanelZakazniku::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Each resize restarts the 1 ms timer, so a run of resizes fits the columns only once.
    m_tmrSloupce.start();
}

} // namespace documents
