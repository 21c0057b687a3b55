/*
 * Builds a band element by element: each add method fills one Element of its kind and appends it
 * through add, which returns a reference into the band's vector. Text kinds share addTextElement,
 * whose text holds a label, a field name or a page-number format; a named image keeps its report
 * name there as well. Child bands are owned by their parent through unique_ptr and are returned by
 * reference so they can be set up further.
 */
#include "printing/Band.h"

#include <stdexcept>

namespace printing {

Element& Band::addTextElement(ElementKind kind, const QRectF& rect, const QString& text, const TextStyle& style)
{
    Element e;
    e.kind = kind;
    e.rect = rect;
    e.text = text;
    e.style = style;
    return add(std::move(e));
}

Element& Band::addLabel(const QRectF& rect, const QString& text, const TextStyle& style)
{
    return addTextElement(ElementKind::Label, rect, text, style);
}

Element& Band::addField(const QRectF& rect, const QString& field, const TextStyle& style)
{
    return addTextElement(ElementKind::Field, rect, field, style);
}

Element& Band::addHeaderField(const QRectF& rect, const QString& field, const TextStyle& style)
{
    return addTextElement(ElementKind::HeaderField, rect, field, style);
}

Element& Band::addText(const QRectF& rect, std::function<QString(const PrintContext&)> compute,
                       const TextStyle& style)
{
    // A computed element has no fixed text; compute supplies it each time it prints.
    Element& e = addTextElement(ElementKind::Computed, rect, QString(), style);
    e.compute = std::move(compute);
    return e;
}

Element& Band::addPageNumber(const QRectF& rect, const QString& format, const TextStyle& style)
{
    return addTextElement(ElementKind::PageNumber, rect, format, style);
}

Element& Band::addFrame(const QRectF& rect, const Pen& pen, const QColor& fill)
{
    Element e;
    e.kind = ElementKind::Frame;
    e.rect = rect;
    e.pen = pen;
    e.fill = fill;
    return add(std::move(e));
}

Element& Band::addLine(const QLineF& line, const Pen& pen)
{
    Element e;
    e.kind = ElementKind::Line;
    // The line's endpoints become the rectangle's corners, p1 as top-left and p2 as bottom-right,
    // with no normalization.
    e.rect = QRectF(line.p1(), line.p2());
    e.pen = pen;
    return add(std::move(e));
}

Element& Band::addImage(const QRectF& rect, const QImage& image, Qt::Alignment align)
{
    Element e;
    e.kind = ElementKind::Image;
    e.rect = rect;
    e.image = image;
    // An image keeps its alignment in the text style's align field.
    e.style.align = align;
    return add(std::move(e));
}

Element& Band::addImage(const QRectF& rect, const QString& reportImage, Qt::Alignment align)
{
    // The image stays null here; text holds the name under which the report stores it.
    Element& e = addImage(rect, QImage(), align);
    e.text = reportImage;
    return e;
}

Element& Band::add(Element element)
{
    m_elements.push_back(std::move(element));
    // The reference points into the vector, so a later push_back may reallocate it and leave the
    // reference dangling.
    return m_elements.back();
}

Element& Band::element(const QString& name)
{
    return findElement(m_elements, name);
}

Band& Band::addChild(double height)
{
    // Children live on the heap, so a reference returned earlier stays valid as more children are
    // added.
    m_children.push_back(std::make_unique<Band>(BandKind::Child, height));
    return *m_children.back();
}

Element& findElement(std::vector<Element>& elements, const QString& name)
{
    for (Element& e : elements) {
        // The first match is returned; a later element with the same name cannot be reached by
        // name.
        if (e.name == name)
            return e;
    }
    throw std::invalid_argument("printing: no element named " + name.toStdString());
}

} // namespace printing
