/*
 * Resolves the library's exports for the tests. bindAll loads the file through
 * payments::TermlinkLibrary, copies that table into a TermlinkApi and then looks up two more
 * exports with dlsym on the already loaded file. load does this once per process for the shared
 * library. loadCopy does it for a private copy, so a test gets library state of its own.
 */
#include "TermlinkApi.h"

#include "support/TempProgramDir.h"

#include <dlfcn.h>

#include <filesystem>

namespace {

// Casts the dlsym result to the member's pointer type; a missing symbol leaves the member null and
// puts its name in error.
template <typename F>
bool bind(void* handle, const char* name, F& function, std::string& error)
{
    function = reinterpret_cast<F>(::dlsym(handle, name));
    if (!function)
        error = std::string("missing export ") + name;
    return function != nullptr;
}

bool bindAll(const std::string& path, TermlinkApi& api, std::string& error)
{
    QString reason;
    const payments::TermlinkLibrary* library = payments::TermlinkLibrary::load(QString::fromStdString(path), &reason);
    if (!library) {
        error = reason.toStdString();
        return false;
    }
    // Assigns only the base part, so the two members bound below are set separately.
    static_cast<payments::TermlinkLibrary&>(api) = *library;
    // The program's binding keeps the library loaded; this only finds it again.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    // If the file is not already loaded, this returns false without a message; the first missing
    // export stops the lookups.
    return handle && bind(handle, "KestrelPosLib_GetVersion", api.GetVersion, error)
        && bind(handle, "KestrelPosLib_GetSubTree", api.GetSubTree, error);
}

std::string libraryPath()
{
    return testsupport::binDir().toStdString() + "/libtermlink.so";
}

} // namespace

const TermlinkApi* TermlinkApi::load(std::string& error)
{
    // loaded stays false after a failure, so a later call tries to bind again.
    static TermlinkApi api;
    static bool loaded = false;
    if (!loaded)
        loaded = bindAll(libraryPath(), api, error);
    return loaded ? &api : nullptr;
}

const TermlinkApi* TermlinkApi::loadCopy(const std::string& copyPath, std::string& error)
{
    // A copy is another file, so the dynamic loader gives it globals of its own;
    // it stays loaded until the process ends.
    std::error_code copyError;
    if (!std::filesystem::copy_file(libraryPath(), copyPath, std::filesystem::copy_options::overwrite_existing,
                                    copyError)) {
        error = copyPath + ": " + copyError.message();
        return nullptr;
    }
    // On success the object is handed out and never deleted, like the copy, which stays loaded
    // until the process ends.
    auto* api = new TermlinkApi;
    if (!bindAll(copyPath, *api, error)) {
        delete api;
        return nullptr;
    }
    return api;
}
