#pragma once

#include "common/Money.h"

#include <QString>

#include <ostream>

// The demo station's price list (orvix-stationdb --demo): suppliers 1 (STK,
// VAT payer, categories 1 "Technické prohlídky" and 3 "Ostatní služby") and
// 2 (emission station, rate 0 %, categories 2 and 3).
namespace priceListDemo {

constexpr int kStk = 1;
constexpr int kSme = 2;
constexpr int kTechnickeProhlidky = 1;
constexpr int kMereniEmisi = 2;
constexpr int kOstatniSluzby = 3;
constexpr int kPravidelna = 1; // description 1, priced for seven vehicle categories
constexpr int kDuplikat = 8;   // description 8, in category 3 for both suppliers
constexpr int kSazba0 = 1;     // UctenkySazbaDPH ids
constexpr int kSazba15 = 3;
constexpr int kSazba21 = 4;

// An amount written as in the tests' tables ("826.45").
inline common::Money castka(const char* text)
{
    return *common::Money::parse(QString::fromLatin1(text));
}

} // namespace priceListDemo

// Texts in the messages of failed expectations.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
