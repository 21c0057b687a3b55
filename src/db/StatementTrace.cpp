/*
 * Keeps a connection's traced steps; clearing bumps the generation, adding returns the index.
 */
#include "db/StatementTrace.h"

namespace db {

void StatementTrace::clear()
{
    m_steps.clear();
    ++m_generation;
}

std::size_t StatementTrace::add(TracedStep step)
{
    m_steps.push_back(std::move(step));
    return m_steps.size() - 1;
}

} // namespace db
