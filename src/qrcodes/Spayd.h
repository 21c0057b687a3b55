#pragma once

// The C interface of libqrcodes.so, the QR payment library. It builds a
// Czech short payment descriptor (SPAYD 1.0) and draws it as a QR code.
//
// - Texts cross as zero-terminated UTF-16; a null text counts as empty.
// - A descriptor is a 32-bit handle from SPAYD_Create; an unknown or freed
//   handle gives SPAYD_ERR_HANDLE (or null), never a crash. Separate handles
//   may be used from separate threads at the same time.
// - Texts returned by the library belong to it and are released with
//   SPAYD_FreeMemStr (GetVersion's text excepted; freeing it is harmless).
// - Setters check what they can on their own and return SPAYD_ERR_VALUE for
//   an unusable value; the value is kept all the same, so no code is ever
//   made from an older one, and GetCode/GenerateQR fail until it is corrected.
// - Every call on a handle (but SPAYD_GetLastError) replaces the handle's
//   last error: the reason of a failure in Czech, or an empty text on success.

#include <stdint.h>

#if defined(QRCODES_BUILDING)
#define QRCODES_API __attribute__((visibility("default")))
#else
#define QRCODES_API
#endif

#define SPAYD_OK 0
#define SPAYD_ERR_HANDLE (-1)   // unknown or already freed handle
#define SPAYD_ERR_VALUE (-2)    // the value set cannot go into a payment code
#define SPAYD_ERR_ARGUMENT (-3) // an argument the call does not accept
#define SPAYD_ERR_LIMIT (-4)    // no handle or memory left

// SPAYD_GenerateQR kinds.
#define SPAYD_QR_PNG_BASE64 0

#ifdef __cplusplus
extern "C" {
#endif

// A new, empty descriptor: its handle (> 0) or SPAYD_ERR_LIMIT.
QRCODES_API int32_t SPAYD_Create(void);
QRCODES_API int32_t SPAYD_Free(int32_t handle);

// The Czech account, as "prefix-number/bank" or "number/bank" (blanks around
// the separators allowed), or in parts. Setting the account in any of these
// ways replaces an IBAN set with SPAYD_SetIBAN.
QRCODES_API int32_t SPAYD_SetBankAccount(int32_t handle, const char16_t* account);
QRCODES_API char16_t* SPAYD_GetBankAccount(int32_t handle);
QRCODES_API int32_t SPAYD_SetPrefixAccount(int32_t handle, const char16_t* prefix);
QRCODES_API int32_t SPAYD_SetAccountNumber(int32_t handle, const char16_t* number);
QRCODES_API int32_t SPAYD_SetBankCode(int32_t handle, const char16_t* bankCode);

// An IBAN in place of the Czech account (blanks allowed, any case). A Czech
// IBAN is split into prefix, number and bank code.
QRCODES_API int32_t SPAYD_SetIBAN(int32_t handle, const char16_t* iban);
// The IBAN of the account set, or null with the reason in the last error.
QRCODES_API char16_t* SPAYD_GetIBAN(int32_t handle);
// 1 when the text is a valid IBAN (for CZ also the account's modulo-11 checks), else 0.
QRCODES_API int32_t SPAYD_IsValidIBAN(const char16_t* iban);

// Amount in crowns, 0 to 9 999 999.99, rounded to hellers; 0 leaves the
// amount to the payer (no AM field).
QRCODES_API int32_t SPAYD_SetAmount(int32_t handle, double amount);
// Due date as "YYYYMMDD" or "d.M.yyyy"; an empty text removes it.
QRCODES_API int32_t SPAYD_SetDueDateStr(int32_t handle, const char16_t* date);
// Due date as an OLE Automation date (days since 30 December 1899, the
// fraction being the time of day, ignored); 0 removes it.
QRCODES_API int32_t SPAYD_SetDueDateTDate(int32_t handle, double date);
// Symbols: up to 10 digits each, empty for none.
QRCODES_API int32_t SPAYD_SetVariableSymbol(int32_t handle, const char16_t* symbol);
QRCODES_API int32_t SPAYD_SetConstantSymbol(int32_t handle, const char16_t* symbol);
QRCODES_API int32_t SPAYD_SetSpecificSymbol(int32_t handle, const char16_t* symbol);
// Message for the recipient: '*' and control characters are dropped, the rest
// is cut to 60 characters.
QRCODES_API int32_t SPAYD_SetMessageRecipient(int32_t handle, const char16_t* message);
// Non-zero asks for an instant payment (PT:IP).
QRCODES_API int32_t SPAYD_SetImmediatePayment(int32_t handle, uint8_t immediate);

// The SPAYD text, or null with the reason in the last error.
QRCODES_API char16_t* SPAYD_GetCode(int32_t handle);
// The QR code of the SPAYD text as a PNG picture in Base64, or null with the
// reason in the last error. kind is SPAYD_QR_PNG_BASE64; options is reserved
// (null or empty); size is the side of the square picture in pixels.
QRCODES_API char16_t* SPAYD_GenerateQR(int32_t handle, int32_t kind, const char16_t* options, int32_t size);
// Releases a text the library returned: SPAYD_OK, or SPAYD_ERR_ARGUMENT for
// a pointer the library does not hold (already released, or never its own).
QRCODES_API int32_t SPAYD_FreeMemStr(const char16_t* text);
// The reason of the handle's last failed call ("" after a success), or null
// for an unknown handle.
QRCODES_API char16_t* SPAYD_GetLastError(int32_t handle);

// Version as major * 10000 + minor * 100 + patch, and as text "major.minor.patch".
QRCODES_API int32_t GetVersionInt(void);
QRCODES_API const char16_t* GetVersion(void);

#ifdef __cplusplus
}
#endif
