#pragma once

#include "printing/Element.h"

#include <QColor>

#include <vector>

namespace printing {

class PrintContext;

// One print of a band as its before-print hook sees it: a copy of the band's
// height, background and elements that the hook may change for this print only.
class BandPrint
{
public:
    BandPrint(const PrintContext& context, std::vector<Element>& elements, double height, const QColor& background,
              bool newPageAfter)
        : m_context(context), m_elements(elements), m_height(height), m_background(background)
        , m_newPageAfter(newPageAfter)
    {
    }

    const PrintContext& context() const { return m_context; }

    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }
    // false: the band (not its children) is left out this time.
    bool isVisible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }
    const QColor& background() const { return m_background; }
    void setBackground(const QColor& color) { m_background = color; }
    // What follows this print of the band starts on a new page.
    bool newPageAfter() const { return m_newPageAfter; }
    void setNewPageAfter(bool on) { m_newPageAfter = on; }

    // The element of that name; std::invalid_argument when there is none.
    Element& element(const QString& name);
    std::vector<Element>& elements() { return m_elements; }
    // Adds an element to this print only. The returned reference is valid
    // until the next element is added.
    Element& add(Element element);
    // Makes room of mm millimetres at the height y for this print: elements
    // from y down move down, frames and lines that cross y grow, and so does
    // the band.
    void insertSpace(double y, double mm);

private:
    const PrintContext& m_context;
    std::vector<Element>& m_elements;
    double m_height;
    QColor m_background;
    bool m_newPageAfter;
    bool m_visible = true;
};

} // namespace printing
