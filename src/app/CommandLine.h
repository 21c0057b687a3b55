#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace app {

// The two forms of the command line: exactly "/PRINT" and a document id is the
// print-only mode; anything else is the interactive mode.
struct CommandLine
{
    bool jenTiskDokladu = false;
    QString parametrDokladID;
    bool novaVerze = false;   // the first argument is "novaVerze" (after an update)
};

// arguments: the command line without the program name.
CommandLine parseCommandLine(const QStringList& arguments);

// The id of the document to print: a whole number from 1. Anything else names
// no document; -1 and -2, the closings, need a filter that only the closing
// window sets, so the command line cannot ask for them either.
std::optional<int> dokladIdZTextu(const QString& text);

} // namespace app
