#pragma once

#include <string>

namespace termlink {

// Kept apart from the rest of the library (target termlink_cardmask, no Qt,
// nothing of the program) so that the program's card runner masks its own
// logs by the same rule.
//
// The library log is a plain file on a shared station computer, so no card
// number may appear in it whole. Digits joined by nothing, a single space or a
// single dash form one group ("4761 7390 0101 0010", "4761-7390-...");
// in every group of 13 or more digits, whatever stands beside it (letters
// included, "KARTA4761739001010010"), and in the "P" field of a message, every
// digit but the first six and the last four of the group becomes "*". Only
// text from position `from` on is looked at, so that the all-digit header of
// a message stays readable.
// Returns the masked copy.
std::string maskCardNumbers(std::string text, std::size_t from = 0);

// A value known to be a card number (the "P" field, the output tree's card
// number): every digit but the first six and the last four becomes "*",
// whatever its length.
std::string maskCardNumber(std::string number);

} // namespace termlink
