// bench_termlink: time of a purchase through libtermlink.so against termsim.
//  - TCP, the simulator answering at once: the library's own time per
//    transaction once the simulator's pause before the response is taken off
//    (target under 2 ms).
//  - Pseudo-terminal: the whole purchase against the floor the protocol sets,
//    two serial reads that each end 200 ms after their last byte (target
//    within 1.1 times that floor).
// Usage: bench_termlink [TCP_COUNT [PTY_COUNT]]; libtermlink.so and termsim
// are taken from ORVIX_BIN_DIR or the folder of this program.

#include "BenchLibrary.h"
#include "termlink/KestrelPosLib.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Api
{
    decltype(&KestrelPosLib_OpenLibrary) open;
    decltype(&KestrelPosLib_CloseLibrary) close;
    decltype(&KestrelPosLib_RegisterPrintCB) registerPrint;
    decltype(&KestrelPosLib_RegisterDialogCB) registerDialog;
    decltype(&KestrelPosLib_CreatePrmTree) createTree;
    decltype(&KestrelPosLib_AddIntTag) addInt;
    decltype(&KestrelPosLib_GetIntTag) getInt;
    decltype(&KestrelPosLib_RunTransaction) run;
    decltype(&KestrelPosLib_ReleaseTree) release;
};

int32_t printCallback(const char*, int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t dialogCallback(int32_t, int32_t)
{
    return 0;
}

using bench::bind;
using bench::binDir;

// Starts termsim and returns its pid; first gets the line that says where it listens.
pid_t startTermsim(const std::string& program, std::vector<std::string> arguments, std::string& where)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (auto& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0)
        return -1;
    char c;
    while (::read(pipeFds[0], &c, 1) == 1 && c != '\n')
        where += c;
    return pid;
}

void stopTermsim(pid_t pid)
{
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

double purchaseMs(const Api& api)
{
    api.createTree(1);
    api.addInt(1, 3, 1234);
    api.addInt(1, 5, 203);
    const auto start = std::chrono::steady_clock::now();
    const int result = api.run(1, 0);
    const auto end = std::chrono::steady_clock::now();
    if (result != 0 || api.getInt(2, 9) != 0) {
        std::fprintf(stderr, "bench_termlink: purchase failed with %d\n", result);
        std::exit(1);
    }
    api.release(0);
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void report(const char* title, std::vector<double> times, double subtract)
{
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    std::printf("%s: %zu purchases, median %.3f ms, mean %.3f ms, max %.3f ms", title, times.size(),
                times[times.size() / 2] - subtract, sum / static_cast<double>(times.size()) - subtract,
                times.back() - subtract);
}

} // namespace

int main(int argc, char** argv)
{
    const int tcpCount = argc > 1 ? std::atoi(argv[1]) : 200;
    const int ptyCount = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::string bin = binDir(argv[0]);

    void* handle = ::dlopen((bin + "/libtermlink.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "bench_termlink: %s\n", ::dlerror());
        return 1;
    }
    Api api{};
    bind(handle, "KestrelPosLib_OpenLibrary", api.open);
    bind(handle, "KestrelPosLib_CloseLibrary", api.close);
    bind(handle, "KestrelPosLib_RegisterPrintCB", api.registerPrint);
    bind(handle, "KestrelPosLib_RegisterDialogCB", api.registerDialog);
    bind(handle, "KestrelPosLib_CreatePrmTree", api.createTree);
    bind(handle, "KestrelPosLib_AddIntTag", api.addInt);
    bind(handle, "KestrelPosLib_GetIntTag", api.getInt);
    bind(handle, "KestrelPosLib_RunTransaction", api.run);
    bind(handle, "KestrelPosLib_ReleaseTree", api.release);
    api.registerPrint(&printCallback);
    api.registerDialog(&dialogCallback);

    char folderTemplate[] = "/tmp/bench_termlink.XXXXXX";
    const std::string folder = ::mkdtemp(folderTemplate);
    const std::string config = folder + "/EcrCfg.ini";
    const std::string termsim = bin + "/termsim";

    // TCP: the simulator pauses 1 ms before its response so that the
    // confirmation and the response do not arrive in one read.
    const int tcpGapMs = 1;
    std::string where;
    pid_t sim = startTermsim(termsim, {"--tcp", "0", "--gap", std::to_string(tcpGapMs)}, where);
    if (sim < 0 || where.rfind("TCP ", 0) != 0) {
        std::fprintf(stderr, "bench_termlink: termsim did not start\n");
        return 1;
    }
    std::ofstream(config) << "[General]\nDefaultProfile=Profile_Eth\n[Profile_Eth]\nTerminalIP=127.0.0.1\nTerminalPort="
                          << where.substr(where.rfind(' ') + 1) << "\n";
    api.open(config.c_str());
    purchaseMs(api);  // warm-up
    std::vector<double> tcpTimes;
    for (int i = 0; i < tcpCount; ++i)
        tcpTimes.push_back(purchaseMs(api));
    api.close();
    stopTermsim(sim);
    report("TCP", tcpTimes, tcpGapMs);
    std::printf(" (library's own time, the simulator's %d ms pause taken off; target < 2 ms)\n", tcpGapMs);

    // Pseudo-terminal: the simulator answers 220 ms after the confirmation,
    // just after the library's confirmation read has ended.
    const int ptyGapMs = 220;
    where.clear();
    sim = startTermsim(termsim, {"--pty", "--gap", std::to_string(ptyGapMs)}, where);
    if (sim < 0 || where.rfind("PTY ", 0) != 0) {
        std::fprintf(stderr, "bench_termlink: termsim did not start\n");
        return 1;
    }
    std::ofstream(config, std::ios::trunc) << "[General]\nDefaultProfile=Profile_Com\n[Profile_Com]\ndevice="
                                           << where.substr(4) << "\n";
    api.open(config.c_str());
    std::vector<double> ptyTimes;
    for (int i = 0; i < ptyCount; ++i)
        ptyTimes.push_back(purchaseMs(api));
    api.close();
    stopTermsim(sim);
    const double floorMs = 2 * 200.0;
    std::sort(ptyTimes.begin(), ptyTimes.end());
    report("PTY", ptyTimes, 0);
    std::printf(" (floor %.0f ms: two reads ending 200 ms after their last byte; median %.3f x floor, target <= 1.1)\n",
                floorMs, ptyTimes[ptyTimes.size() / 2] / floorMs);

    std::remove(config.c_str());
    ::rmdir(folder.c_str());
    return 0;
}
