/*
 * Small factories and helpers that give the document windows a common heading, image buttons and
 * grids, and apply the configured font, row colours and column sizing. Each widget is created with
 * the window as its parent, and Qt's parent ownership then frees it.
 */
#include "documents/PrvkyOken.h"

#include "documents/StrankovanyModel.h"

#include "settings/DataModul.h"
#include "ui/AppContext.h"
#include "ui/Barva.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace documents {

QLabel* nadpisOkna(QWidget* okno, const QString& text)
{
    auto* label = new QLabel(text, okno);
    label->setObjectName(QStringLiteral("lblNadpis"));
    QFont font = okno->font();
    // The heading is three points larger than the window's own font.
    font.setPointSize(font.pointSize() + 3);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QToolButton* obrazek(QWidget* okno, const QString& jmeno, QStyle::StandardPixmap ikona, const QString& napoveda)
{
    auto* tlacitko = new QToolButton(okno);
    tlacitko->setObjectName(jmeno);
    tlacitko->setIcon(okno->style()->standardIcon(ikona));
    tlacitko->setIconSize(QSize(24, 24));
    tlacitko->setAutoRaise(true);
    tlacitko->setToolTip(napoveda);
    // NoFocus keeps a click on the image from taking focus away from the grid or field in use.
    tlacitko->setFocusPolicy(Qt::NoFocus);
    return tlacitko;
}

QTableView* mrizka(QWidget* okno, const QString& jmeno, QAbstractItemModel* model)
{
    auto* view = new QTableView(okno);
    view->setObjectName(jmeno);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Read-only: no edit trigger starts an editor, and rows are selected one at a time.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

void vzhledOkna(QWidget* okno, ui::AppContext& context, StrankovanyModel* model)
{
    const settings::Nastaveni& nastaveni = context.dataModul().nastaveni();
    okno->setFont(QFont(nastaveni.Font.Name, nastaveni.Font.Size));
    // Without a model, only the font is applied.
    if (model)
        model->nastavitBarvy(ui::barvaNastaveni(nastaveni.Color.DBGrid.OddRow),
                             ui::barvaNastaveni(nastaveni.Color.DBGrid.EvenRow));
}

void prizpusobitSloupce(QTableView* mrizka, ui::AppContext& context)
{
    if (context.dataModul().nastaveni().AutoSizeGrid)
        mrizka->resizeColumnsToContents();
}

} // namespace documents
