/*
 * A work window showing the customers in a PanelZakazniku, with tool buttons to add, edit, delete
 * and close. The panel loads the list and reports the current row. Each change first checks the
 * user's right kUpravaZakazniku, then runs the customer editor or deletes through SeznamZakazniku,
 * and reloads the panel after a save or a delete. Enter or Escape in the panel, and the close
 * button, all close the window.
 */
#include "documents/FrmZakaznici.h"

#include "documents/FrmZakaznik.h"
#include "documents/PanelZakazniku.h"
#include "documents/PrvkyOken.h"
#include "documents/SeznamZakazniku.h"
#include "documents/ZakaznikRadek.h"

#include "db/Error.h"
#include "settings/Uzivatel.h"
#include "ui/AppContext.h"
#include "ui/Zpravy.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace documents {

FrmZakaznici::FrmZakaznici(ui::AppContext& context, QWidget* parent)
    : ui::WorkWindow(context, parent)
    , m_panel(new PanelZakazniku(context, true, this))
{
    setObjectName(QStringLiteral("frmZakaznici"));
    setWindowTitle(QStringLiteral("Seznam zákazníků"));
    vzhledOkna(this, context, nullptr);

    m_imgPridat = obrazek(this, QStringLiteral("imgPridat"), QStyle::SP_FileDialogNewFolder,
                          QStringLiteral("Přidání nového zákazníka"));
    m_imgUpravit = obrazek(this, QStringLiteral("imgUpravit"), QStyle::SP_FileDialogDetailedView,
                           QStringLiteral("Úprava vybraného zákazníka"));
    m_imgSmazat = obrazek(this, QStringLiteral("imgSmazat"), QStyle::SP_TrashIcon,
                          QStringLiteral("Smazání vybraného zákazníka"));
    QToolButton* imgZavrit = obrazek(this, QStringLiteral("imgZavrit"), QStyle::SP_TitleBarCloseButton,
                                     QStringLiteral("Zavřít"));
    // The right is read once here, and the buttons are hidden rather than disabled for users
    // without it. Each action checks the right again.
    const bool upravy = muzeUpravovat();
    for (QToolButton* b : {m_imgPridat, m_imgUpravit, m_imgSmazat})
        b->setVisible(upravy);

    auto* hlavicka = new QHBoxLayout;
    hlavicka->addWidget(nadpisOkna(this, windowTitle()), 1);
    hlavicka->addWidget(m_imgPridat);
    hlavicka->addWidget(m_imgUpravit);
    hlavicka->addWidget(m_imgSmazat);
    hlavicka->addWidget(imgZavrit);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(hlavicka);
    hlavni->addWidget(m_panel, 1);

    connect(m_imgPridat, &QToolButton::clicked, this, &FrmZakaznici::imgPridatClick);
    connect(m_imgUpravit, &QToolButton::clicked, this, &FrmZakaznici::imgUpravitClick);
    connect(m_imgSmazat, &QToolButton::clicked, this, &FrmZakaznici::imgSmazatClick);
    connect(imgZavrit, &QToolButton::clicked, this, &FrmZakaznici::closeByButton);
    connect(m_panel, &PanelZakazniku::enterVMrizce, this, &FrmZakaznici::closeByButton);
    connect(m_panel, &PanelZakazniku::escape, this, &FrmZakaznici::closeByButton);
    // A double-click opens the editor only when the edit button was shown, i.e. when the user had
    // the right at construction.
    connect(m_panel, &PanelZakazniku::dvojklik, this, [this] {
        if (m_imgUpravit->isVisible())
            imgUpravitClick();
    });

    // The list loads before focus moves to the search field.
    m_panel->nacist();
    // The search field takes the typing as soon as the window is in place.
    QTimer::singleShot(0, m_panel->hledani(), qOverload<>(&QWidget::setFocus));
}

bool FrmZakaznici::muzeUpravovat() const
{
    return context().uzivatel().ma(settings::pravo::kUpravaZakazniku);
}

void FrmZakaznici::imgPridatClick()
{
    upravit(0);
}

void FrmZakaznici::imgUpravitClick()
{
    if (const ZakaznikRadek* r = m_panel->aktualni())
        upravit(r->id);
}

void FrmZakaznici::upravit(int customerId)
{
    // Checked again so the editor never opens without the right, whichever path calls this.
    if (!muzeUpravovat())
        return;
    // A modal editor; customerId 0 opens it for a new customer.
    FrmZakaznik editor(context(), customerId, this);
    editor.exec();
    // Only a saved customer reloads the list; a cancelled editor leaves the rows and the current
    // row as they were.
    if (editor.MResult() == FrmZakaznik::Ulozeno)
        m_panel->nacist();
}

void FrmZakaznici::imgSmazatClick()
{
    const ZakaznikRadek* r = m_panel->aktualni();
    if (!muzeUpravovat() || !r)
        return;
    const int id = r->id;
    // The question shows the last name and city so the operator can recognise the row being
    // removed.
    if (ui::otazka(this, QStringLiteral("Odstranit údaje zákazníka\n") + r->lastName + QStringLiteral(", ") + r->city
                             + QStringLiteral(" ?"),
                   QStringLiteral("Odstranit"), QStringLiteral("Ponechat"))
        != 1)
        return;
    // On a database error a stop warning is shown and the list is not reloaded.
    try {
        context().reConn();
        SeznamZakazniku(context().firebird()).odstranit(id);
    } catch (const db::Error& e) {
        ui::varovani(this, e.message(), ui::Ikona::Stop);
        return;
    }
    m_panel->nacist();
}

} // namespace documents
