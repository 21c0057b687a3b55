#pragma once

#include <QString>

namespace common {

// Czech company registration number (IČO): empty is valid; otherwise exactly
// eight digits whose last one is the mod-11 check digit of the first seven.
bool isValidIco(const QString& ico);

// The dotted IPv4 text accepted for the database host: shorter than 16
// characters, not beginning with ".", only digits and dots, groups of at most
// three digits below 256, every dot followed by a digit, at least three dots.
bool isValidIpv4Text(const QString& text);

} // namespace common
