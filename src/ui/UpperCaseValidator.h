#pragma once

#include <QValidator>

namespace ui {

// Makes an edit field take what is typed or pasted in upper case.
class UpperCaseValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};

} // namespace ui
