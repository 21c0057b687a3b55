/*
 * Sorts a failed attach or library load into a cause and a target for the operator. fromError
 * scans the Error's status vector for GDS codes and for signs of a missing file, then takes the
 * first matching cause in a fixed order. library decides from the path alone. causeText renders
 * the cause in Czech, and text adds the library's message flattened to one line.
 */
#include "db/ConnectFailure.h"

#include "db/Connection.h"
#include "db/Error.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace db {

namespace {

// Status vector codes of a failed attach.
constexpr std::intptr_t kIoError = 335544344;         // isc_io_error
constexpr std::intptr_t kIoOpenError = 335544734;     // isc_io_open_err
constexpr std::intptr_t kLogin = 335544472;           // isc_login
constexpr std::intptr_t kNetworkError = 335544721;    // isc_network_error
constexpr std::intptr_t kNetConnectError = 335544722; // isc_net_connect_err

// These are the argument kinds of a status vector. Each entry is a kind followed by one value,
// except a counted string, which carries a length and then a pointer.
constexpr std::intptr_t kArgEnd = 0;
constexpr std::intptr_t kArgGds = 1;
constexpr std::intptr_t kArgCString = 3;
constexpr std::intptr_t kArgInterpreted = 5;
constexpr std::intptr_t kArgUnix = 7;

// Holds what codesOf found: every GDS code in the vector and whether any argument reported a
// missing file.
struct Codes
{
    bool has(std::intptr_t code) const
    {
        for (std::intptr_t c : gds) {
            if (c == code)
                return true;
        }
        return false;
    }

    std::vector<std::intptr_t> gds;
    bool noSuchFile = false;
};

// An embedded engine reports the operating system's error number; a server
// sends its text instead, in the server's (C) locale.
constexpr char kNoSuchFileText[] = "No such file or directory";

Codes codesOf(const Error& error)
{
    Codes codes;
    const auto& status = error.status();
    // The i + 1 < size test keeps the value read in range even when the vector lacks its
    // terminating zero.
    for (std::size_t i = 0; i + 1 < status.size() && status[i] != kArgEnd;) {
        const std::intptr_t kind = status[i];
        const std::intptr_t value = status[i + 1];
        if (kind == kArgGds)
            codes.gds.push_back(value);
        else if (kind == kArgUnix && value == ENOENT)
            codes.noSuchFile = true;
        else if (kind == kArgInterpreted && value
                 && std::strcmp(reinterpret_cast<const char*>(value), kNoSuchFileText) == 0)
            codes.noSuchFile = true;
        i += kind == kArgCString ? 3 : 2;
    }
    // An Error built without a vector still carries its GDS code, which then becomes the only code
    // checked.
    if (codes.gds.empty() && error.gdsCode() != 0)
        codes.gds.push_back(error.gdsCode());
    return codes;
}

QString oneLine(const QString& message)
{
    QString line = message;
    // Continuation lines of a Firebird message begin with "-". Replacing "\n-" first drops that
    // dash, and simplified then collapses the extra spaces.
    line.replace(QStringLiteral("\n-"), QStringLiteral(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line.simplified();
}

} // namespace

ConnectFailure ConnectFailure::fromError(const Error& error, const ConnectionParams& params)
{
    ConnectFailure failure;
    failure.detail = oneLine(error.message());
    failure.target = params.database;
    const Codes codes = codesOf(error);
    // The order of checks matters. A login error wins over network codes. A missing file needs
    // both I/O codes plus ENOENT or its text; any other I/O error counts as unreadable.
    if (codes.has(kLogin)) {
        failure.cause = Cause::WrongLogin;
        failure.target = params.user;
    } else if (codes.has(kNetworkError) || codes.has(kNetConnectError)) {
        failure.cause = Cause::ServerUnreachable;
        failure.target = params.host + QLatin1Char(':') + QString::number(params.port);
    } else if (codes.has(kIoError) && codes.has(kIoOpenError) && codes.noSuchFile) {
        failure.cause = Cause::DatabaseNotFound;
    } else if (codes.has(kIoError)) {
        failure.cause = Cause::DatabaseUnreadable;
    } else {
        failure.cause = Cause::Other;
    }
    return failure;
}

ConnectFailure ConnectFailure::library(const QString& path, const QString& detail)
{
    ConnectFailure failure;
    failure.target = path;
    failure.detail = oneLine(detail);
    // An empty path means no library is set. A path with a slash that is not a regular file is
    // missing. A bare name, left to the loader's search, or an existing file counts as not
    // loadable.
    if (path.isEmpty())
        failure.cause = Cause::LibraryNotDefined;
    else if (path.contains(QLatin1Char('/')) && !QFileInfo(path).isFile())
        failure.cause = Cause::LibraryNotFound;
    else
        failure.cause = Cause::LibraryNotLoadable;
    return failure;
}

QString ConnectFailure::causeText() const
{
    switch (cause) {
    case Cause::None:
        return QStringLiteral("Databáze není připojena.");
    case Cause::LibraryNotDefined:
        return QStringLiteral("Není nastavena klientská knihovna Firebird.");
    case Cause::LibraryNotFound:
        return QStringLiteral("Klientská knihovna Firebird %1 nebyla nalezena.").arg(target);
    case Cause::LibraryNotLoadable:
        return QStringLiteral("Klientskou knihovnu Firebird %1 nelze načíst.").arg(target);
    case Cause::DatabaseNotFound:
        return QStringLiteral("Databázový soubor %1 nebyl nalezen.").arg(target);
    case Cause::DatabaseUnreadable:
        return QStringLiteral("Databázový soubor %1 nelze otevřít.").arg(target);
    case Cause::WrongLogin:
        return QStringLiteral("Databáze odmítla uživatele %1: chybné jméno nebo heslo.").arg(target);
    case Cause::ServerUnreachable:
        return QStringLiteral("Databázový server %1 není dostupný.").arg(target);
    case Cause::Other:
        break;
    }
    return QStringLiteral("Připojení k databázi se nezdařilo.");
}

QString ConnectFailure::text() const
{
    // Without a detail the cause alone is returned, so no empty parentheses appear.
    if (detail.isEmpty())
        return causeText();
    return causeText() + QStringLiteral(" (") + detail + QLatin1Char(')');
}

} // namespace db
