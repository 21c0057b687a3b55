// The QR picture: a Base64 PNG of the asked size whose code a scanner reads
// back as exactly the SPAYD text, with the whole quiet zone around it.

#include "QrCodesApi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

using namespace qrtest;

namespace {

// Decodes Base64 by shifting six bits per character into bits and taking a byte off the top
// whenever eight or more are held. The cast keeps only the low eight bits, so older bits shifted
// past them do no harm. Example: "TWE=" gives 19, 22 and 4, which yield 77 and 97, that is "Ma",
// and decoding stops at the '='.
std::vector<unsigned char> fromBase64(const std::string& text)
{
    std::vector<unsigned char> out;
    unsigned bits = 0;
    int count = 0;
    for (const char c : text) {
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        // Without the zero check, strchr would find the alphabet's terminating null and treat a
        // NUL character as digit 64.
        const char* at = c ? std::strchr(alphabet, c) : nullptr;
        if (!at) {
            // Any character outside the alphabet ends decoding; only '=' padding is expected
            // there, and anything else fails the test.
            EXPECT_EQ(c, '=') << "not Base64";
            break;
        }
        bits = (bits << 6) | static_cast<unsigned>(at - alphabet);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<unsigned char>(bits >> count));
        }
    }
    return out;
}

struct Gray
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // 0 black, 255 white
    // Pixels are one byte each, with rows packed without padding; a value below 128 counts as
    // dark.
    bool dark(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] < 128; }
};

Gray readPng(const std::vector<unsigned char>& png)
{
    Gray gray;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // When the header is bad, the returned picture stays 0 by 0 with no pixels.
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        ADD_FAILURE() << "not a PNG: " << image.message;
        return gray;
    }
    // Asking for PNG_FORMAT_GRAY after the header is read makes libpng convert any colour type to
    // eight-bit gray, which is the layout Gray::dark indexes.
    image.format = PNG_FORMAT_GRAY;
    gray.width = static_cast<int>(image.width);
    gray.height = static_cast<int>(image.height);
    gray.pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 lets libpng use the packed width, which matches y * width + x.
    if (!png_image_finish_read(&image, nullptr, gray.pixels.data(), 0, nullptr))
        ADD_FAILURE() << "broken PNG: " << image.message;
    return gray;
}

// What zbarimg reads from the picture, without its closing line end.
std::string scan(const std::vector<unsigned char>& png)
{
    // mkstemps keeps the last 4 characters, ".png", and replaces the X's, so zbarimg gets a unique
    // path with the picture's extension. The descriptor is closed at once and the file is written
    // again through ofstream.
    char path[] = "/tmp/qrcodes_test_XXXXXX.png";
    const int fd = ::mkstemps(path, 4);
    EXPECT_GE(fd, 0);
    ::close(fd);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                 static_cast<std::streamsize>(png.size()));
    std::string out;
    // --raw prints only the decoded data and -q silences the rest. zbarimg exits non-zero when it
    // finds no code, and pclose passes that status on.
    if (FILE* pipe = ::popen((std::string("zbarimg --nodbus --raw -q ") + path).c_str(), "r")) {
        char buffer[512];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        EXPECT_EQ(::pclose(pipe), 0) << "zbarimg found no code: " << out;
    }
    ::unlink(path);
    // Only one trailing line end is dropped, so line ends inside the code text still count in the
    // comparison.
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// Fills in the one invoice payment that all three tests use.
void setInvoice(const Descriptor& d)
{
    setInvoiceAccount(d);
    api().SetVariableSymbol(d.handle(), u"2024000123");
    api().SetConstantSymbol(d.handle(), u"0308");
    api().SetAmount(d.handle(), 1210);
    api().SetDueDateTDate(d.handle(), 45366);
    api().SetImmediatePayment(d.handle(), 0);
    // The message mixes Czech letters with a dash outside ASCII, so the comparison with the
    // scanned text covers multi-byte UTF-8.
    api().SetMessageRecipient(d.handle(), u"Faktura č. 2024000123 – Žďár nad Sázavou");
}

} // namespace

TEST(Picture, ScannerReadsTheCodeTextExactly)
{
    Descriptor d;
    setInvoice(d);
    const std::string code = d.code();
    ASSERT_NE(code, "<null>");
    // Each side is checked on its own, and SCOPED_TRACE tags any failure with the size.
    for (const int side : {400, 123}) {
        SCOPED_TRACE(side);
        const std::string base64 = take(api().GenerateQR(d.handle(), SPAYD_QR_PNG_BASE64, u"", side));
        ASSERT_NE(base64, "<null>") << d.lastError();
        EXPECT_EQ(d.lastError(), "");
        const std::vector<unsigned char> png = fromBase64(base64);
        const Gray gray = readPng(png);
        EXPECT_EQ(gray.width, side);
        EXPECT_EQ(gray.height, side);
        // The scanner must return, byte for byte in UTF-8, the text GetCode gives for the same
        // descriptor.
        EXPECT_EQ(scan(png), code);
    }
}

TEST(Picture, LargestWholeModuleWithTheQuietZoneAround)
{
    Descriptor d;
    setInvoice(d);
    const Gray gray = readPng(fromBase64(take(api().GenerateQR(d.handle(), SPAYD_QR_PNG_BASE64, nullptr, 400))));
    ASSERT_EQ(gray.width, 400);
    // This is the bounding box of all dark pixels. Starting left and top at the far edge and right
    // and bottom at -1 lets the first dark pixel set all four.
    int left = gray.width, top = gray.height, right = -1, bottom = -1;
    for (int y = 0; y < gray.height; ++y)
        for (int x = 0; x < gray.width; ++x)
            if (gray.dark(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // The upper-left finder pattern starts with a dark run of 7 modules.
    int finder = 0;
    while (gray.dark(left + finder, top))
        ++finder;
    ASSERT_EQ(finder % 7, 0);
    // A run of 14 pixels gives a scale of 2 pixels per module; a run that is not a multiple of 7
    // fails, since modules must be whole pixels.
    const int scale = finder / 7;
    const int codeSide = right - left + 1;
    ASSERT_EQ(codeSide % scale, 0);
    EXPECT_EQ(bottom - top + 1, codeSide);
    // Adds 4 quiet-zone modules on each side. Example: a 25-module code at scale 12 spans 300
    // pixels, giving 33 modules and 396 pixels within 400. Scale 13 would need 429, so 12 is the
    // largest whole module that fits.
    const int modules = codeSide / scale + 8;
    EXPECT_LE(modules * scale, 400);
    EXPECT_GT(modules * (scale + 1), 400) << "a module could be larger";
    // Each margin (left, top, right and bottom) must hold the 4-module quiet zone at the found
    // scale.
    for (const int margin : {left, top, gray.width - 1 - right, gray.height - 1 - bottom})
        EXPECT_GE(margin, 4 * scale);
}

TEST(Picture, RefusedArguments)
{
    Descriptor d;
    setInvoice(d);
    // Each case gives arguments GenerateQR must refuse and a text its last error must contain:
    // sizes too small, zero, negative and too large, kind 1, and the options "SVG".
    struct Case
    {
        int32_t kind;
        const char16_t* options;
        int32_t size;
        const char* reason;
    } cases[] = {
        {SPAYD_QR_PNG_BASE64, u"", 20, "Velikost obrázku"},
        {SPAYD_QR_PNG_BASE64, u"", 0, "Velikost obrázku"},
        {SPAYD_QR_PNG_BASE64, u"", -400, "Velikost obrázku"},
        {SPAYD_QR_PNG_BASE64, u"", 100000, "Velikost obrázku"},
        {1, u"", 400, "druh obrázku"},
        {SPAYD_QR_PNG_BASE64, u"SVG", 400, "Volby"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // A refusal means a null result, which take turns into "<null>", plus an error that names
        // the reason.
        EXPECT_EQ(take(api().GenerateQR(d.handle(), c.kind, c.options, c.size)), "<null>");
        EXPECT_NE(d.lastError().find(c.reason), std::string::npos) << d.lastError();
    }
}
