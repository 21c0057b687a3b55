#include "app/CommandLine.h"

namespace app {

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine cl;
    if (arguments.size() == 2 && arguments[0] == u"/PRINT") {
        cl.jenTiskDokladu = true;
        cl.parametrDokladID = arguments[1];
    }
    cl.novaVerze = !arguments.isEmpty() && arguments[0] == u"novaVerze";
    return cl;
}

std::optional<int> dokladIdZTextu(const QString& text)
{
    bool ok = false;
    const int id = text.trimmed().toInt(&ok);
    if (!ok || id < 1)
        return std::nullopt;
    return id;
}

} // namespace app
