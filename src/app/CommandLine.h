#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace app {

// The forms of the command line: exactly "/PRINT" and a document id is the
// print-only mode; a first argument "--isdoc" or "--csv" is an export without
// a window (its arguments follow it); anything else is the interactive mode.
struct CommandLine
{
    enum class Export { Zadny, Isdoc, Csv };

    bool jenTiskDokladu = false;
    QString parametrDokladID;
    bool novaVerze = false;   // the first argument is "novaVerze" (after an update)
    Export exportBezOkna = Export::Zadny;
    QStringList parametryExportu{}; // the arguments after "--isdoc" or "--csv"
};

// arguments: the command line without the program name.
CommandLine parseCommandLine(const QStringList& arguments);

// The id of the document to print: a whole number from 1. Anything else names
// no document; -1 and -2, the closings, need a filter that only the closing
// window sets, so the command line cannot ask for them either.
std::optional<int> dokladIdZTextu(const QString& text);

} // namespace app
