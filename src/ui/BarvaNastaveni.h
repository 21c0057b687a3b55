#pragma once

#include <QColor>

#include <cstdint>

namespace ui {

// A colour of the settings record, stored with red in the lowest byte, then
// green, then blue.
inline QColor barvaNastaveni(std::uint32_t hodnota)
{
    return QColor(int(hodnota & 0xFF), int((hodnota >> 8) & 0xFF), int((hodnota >> 16) & 0xFF));
}

} // namespace ui
