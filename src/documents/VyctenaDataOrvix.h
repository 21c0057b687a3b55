#pragma once

#include <QString>

namespace documents {

// The vehicle of an inspection page of ISTP, as the page shows it. VIN,
// RegZnacka, CisloTP and Protokol are upper-cased when read; the other texts
// are as found. DatumRegistrace is the page's text (see
// VymennySoubor::datumRegistrace for the date it stands for).
struct VyctenaDataOrvix
{
    QString DruhProhlidky;    // inspection type name
    QString Druh;             // vehicle type (VehicleType.name)
    QString Kategorie;        // vehicle category (VehicleCategory.name)
    QString Provedeni;        // design
    QString TovarniZnacka;    // make (VehicleMark.name)
    QString ObchOznaceni;     // model (VehicleMarkType.name)
    QString VIN;
    QString TypMotoru;        // engine type
    QString DatumRegistrace;  // date of first registration, as text
    QString RegZnacka;        // registration number
    QString CisloTP;          // number of the registration certificate
    QString Protokol;         // protocol number of the inspection
};

} // namespace documents
