/*
 * Turns a text into a QR code with libqrencode, then writes it as a 1-bit grayscale PNG into a
 * byte vector with libpng. qrPng encodes the text and checks that the requested side fits the
 * code. It then works out the module scale and centring offset, prepares the row buffers and hands
 * everything to writePng. libpng's output is gathered by the write callback, and its errors
 * longjmp back into writePng, which returns false. qrPng then drops the partial bytes and reports
 * a Czech reason.
 */
#include "qrcodes/QrPicture.h"

#include <algorithm>
#include <memory>
#include <new>
#include <png.h>
#include <qrencode.h>

namespace qrcodes {

namespace {

// Quiet zone in modules on each side; qrPng adds twice this to the code width when it picks the
// pixel scale.
constexpr int kQuietZone = 4;

struct QrCodeFree
{
    // Deleter that lets the unique_ptr in qrPng return the libqrencode symbol with QRcode_free on
    // every path out.
    void operator()(QRcode* code) const { QRcode_free(code); }
};

// Write callback: appends libpng's output to the vector passed to png_set_write_fn. A bad_alloc is
// turned into png_error, so no C++ exception unwinds through libpng's C frames; the error ends at
// the setjmp in writePng.
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

void flushNothing(png_structp) {}

// libpng requires its error handler not to return, so this jumps straight back to writePng's
// setjmp without printing anything.
[[noreturn]] void failQuietly(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// One bit per pixel, 1 = white. The rows are made before setjmp so that
// nothing this frame owns changes between setjmp and a longjmp.
struct Rows
{
    std::vector<png_byte> white;
    std::vector<png_byte> modules;
};

// Builds pixel row y of the code. Every pixel starts white; then, for each dark module (lowest bit
// set in libqrencode's data), scale bits are cleared starting at pixel offset + x * scale.
// Example: scale 6, offset 25, x 0 gives pixels 25 to 30, which are bits 1 to 6 of byte 3.
void fillModuleRow(const QRcode& code, int y, int scale, int offset, std::vector<png_byte>& row)
{
    std::fill(row.begin(), row.end(), png_byte(0xFF));
    const unsigned char* line = code.data + static_cast<std::size_t>(y) * code.width;
    for (int x = 0; x < code.width; ++x) {
        if (!(line[x] & 1))
            continue;
        for (int px = offset + x * scale, end = px + scale; px < end; ++px)
            row[px >> 3] &= static_cast<png_byte>(~(0x80 >> (px & 7)));
    }
}

// Rows outside [offset, codeEnd) are written white. Each module row is built once and written
// scale times. Returns false when libpng longjmps back here after an error.
bool writePng(png_structp png, png_infop info, const QRcode& code, int side, int scale, int offset, Rows& rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, side, side, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    const int codeEnd = offset + code.width * scale;
    for (int y = 0; y < side;) {
        if (y < offset || y >= codeEnd) {
            png_write_row(png, rows.white.data());
            ++y;
            continue;
        }
        fillModuleRow(code, (y - offset) / scale, scale, offset, rows.modules);
        for (int k = 0; k < scale; ++k, ++y)
            png_write_row(png, rows.modules.data());
    }
    png_write_end(png, info);
    return true;
}

} // namespace

std::vector<unsigned char> qrPng(const std::string& text, int side, std::string& error)
{
    std::vector<unsigned char> png;
    const std::unique_ptr<QRcode, QrCodeFree> code(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
    if (!code) {
        error = "QR kód nelze vytvořit (text platby je příliš dlouhý).";
        return png;
    }
    const int modules = code->width + 2 * kQuietZone;
    if (side < modules || side > kMaxPictureSide) {
        error = "Velikost obrázku musí být od " + std::to_string(modules) + " do " + std::to_string(kMaxPictureSide)
            + " bodů.";
        return png;
    }
    // Example: a code 25 modules wide gives modules 33; with side 200 that is scale 6 and offset
    // (200 - 150) / 2 = 25, so the code covers pixels 25 to 174.
    const int scale = side / modules;
    // At least the quiet zone, since side - scale * width >= 2 * kQuietZone * scale.
    const int offset = (side - scale * code->width) / 2;

    Rows rows;
    // One bit per pixel, rounded up to whole bytes: side 200 gives 25 bytes.
    rows.white.assign(static_cast<std::size_t>(side + 7) / 8, 0xFF);
    rows.modules.resize(rows.white.size());
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, ignoreWarning);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    bool written = false;
    if (info) {
        png.reserve(4096);
        png_set_write_fn(writer, &png, appendBytes, flushNothing);
        written = writePng(writer, info, *code, side, scale, offset, rows);
    }
    png_destroy_write_struct(&writer, &info);
    // On failure, the bytes written so far are discarded, so the caller only ever gets a complete
    // PNG or an empty vector.
    if (!written) {
        png.clear();
        error = "Obrázek QR kódu nelze vytvořit.";
    }
    return png;
}

} // namespace qrcodes
