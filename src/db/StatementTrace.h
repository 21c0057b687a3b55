#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace db {

// What one connection sent to the server while a trace was set on it
// (Connection::setTrace), in order: the explicit transactions and every
// statement as prepared (a "?" for each parameter), with the values bound to
// its positions, whether it was prepared for that run, the rows a cursor
// gave and the rows a statement changed. Replaying it on a bare attachment shows what the same work costs
// without this layer; printing it shows what a slow operation asked for.
struct TracedStep
{
    enum class Kind {
        Begin, // an explicit transaction
        Commit,
        Rollback,
        Execute,   // a statement without a cursor (with RETURNING: one row)
        Open,      // a cursor
        Immediate, // prepared, run once and freed (executeImmediate)
    };

    Kind kind = Kind::Execute;
    bool prepared = false; // prepared for this run
    QString sql;
    std::vector<QVariant> values; // one per "?"
    int rows = 0;                 // rows fetched from a cursor
    int affected = 0;             // rows a statement without a cursor changed
    bool reachedEnd = false;      // the cursor was read to its end
};

class StatementTrace
{
public:
    const std::vector<TracedStep>& steps() const { return m_steps; }
    void clear();

    // For the database layer.
    std::uint64_t generation() const { return m_generation; }
    std::size_t add(TracedStep step);
    TracedStep& step(std::size_t index) { return m_steps[index]; }

private:
    std::vector<TracedStep> m_steps;
    std::uint64_t m_generation = 1;
};

} // namespace db
