// Writes the sample reports of the engine's tests as PDF and PNG:
//   printing_sample <folder>
// sample-receipt.pdf/.png  two copies of a three-line A4 receipt on one sheet
// sample-tillroll-N.png     the pages of a long 80 mm till-roll receipt

#include "SampleReceipt.h"

#include "support/ReportPdf.h"
#include "support/ScreenshotFolder.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace {

bool save(const printing::Report& report, const QString& folder, const QString& name, int dpi)
{
    const printing::Document document = report.layout();
    for (const QString& warning : document.warnings())
        QTextStream(stderr) << name << ": " << warning << "\n";
    testsupport::ReportPdf pdf(document);
    if (!pdf.ok())
        return false;
    QFile::remove(folder + "/" + name + ".pdf");
    QFile::copy(pdf.path(), folder + "/" + name + ".pdf");
    for (int page = 1; page <= document.pageCount(); ++page) {
        const QString png = document.pageCount() == 1 ? name + ".png" : QStringLiteral("%1-%2.png").arg(name).arg(page);
        if (pdf.pagePng(page, dpi, folder + "/" + png).isEmpty())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QString folder = testsupport::screenshotFolder(argc, argv, "printing_sample");
    if (folder.isEmpty())
        return 2;
    const bool ok = save(*sample::receipt({.lines = 3, .copies = 2}), folder, "sample-receipt", 100)
                    && save(*sample::tillRoll(70, false), folder, "sample-tillroll", 150);
    return ok ? 0 : 1;
}
