#pragma once

#include <cstddef>
#include <string>

namespace termlink {

class Clock;

enum class LogLevel { Debug, Info, Warning, Error, Fatal };

// The library's own log: one file per day in the configured folder, reopened
// for every line so that several processes can append to it. Settings come
// from the [Logger] section of the configuration file when the object is made.
class CLogs
{
public:
    CLogs(const std::string& configPath, const Clock& clock);

    // Writes "[tid][stamp][location:line][LEVEL] [message] " when the level is on.
    // The location is "owner::function", or the interface's file name when
    // owner is null. Card numbers in the message are masked.
    void write(LogLevel level, const char* owner, const char* function, int line, const char* format, ...)
        __attribute__((format(printf, 6, 7)));
    // A hexadecimal and character dump of a message, written when DEBUG is on.
    void dump(const std::string& title, const char* data, std::size_t size);

    bool enabled(LogLevel level) const;

private:
    void writeLine(const std::string& text);
    std::string prefix() const;

    const Clock& m_clock;
    std::string m_filePath;  // empty: nothing is written
    bool m_debug = false;
    bool m_info = false;
    bool m_warning = false;
    bool m_error = false;
};

} // namespace termlink

// The log calls of the library: each source file names its class in kLogOwner.
#define TL_DEBUG(log, ...) (log).write(::termlink::LogLevel::Debug, kLogOwner, __func__, __LINE__, __VA_ARGS__)
#define TL_INFO(log, ...) (log).write(::termlink::LogLevel::Info, kLogOwner, __func__, __LINE__, __VA_ARGS__)
#define TL_WARNING(log, ...) (log).write(::termlink::LogLevel::Warning, kLogOwner, __func__, __LINE__, __VA_ARGS__)
#define TL_ERROR(log, ...) (log).write(::termlink::LogLevel::Error, kLogOwner, __func__, __LINE__, __VA_ARGS__)
