#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>

class QImage;

namespace printing {

// Measures text for the layout on a reference device of 1200 dpi (the
// resolution of the PDFs), in millimetres. Fonts have hinting off, so the
// figures hold on any device within rounding.
class TextMeasure
{
public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    double width(const QString& text, const QFont& font) const;
    // The distance from one line's top to the next one's.
    double lineSpacing(const QFont& font) const;
    // The text's lines: its own line breaks, and with wrap each paragraph
    // broken at word boundaries (inside a word when one word is too long) to
    // fit widthMm. Trailing blanks of a broken line are dropped.
    QStringList lines(const QString& text, const QFont& font, double widthMm, bool wrap) const;

private:
    std::unique_ptr<QImage> m_device;
};

} // namespace printing
