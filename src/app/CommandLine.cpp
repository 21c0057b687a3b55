/*
 * Turns the program's arguments into a CommandLine and checks the document id text of print-only
 * mode.
 */
#include "app/CommandLine.h"

namespace app {

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine cl;
    // {"/PRINT","15"} gives print-only mode for "15". "/PRINT" alone, or with two more arguments,
    // stays interactive.
    if (arguments.size() == 2 && arguments[0] == u"/PRINT") {
        cl.jenTiskDokladu = true;
        cl.parametrDokladID = arguments[1];
    }
    cl.novaVerze = !arguments.isEmpty() && arguments[0] == u"novaVerze";
    if (!arguments.isEmpty() && (arguments[0] == u"--isdoc" || arguments[0] == u"--csv")) {
        cl.exportBezOkna = arguments[0] == u"--isdoc" ? CommandLine::Export::Isdoc : CommandLine::Export::Csv;
        cl.parametryExportu = arguments.mid(1);
    }
    return cl;
}

std::optional<int> dokladIdZTextu(const QString& text)
{
    bool ok = false;
    // " 12 " gives 12, while "0", "-1" or "1x" give nullopt.
    const int id = text.trimmed().toInt(&ok);
    if (!ok || id < 1)
        return std::nullopt;
    return id;
}

} // namespace app
