#pragma once

#include "common/Money.h"

#include <QDate>
#include <QImage>
#include <QString>

namespace printing {

// The QR payment code of an invoice, drawn by libqrcodes.so of the program
// folder. The library is loaded by name for one invoice and released again,
// so a program without it still prints everything else.
class QrPlatba
{
public:
    struct Platba
    {
        QString prefix;
        QString cislo;
        QString banka;
        QString varSymbol;
        QString konstSymbol;
        common::Money castka;
        QDate splatnost;
        QString zprava;
    };

    static inline const QString kKnihovna = QStringLiteral("libqrcodes.so");

    // Loads the library and binds its functions; throws printing::Error
    // (NoLibrary) naming the library or the missing function.
    explicit QrPlatba(const QString& slozka);
    ~QrPlatba();
    QrPlatba(const QrPlatba&) = delete;
    QrPlatba& operator=(const QrPlatba&) = delete;

    // The code as a picture of size × size pixels; a null picture when the
    // values make no payment code (an account without a valid IBAN, say),
    // with the library's reason in chyba().
    QImage obrazek(const Platba& platba, int velikost = 400);
    const QString& chyba() const { return m_chyba; }

private:
    struct Funkce;
    void* m_knihovna = nullptr;
    Funkce* m_funkce = nullptr;
    QString m_chyba;
};

} // namespace printing
