#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace printing {
class Document;
}

namespace testsupport {

// A report written to a PDF file in a temporary folder and read back with the
// poppler tools, as a person would read the printout:
//
//   testsupport::ReportPdf pdf(report.layout());
//   ASSERT_TRUE(pdf.ok()) << pdf.error();
//   EXPECT_EQ(pdf.pageCount(), 2);                      // pdfinfo
//   EXPECT_TRUE(pdf.pages()[1].contains("List: 2 / 2")); // pdftotext -layout
//   pdf.pagePng(1, 100, "docs/screenshots/x.png");      // pdftoppm
class ReportPdf
{
public:
    // Writes the document with Document::writePdf.
    explicit ReportPdf(const printing::Document& document);
    // Lets the caller write the file (a QPrinter in PDF mode): write gets the path.
    explicit ReportPdf(const std::function<bool(const QString& path)>& write);

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString path() const { return m_path; }

    // pdfinfo's "Pages:".
    int pageCount() const;
    // One line of pdfinfo, such as "Title" or "Page size" (the text after the colon, trimmed).
    QString info(const QString& key) const;
    // The text of every page, laid out as on paper (pdftotext -layout).
    QStringList pages() const;
    QString text() const { return pages().join(u'\f'); }
    // The words of one page (from 1) with their boxes in millimetres from the
    // paper's top-left corner (pdftotext -bbox), in reading order.
    struct Word
    {
        QString text;
        QRectF box;
    };
    std::vector<Word> words(int page) const;
    // The names of the embedded fonts (pdffonts), without the subset prefix.
    QStringList fonts() const;
    // One page (from 1) as a PNG at the given resolution (pdftoppm); the file
    // lands at target, or in the temporary folder. Returns its path, empty on failure.
    QString pagePng(int page, int dpi, const QString& target = {}) const;
    QImage pageImage(int page, int dpi) const { return QImage(pagePng(page, dpi)); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_error;
};

// Runs a program to its end and returns what it wrote to standard output;
// empty when it could not start or ended with an error.
QString runTool(const QString& program, const QStringList& arguments);

} // namespace testsupport
