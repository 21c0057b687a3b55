#pragma once

// Finding and binding a shared library of the program folder, as the program
// does, for the benchmarks that time a library through its C interface.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace bench {

// ORVIX_BIN_DIR, else the folder of the running benchmark.
inline std::string binDir(const char* argv0)
{
    if (const char* env = std::getenv("ORVIX_BIN_DIR"))
        return env;
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    std::string self = n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string(argv0);
    return self.substr(0, self.rfind('/'));
}

// Resolves a function by name; a missing one ends the benchmark.
template <typename F>
void bind(void* handle, const char* name, F& function)
{
    function = reinterpret_cast<F>(::dlsym(handle, name));
    if (!function) {
        std::fprintf(stderr, "%s: %s missing\n", program_invocation_short_name, name);
        std::exit(1);
    }
}

} // namespace bench
