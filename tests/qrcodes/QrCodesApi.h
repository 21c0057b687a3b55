#pragma once

#include "qrcodes/Spayd.h"

#include <string>

// The functions of libqrcodes.so, bound by name the way the program binds
// them; the library is loaded once per test process.
struct QrCodesApi
{
    decltype(&SPAYD_Create) Create = nullptr;
    decltype(&SPAYD_Free) Free = nullptr;
    decltype(&SPAYD_SetBankAccount) SetBankAccount = nullptr;
    decltype(&SPAYD_GetBankAccount) GetBankAccount = nullptr;
    decltype(&SPAYD_SetPrefixAccount) SetPrefixAccount = nullptr;
    decltype(&SPAYD_SetAccountNumber) SetAccountNumber = nullptr;
    decltype(&SPAYD_SetBankCode) SetBankCode = nullptr;
    decltype(&SPAYD_SetIBAN) SetIBAN = nullptr;
    decltype(&SPAYD_GetIBAN) GetIBAN = nullptr;
    decltype(&SPAYD_IsValidIBAN) IsValidIBAN = nullptr;
    decltype(&SPAYD_SetAmount) SetAmount = nullptr;
    decltype(&SPAYD_SetDueDateStr) SetDueDateStr = nullptr;
    decltype(&SPAYD_SetDueDateTDate) SetDueDateTDate = nullptr;
    decltype(&SPAYD_SetVariableSymbol) SetVariableSymbol = nullptr;
    decltype(&SPAYD_SetConstantSymbol) SetConstantSymbol = nullptr;
    decltype(&SPAYD_SetSpecificSymbol) SetSpecificSymbol = nullptr;
    decltype(&SPAYD_SetMessageRecipient) SetMessageRecipient = nullptr;
    decltype(&SPAYD_SetImmediatePayment) SetImmediatePayment = nullptr;
    decltype(&SPAYD_GetCode) GetCode = nullptr;
    decltype(&SPAYD_GenerateQR) GenerateQR = nullptr;
    decltype(&SPAYD_FreeMemStr) FreeMemStr = nullptr;
    decltype(&SPAYD_GetLastError) GetLastError = nullptr;
    decltype(&GetVersionInt) VersionInt = nullptr;
    decltype(&GetVersion) Version = nullptr;

    // Null when the library or one of its functions cannot be loaded; error says why.
    static const QrCodesApi* load(std::string& error);
    static std::string libraryPath();
};

// Test helpers over the loaded library.
namespace qrtest {

const QrCodesApi& api();

// Takes over a text the library returned: its UTF-8 copy, the original released.
// nullopt-like: a null text gives "<null>".
std::string take(char16_t* text);
std::string toUtf8(const char16_t* text);
std::u16string toUtf16(const std::string& utf8);

// A descriptor freed at the end of the scope.
class Descriptor
{
public:
    Descriptor();
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int32_t handle() const { return handle_; }
    std::string code() const;      // the SPAYD text or "<null>"
    std::string lastError() const; // the reason of the last failure

private:
    int32_t handle_;
};

// The invoice's account 19-2000145399/0800.
void setInvoiceAccount(const Descriptor& descriptor);

} // namespace qrtest
