#pragma once

#include <QString>
#include <QStringList>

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

// The id to print: text that is not an integer gives -1.
int dokladIdZTextu(const QString& text);

} // namespace app
