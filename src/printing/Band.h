#pragma once

#include "printing/Element.h"

#include <QColor>
#include <QImage>
#include <QLineF>

#include <functional>
#include <memory>
#include <vector>

namespace printing {

class BandPrint;
class PrintContext;

enum class BandKind {
    PageHeader,   // top of every page
    Title,        // first page only, under the page header
    ColumnHeader, // every page, under the page header (and the title)
    GroupHeader,  // when a group's field changes, before its first row
    Detail,       // once per detail row
    GroupFooter,  // after a group's last row
    Summary,      // once, after the last row and group footer
    PageFooter,   // bottom of every page
    ReportEnd,    // once, the very last band
    Child,        // follows its parent band each time the parent's turn comes
};

// A horizontal strip of a page: a height in millimetres, the elements on it and
// the rules of when and how it prints. The band spans the width inside the margins.
class Band
{
public:
    using Condition = std::function<bool(const PrintContext&)>;
    using Hook = std::function<void(BandPrint&)>;
    using ColorFunction = std::function<QColor(const PrintContext&)>;

    explicit Band(BandKind kind, double height = 0.0) : m_kind(kind), m_height(height) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return m_kind; }
    double height() const { return m_height; }
    Band& setHeight(double mm) { m_height = mm; return *this; }

    // The band prints only when the condition holds (its children are asked on their own).
    Band& setPrintWhen(Condition condition) { m_printWhen = std::move(condition); return *this; }
    // Runs on a copy of the band before each print: may change its height,
    // background, visibility and its elements (BandPrint).
    Band& setBeforePrint(Hook hook) { m_beforePrint = std::move(hook); return *this; }
    // A background over the whole band: a fixed colour, or one per print (alternating rows).
    Band& setBackground(const QColor& color) { m_background = color; return *this; }
    Band& setBackground(ColorFunction color) { m_backgroundFunction = std::move(color); return *this; }

    // The band and its children go to the next page together when they do not fit.
    Band& setKeepTogether(bool on = true) { m_keepTogether = on; return *this; }
    // The band goes to the next page with whatever prints after it (group headers
    // do this from the start, so a header never ends a page alone).
    Band& setKeepWithNext(bool on = true) { m_keepWithNext = on; return *this; }
    Band& setNewPageBefore(bool on = true) { m_newPageBefore = on; return *this; }
    Band& setNewPageAfter(bool on = true) { m_newPageAfter = on; return *this; }
    // The band sits at the bottom of the page's free space (above the page footer).
    Band& setAlignToBottom(bool on = true) { m_alignToBottom = on; return *this; }
    // Page header and footer only.
    Band& setPrintOnFirstPage(bool on) { m_printOnFirstPage = on; return *this; }
    Band& setPrintOnLastPage(bool on) { m_printOnLastPage = on; return *this; }

    // Elements. The returned reference is valid until the next element is added.
    Element& addLabel(const QRectF& rect, const QString& text, const TextStyle& style = {});
    Element& addField(const QRectF& rect, const QString& field, const TextStyle& style = {});
    Element& addHeaderField(const QRectF& rect, const QString& field, const TextStyle& style = {});
    Element& addText(const QRectF& rect, std::function<QString(const PrintContext&)> compute,
                     const TextStyle& style = {});
    // "List: %1 / %2": %1 is the page number, %2 the page count.
    Element& addPageNumber(const QRectF& rect, const QString& format, const TextStyle& style = {});
    Element& addFrame(const QRectF& rect, const Pen& pen = {}, const QColor& fill = {});
    Element& addLine(const QLineF& line, const Pen& pen = {});
    Element& addImage(const QRectF& rect, const QImage& image, Qt::Alignment align = Qt::AlignCenter);
    // An image the report holds under a name (Report::setImage), such as a logo or a QR code.
    Element& addImage(const QRectF& rect, const QString& reportImage, Qt::Alignment align = Qt::AlignCenter);
    Element& add(Element element);

    // The element of that name; std::invalid_argument when there is none.
    Element& element(const QString& name);
    const std::vector<Element>& elements() const { return m_elements; }

    // A child band printed right after this one, each time this band's turn comes.
    Band& addChild(double height);
    const std::vector<std::unique_ptr<Band>>& children() const { return m_children; }

    const Condition& printWhen() const { return m_printWhen; }
    const Hook& beforePrint() const { return m_beforePrint; }
    const QColor& background() const { return m_background; }
    const ColorFunction& backgroundFunction() const { return m_backgroundFunction; }
    bool keepTogether() const { return m_keepTogether; }
    bool keepWithNext() const { return m_keepWithNext; }
    bool newPageBefore() const { return m_newPageBefore; }
    bool newPageAfter() const { return m_newPageAfter; }
    bool alignToBottom() const { return m_alignToBottom; }
    bool printOnFirstPage() const { return m_printOnFirstPage; }
    bool printOnLastPage() const { return m_printOnLastPage; }

private:
    Element& addTextElement(ElementKind kind, const QRectF& rect, const QString& text, const TextStyle& style);

    BandKind m_kind;
    double m_height;
    Condition m_printWhen;
    Hook m_beforePrint;
    QColor m_background;
    ColorFunction m_backgroundFunction;
    bool m_keepTogether = false;
    bool m_keepWithNext = false;
    bool m_newPageBefore = false;
    bool m_newPageAfter = false;
    bool m_alignToBottom = false;
    bool m_printOnFirstPage = true;
    bool m_printOnLastPage = true;
    std::vector<Element> m_elements;
    std::vector<std::unique_ptr<Band>> m_children;
};

// Finds an element by name in a list of them; std::invalid_argument when there is none.
Element& findElement(std::vector<Element>& elements, const QString& name);

} // namespace printing
