/*
 * Turns a settings colour integer into a QColor.
 */
#include "ui/Barva.h"

namespace ui {

QColor barvaNastaveni(std::uint32_t hodnota)
{
    // 0x00FF8000 gives red 0, green 128, blue 255; the top byte is dropped.
    return QColor(static_cast<int>(hodnota & 0xFF), static_cast<int>((hodnota >> 8) & 0xFF),
                  static_cast<int>((hodnota >> 16) & 0xFF));
}

} // namespace ui
