// The exported C interface: a table of descriptors behind 32-bit handles and
// the texts handed out to the caller. Both tables are guarded by their own
// mutex; the slow part (building the text and the picture) runs on a copy of
// the descriptor outside the lock, so separate handles do not wait for each
// other. No exception crosses the interface.

#include "qrcodes/Spayd.h"

#include "qrcodes/PaymentDescriptor.h"
#include "qrcodes/QrPicture.h"
#include "qrcodes/Text.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace {

using qrcodes::PaymentDescriptor;

// GetVersionInt packs these as 1 * 10000 + 0 * 100 + 0 = 10000; kVersionText is a separate literal
// and has to be kept equal to them by hand.
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;
constexpr int kVersionPatch = 0;
constexpr char16_t kVersionText[] = u"1.0.0";

// Leaked handles cannot eat the whole memory.
constexpr std::size_t kMaxLiveHandles = 65536;

const char* const outOfMemory = "Nedostatek paměti.";

// One live descriptor and the reason of the last call made on its handle, which SPAYD_GetLastError
// reads.
struct Entry
{
    PaymentDescriptor descriptor;
    std::string lastError;
};

class Handles
{
public:
    // Returns the first unused handle from next_ onward. The loop ends because the map holds fewer
    // than kMaxLiveHandles entries, far fewer than the positive int32 range that advance cycles
    // through.
    int32_t create()
    {
        const std::lock_guard lock(mutex_);
        if (entries_.size() >= kMaxLiveHandles)
            return SPAYD_ERR_LIMIT;
        // Handles are not reused soon, so a stale one rarely hits a new descriptor.
        while (entries_.count(next_))
            advance();
        const int32_t handle = next_;
        entries_.emplace(handle, Entry{});
        advance();
        return handle;
    }

    bool release(int32_t handle)
    {
        const std::lock_guard lock(mutex_);
        // False when the handle was never issued or is already freed; SPAYD_Free maps that to
        // SPAYD_ERR_HANDLE.
        return entries_.erase(handle) > 0;
    }

    // Runs use(entry) under the lock; false for an unknown handle.
    template <typename Use>
    bool with(int32_t handle, Use&& use)
    {
        const std::lock_guard lock(mutex_);
        const auto it = entries_.find(handle);
        if (it == entries_.end())
            return false;
        use(it->second);
        return true;
    }

private:
    // Wraps from INT32_MAX back to 1, so handles stay positive and 0 and the negative error codes
    // are never handed out.
    void advance() { next_ = next_ == std::numeric_limits<int32_t>::max() ? 1 : next_ + 1; }

    std::mutex mutex_;
    std::unordered_map<int32_t, Entry> entries_;
    int32_t next_ = 1;
};

// Texts given to the caller, kept until SPAYD_FreeMemStr; only pointers found
// here are released, so a second release or a foreign pointer does no harm.
class Texts
{
public:
    // make_unique value-initialises the array, so the extra last element is the zero terminator
    // that copy does not write. The allocation happens before the lock is taken. The map is keyed
    // by the pointer the caller will later pass to release.
    char16_t* handOut(const std::u16string& text)
    {
        auto copy = std::make_unique<char16_t[]>(text.size() + 1);
        text.copy(copy.get(), text.size());
        char16_t* pointer = copy.get();
        const std::lock_guard lock(mutex_);
        owned_.emplace(pointer, std::move(copy));
        return pointer;
    }

    bool release(const char16_t* text)
    {
        // Declared before the lock, so the array is freed after the mutex is unlocked and the
        // deallocation does not hold other callers up.
        std::unique_ptr<char16_t[]> doomed;
        const std::lock_guard lock(mutex_);
        const auto it = owned_.find(text);
        if (it == owned_.end())
            return false;
        doomed = std::move(it->second);
        owned_.erase(it);
        return true;
    }

private:
    std::mutex mutex_;
    std::unordered_map<const char16_t*, std::unique_ptr<char16_t[]>> owned_;
};

// Function-local statics, built on first use in a thread-safe way, so no exported call depends on
// the order of global initialisation.
Handles& handles()
{
    static Handles table;
    return table;
}

Texts& texts()
{
    static Texts table;
    return table;
}

// A setter: stores through set(descriptor), which returns the reason the
// value is unusable ("" when it is fine).
template <typename Set>
int32_t setValue(int32_t handle, Set&& set) noexcept
{
    // Any exception, such as a bad_alloc while converting the caller's text, becomes
    // SPAYD_ERR_LIMIT. result stays SPAYD_ERR_HANDLE when with finds no entry.
    try {
        int32_t result = SPAYD_ERR_HANDLE;
        handles().with(handle, [&](Entry& entry) {
            entry.lastError = set(entry.descriptor);
            result = entry.lastError.empty() ? SPAYD_OK : SPAYD_ERR_VALUE;
        });
        return result;
    } catch (...) {
        return SPAYD_ERR_LIMIT;
    }
}

// Does nothing if the handle was freed while the text was being made outside the lock.
void setLastError(int32_t handle, const std::string& error)
{
    handles().with(handle, [&](Entry& entry) { entry.lastError = error; });
}

// A text made from a copy of the descriptor: make(descriptor, error) returns
// UTF-8, or sets error. Null for an unknown handle or a failure.
template <typename Make>
char16_t* textResult(int32_t handle, Make&& make) noexcept
{
    try {
        // The descriptor is copied under the lock and the text is made from the copy after the
        // lock is released. A setter racing on the same handle therefore cannot change the values
        // halfway through building the code.
        std::optional<PaymentDescriptor> copy;
        if (!handles().with(handle, [&](Entry& entry) { copy = entry.descriptor; }))
            return nullptr;
        std::string error;
        char16_t* result = nullptr;
        try {
            const std::string text = make(*copy, error);
            if (error.empty())
                result = texts().handOut(qrcodes::utf16FromUtf8(text));
        } catch (const std::bad_alloc&) {
            error = outOfMemory;
        }
        setLastError(handle, error);
        return result;
    } catch (...) {
        return nullptr;
    }
}

std::string utf8(const char16_t* text)
{
    return qrcodes::utf8FromUtf16(text);
}

} // namespace

extern "C" {

QRCODES_API int32_t SPAYD_Create(void)
{
    try {
        return handles().create();
    } catch (...) {
        return SPAYD_ERR_LIMIT;
    }
}

QRCODES_API int32_t SPAYD_Free(int32_t handle)
{
    return handles().release(handle) ? SPAYD_OK : SPAYD_ERR_HANDLE;
}

QRCODES_API int32_t SPAYD_SetBankAccount(int32_t handle, const char16_t* account)
{
    // The setters all follow this pattern: convert the caller's UTF-16 to UTF-8 and store it, with
    // the setter's reason becoming the last error.
    return setValue(handle, [&](PaymentDescriptor& d) { return d.setBankAccount(utf8(account)); });
}

QRCODES_API char16_t* SPAYD_GetBankAccount(int32_t handle)
{
    // bankAccount cannot fail, so the error argument is ignored and a successful call clears the
    // last error.
    return textResult(handle, [](const PaymentDescriptor& d, std::string&) { return d.bankAccount(); });
}

QRCODES_API int32_t SPAYD_SetPrefixAccount(int32_t handle, const char16_t* prefix)
{
    return setValue(handle, [&](PaymentDescriptor& d) { return d.setPrefix(utf8(prefix)); });
}

QRCODES_API int32_t SPAYD_SetAccountNumber(int32_t handle, const char16_t* number)
{
    return setValue(handle, [&](PaymentDescriptor& d) { return d.setNumber(utf8(number)); });
}

QRCODES_API int32_t SPAYD_SetBankCode(int32_t handle, const char16_t* bankCode)
{
    return setValue(handle, [&](PaymentDescriptor& d) { return d.setBankCode(utf8(bankCode)); });
}

QRCODES_API int32_t SPAYD_SetIBAN(int32_t handle, const char16_t* iban)
{
    return setValue(handle, [&](PaymentDescriptor& d) { return d.setIban(utf8(iban)); });
}

QRCODES_API char16_t* SPAYD_GetIBAN(int32_t handle)
{
    return textResult(handle, [](const PaymentDescriptor& d, std::string& error) { return d.iban(error); });
}

QRCODES_API int32_t SPAYD_IsValidIBAN(const char16_t* iban)
{
    try {
        // Needs no handle, so it touches no last error; any failure, including bad_alloc, counts
        // as not valid.
        return qrcodes::isValidIban(utf8(iban)) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

QRCODES_API int32_t SPAYD_SetAmount(int32_t handle, double amount)
{
    return setValue(handle, [&](PaymentDescriptor& d) { return d.setAmount(amount); });
}

QRCODES_API int32_t SPAYD_SetDueDateStr(int32_t handle, const char16_t* date)
{
    return setValue(handle, [&](PaymentDescriptor& d) { return d.setDueDate(utf8(date)); });
}

QRCODES_API int32_t SPAYD_SetDueDateTDate(int32_t handle, double date)
{
    return setValue(handle, [&](PaymentDescriptor& d) { return d.setDueDateOle(date); });
}

QRCODES_API int32_t SPAYD_SetVariableSymbol(int32_t handle, const char16_t* symbol)
{
    return setValue(handle, [&](PaymentDescriptor& d) { return d.setVariableSymbol(utf8(symbol)); });
}

QRCODES_API int32_t SPAYD_SetConstantSymbol(int32_t handle, const char16_t* symbol)
{
    return setValue(handle, [&](PaymentDescriptor& d) { return d.setConstantSymbol(utf8(symbol)); });
}

QRCODES_API int32_t SPAYD_SetSpecificSymbol(int32_t handle, const char16_t* symbol)
{
    return setValue(handle, [&](PaymentDescriptor& d) { return d.setSpecificSymbol(utf8(symbol)); });
}

QRCODES_API int32_t SPAYD_SetMessageRecipient(int32_t handle, const char16_t* message)
{
    // The message is always accepted, so the lambda returns "" and the call yields SPAYD_OK,
    // clearing the last error.
    return setValue(handle, [&](PaymentDescriptor& d) {
        d.setMessage(utf8(message));
        return std::string();
    });
}

QRCODES_API int32_t SPAYD_SetImmediatePayment(int32_t handle, uint8_t immediate)
{
    return setValue(handle, [&](PaymentDescriptor& d) {
        d.setImmediatePayment(immediate != 0);
        return std::string();
    });
}

QRCODES_API char16_t* SPAYD_GetCode(int32_t handle)
{
    return textResult(handle, [](const PaymentDescriptor& d, std::string& error) { return d.code(error); });
}

QRCODES_API char16_t* SPAYD_GenerateQR(int32_t handle, int32_t kind, const char16_t* options, int32_t size)
{
    // The checks run in order: kind, then options, then the SPAYD text, then the picture. The
    // first failure leaves its reason in error and an empty text. For example, kind 1 gives
    // "Neznámý druh obrázku 1." before size is looked at.
    return textResult(handle, [&](const PaymentDescriptor& d, std::string& error) {
        if (kind != SPAYD_QR_PNG_BASE64) {
            error = "Neznámý druh obrázku " + std::to_string(kind) + ".";
            return std::string();
        }
        if (options && *options) {
            error = "Volby obrázku nejsou podporovány.";
            return std::string();
        }
        const std::string code = d.code(error);
        if (!error.empty())
            return std::string();
        const std::vector<unsigned char> png = qrcodes::qrPng(code, size, error);
        return error.empty() ? qrcodes::base64(png.data(), png.size()) : std::string();
    });
}

QRCODES_API int32_t SPAYD_FreeMemStr(const char16_t* text)
{
    try {
        // A pointer not found among the handed-out texts, such as GetVersion's static text or one
        // already released, gives SPAYD_ERR_ARGUMENT and frees nothing.
        return texts().release(text) ? SPAYD_OK : SPAYD_ERR_ARGUMENT;
    } catch (...) {
        return SPAYD_ERR_ARGUMENT;
    }
}

QRCODES_API char16_t* SPAYD_GetLastError(int32_t handle)
{
    try {
        std::optional<std::string> error;
        // Only reads lastError, so asking for it does not replace it. The copy is made under the
        // lock and handed out after it.
        handles().with(handle, [&](Entry& entry) { error = entry.lastError; });
        return error ? texts().handOut(qrcodes::utf16FromUtf8(*error)) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

QRCODES_API int32_t GetVersionInt(void)
{
    return kVersionMajor * 10000 + kVersionMinor * 100 + kVersionPatch;
}

QRCODES_API const char16_t* GetVersion(void)
{
    // Static storage, never placed in Texts; the caller must not expect it to need
    // SPAYD_FreeMemStr.
    return kVersionText;
}

} // extern "C"
