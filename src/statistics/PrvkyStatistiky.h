#pragma once

#include <QDate>
#include <QString>

class QDateEdit;
class QHBoxLayout;
class QTableView;
class QWidget;

namespace ui {
class AppContext;
class WorkWindow;
} // namespace ui

namespace statistics {

class RadkyMrizky;

// Parts the closing and the performance window share.

// A date editor with the calendar drop-down, in the Czech form.
QDateEdit* editorData(QWidget* okno, const char* jmeno);

// The heading with the window's caption and the close button.
QHBoxLayout* hlavickaOkna(ui::WorkWindow* okno, const QString& nadpis);

// A grid of the model with the configured font and row colours; headings
// clickable, the view never sorts by itself.
QTableView* mrizkaStatistiky(QWidget* okno, ui::AppContext& context, const char* jmeno, RadkyMrizky* model);

// The first day of the month of that date.
inline QDate zacatekMesice(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}

} // namespace statistics
