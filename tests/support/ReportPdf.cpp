/*
 * Writes a report to a PDF in a temporary folder and reads it back through the poppler
 * command-line tools, each started by runTool with its standard output parsed. Either constructor
 * writes the file once. Every query afterwards starts a fresh tool on the same path, so nothing is
 * cached. A tool that fails or cannot start gives empty output, which each query turns into an
 * empty or zero result rather than an error.
 */
#include "support/ReportPdf.h"

#include "printing/Document.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace testsupport {

ReportPdf::ReportPdf(const printing::Document& document)
    : ReportPdf([&document](const QString& path) { return document.writePdf(path); })
{
}

ReportPdf::ReportPdf(const std::function<bool(const QString& path)>& write)
    : m_path(m_dir.filePath(QStringLiteral("report.pdf")))
{
    if (!m_dir.isValid())
        m_error = QStringLiteral("no temporary folder");
    else if (!write(m_path) || !QFile::exists(m_path))
        m_error = QStringLiteral("the PDF was not written");
}

int ReportPdf::pageCount() const
{
    // A missing line or a failed pdfinfo gives an empty string, and so 0 pages.
    return info(QStringLiteral("Pages")).toInt();
}

QString ReportPdf::info(const QString& key) const
{
    const QString out = runTool(QStringLiteral("pdfinfo"), {m_path});
    for (const QString& line : out.split(u'\n')) {
        // The colon is part of the match, so the key Page matches neither Pages: nor Page size:.
        // For the line Pages:  2 the result is 2.
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    }
    return {};
}

QStringList ReportPdf::pages() const
{
    QStringList pages = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), m_path, QStringLiteral("-")})
                            .split(u'\f');
    // pdftotext ends every page with a form feed, the last one too.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

std::vector<ReportPdf::Word> ReportPdf::words(int page) const
{
    const QString number = QString::number(page);
    const QString xhtml = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), number,
                                                               QStringLiteral("-l"), number, m_path, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    constexpr double mmPerPoint = 25.4 / 72.0;
    std::vector<Word> words;
    for (auto m = word.globalMatch(xhtml); m.hasNext();) {
        const QRegularExpressionMatch w = m.next();
        QString text = w.captured(5);
        // &amp; is decoded last, so the text &amp;lt; becomes &lt; and not <.
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        // Points are 1/72 inch, so a coordinate of 72 becomes 25.4 mm.
        const QPointF topLeft(w.captured(1).toDouble() * mmPerPoint, w.captured(2).toDouble() * mmPerPoint);
        const QPointF bottomRight(w.captured(3).toDouble() * mmPerPoint, w.captured(4).toDouble() * mmPerPoint);
        words.push_back({text, QRectF(topLeft, bottomRight)});
    }
    return words;
}

QStringList ReportPdf::fonts() const
{
    QStringList names;
    const QStringList lines = runTool(QStringLiteral("pdffonts"), {m_path}).split(u'\n');
    static const QRegularExpression subsetPrefix(QStringLiteral("^[A-Z]{6}\\+"));
    // Starting at 2 skips pdffonts' heading line and the dashed rule under it. The name is the
    // first space-separated token of each row, and a tag such as ABCDEF+ is stripped from its
    // front.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString name = lines[i].section(u' ', 0, 0, QString::SectionSkipEmpty);
        if (!name.isEmpty())
            names << QString(name).remove(subsetPrefix);
    }
    return names;
}

QString ReportPdf::pagePng(int page, int dpi, const QString& target) const
{
    // Putting page and resolution in the name keeps renders of different pages or dpi apart.
    // -singlefile makes pdftoppm write exactly base plus .png.
    const QString base = m_dir.filePath(QStringLiteral("page-%1-%2").arg(page).arg(dpi));
    const QString page1 = QString::number(page);
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), page1, QStringLiteral("-l"), page1,
                                         QStringLiteral("-singlefile"), m_path, base});
    const QString png = base + QStringLiteral(".png");
    if (!QFile::exists(png))
        return {};
    if (target.isEmpty())
        return png;
    // QFile::copy does not overwrite an existing file, so an old target is removed first.
    QFile::remove(target);
    return QFile::copy(png, target) ? target : QString();
}

QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Standard error goes to the test's own, so standard output holds only the tool's result.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // A tool gets ten seconds to start and a minute to finish; missing either limit counts as
    // failure.
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000))
        return {};
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace testsupport
