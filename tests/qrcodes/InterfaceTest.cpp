// The interface itself: what the library exports, handles that are unknown
// or freed, texts released twice, and descriptors used from several threads.

#include "QrCodesApi.h"

#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

using namespace qrtest;

TEST(Interface, ExportsTheNamedFunctionsAndNothingElse)
{
    std::string error;
    // The library must load before its path can be listed; the error text says why it did not.
    ASSERT_NE(QrCodesApi::load(error), nullptr) << error;

    // nm -D --defined-only lists the symbols the shared library defines for dynamic linking, one
    // per line with the name last.
    FILE* pipe = ::popen(("nm -D --defined-only " + QrCodesApi::libraryPath()).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[512];
    std::vector<std::string> foreign;
    while (std::fgets(line, sizeof line, pipe)) {
        std::string name(line);
        // The name is the text after the last space, and pop_back drops the line's newline.
        name = name.substr(name.rfind(' ') + 1);
        name.pop_back();
        // Any name that neither starts with SPAYD_ nor is one of the two version functions counts
        // as exported besides the interface.
        if (name.rfind("SPAYD_", 0) != 0 && name != "GetVersion" && name != "GetVersionInt")
            foreign.push_back(name);
    }
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_TRUE(foreign.empty()) << "exported besides the interface: " << foreign.front();

    const int32_t version = api().VersionInt();
    // The version number packs major*10000 + minor*100 + patch, so 10203 must read "1.2.3".
    EXPECT_EQ(toUtf8(api().Version()), std::to_string(version / 10000) + "." + std::to_string(version / 100 % 100)
                                           + "." + std::to_string(version % 100));
}

TEST(Interface, UnknownAndFreedHandlesAreRefused)
{
    const int32_t freed = api().Create();
    ASSERT_GT(freed, 0);
    EXPECT_EQ(api().Free(freed), SPAYD_OK);
    // A second Free of the same handle is refused, not applied to anything else.
    EXPECT_EQ(api().Free(freed), SPAYD_ERR_HANDLE);

    // A freed handle, zero, a negative one and the largest int32 are all unknown: each setter
    // returns SPAYD_ERR_HANDLE and each getter null, GetLastError included.
    for (const int32_t handle : {freed, 0, -1, 0x7fffffff}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(api().SetBankAccount(handle, u"19-2000145399/0800"), SPAYD_ERR_HANDLE);
        EXPECT_EQ(api().SetPrefixAccount(handle, u"19"), SPAYD_ERR_HANDLE);
        EXPECT_EQ(api().SetAccountNumber(handle, u"2000145399"), SPAYD_ERR_HANDLE);
        EXPECT_EQ(api().SetBankCode(handle, u"0800"), SPAYD_ERR_HANDLE);
        EXPECT_EQ(api().SetIBAN(handle, u"CZ6508000000192000145399"), SPAYD_ERR_HANDLE);
        EXPECT_EQ(api().SetAmount(handle, 1), SPAYD_ERR_HANDLE);
        EXPECT_EQ(api().SetDueDateStr(handle, u"20240315"), SPAYD_ERR_HANDLE);
        EXPECT_EQ(api().SetDueDateTDate(handle, 45366), SPAYD_ERR_HANDLE);
        EXPECT_EQ(api().SetVariableSymbol(handle, u"1"), SPAYD_ERR_HANDLE);
        EXPECT_EQ(api().SetConstantSymbol(handle, u"1"), SPAYD_ERR_HANDLE);
        EXPECT_EQ(api().SetSpecificSymbol(handle, u"1"), SPAYD_ERR_HANDLE);
        EXPECT_EQ(api().SetMessageRecipient(handle, u"x"), SPAYD_ERR_HANDLE);
        EXPECT_EQ(api().SetImmediatePayment(handle, 1), SPAYD_ERR_HANDLE);
        EXPECT_EQ(api().GetBankAccount(handle), nullptr);
        EXPECT_EQ(api().GetIBAN(handle), nullptr);
        EXPECT_EQ(api().GetCode(handle), nullptr);
        EXPECT_EQ(api().GenerateQR(handle, SPAYD_QR_PNG_BASE64, u"", 400), nullptr);
        EXPECT_EQ(api().GetLastError(handle), nullptr);
        EXPECT_EQ(api().Free(handle), SPAYD_ERR_HANDLE);
    }
    // A handle is not given out again at once, so a stale one finds nothing.
    Descriptor next;
    EXPECT_NE(next.handle(), freed);
}

TEST(Interface, TextsOutliveTheirDescriptorAndAreReleasedOnce)
{
    const int32_t handle = api().Create();
    api().SetBankAccount(handle, u"19-2000145399/0800");
    // The code stays readable after its descriptor is freed, and it is given back separately with
    // FreeMemStr.
    char16_t* code = api().GetCode(handle);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(api().Free(handle), SPAYD_OK);
    EXPECT_EQ(toUtf8(code), "SPD*1.0*ACC:CZ6508000000192000145399*CC:CZK");
    EXPECT_EQ(api().FreeMemStr(code), SPAYD_OK);
    // A text the library handed out is released only once; null, the version text and the caller's
    // own buffer are refused the same way.
    EXPECT_EQ(api().FreeMemStr(code), SPAYD_ERR_ARGUMENT);

    EXPECT_EQ(api().FreeMemStr(nullptr), SPAYD_ERR_ARGUMENT);
    const char16_t* version = api().Version();
    EXPECT_EQ(api().FreeMemStr(version), SPAYD_ERR_ARGUMENT);
    char16_t foreign[] = u"not the library's";
    EXPECT_EQ(api().FreeMemStr(foreign), SPAYD_ERR_ARGUMENT);
    // The version text survives the refused release and reads the same.
    EXPECT_EQ(toUtf8(api().Version()), toUtf8(version));
}

TEST(Interface, SeparateHandlesFromSeparateThreads)
{
    constexpr int threadCount = 4;
    constexpr int rounds = 40;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    // Each thread builds its own descriptors with its own variable symbol, 1000 + t, so a code
    // mixed up with another thread's would not match.
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([t, &wrong] {
            const std::u16string symbol = toUtf16(std::to_string(1000 + t));
            const std::string expected
                = "SPD*1.0*ACC:CZ6508000000192000145399*AM:1210.00*CC:CZK*X-VS:" + std::to_string(1000 + t);
            for (int i = 0; i < rounds; ++i) {
                const int32_t handle = api().Create();
                api().SetBankAccount(handle, u"19-2000145399/0800");
                api().SetAmount(handle, 1210);
                api().SetVariableSymbol(handle, symbol.c_str());
                char16_t* code = api().GetCode(handle);
                char16_t* picture = api().GenerateQR(handle, SPAYD_QR_PNG_BASE64, u"", 200);
                if (!code || toUtf8(code) != expected || !picture)
                    ++wrong;
                // Results may be null here; FreeMemStr then returns SPAYD_ERR_ARGUMENT, as the
                // test above shows.
                api().FreeMemStr(code);
                api().FreeMemStr(picture);
                api().Free(handle);
            }
        });
    }

    // Meanwhile one descriptor is freed while another thread still draws it:
    // the drawing gets a picture or null, never a crash.
    const int32_t shared = api().Create();
    api().SetBankAccount(shared, u"19-2000145399/0800");
    std::atomic<bool> started{false};
    std::thread drawer([&] {
        for (;;) {
            char16_t* picture = api().GenerateQR(shared, SPAYD_QR_PNG_BASE64, u"", 400);
            // started is set only after a first GenerateQR returns, so the Free below always meets
            // a descriptor that has been drawn at least once.
            started = true;
            // Once the handle is freed, GenerateQR returns null and the loop ends.
            if (!picture)
                break;
            api().FreeMemStr(picture);
        }
    });
    while (!started)
        std::this_thread::yield();
    // Free must succeed even while a drawing of the same descriptor may be running.
    EXPECT_EQ(api().Free(shared), SPAYD_OK);
    drawer.join();

    for (std::thread& thread : threads)
        thread.join();
    // wrong is read only after every worker has joined.
    EXPECT_EQ(wrong, 0);
}
