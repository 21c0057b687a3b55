#pragma once

#include <QColor>

#include <cstdint>

namespace ui {

// A colour of the settings record: an integer with red in the lowest byte,
// then green, then blue.
QColor barvaNastaveni(std::uint32_t hodnota);

} // namespace ui
