/*
 * Writes the library's log lines and message dumps to a per-day file chosen once, when the object
 * is built from the configuration. write formats and masks a message, prefix adds the thread id
 * and local time, and writeLine appends each piece by reopening the file. enabled gates both write
 * and dump on the file path and the level flags.
 */
#include "termlink/CLogs.h"

#include "termlink/CardMask.h"
#include "termlink/Clock.h"
#include "termlink/Frame.h"
#include "termlink/IniReader.h"

#include <cstdarg>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace termlink {

namespace {

constexpr const char* kInterfaceFile = "KestrelPosLib.cpp";
constexpr std::size_t kMaxMessage = 249;

bool isFolder(const std::string& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

const char* levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Info: return "INFO";
    case LogLevel::Warning: return "WARNING";
    case LogLevel::Error: return "ERROR";
    case LogLevel::Fatal: return "FATAL";
    }
    return "";
}

} // namespace

CLogs::CLogs(const std::string& configPath, const Clock& clock)
    : m_clock(clock)
{
    const IniReader ini(configPath);
    // A Logging value of 0, or none at all, leaves m_filePath empty, which makes enabled refuse
    // every level.
    if (ini.integer("Logger", "Logging", 0) == 0)
        return;

    std::string folder = ini.path("Logger", "PathLog", "./", 49);
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    // An unusable configured folder falls back to ./LogDef/, which is created if needed. If that
    // fails too, logging stays off.
    if (!isFolder(folder)) {
        folder = "./LogDef/";
        if (::mkdir(folder.c_str(), 0775) != 0 && !isFolder(folder))
            return;
    }
    const std::tm now = m_clock.localNow();
    char name[32];
    // The name is fixed here, so a process running past midnight keeps writing the file of the day
    // it started. tm_mon is 0-based, hence the + 1.
    std::snprintf(name, sizeof name, "LOG_%02d%02d%02d.txt", now.tm_year % 100, now.tm_mon + 1, now.tm_mday);
    m_filePath = folder + name;

    // Only the exact upper-case names count; "WARNING" leaves out DEBUG and ERROR.
    const std::string level = ini.string("Logger", "Level", "WARNING");
    if (level == "WARNING") {
        m_info = m_warning = true;
    } else if (level == "ERROR") {
        m_debug = m_info = m_warning = m_error = true;
    }
}

bool CLogs::enabled(LogLevel level) const
{
    if (m_filePath.empty())
        return false;
    switch (level) {
    case LogLevel::Debug: return m_debug;
    case LogLevel::Info: return m_info;
    case LogLevel::Warning: return m_warning;
    case LogLevel::Error:
    // Fatal has no flag of its own and follows the ERROR flag.
    case LogLevel::Fatal: return m_error;
    }
    return false;
}

std::string CLogs::prefix() const
{
    const std::tm now = m_clock.localNow();
    char text[64];
    std::snprintf(text, sizeof text, "[%ld][%04d%02d%02d-%02d%02d%02d]", static_cast<long>(::gettid()),
                  now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    return text;
}

void CLogs::writeLine(const std::string& text)
{
    // Opening the file for each line keeps no handle between calls. If the file cannot be opened,
    // the line goes to stdout instead.
    if (std::FILE* file = std::fopen(m_filePath.c_str(), "ab")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    } else {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
}

void CLogs::write(LogLevel level, const char* owner, const char* function, int line, const char* format, ...)
{
    if (!enabled(level))
        return;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // The first pass only measures the text. It consumes args, so the second pass uses the
    // va_copy.
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string message(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    // size() + 1 lets vsnprintf write its terminator onto the null that std::string keeps after
    // the text.
    std::vsnprintf(message.data(), message.size() + 1, format, again);
    va_end(again);
    // Masked before it is cut: a card number cut in the middle would no
    // longer be recognised.
    message = maskCardNumbers(message).substr(0, kMaxMessage);

    const std::string location = owner ? std::string(owner) + "::" + function : std::string(kInterfaceFile);
    writeLine(prefix() + "[" + location + ":" + std::to_string(line) + "][" + levelName(level) + "] [" + message
              + "] " + " \n");
}

void CLogs::dump(const std::string& title, const char* data, std::size_t size)
{
    if (!enabled(LogLevel::Debug) || !data)
        return;
    std::string bytes(data, size);
    // A message starting with STX is masked with the header size passed along, and 0 otherwise.
    bytes = maskCardNumbers(bytes, !bytes.empty() && bytes[0] == frame::kStx ? frame::kHeaderSize : 0);

    writeLine(prefix() + "[TRACE][TITLE:" + title + "]\n");
    writeLine("[ \n");
    static const char digits[] = "0123456789abcdef";
    // Each line holds sixteen bytes. For example, byte 0x4F appears as 4f followed by a space, and
    // as O in the character column; bytes below 0x20 show as a dot.
    for (std::size_t start = 0; start < bytes.size(); start += 16) {
        std::string hex = "\t";
        std::string chars;
        for (std::size_t i = start; i < start + 16; ++i) {
            if (i < bytes.size()) {
                const auto byte = static_cast<unsigned char>(bytes[i]);
                hex += digits[byte >> 4];
                hex += digits[byte & 0x0F];
                hex += ' ';
                chars += byte < 0x20 ? '.' : static_cast<char>(byte);
            } else {
                // A short last line is padded with three spaces per missing byte, so its character
                // column lines up with the lines above.
                hex += "   ";
            }
        }
        writeLine(hex + " " + chars + "\n");
    }
    writeLine("]\n");
}

} // namespace termlink
