#pragma once

#include "db/schema/UctenkyDoklad.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace documents {

// A row of the issued-documents register: the document with the names of
// its customer and issuer as the grid shows them.
struct DokladRadek
{
    using Platba = db::schema::UctenkyDoklad::Platba;
    using FaPlneUhrazeno = db::schema::UctenkyDoklad::FaPlneUhrazeno;

    int id = 0;
    QDate datum;
    QTime cas;
    QString doklad;
    bool storno = false;
    QString celkem; // "1210,00 Kč"
    int operatorId = 0;
    QString operatorName; // "Nováková Jana"
    QString zakaznik;
    QString ico;
    QString city;
    Platba druhPlatby = Platba::Hotove;
    bool fakturovano = false;
    QString platba; // "Hotově", "Faktura", "Kartou"
    bool kartaUhrazeno = false;
    QString regZnacka;
    QDate faVystavena;
    QDate faDatumPlneni;
    QDate faSplatna;
    QDate faUhrazena;
    FaPlneUhrazeno faPlneUhrazeno = FaPlneUhrazeno::Neuhrazeno;

    bool jeFaktura() const { return druhPlatby == Platba::Faktura && fakturovano; }
    bool jePodklad() const { return druhPlatby == Platba::Faktura && !fakturovano; }
    bool neuhrazenaFaktura() const { return jeFaktura() && faPlneUhrazeno != FaPlneUhrazeno::PlneUhrazeno; }
};

} // namespace documents
