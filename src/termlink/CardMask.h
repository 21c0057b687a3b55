#pragma once

#include <string>

namespace termlink {

// The library log is a plain file on a shared station computer, so no card
// number may appear in it whole: in the "P" field of a message, and in any run
// of 13 to 19 digits not glued to a letter (a card number inside a ticket
// text), every digit but the first six and the last four becomes "*". Only
// text from position `from` on is looked at, so that the all-digit header of
// a message stays readable.
// Returns the masked copy.
std::string maskCardNumbers(std::string text, std::size_t from = 0);

} // namespace termlink
