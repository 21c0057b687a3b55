#pragma once

#include <QString>

namespace common {

// Czech company registration number (IČO): empty is valid; otherwise exactly
// eight digits whose last one is the mod-11 check digit of the first seven.
bool isValidIco(const QString& ico);

// A dotted IPv4 address: exactly four groups of one to three digits, each
// from 0 to 255 ("1.2.3.4.5" and "1.2.3.256" are refused).
bool isValidIpv4Text(const QString& text);

// The database host of the settings window: "localhost" in any case, a dotted
// IPv4 address, or a host name (labels of letters, digits and hyphens, none
// beginning or ending with a hyphen, at most 63 characters each). A text of
// digits and dots only is always taken as an address, so "10.1.1" is refused
// rather than looked up as a name.
bool isValidDatabaseHost(const QString& text);

} // namespace common
