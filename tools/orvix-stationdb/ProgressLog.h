#pragma once

#include "db/schema/Upgrade.h"

#include <QString>

#include <functional>

namespace stationdb {

// Upgrade progress for a console: every section caption becomes one log line.
class ProgressLog : public db::schema::UpgradeProgress
{
public:
    explicit ProgressLog(std::function<void(const QString&)> log);

    void begin(int maximum) override;
    void section(const QString& caption) override;
    void advance(int ticks) override;
    void end() override;

private:
    std::function<void(const QString&)> m_log;
    int m_maximum = 0;
    int m_position = 0;
};

} // namespace stationdb
