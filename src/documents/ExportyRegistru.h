#pragma once

#include <QObject>
#include <QString>

class QMenu;
class QWidget;

namespace ui {
class AppContext;
}

namespace documents {

struct DokladRadek;
struct ZadaniSeznamu;

// The exports of the issued-documents register: "Export ISDOC" of the
// invoice in the current row and "Export CSV" of the rows listed. Each asks
// for the file with a save dialog, shows a progress window while a long list
// is written and tells the operator in Czech why nothing was written.
class ExportyRegistru : public QObject
{
public:
    ExportyRegistru(ui::AppContext& context, QWidget* okno);

    // Adds the two entries; ISDOC only for an invoice row, CSV when the list has rows.
    void pridatDoMenu(QMenu& menu, const DokladRadek* radek, const ZadaniSeznamu& zadani, bool maRadky);

    // False when the operator cancelled or the export failed (after telling why).
    bool exportIsdoc(const DokladRadek& radek);
    bool exportCsv(const ZadaniSeznamu& zadani);

    // "FA00041/26" → "FA00041-26.isdoc": characters no file name may hold become "-".
    static QString nazevIsdoc(const QString& cisloDokladu);

private:
    QString soubor(const QString& titulek, const QString& navrh, const QString& filtr);

    ui::AppContext& m_context;
    QWidget* m_okno;
    QString m_slozka;
};

} // namespace documents
