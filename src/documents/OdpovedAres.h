#pragma once

#include "documents/SubjektAres.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace documents {

// Reading an answer of the business register ARES: the JSON of today's REST
// service and, as a second reader, the standard-data XML of the former
// service, which the station's files may still name.
class OdpovedAres
{
public:
    // The seat of a subject as the register gives it.
    struct Sidlo
    {
        QString nazevUlice;
        QString cisloDomovni;
        QString cisloOrientacni;   // with its letter ("3a")
        QString nazevObce;
        QString nazevCastiObce;
        QString psc;
    };

    // The subject of a JSON answer (status 200); nothing when the body is
    // not a JSON object.
    static std::optional<SubjektAres> zJson(const QByteArray& telo);

    // The line-based reader of the standard-data XML: each trimmed line that
    // holds an opening marker (<are:Obchodni_firma>, <dtt:Nazev_ulice>, …)
    // gives the text behind the marker up to its closing marker.
    static SubjektAres zXml(const QByteArray& telo);

    // The result fields from the seat: house number "12/3a" with an
    // orientation number; the city as the municipality, its part (when the
    // part's name holds the municipality's name) or "municipality-part"; the
    // street as "street house number", or "city house number" without a street.
    static Customer slozit(const QString& nazev, const Sidlo& sidlo, const QString& priznakDic, int pocet);
};

} // namespace documents
