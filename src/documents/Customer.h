#pragma once

#include <QDateTime>
#include <QString>

namespace documents {

// The station application's customer record, as the business-register
// look-up returns it: only lastName, street, city, postCode, dic and active_
// are filled, dic holding a one-character flag ("A": registered for VAT) and
// active_ the number of subjects the register found (0: none).
struct Customer
{
    int id = 0;
    int vehicleOwner = 0;
    QString firstName;
    QString lastName;
    QString title;
    QString street;
    QString city;
    QString postCode;
    QString ico;
    QString dic;
    int active_ = 0;
    int modifyByID = 0;
    QDateTime modificationDate;
};

} // namespace documents
