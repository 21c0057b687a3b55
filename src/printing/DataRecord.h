#pragma once

#include <QHash>
#include <QString>

namespace printing {

// The one header row of a report: named texts, already formatted by the
// layout's loading step.
class DataRecord
{
public:
    void set(const QString& name, const QString& value) { m_values.insert(name, value); }
    QString value(const QString& name) const { return m_values.value(name); }
    bool contains(const QString& name) const { return m_values.contains(name); }
    void clear() { m_values.clear(); }

private:
    QHash<QString, QString> m_values;
};

} // namespace printing
