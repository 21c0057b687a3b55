#include "printing/BandPrint.h"

#include "printing/Band.h"

namespace printing {

Element& BandPrint::element(const QString& name)
{
    return findElement(m_elements, name);
}

} // namespace printing
