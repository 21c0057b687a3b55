#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>

// Pieces the document reports share.
namespace printing {

// The program line in the lower left corner of the A4 documents' footers.
inline const QString kProgramovyRadek = QStringLiteral("Orvix-Účtenky 2.4 (www.orvix.cz)");

// A colour of the configuration (red in the lowest byte, then green, then blue).
QColor barvaNastaveni(std::uint32_t barva);

// The scissors at both ends of the cut line between two documents on one sheet.
QImage obrazekNuzek();

} // namespace printing
