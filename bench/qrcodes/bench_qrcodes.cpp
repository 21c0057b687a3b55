// bench_qrcodes: time of one invoice's QR payment code through libqrcodes.so,
// the way the invoice asks for it: SPAYD text, QR code, 400-pixel PNG and
// Base64 in one SPAYD_GenerateQR call, then SPAYD_FreeMemStr (target: median
// at most 5 ms).
// Usage: bench_qrcodes [COUNT [SIZE]]; libqrcodes.so is taken from
// ORVIX_BIN_DIR or the folder of this program.

#include "BenchLibrary.h"
#include "qrcodes/Spayd.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace {

// Entry points of the dynamically loaded library. Each is typed with decltype from its declaration
// in Spayd.h, so calls through the struct keep the real signatures; bind fills each one by its
// exported name.
struct Api
{
    decltype(&SPAYD_Create) create;
    decltype(&SPAYD_Free) free;
    decltype(&SPAYD_SetPrefixAccount) setPrefix;
    decltype(&SPAYD_SetAccountNumber) setNumber;
    decltype(&SPAYD_SetBankCode) setBankCode;
    decltype(&SPAYD_SetVariableSymbol) setVariableSymbol;
    decltype(&SPAYD_SetConstantSymbol) setConstantSymbol;
    decltype(&SPAYD_SetAmount) setAmount;
    decltype(&SPAYD_SetDueDateTDate) setDueDate;
    decltype(&SPAYD_SetImmediatePayment) setImmediate;
    decltype(&SPAYD_SetMessageRecipient) setMessage;
    decltype(&SPAYD_GenerateQR) generate;
    decltype(&SPAYD_FreeMemStr) freeText;
};

using bench::bind;
using bench::binDir;

} // namespace

int main(int argc, char** argv)
{
    // --help and -h are recognised only as the first argument.
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("Usage: bench_qrcodes [COUNT [SIZE]]\n"
                    "Times COUNT (default 500) QR payment codes of SIZE (default 400) pixels through\n"
                    "libqrcodes.so (from ORVIX_BIN_DIR or this program's folder) and prints the median.\n");
        return 0;
    }
    // A COUNT under 1, or one that is not a number, becomes 1; SIZE is taken as given, with no
    // lower bound.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    const int size = argc > 2 ? std::atoi(argv[2]) : 400;

    // RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here rather than
    // inside the timed loop. RTLD_LOCAL keeps the library's symbols out of later global lookups.
    void* library = ::dlopen((binDir(argv[0]) + "/libqrcodes.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "bench_qrcodes: %s\n", ::dlerror());
        return 1;
    }
    // Value-initialised, so every pointer starts null before bind fills it.
    Api api{};
    bind(library, "SPAYD_Create", api.create);
    bind(library, "SPAYD_Free", api.free);
    bind(library, "SPAYD_SetPrefixAccount", api.setPrefix);
    bind(library, "SPAYD_SetAccountNumber", api.setNumber);
    bind(library, "SPAYD_SetBankCode", api.setBankCode);
    bind(library, "SPAYD_SetVariableSymbol", api.setVariableSymbol);
    bind(library, "SPAYD_SetConstantSymbol", api.setConstantSymbol);
    bind(library, "SPAYD_SetAmount", api.setAmount);
    bind(library, "SPAYD_SetDueDateTDate", api.setDueDate);
    bind(library, "SPAYD_SetImmediatePayment", api.setImmediate);
    bind(library, "SPAYD_SetMessageRecipient", api.setMessage);
    bind(library, "SPAYD_GenerateQR", api.generate);
    bind(library, "SPAYD_FreeMemStr", api.freeText);

    // One payment handle is created and filled once, outside the loop, so only generation and
    // freeing are timed.
    const int32_t handle = api.create();
    api.setPrefix(handle, u"19");
    api.setNumber(handle, u"2000145399");
    api.setBankCode(handle, u"0800");
    api.setVariableSymbol(handle, u"2024000123");
    api.setConstantSymbol(handle, u"0308");
    api.setAmount(handle, 1210);
    api.setDueDate(handle, 45366);
    api.setImmediate(handle, 0);
    api.setMessage(handle, u"Faktura č. 2024000123");

    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(count));
    std::size_t base64Length = 0;
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // A null result stops the run with exit code 1 before any timing is printed.
        char16_t* picture = api.generate(handle, SPAYD_QR_PNG_BASE64, u"", size);
        if (!picture) {
            std::fprintf(stderr, "bench_qrcodes: no picture\n");
            return 1;
        }
        // The length in UTF-16 code units, read before the text is freed; only the last code's
        // length is printed.
        base64Length = std::char_traits<char16_t>::length(picture);
        // Freed inside the timed span, so each time covers one generate-and-free pair.
        api.freeText(picture);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // The handle is released only after all codes are made, since every call reuses it.
    api.free(handle);

    // Sorted so that the median is times[size / 2], the upper middle for an even count (500 codes
    // give index 250), and the maximum is the last element.
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (const double t : times)
        sum += t;
    std::printf("QR payment code %dx%d px: %d codes, median %.3f ms, mean %.3f ms, max %.3f ms, "
                "%zu Base64 characters (target: median <= 5 ms)\n",
                size, size, count, times[times.size() / 2], sum / static_cast<double>(times.size()), times.back(),
                base64Length);
    return 0;
}
