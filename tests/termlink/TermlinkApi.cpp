#include "TermlinkApi.h"

#include "support/TempProgramDir.h"

#include <dlfcn.h>

#include <filesystem>

namespace {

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
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = ::dlerror();
        return false;
    }
    return bind(handle, "KestrelPosLib_OpenLibrary", api.OpenLibrary, error)
        && bind(handle, "KestrelPosLib_CloseLibrary", api.CloseLibrary, error)
        && bind(handle, "KestrelPosLib_GetVersion", api.GetVersion, error)
        && bind(handle, "KestrelPosLib_RegisterDisplayCB", api.RegisterDisplayCB, error)
        && bind(handle, "KestrelPosLib_RegisterPrintCB", api.RegisterPrintCB, error)
        && bind(handle, "KestrelPosLib_RegisterDialogCB", api.RegisterDialogCB, error)
        && bind(handle, "KestrelPosLib_RunTransaction", api.RunTransaction, error)
        && bind(handle, "KestrelPosLib_CreatePrmTree", api.CreatePrmTree, error)
        && bind(handle, "KestrelPosLib_GetInputTree", api.GetInputTree, error)
        && bind(handle, "KestrelPosLib_GetOutputTree", api.GetOutputTree, error)
        && bind(handle, "KestrelPosLib_AddStringTag", api.AddStringTag, error)
        && bind(handle, "KestrelPosLib_AddIntTag", api.AddIntTag, error)
        && bind(handle, "KestrelPosLib_AddSubTree", api.AddSubTree, error)
        && bind(handle, "KestrelPosLib_GetStringTag", api.GetStringTag, error)
        && bind(handle, "KestrelPosLib_GetIntTag", api.GetIntTag, error)
        && bind(handle, "KestrelPosLib_GetSubTree", api.GetSubTree, error)
        && bind(handle, "KestrelPosLib_ReleaseTree", api.ReleaseTree, error);
}

std::string libraryPath()
{
    return testsupport::binDir().toStdString() + "/libtermlink.so";
}

} // namespace

const TermlinkApi* TermlinkApi::load(std::string& error)
{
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
    auto* api = new TermlinkApi;
    if (!bindAll(copyPath, *api, error)) {
        delete api;
        return nullptr;
    }
    return api;
}
