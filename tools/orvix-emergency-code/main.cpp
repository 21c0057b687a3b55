/*
 * Command-line tool that prints one day's emergency code for one database identity, computed from
 * the station's secret. With --new-secret it prints a fresh random secret instead and exits.
 * Otherwise it parses options, normalises the identity, picks the day, loads the secret from the
 * given key file or from the default sources, and writes the code, formatted for display, to
 * standard output. Every failure goes to standard error with exit status 1.
 */
#include "admin/NouzoveTajemstvi.h"
#include "admin/NouzovyKod.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

#include <cstdio>

namespace {

// Prefixes the message with the tool's name and returns 1, so a caller can write "return
// chyba(...)".
int chyba(const QString& text)
{
    QTextStream(stderr) << "orvix-emergency-code: " << text << '\n';
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvix-emergency-code"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Issues the one-time emergency administrator code of one day for one station database.\n"
        "The station reads its database identity from the login dialog (user name ADMIN).\n"
        "The secret is the station's: ORVIX_EMERGENCY_SECRET, or the key file named by\n"
        "ORVIX_EMERGENCY_SECRET_FILE or --secret-file (default %1).")
                                         .arg(admin::NouzoveTajemstvi::vychoziSoubor()));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("identity"), QStringLiteral("The database identity, e.g. ABCDE-FGHIJ."));
    const QCommandLineOption datum(QStringLiteral("date"), QStringLiteral("Day of the code (default: today)."),
                                   QStringLiteral("yyyy-mm-dd"));
    const QCommandLineOption soubor(QStringLiteral("secret-file"), QStringLiteral("Key file with the secret."),
                                    QStringLiteral("path"));
    const QCommandLineOption novy(QStringLiteral("new-secret"),
                                  QStringLiteral("Print a new random secret for a station's key file and exit."));
    parser.addOption(datum);
    parser.addOption(soubor);
    parser.addOption(novy);
    // process() handles --help and unknown options by itself and ends the program, so nothing
    // below runs in those cases.
    parser.process(app);

    // Checked before the positional arguments, so --new-secret works without an identity.
    if (parser.isSet(novy)) {
        QTextStream(stdout) << admin::NouzovyKod::nahodny(52) << '\n';
        return 0;
    }

    const QStringList argumenty = parser.positionalArguments();
    if (argumenty.size() != 1)
        return chyba(QStringLiteral("exactly one database identity is needed (see --help)"));
    // Normalised before the empty check, so input that normalises to nothing is refused with its
    // own message.
    const QString identita = admin::NouzovyKod::normalizovat(argumenty.first());
    if (identita.isEmpty())
        return chyba(QStringLiteral("the database identity is empty"));

    QDate den = QDate::currentDate();
    if (parser.isSet(datum)) {
        // In Qt's format, MM is the month (mm would be minutes). Any other layout, or a day that
        // does not exist, gives an invalid QDate.
        den = QDate::fromString(parser.value(datum), QStringLiteral("yyyy-MM-dd"));
        if (!den.isValid())
            return chyba(QStringLiteral("the date must be written as yyyy-mm-dd"));
    }

    QString duvod;
    // An explicit --secret-file wins over the other sources. Both paths report why they failed
    // through duvod.
    const std::optional<QByteArray> tajemstvi = parser.isSet(soubor)
        ? admin::NouzoveTajemstvi::zeSouboru(parser.value(soubor), &duvod)
        : admin::NouzoveTajemstvi::nacist(&duvod);
    if (!tajemstvi)
        return chyba(duvod.isEmpty() ? QStringLiteral("no secret is configured") : duvod);

    QTextStream(stdout) << admin::NouzovyKod::naZobrazeni(admin::NouzovyKod::vypocitat(*tajemstvi, identita, den))
                        << '\n';
    return 0;
}
