#include "documents/VinValidator.h"

#include "documents/ZadaniVozidla.h"

namespace documents {

QValidator::State VinValidator::validate(QString& input, int& pos) const
{
    const QString pred = input.left(pos);
    input = ZadaniVozidla::textVin(input);
    // The cursor stays behind what was typed, less what was left out.
    pos = int(ZadaniVozidla::textVin(pred).size());
    return Acceptable;
}

} // namespace documents
