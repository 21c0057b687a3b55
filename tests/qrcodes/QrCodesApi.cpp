/*
 * Loads libqrcodes.so once per process and binds each of its exports by name into a QrCodesApi of
 * function pointers, with the qrtest helpers built on top. Every helper goes through api(), which
 * ends the process when loading failed. take turns a string returned by the library into a UTF-8
 * std::string and hands the original back to FreeMemStr. A Descriptor owns one handle from Create
 * until its destructor passes it to Free.
 */
#include "QrCodesApi.h"

#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// Looks up one export and stores it in the pointer of matching type. On a miss it appends the name
// to error, so missing SPAYD_Free and GetVersion read "missing export SPAYD_Free, GetVersion".
template <typename F>
bool bind(void* handle, const char* name, F& function, std::string& error)
{
    function = reinterpret_cast<F>(::dlsym(handle, name));
    if (!function)
        error += std::string(error.empty() ? "missing export " : ", ") + name;
    return function != nullptr;
}

} // namespace

std::string QrCodesApi::libraryPath()
{
    // The directory comes from ORVIX_BIN_DIR; when that is unset, the current directory is used.
    const char* bin = std::getenv("ORVIX_BIN_DIR");
    return std::string(bin ? bin : ".") + "/libqrcodes.so";
}

const QrCodesApi* QrCodesApi::load(std::string& error)
{
    // Loaded once, also when the first callers are several threads.
    static std::string loadError;
    // The lambda runs on the first call only, and later calls just copy loadError out. Every
    // caller therefore gets the same pointer and the same reason.
    static const QrCodesApi* const loaded = [] () -> const QrCodesApi* {
        static QrCodesApi api;
        // RTLD_NOW resolves all of the library's undefined symbols here, so a broken dependency
        // fails the load rather than a later call.
        void* handle = ::dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            loadError = ::dlerror();
            return nullptr;
        }
        std::string& missing = loadError;
        // Every name is tried, so one run lists all that are missing.
        bool ok = bind(handle, "SPAYD_Create", api.Create, missing);
        // &= rather than && keeps binding after a miss.
        ok &= bind(handle, "SPAYD_Free", api.Free, missing);
        ok &= bind(handle, "SPAYD_SetBankAccount", api.SetBankAccount, missing);
        ok &= bind(handle, "SPAYD_GetBankAccount", api.GetBankAccount, missing);
        ok &= bind(handle, "SPAYD_SetPrefixAccount", api.SetPrefixAccount, missing);
        ok &= bind(handle, "SPAYD_SetAccountNumber", api.SetAccountNumber, missing);
        ok &= bind(handle, "SPAYD_SetBankCode", api.SetBankCode, missing);
        ok &= bind(handle, "SPAYD_SetIBAN", api.SetIBAN, missing);
        ok &= bind(handle, "SPAYD_GetIBAN", api.GetIBAN, missing);
        ok &= bind(handle, "SPAYD_IsValidIBAN", api.IsValidIBAN, missing);
        ok &= bind(handle, "SPAYD_SetAmount", api.SetAmount, missing);
        ok &= bind(handle, "SPAYD_SetDueDateStr", api.SetDueDateStr, missing);
        ok &= bind(handle, "SPAYD_SetDueDateTDate", api.SetDueDateTDate, missing);
        ok &= bind(handle, "SPAYD_SetVariableSymbol", api.SetVariableSymbol, missing);
        ok &= bind(handle, "SPAYD_SetConstantSymbol", api.SetConstantSymbol, missing);
        ok &= bind(handle, "SPAYD_SetSpecificSymbol", api.SetSpecificSymbol, missing);
        ok &= bind(handle, "SPAYD_SetMessageRecipient", api.SetMessageRecipient, missing);
        ok &= bind(handle, "SPAYD_SetImmediatePayment", api.SetImmediatePayment, missing);
        ok &= bind(handle, "SPAYD_GetCode", api.GetCode, missing);
        ok &= bind(handle, "SPAYD_GenerateQR", api.GenerateQR, missing);
        ok &= bind(handle, "SPAYD_FreeMemStr", api.FreeMemStr, missing);
        ok &= bind(handle, "SPAYD_GetLastError", api.GetLastError, missing);
        ok &= bind(handle, "GetVersionInt", api.VersionInt, missing);
        ok &= bind(handle, "GetVersion", api.Version, missing);
        // On any miss the result is null, even though the other pointers in the static api were
        // filled.
        return ok ? &api : nullptr;
    }();
    error = loadError;
    return loaded;
}

namespace qrtest {

const QrCodesApi& api()
{
    std::string error;
    const QrCodesApi* loaded = QrCodesApi::load(error);
    if (!loaded) {
        ADD_FAILURE() << "libqrcodes.so: " << error;
        // Every caller dereferences the result, so without the library the process ends right
        // after the failure is reported.
        std::abort();
    }
    return *loaded;
}

std::string toUtf8(const char16_t* text)
{
    std::string out;
    for (; *text; ++text) {
        // Each UTF-16 unit is encoded on its own as one to three bytes. For example, č (U+010D)
        // becomes C4 8D and the dash U+2013 becomes E2 80 93.
        const char32_t c = *text; // the tests use the Basic Multilingual Plane only
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string toUtf16(const std::string& utf8)
{
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone gives the length: below 0x80 one byte, below 0xE0 two, otherwise
        // three, and the input is taken to be well-formed. Example: C4 8D yields (0x04 << 6) |
        // 0x0D = U+010D.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += static_cast<char16_t>(c);
        i += length;
    }
    return out;
}

std::string take(char16_t* text)
{
    // A null text becomes "<null>", the value the tests compare against when a call is refused.
    if (!text)
        return "<null>";
    // The text is copied before it is released, and every non-null text goes back through
    // FreeMemStr, which must answer SPAYD_OK.
    std::string out = toUtf8(text);
    EXPECT_EQ(api().FreeMemStr(text), SPAYD_OK);
    return out;
}

Descriptor::Descriptor() : handle_(api().Create())
{
    // A handle above zero is expected; the destructor frees whatever Create returned.
    EXPECT_GT(handle_, 0);
}

Descriptor::~Descriptor()
{
    api().Free(handle_);
}

std::string Descriptor::code() const
{
    return take(api().GetCode(handle_));
}

std::string Descriptor::lastError() const
{
    return take(api().GetLastError(handle_));
}

void setInvoiceAccount(const Descriptor& descriptor)
{
    // The account is given in three parts, and each setter must answer SPAYD_OK.
    EXPECT_EQ(api().SetPrefixAccount(descriptor.handle(), u"19"), SPAYD_OK);
    EXPECT_EQ(api().SetAccountNumber(descriptor.handle(), u"2000145399"), SPAYD_OK);
    EXPECT_EQ(api().SetBankCode(descriptor.handle(), u"0800"), SPAYD_OK);
}

} // namespace qrtest
