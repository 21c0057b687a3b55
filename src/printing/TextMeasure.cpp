/*
 * Measures text in millimetres on a 1×1 QImage whose resolution is set to 1200 dpi. Qt's metrics
 * come back in device units and are converted at 25.4 / 1200 mm per unit. lines splits the text at
 * '\n' and drops a trailing '\r' from each piece. When wrapping, it lays each paragraph out with
 * QTextLayout at the requested width converted to device units.
 */
#include "printing/TextMeasure.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <QTextOption>

namespace printing {

namespace {

constexpr double kDpi = 1200.0;
constexpr double kMmPerUnit = 25.4 / kDpi;

} // namespace

TextMeasure::TextMeasure()
    : m_device(std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied))
{
    // 1200 / 0.0254 is about 47244.09 dots per metre. Adding 0.5 before the cast rounds it to
    // 47244.
    const int dotsPerMeter = int(kDpi / 0.0254 + 0.5);
    m_device->setDotsPerMeterX(dotsPerMeter);
    m_device->setDotsPerMeterY(dotsPerMeter);
}

TextMeasure::~TextMeasure() = default;

double TextMeasure::width(const QString& text, const QFont& font) const
{
    return QFontMetricsF(font, m_device.get()).horizontalAdvance(text) * kMmPerUnit;
}

double TextMeasure::lineSpacing(const QFont& font) const
{
    return QFontMetricsF(font, m_device.get()).lineSpacing() * kMmPerUnit;
}

QStringList TextMeasure::lines(const QString& text, const QFont& font, double widthMm, bool wrap) const
{
    QStringList paragraphs = text.split(u'\n');
    for (QString& p : paragraphs) {
        if (p.endsWith(u'\r'))
            p.chop(1);
    }
    if (!wrap)
        return paragraphs;

    QStringList result;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Example: 50 mm / (25.4 / 1200) gives about 2362.2 device units.
    const double width = widthMm / kMmPerUnit;
    for (const QString& paragraph : paragraphs) {
        const qsizetype before = result.size();
        QTextLayout layout(paragraph, font, m_device.get());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            result << piece;
        }
        layout.endLayout();
        // A paragraph that produced no layout line still adds an empty line, so blank lines keep
        // their place in the count.
        if (result.size() == before)
            result << QString();
    }
    return result;
}

} // namespace printing
