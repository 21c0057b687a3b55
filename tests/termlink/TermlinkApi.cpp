#include "TermlinkApi.h"

#include "support/TempProgramDir.h"

#include <dlfcn.h>

namespace {

template <typename F>
bool bind(void* handle, const char* name, F& function, std::string& error)
{
    function = reinterpret_cast<F>(::dlsym(handle, name));
    if (!function)
        error = std::string("missing export ") + name;
    return function != nullptr;
}

} // namespace

const TermlinkApi* TermlinkApi::load(std::string& error)
{
    static TermlinkApi api;
    static bool loaded = false;
    if (loaded)
        return &api;
    const std::string path = testsupport::binDir().toStdString() + "/libtermlink.so";
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = ::dlerror();
        return nullptr;
    }
    const bool ok = bind(handle, "KestrelPosLib_OpenLibrary", api.OpenLibrary, error)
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
    if (!ok)
        return nullptr;
    loaded = true;
    return &api;
}
