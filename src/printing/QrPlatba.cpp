/*
 * Draws the QR payment code of an invoice with a shared library loaded at run time. The
 * constructor opens the library from a given folder and binds each function it uses into a private
 * table; any missing piece throws, and nothing stays open. obrazek() then creates a payment handle
 * in the library, sets every payment field on it, asks for a base64-encoded PNG and decodes that
 * into a QImage. Every string the library hands back, and the handle itself, is released before
 * the call returns.
 */
#include "printing/QrPlatba.h"

#include "printing/Error.h"

#include "qrcodes/Spayd.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <memory>

namespace printing {

// One function pointer per library export, each typed from the header's declaration so a
// mismatched signature fails to compile.
struct QrPlatba::Funkce
{
    decltype(&SPAYD_Create) Create = nullptr;
    decltype(&SPAYD_Free) Free = nullptr;
    decltype(&SPAYD_SetPrefixAccount) SetPrefixAccount = nullptr;
    decltype(&SPAYD_SetAccountNumber) SetAccountNumber = nullptr;
    decltype(&SPAYD_SetBankCode) SetBankCode = nullptr;
    decltype(&SPAYD_SetVariableSymbol) SetVariableSymbol = nullptr;
    decltype(&SPAYD_SetConstantSymbol) SetConstantSymbol = nullptr;
    decltype(&SPAYD_SetAmount) SetAmount = nullptr;
    decltype(&SPAYD_SetDueDateTDate) SetDueDateTDate = nullptr;
    decltype(&SPAYD_SetImmediatePayment) SetImmediatePayment = nullptr;
    decltype(&SPAYD_SetMessageRecipient) SetMessageRecipient = nullptr;
    decltype(&SPAYD_GenerateQR) GenerateQR = nullptr;
    decltype(&SPAYD_FreeMemStr) FreeMemStr = nullptr;
    decltype(&SPAYD_GetLastError) GetLastError = nullptr;
};

namespace {

// F is deduced from the member being filled, so one template binds every pointer; dlsym's untyped
// result is cast to that type.
template <typename F>
void navazat(void* knihovna, const char* nazev, F& funkce)
{
    funkce = reinterpret_cast<F>(::dlsym(knihovna, nazev));
    if (!funkce)
        throw Error(Error::Cause::NoLibrary,
                    QStringLiteral("Chybí exportovaná funkce v knihovně: %1").arg(QLatin1String(nazev)));
}

// The OLE Automation date the library takes: days since 30 December 1899.
double oleDatum(const QDate& datum)
{
    // An invalid or null date becomes 0.0. Example: 1 January 1900 is two days after 30 December
    // 1899, so it gives 2.0.
    return datum.isValid() ? double(QDate(1899, 12, 30).daysTo(datum)) : 0.0;
}

// Returns a pointer into the QString's own buffer, so it is only usable while that string lives;
// obrazek() passes fields of platba, which outlive the setter calls.
const char16_t* utf16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

} // namespace

QrPlatba::QrPlatba(const QString& slozka)
{
    const QString cesta = QDir(slozka).filePath(kKnihovna);
    // RTLD_NOW resolves all of the library's symbols at load, so an unresolved dependency fails
    // here rather than at the first call; RTLD_LOCAL keeps its symbols out of later lookups by
    // other libraries.
    m_knihovna = ::dlopen(QFile::encodeName(cesta).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_knihovna)
        throw Error(Error::Cause::NoLibrary, QStringLiteral("Nelze načíst %1").arg(kKnihovna));
    // The table stays owned by the unique_ptr until every function is bound, so a throw from
    // navazat frees it on its own.
    auto funkce = std::make_unique<Funkce>();
    try {
        navazat(m_knihovna, "SPAYD_Create", funkce->Create);
        navazat(m_knihovna, "SPAYD_Free", funkce->Free);
        navazat(m_knihovna, "SPAYD_SetPrefixAccount", funkce->SetPrefixAccount);
        navazat(m_knihovna, "SPAYD_SetAccountNumber", funkce->SetAccountNumber);
        navazat(m_knihovna, "SPAYD_SetBankCode", funkce->SetBankCode);
        navazat(m_knihovna, "SPAYD_SetVariableSymbol", funkce->SetVariableSymbol);
        navazat(m_knihovna, "SPAYD_SetConstantSymbol", funkce->SetConstantSymbol);
        navazat(m_knihovna, "SPAYD_SetAmount", funkce->SetAmount);
        navazat(m_knihovna, "SPAYD_SetDueDateTDate", funkce->SetDueDateTDate);
        navazat(m_knihovna, "SPAYD_SetImmediatePayment", funkce->SetImmediatePayment);
        navazat(m_knihovna, "SPAYD_SetMessageRecipient", funkce->SetMessageRecipient);
        navazat(m_knihovna, "SPAYD_GenerateQR", funkce->GenerateQR);
        navazat(m_knihovna, "SPAYD_FreeMemStr", funkce->FreeMemStr);
        navazat(m_knihovna, "SPAYD_GetLastError", funkce->GetLastError);
    } catch (...) {
        ::dlclose(m_knihovna);
        // The library is closed before the error propagates, because the destructor does not run
        // for a constructor that throws.
        throw;
    }
    m_funkce = funkce.release();
}

QrPlatba::~QrPlatba()
{
    delete m_funkce;
    ::dlclose(m_knihovna);
}

QImage QrPlatba::obrazek(const Platba& platba, int velikost)
{
    const Funkce& f = *m_funkce;
    // Cleared first so chyba() describes only this call.
    m_chyba.clear();
    const int32_t handle = f.Create();
    if (handle <= 0) {
        m_chyba = QStringLiteral("Nelze vytvořit platební údaje.");
        return {};
    }
    // The setters check each value on their own; the code is checked as a
    // whole when it is drawn, so their results are not needed here.
    f.SetPrefixAccount(handle, utf16(platba.prefix));
    f.SetAccountNumber(handle, utf16(platba.cislo));
    f.SetBankCode(handle, utf16(platba.banka));
    f.SetVariableSymbol(handle, utf16(platba.varSymbol));
    f.SetConstantSymbol(handle, utf16(platba.konstSymbol));
    // Example: 150050 from cents() is passed as 1500.5.
    f.SetAmount(handle, double(platba.castka.cents()) / 100.0);
    f.SetDueDateTDate(handle, oleDatum(platba.splatnost));
    f.SetImmediatePayment(handle, 0);
    f.SetMessageRecipient(handle, utf16(platba.zprava));
    static const char16_t kBezVoleb[] = u"";
    char16_t* base64 = f.GenerateQR(handle, SPAYD_QR_PNG_BASE64, kBezVoleb, velikost);
    QImage obrazek;
    if (base64) {
        // The library returns base64 text as UTF-16; converting it to Latin-1 gives the bytes
        // fromBase64 needs. The string is freed right after decoding, before the PNG is parsed.
        const QByteArray png = QByteArray::fromBase64(QString::fromUtf16(base64).toLatin1());
        f.FreeMemStr(base64);
        obrazek.loadFromData(png, "PNG");
        if (obrazek.isNull())
            m_chyba = QStringLiteral("Obrázek QR kódu nelze načíst.");
    } else if (char16_t* duvod = f.GetLastError(handle)) {
        m_chyba = QString::fromUtf16(duvod);
        f.FreeMemStr(duvod);
    }
    // The handle is freed on every path once it was created, whether or not a picture came out.
    f.Free(handle);
    return obrazek;
}

} // namespace printing
