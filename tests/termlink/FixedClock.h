#pragma once

#include "termlink/Clock.h"

// 13 December 2026 10:15:00, so that requests carry the date "261213101500".
class FixedClock : public termlink::Clock
{
public:
    std::tm localNow() const override
    {
        std::tm t{};
        t.tm_year = 126;
        t.tm_mon = 11;
        t.tm_mday = 13;
        t.tm_hour = 10;
        t.tm_min = 15;
        return t;
    }
};
