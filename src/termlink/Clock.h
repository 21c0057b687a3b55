#pragma once

#include <ctime>

namespace termlink {

// Local wall-clock time for message headers and log stamps; tests put in a
// fixed time to get reproducible messages.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::tm localNow() const;
};

const Clock& systemClock();

} // namespace termlink
