/*
 * Edits one print's copy of a band: element and add work on the borrowed element list, and
 * insertSpace reshapes that list and grows the height.
 */
#include "printing/BandPrint.h"

#include "printing/Band.h"

namespace printing {

Element& BandPrint::element(const QString& name)
{
    return findElement(m_elements, name);
}

Element& BandPrint::add(Element element)
{
    m_elements.push_back(std::move(element));
    return m_elements.back();
}

void BandPrint::insertSpace(double y, double mm)
{
    for (Element& e : m_elements) {
        // Example, 5 mm at y=20: a field at top 20 moves to 25, a frame spanning 10–30 grows to
        // 10–35, and a field at 10–15 stays; text crossing y neither moves nor grows.
        if (e.rect.top() >= y)
            e.rect.translate(0, mm);
        else if (e.rect.bottom() > y && (e.kind == ElementKind::Frame || e.kind == ElementKind::Line))
            e.rect.setHeight(e.rect.height() + mm);
    }
    m_height += mm;
}

} // namespace printing
