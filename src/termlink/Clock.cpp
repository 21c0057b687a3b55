/*
 * Gets the current local time through localtime_r; systemClock returns one shared default
 * instance.
 */
#include "termlink/Clock.h"

namespace termlink {

std::tm Clock::localNow() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

const Clock& systemClock()
{
    static const Clock clock;
    return clock;
}

} // namespace termlink
