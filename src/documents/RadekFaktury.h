#pragma once

#include "common/Money.h"

#include <QDate>
#include <QString>

namespace documents {

// One line of the invoice window: an item of a waiting invoice basis of the
// customer, or a text line (faText > 0) placed between them.
struct RadekFaktury
{
    int id = 0; // UctenkyUkon.id
    bool selected = false;
    QDate datum;
    int faText = 0;
    int poradi = 0;
    int dokladId = 0;
    QString doklad; // the basis's number
    QString popis;
    QString regZnacka;
    QString vin;
    QString cena; // "500,00 Kč"; empty for a text line
    common::Money cenaSDPH;

    bool jeText() const { return faText > 0; }
};

} // namespace documents
