// termsim: a card terminal that speaks the ECR protocol over TCP or a
// pseudo-terminal, for tests, benchmarks and the demo.

#include "Options.h"
#include "Simulator.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <stdexcept>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

// serveTcp and servePty print the first stdout line described here, and callers read it to find
// the terminal.
const char* const Usage = R"(Usage: termsim (--tcp [PORT] | --pty) [options]

Plays a card terminal. The first line on standard output tells where:
  "TCP 127.0.0.1 PORT"  (listening on 127.0.0.1; PORT 0 or none picks a free one)
  "PTY /dev/pts/N"      (use it as [Profile_Com] device in EcrCfg.ini)

Options:
  --scenario NAME   what the terminal does (default approve):
      approve           approves with response code 000
      partial           approves a partial amount (010)
      decline           declines with --code (default 051)
      signature         approves asking for the signature check; a reversal is approved
      busy              answers requests with error 108 (--times limits how often)
      damaged           answers requests with error --code (103 or 106, default 103)
      wrong-date        the first response carries a date and time one second off
      wrong-crc         the first response carries a wrong checksum
      missing           responses lack the mandatory F and P fields
      missing-once      the first response lacks F and P, the repeated one has them
      silence           never answers
      silence-after-confirm  confirms the request, then says nothing
      drop              closes the connection (or ignores, on a pty) when a request arrives
      garbled-confirm   confirmation with wrong length and checksum fields
  --code N          response or error code of the scenario
  --times N         refusals before a request is confirmed (busy, damaged)
  --activity N      activity messages sent before the response
  --gap MS          pause before every message after the confirmation
                    (default 50 over TCP, 300 over a pty: a serial read ends only
                    after 200 ms of quiet, so messages must be further apart)
  --version TEXT    protocol version in the header (default B001)
  --terminal-id ID  terminal id in the header (default 12345678)
  --card NUMBER     card number in the "P" field (default 4111111111111111)
  --ticket TEXT     ticket text of the responses (default
                    "STK TERMINAL TICKET <type> CARD <card number>")
  --split N         send every response in two writes: its first N bytes,
                    then the rest after the gap
  --record FILE     write every received message as one line
                    "VERSION FLAGS CHECK DATA" (CHECK "ok" or the check code,
                    field separators shown as "|"); "-" for standard output
  --help            this text
)";

bool parse(int argc, char** argv, termsim::Options& options)
{
    using S = termsim::Options::Scenario;
    // Keys are the names listed in Usage; a name not found here is rejected.
    static const std::map<std::string, S> scenarios = {
        {"approve", S::Approve},
        {"partial", S::Partial},
        {"decline", S::Decline},
        {"signature", S::Signature},
        {"busy", S::kBusy},
        {"damaged", S::kDamaged},
        {"wrong-date", S::WrongDate},
        {"wrong-crc", S::WrongCrc},
        {"missing", S::Missing},
        {"missing-once", S::MissingOnce},
        {"silence", S::Silence},
        {"silence-after-confirm", S::SilenceAfterConfirm},
        {"drop", S::Drop},
        {"garbled-confirm", S::GarbledConfirm},
    };
    // parse returns false when neither --tcp nor --pty was given, and main then prints the usage
    // and exits with 2.
    bool channelGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        // Exits at once, so arguments after --help are not checked.
        if (arg == "--help") {
            std::fputs(Usage, stdout);
            std::exit(0);
        } else if (arg == "--tcp") {
            options.tcp = true;
            channelGiven = true;
            // The port is optional: the next word is taken as the port unless it starts with "-".
            // "--tcp abc" makes std::stoi throw, which main reports with exit code 2.
            if (i + 1 < argc && argv[i + 1][0] != '-')
                options.port = std::stoi(value());
        } else if (arg == "--pty") {
            options.tcp = false;
            channelGiven = true;
        } else if (arg == "--scenario") {
            // value() has already advanced i, so argv[i] in the message is the name that was
            // given.
            const auto it = scenarios.find(value());
            if (it == scenarios.end())
                throw std::invalid_argument("unknown scenario " + std::string(argv[i]));
            options.scenario = it->second;
        } else if (arg == "--code") {
            // std::stoi throws on text that is no number; main catches it as std::exception.
            options.code = std::stoi(value());
        } else if (arg == "--times") {
            options.times = std::stoi(value());
        } else if (arg == "--activity") {
            options.activity = std::stoi(value());
        } else if (arg == "--gap") {
            options.gapMs = std::stoi(value());
        } else if (arg == "--version") {
            options.version = value();
        } else if (arg == "--terminal-id") {
            options.terminalId = value();
        } else if (arg == "--card") {
            options.cardNumber = value();
        } else if (arg == "--ticket") {
            options.ticket = value();
        } else if (arg == "--split") {
            options.split = std::stoi(value());
        } else if (arg == "--record") {
            options.record = value();
        } else {
            throw std::invalid_argument("unknown option " + arg);
        }
    }
    // Applied after the loop so the default follows the final channel whatever the order of
    // options; an explicit "--gap -1" also gets the default.
    if (options.gapMs < 0)
        options.gapMs = options.tcp ? 50 : 300;
    return channelGiven;
}

int serveTcp(const termsim::Options& options, std::FILE* record)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Listens on the loopback address only.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(options.port));
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 4) != 0) {
        std::fprintf(stderr, "termsim: cannot listen on port %d: %s\n", options.port, std::strerror(errno));
        return 1;
    }
    // Reads back the port actually bound, which is how port 0 turns into a real number on the
    // first line.
    socklen_t size = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    std::printf("TCP 127.0.0.1 %d\n", ntohs(address.sin_port));
    std::fflush(stdout);
    // Connections are served one at a time; each gets a new Simulator, so buffered bytes and the
    // refusal count start afresh.
    while (true) {
        // An interrupted accept is retried; any other error ends the program with 1.
        const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR)
                continue;
            return 1;
        }
        termsim::Simulator(connection, options, record).run();
        ::close(connection);
    }
}

int servePty(const termsim::Options& options, std::FILE* record)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Any failure of the three pseudo-terminal steps ends with 1 before anything is printed on
    // stdout.
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        std::fprintf(stderr, "termsim: no pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    const std::string slavePath = ::ptsname(master);
    // Holding the slave open keeps the master readable when the library closes
    // its side, and raw mode keeps the line from echoing or translating bytes.
    const int slave = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    ::tcgetattr(slave, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(slave, TCSANOW, &settings);
    std::printf("PTY %s\n", slavePath.c_str());
    std::fflush(stdout);
    // One Simulator serves the whole run; when run returns the program ends with 0.
    termsim::Simulator(master, options, record).run();
    ::close(slave);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Ignoring SIGPIPE turns a write to a closed peer into a failed write, which send answers by
    // marking the connection closed, instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    termsim::Options options;
    try {
        if (!parse(argc, argv, options)) {
            std::fputs(Usage, stderr);
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "termsim: %s\n", e.what());
        return 2;
    }
    // Stays null without --record, and recordMessage then writes nothing.
    std::FILE* record = nullptr;
    // With "-" the records share stdout with the first line that tells where the terminal listens.
    if (options.record == "-")
        record = stdout;
    else if (!options.record.empty() && !(record = std::fopen(options.record.c_str(), "w"))) {
        std::fprintf(stderr, "termsim: cannot write %s\n", options.record.c_str());
        return 1;
    }
    return options.tcp ? serveTcp(options, record) : servePty(options, record);
}
