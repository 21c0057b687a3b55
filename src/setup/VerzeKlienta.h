#pragma once

#include <QString>

namespace setup {

// The version of a Firebird client library as the library itself reports it
// (isc_get_client_version, e.g. "LI-V3.0.11.33703 Firebird 3.0"): major,
// minor and release. 0.0.0 when the file is no client library.
struct VerzeKlienta
{
    // The oldest client the program works with: 2.5.7.
    static constexpr int kNejnizsi = 2 * 65536 + 5 * 256 + 7;

    int major = 0;
    int minor = 0;
    int release = 0;

    // major × 65536 + minor × 256 + release.
    int hodnota() const { return major * 65536 + minor * 256 + release; }
    // "3.0.11"
    QString text() const;

    // The numbers of the library's version text; 0.0.0 without a "V" followed by numbers.
    static VerzeKlienta zTextu(const QString& text);
    // Loads the library (it stays loaded, as the database layer keeps its
    // libraries) and asks it for its version.
    static VerzeKlienta zKnihovny(const QString& path);
};

} // namespace setup
