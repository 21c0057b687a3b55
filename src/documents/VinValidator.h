#pragma once

#include <QValidator>

namespace documents {

// The VIN field: digits and letters in upper case, the Czech keyboard's
// number row as its digits, I, O and Q as the digits they look like; any
// other character is left out (ZadaniVozidla::textVin).
class VinValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};

} // namespace documents
