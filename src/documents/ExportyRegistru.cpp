/*
 * Offers the register's two exports from a context menu and runs them. Each asks for a file name
 * in the folder last used, reconnects the database, runs IsdocExport or CsvExport, and turns an
 * ExportError or db::Error into a Czech warning with the stop icon. m_slozka is the only state
 * kept between exports.
 */
#include "documents/ExportyRegistru.h"

#include "documents/CsvExport.h"
#include "documents/DokladRadek.h"
#include "documents/ExportError.h"
#include "documents/IsdocExport.h"
#include "documents/ZadaniSeznamu.h"

#include "db/Error.h"
#include "db/Firebird.h"
#include "ui/AppContext.h"
#include "ui/Zpravy.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>

namespace documents {

ExportyRegistru::ExportyRegistru(ui::AppContext& context, QWidget* okno)
    : QObject(okno)
    , m_context(context)
    , m_okno(okno)
    , m_slozka(QDir::homePath())
{
}

void ExportyRegistru::pridatDoMenu(QMenu& menu, const DokladRadek* radek, const ZadaniSeznamu& zadani, bool maRadky)
{
    QAction* isdoc = menu.addAction(QStringLiteral("Export ISDOC"));
    isdoc->setObjectName(QStringLiteral("actExportIsdoc"));
    isdoc->setEnabled(radek && radek->jeFaktura() && !radek->storno);
    if (radek) {
        // The row is copied into the lambda because the action fires after this call returns. When
        // there is no row, no copy is taken and the action stays unconnected.
        const DokladRadek kopie = *radek;
        connect(isdoc, &QAction::triggered, this, [this, kopie] { exportIsdoc(kopie); });
    }
    QAction* csv = menu.addAction(QStringLiteral("Export CSV"));
    csv->setObjectName(QStringLiteral("actExportCsv"));
    csv->setEnabled(maRadky);
    connect(csv, &QAction::triggered, this, [this, zadani] { exportCsv(zadani); });
}

QString ExportyRegistru::nazevIsdoc(const QString& cisloDokladu)
{
    QString nazev = cisloDokladu.trimmed();
    // Each slash, backslash, colon, asterisk, question mark, quote, angle bracket, pipe and
    // control character becomes a dash. A number that is empty after trimming gives
    // "faktura.isdoc".
    for (QChar& c : nazev) {
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20)
            c = u'-';
    }
    return (nazev.isEmpty() ? QStringLiteral("faktura") : nazev) + QStringLiteral(".isdoc");
}

QString ExportyRegistru::soubor(const QString& titulek, const QString& navrh, const QString& filtr)
{
    // The proposed name is put in the last folder. A cancelled dialog returns an empty path and
    // leaves the folder unchanged.
    const QString cesta = QFileDialog::getSaveFileName(m_okno, titulek, QDir(m_slozka).filePath(navrh), filtr);
    if (!cesta.isEmpty())
        m_slozka = QFileInfo(cesta).absolutePath();
    return cesta;
}

bool ExportyRegistru::exportIsdoc(const DokladRadek& radek)
{
    const QString cesta = soubor(QStringLiteral("Export faktury ve formátu ISDOC"), nazevIsdoc(radek.doklad),
                                 QStringLiteral("Faktura ISDOC (*.isdoc);;Všechny soubory (*)"));
    if (cesta.isEmpty())
        return false;
    try {
        m_context.reConn();
        IsdocExport(m_context.firebird().connection()).write(radek.id, cesta);
        return true;
    } catch (const ExportError& e) {
        ui::varovani(m_okno, QStringLiteral("Fakturu nelze exportovat.\n\n") + e.message(), ui::Ikona::Stop);
    } catch (const db::Error& e) {
        ui::varovani(m_okno, QStringLiteral("Fakturu nelze exportovat.\n\n") + e.message(), ui::Ikona::Stop);
    }
    return false;
}

bool ExportyRegistru::exportCsv(const ZadaniSeznamu& zadani)
{
    const QString navrh
        = QStringLiteral("Vydané doklady %1 - %2.csv")
              .arg(zadani.od.toString(QStringLiteral("d.M.yyyy")), zadani.do_.toString(QStringLiteral("d.M.yyyy")));
    const QString cesta = soubor(QStringLiteral("Export seznamu dokladů do CSV"), navrh,
                                 QStringLiteral("Soubor CSV (*.csv);;Všechny soubory (*)"));
    if (cesta.isEmpty())
        return false;
    // A 0 to 0 range shows a busy bar until the callback sets the maximum. An export finishing
    // within 500 ms never shows the window.
    QProgressDialog prubeh(QStringLiteral("Export seznamu dokladů…"), QStringLiteral("Přerušit"), 0, 0, m_okno);
    prubeh.setObjectName(QStringLiteral("dlgPrubehExportu"));
    prubeh.setWindowModality(Qt::WindowModal);
    prubeh.setMinimumDuration(500);
    try {
        m_context.reConn();
        CsvExport(m_context.firebird()).write(zadani, cesta, [&prubeh](int hotovo, int celkem) {
            prubeh.setMaximum(celkem);
            prubeh.setValue(hotovo);
            // Returns false once Přerušit is pressed; a Cancelled ExportError that follows is
            // caught without a warning.
            return !prubeh.wasCanceled();
        });
        return true;
    } catch (const ExportError& e) {
        // The progress window is closed before the warning so it does not stay over it.
        prubeh.close();
        if (e.cause() != ExportError::Cause::Cancelled)
            ui::varovani(m_okno, QStringLiteral("Seznam nelze exportovat.\n\n") + e.message(), ui::Ikona::Stop);
    } catch (const db::Error& e) {
        prubeh.close();
        ui::varovani(m_okno, QStringLiteral("Seznam nelze exportovat.\n\n") + e.message(), ui::Ikona::Stop);
    }
    return false;
}

} // namespace documents
