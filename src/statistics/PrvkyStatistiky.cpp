/*
 * Builds the pieces the statistics windows repeat: a date editor starting at today, the caption
 * row with a close button, and a grid. The grid's model takes the configured row colours and font
 * before the view is created.
 */
#include "statistics/PrvkyStatistiky.h"

#include "statistics/RadkyMrizky.h"

#include "documents/PrvkyOken.h"
#include "settings/DataModul.h"
#include "ui/AppContext.h"
#include "ui/Barva.h"
#include "ui/WorkWindow.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace statistics {

QDateEdit* editorData(QWidget* okno, const char* jmeno)
{
    auto* editor = new QDateEdit(QDate::currentDate(), okno);
    editor->setObjectName(QString::fromLatin1(jmeno));
    // Day, month and year, without leading zeros in day and month.
    editor->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    editor->setCalendarPopup(true);
    return editor;
}

QHBoxLayout* hlavickaOkna(ui::WorkWindow* okno, const QString& nadpis)
{
    QToolButton* imgZavrit = documents::obrazek(okno, QStringLiteral("imgZavrit"), QStyle::SP_TitleBarCloseButton,
                                                QStringLiteral("Zavřít"));
    // The close button goes through the work window's closeByButton rather than closing the widget
    // directly.
    QObject::connect(imgZavrit, &QToolButton::clicked, okno, &ui::WorkWindow::closeByButton);
    auto* hlavicka = new QHBoxLayout;
    hlavicka->addWidget(documents::nadpisOkna(okno, nadpis), 1);
    hlavicka->addWidget(imgZavrit);
    return hlavicka;
}

QTableView* mrizkaStatistiky(QWidget* okno, ui::AppContext& context, const char* jmeno, RadkyMrizky* model)
{
    const settings::Nastaveni& n = context.dataModul().nastaveni();
    model->nastavitBarvy(ui::barvaNastaveni(n.Color.DBGrid.OddRow), ui::barvaNastaveni(n.Color.DBGrid.EvenRow));
    // The model copies the window's current font. Bold cells are derived from this copy, so a
    // later font change on the window does not reach them.
    model->nastavitPismo(okno->font());
    QTableView* view = documents::mrizka(okno, QString::fromLatin1(jmeno), model);
    // Sorting stays off, so a heading click never reorders rows; a window that wants the sort mark
    // sets it itself.
    view->setSortingEnabled(false);
    view->horizontalHeader()->setSortIndicatorShown(false);
    return view;
}

} // namespace statistics
