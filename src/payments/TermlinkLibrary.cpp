/*
 * Loads the card-terminal library file with the dynamic loader, binds its fifteen functions by
 * name into a TermlinkLibrary and keeps one binding per loader handle for the rest of the process.
 * bind resolves one symbol and records which name was missing. bindAll chains the binds and stops
 * at the first gap. load serializes on a static mutex, returns the cached binding when the loader
 * hands back a known handle, and otherwise binds and stores a new one. A failed bind releases the
 * handle and returns null with the reason.
 */
#include "payments/TermlinkLibrary.h"

#include <QFile>
#include <QHash>

#include <dlfcn.h>

#include <memory>
#include <mutex>

namespace payments {

namespace {

template <typename F>
bool bind(void* handle, const char* name, F& function, QString& error)
{
    // dlsym gives the symbol as void*; the cast to the member's function-pointer type is the
    // conversion POSIX allows for dlsym results. A null result leaves the member null and names
    // the missing symbol in error.
    function = reinterpret_cast<F>(::dlsym(handle, name));
    if (!function)
        error = QStringLiteral("chybí funkce %1").arg(QLatin1String(name));
    return function != nullptr;
}

bool bindAll(void* handle, TermlinkLibrary& l, QString& error)
{
    // The && chain short-circuits, so error names only the first missing function and the members
    // after it keep their null defaults.
    return bind(handle, "KestrelPosLib_OpenLibrary", l.OpenLibrary, error)
        && bind(handle, "KestrelPosLib_CloseLibrary", l.CloseLibrary, error)
        && bind(handle, "KestrelPosLib_RegisterDisplayCB", l.RegisterDisplayCB, error)
        && bind(handle, "KestrelPosLib_RegisterPrintCB", l.RegisterPrintCB, error)
        && bind(handle, "KestrelPosLib_RegisterDialogCB", l.RegisterDialogCB, error)
        && bind(handle, "KestrelPosLib_RunTransaction", l.RunTransaction, error)
        && bind(handle, "KestrelPosLib_CreatePrmTree", l.CreatePrmTree, error)
        && bind(handle, "KestrelPosLib_GetInputTree", l.GetInputTree, error)
        && bind(handle, "KestrelPosLib_GetOutputTree", l.GetOutputTree, error)
        && bind(handle, "KestrelPosLib_ReleaseTree", l.ReleaseTree, error)
        && bind(handle, "KestrelPosLib_AddStringTag", l.AddStringTag, error)
        && bind(handle, "KestrelPosLib_AddIntTag", l.AddIntTag, error)
        && bind(handle, "KestrelPosLib_AddSubTree", l.AddSubTree, error)
        && bind(handle, "KestrelPosLib_GetStringTag", l.GetStringTag, error)
        && bind(handle, "KestrelPosLib_GetIntTag", l.GetIntTag, error);
}

} // namespace

const TermlinkLibrary* TermlinkLibrary::load(const QString& path, QString* error)
{
    // Bindings by dynamic-loader handle: a second path to the same file gives
    // the same handle and so the same binding.
    static std::mutex mutex;
    // The hash owns every binding and is never emptied, and no handle stored here is closed, so
    // the raw pointers that load returns stay valid until the process ends.
    static QHash<void*, std::shared_ptr<TermlinkLibrary>> loaded;

    QString reason;
    // The lock covers dlopen, the lookup and the insert together, so two threads loading the same
    // file cannot both bind and insert it.
    const std::lock_guard lock(mutex);
    // RTLD_NOW resolves the library's undefined symbols at load time, so a missing dependency
    // fails here with a dlerror text rather than at the first call.
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error)
            *error = QString::fromLocal8Bit(::dlerror());
        return nullptr;
    }
    if (const auto found = loaded.constFind(handle); found != loaded.constEnd()) {
        ::dlclose(handle);  // only the count the call above added
        return found->get();
    }
    auto library = std::make_shared<TermlinkLibrary>();
    // Nothing is inserted on failure, so a later call with the same file tries again from scratch.
    if (!bindAll(handle, *library, reason)) {
        ::dlclose(handle);
        if (error)
            *error = reason;
        return nullptr;
    }
    loaded.insert(handle, library);
    return library.get();
}

} // namespace payments
