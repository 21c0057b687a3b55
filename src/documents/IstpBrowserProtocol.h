#pragma once

#include <QString>

// The hand-over between this program and the station application's browser
// that shows ISTP. The browser listens on a local socket of the user; the
// program connects and sends one line, the browser saves its page to the
// exchange file named in it and answers with one line on the same connection.
// Lines are UTF-8 and end with "\n".
//
//   program -> browser:  SAVE-PAGE <absolute path of the exchange file>
//   browser -> program:  READY               the file is written
//                        ERROR <reason>      nothing was written
namespace documents::istp {

inline constexpr char kSavePage[] = "SAVE-PAGE";
inline constexpr char kReady[] = "READY";
inline constexpr char kError[] = "ERROR";

// Longest line either side accepts, the "\n" included.
inline constexpr int kMaxLine = 4096;

// Default wait for the browser's answer.
inline constexpr int kDefaultTimeoutMs = 30000;

// The socket's file name: "Orvix-ISTP-Browser-<uid>".
QString socketName();

// The socket in the user's private folder (common::privateFolder()); empty
// when the user has no private folder.
QString defaultSocketPath();

// The exchange file "Web.txt" in the user's private folder; empty as above.
QString defaultExchangeFile();

// Where the program looks for the browser, where the page goes and how long
// the program waits for the answer (0 or less: no limit).
struct BrowserOptions
{
    QString socketPath;
    QString exchangeFile;
    int timeoutMs = kDefaultTimeoutMs;
};

// The socket and the exchange file in the private folder, the default wait.
BrowserOptions defaultOptions();

// The configured exchange file and socket; an empty one is the default.
BrowserOptions configuredOptions(const QString& exchangeFile, const QString& socketPath);

} // namespace documents::istp
