#pragma once

#include <QString>
#include <QStyle>

class QAbstractItemModel;
class QLabel;
class QTableView;
class QToolButton;
class QWidget;

namespace ui {
class AppContext;
}

// Parts that the lists and choosers of the documents share.
namespace documents {

class StrankovanyModel;

// The window's heading: its caption in bold, larger than the window's font.
QLabel* nadpisOkna(QWidget* okno, const QString& text);

// A clickable image (close, add, edit, delete) with its hint.
QToolButton* obrazek(QWidget* okno, const QString& jmeno, QStyle::StandardPixmap ikona, const QString& napoveda);

// A read-only grid of whole rows with clickable column titles.
QTableView* mrizka(QWidget* okno, const QString& jmeno, QAbstractItemModel* model);

// The configured font and the configured odd and even row colours.
void vzhledOkna(QWidget* okno, ui::AppContext& context, StrankovanyModel* model);

// Fits the columns to what the grid shows (the rows in view, never all rows
// of a long list) when the settings ask for it.
void prizpusobitSloupce(QTableView* mrizka, ui::AppContext& context);

} // namespace documents
