#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace db {

// The result of scanning a statement once for named parameters: the text
// with every ":name" replaced by "?", the distinct names in order of first
// appearance, and for each "?" the index of its name. Names are compared
// without case, like the identifiers they stand beside.
struct NamedParams
{
    QString sql;
    QStringList names;
    std::vector<int> positions;

    int indexOf(const QString& name) const;

    // Quoted strings, "double-quoted" identifiers and comments are skipped.
    static NamedParams parse(const QString& sql);
};

} // namespace db
