// istpsim: plays the station application's browser that shows ISTP, for the
// tests and the demo: on request it saves a chosen page as the exchange file.

#include "BrowserSimulator.h"

#include "documents/IstpBrowserProtocol.h"

#include "common/TextEncoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QStringEncoder>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Usage text for every way of ending early: printed to standard output with exit status 0 for
// --help, and to standard error with status 2 when --page is missing.
const char* const Usage = R"(Usage: istpsim --page FILE [options]

Plays the station application's browser that shows ISTP. It listens on the
user's local socket and answers each request "SAVE-PAGE <path>" by writing
the page FILE to <path> as the exchange file ("<URL>address</URL>" and the
page) and answering "READY". The first line on standard output is
"LISTENING <socket path>"; requests and answers are logged to standard error.

Options:
  --page FILE       the saved page, UTF-8 (a page that already begins with
                    "<URL>" is written without another address line)
  --url ADDRESS     the page's address (default
                    https://istp.example.cz/Prohlidky/Vozidlo.aspx)
  --encoding NAME   how the exchange file is written: utf8-bom (default),
                    utf8 (no mark: the program reads it as windows-1250),
                    utf16 (little-endian with mark), utf16be, cp1250
  --socket PATH     the socket to listen on (default: the program's,
                    Orvix-ISTP-Browser-<uid> in the user's private folder)
  --no-answer       take requests and never answer (time-out tests)
  --error TEXT      answer "ERROR TEXT" and write nothing
  --no-write        answer "READY" without writing the file
  --delay MS        wait before answering
  --once            end after the first answer
  --help            this text
)";

// Self-pipe for signals: the signal handler writes to index 1 and a QSocketNotifier in the event
// loop watches index 0. Both stay -1 when pipe() fails, and then no handler is installed.
int g_signalPipe[2] = {-1, -1};

// Does nothing but write one byte, because write() may be called from a signal handler while
// quitting the Qt event loop may not; the loop sees the byte and quits.
void onSignal(int)
{
    const char c = 1;
    // The result is dropped on purpose: a handler has no way to report a failed write.
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &c, 1);
}

// The exchange file's bytes: the address line, the page with CR LF line
// ends, in the encoding asked for.
bool exchangeFile(const QByteArray& page, const QString& url, const QString& encoding, QByteArray& out)
{
    // A UTF-8 byte order mark at the start of the page is dropped, so the "<URL>" check sees the
    // first real character and the chosen encoding writes at most one mark of its own.
    QString text = QString::fromUtf8(page.startsWith("\xEF\xBB\xBF") ? page.mid(3) : page);
    if (!text.startsWith(QStringLiteral("<URL>")))
        text = QStringLiteral("<URL>") + url + QStringLiteral("</URL>\n") + text;
    // Line ends go in two steps so that CR LF already in the page is not doubled: "a\r\nb\n"
    // becomes "a\nb\n" and then "a\r\nb\r\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));

    // Each name gives a fixed byte layout. An unknown name returns false and leaves out untouched,
    // and main then exits with status 2.
    if (encoding == u"utf8-bom")
        out = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    else if (encoding == u"utf8")
        out = text.toUtf8();
    else if (encoding == u"utf16")
        out = QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom).encode(text);
    else if (encoding == u"utf16be")
        out = QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom).encode(text);
    else if (encoding == u"cp1250")
        out = common::toWin1250(text);
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    istpsim::Options options;
    QString page;
    QString url = QStringLiteral("https://istp.example.cz/Prohlidky/Vozidlo.aspx");
    QString encoding = QStringLiteral("utf8-bom");

    const QStringList args = app.arguments();
    // Options are read left to right, and the answer options overwrite one another, so the last
    // one wins: "--error X --no-write" ends as ReadyWithoutFile, with errorText still set.
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Takes the next argument as this option's value by advancing i past it. When no argument
        // follows, it exits with status 2 from inside the lambda.
        const auto value = [&]() -> QString {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "istpsim: %s needs a value\n", qPrintable(arg));
                std::exit(2);
            }
            return args[++i];
        };
        if (arg == u"--help") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (arg == u"--page") {
            page = value();
        } else if (arg == u"--url") {
            url = value();
        } else if (arg == u"--encoding") {
            encoding = value();
        } else if (arg == u"--socket") {
            options.socketPath = value();
        } else if (arg == u"--no-answer") {
            options.answer = istpsim::Options::Answer::Never;
        } else if (arg == u"--error") {
            options.answer = istpsim::Options::Answer::Error;
            options.errorText = value();
        } else if (arg == u"--no-write") {
            options.answer = istpsim::Options::Answer::ReadyWithoutFile;
        } else if (arg == u"--delay") {
            bool ok = false;
            // toInt reports a non-number through ok, and negative numbers are refused as well, so
            // delayMs is always zero or more.
            options.delayMs = value().toInt(&ok);
            if (!ok || options.delayMs < 0) {
                std::fprintf(stderr, "istpsim: --delay needs milliseconds\n");
                return 2;
            }
        } else if (arg == u"--once") {
            options.once = true;
        } else {
            std::fprintf(stderr, "istpsim: unknown option %s (see --help)\n", qPrintable(arg));
            return 2;
        }
    }

    if (page.isEmpty()) {
        std::fputs(Usage, stderr);
        return 2;
    }
    QFile pageFile(page);
    if (!pageFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "istpsim: cannot read %s: %s\n", qPrintable(page), qPrintable(pageFile.errorString()));
        return 1;
    }
    // The exchange bytes are built once, before listening, so every request is answered with the
    // same file. A change to the page on disk is not seen until the program is restarted.
    if (!exchangeFile(pageFile.readAll(), url, encoding, options.exchangeFile)) {
        std::fprintf(stderr, "istpsim: unknown encoding %s (see --help)\n", qPrintable(encoding));
        return 2;
    }
    if (options.socketPath.isEmpty())
        options.socketPath = documents::istp::defaultSocketPath();
    // An empty path after the default lookup means no private folder was found, and that can only
    // be worked around with --socket.
    if (options.socketPath.isEmpty()) {
        std::fprintf(stderr, "istpsim: no private folder for the socket; give --socket\n");
        return 1;
    }

    istpsim::BrowserSimulator simulator(options);
    if (!simulator.listen()) {
        std::fprintf(stderr, "istpsim: cannot listen on %s: %s\n", qPrintable(options.socketPath),
                     qPrintable(simulator.errorString()));
        return 1;
    }
    // Queued, so quit runs only after the request handler that emitted done has returned and its
    // answer has gone out.
    QObject::connect(&simulator, &istpsim::BrowserSimulator::done, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    // TERM and INT end the loop, so that the socket file is removed.
    if (::pipe(g_signalPipe) == 0) {
        auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        std::signal(SIGTERM, onSignal);
        std::signal(SIGINT, onSignal);
    }

    // Flushed at once because standard output is fully buffered when it is a pipe. A test waiting
    // for this line before it connects would otherwise hang.
    std::printf("LISTENING %s\n", qPrintable(options.socketPath));
    std::fflush(stdout);
    const int rc = app.exec();
    // Runs however the loop ended: --once, TERM or INT.
    simulator.close();
    return rc;
}
