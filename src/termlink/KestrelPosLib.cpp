#include "termlink/KestrelPosLib.h"

#include "termlink/CEcrCore.h"
#include "termlink/CLogs.h"
#include "termlink/Callbacks.h"
#include "termlink/Clock.h"
#include "termlink/ParamTrees.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

using namespace termlink;

namespace {

// Interface lines name the file rather than a class.
constexpr const char* kLogOwner = nullptr;

constexpr const char* kDefaultConfigPath = "./EcrCfg.ini";
constexpr std::size_t kMaxConfigPath = 249;
constexpr int32_t kVersion = 0x01000008;

constexpr int32_t kAlreadyDone = -300;
constexpr int32_t kNotOpen = -50;
constexpr int32_t kCallbackMissing = -3;
constexpr int32_t kBusy = -108;
constexpr int32_t kNoSuchTree = -70;

// The one library instance of the process. Its state is guarded by one lock,
// so that calls of several threads cannot corrupt it. Short calls wait for
// each other. A transaction runs with the lock released and the runner's
// thread marked: its callbacks may call the library again on that thread,
// while every other thread is answered Busy at once. Waiting instead could
// dead-lock a caller whose callback waits for another of its threads (the
// operator's answer from the user-interface thread) while that thread is
// calling the library.
struct Library
{
    std::recursive_mutex mutex;
    std::thread::id runner;  // the thread inside RunTransaction; none otherwise
    bool open = false;
    // The logger is declared first so that it outlives the core, whose serial
    // port still logs its closing when the process ends with the library open.
    std::unique_ptr<CLogs> logs;
    std::unique_ptr<CEcrCore> core;
    std::string configPath;
    bool pathFixed = false;
    Callbacks callbacks;
    ParamTrees trees;
    bool treesCreated = false;  // trees exist from the first CreatePrmTree on
};

Library& library()
{
    static Library instance;
    return instance;
}

// The logger of the current open-close cycle, made at its first line; a line
// written before the open fixes the default configuration path.
CLogs& log()
{
    Library& lib = library();
    if (!lib.logs) {
        if (!lib.pathFixed) {
            lib.configPath = kDefaultConfigPath;
            lib.pathFixed = true;
        }
        lib.logs = std::make_unique<CLogs>(lib.configPath, systemClock());
    }
    return *lib.logs;
}

bool readable(const char* path)
{
    return path && std::strlen(path) <= kMaxConfigPath && std::ifstream(path).good();
}

int32_t interfaceCode(int internal)
{
    if (internal >= 0)
        return internal;
    switch (internal) {
    case ParamTrees::kRefused:
        return -71;
    case ParamTrees::kNotSet:
        return -72;
    case ParamTrees::kNoSubTree:
        return -73;
    default: return -70;
    }
}

template <typename Callback, typename... TestArgs>
int32_t registerCallback(Callback& slot, Callback callback, const char* name, TestArgs... testArgs)
{
    if (!callback) {
        TL_ERROR(log(), "%s CB registering failed\n", name);
        return kAlreadyDone;
    }
    slot = callback;
    const int32_t answer = callback(testArgs...);
    if (answer == 0) {
        TL_INFO(log(), "%s CB was successfully registered\n", name);
        return 0;
    }
    TL_ERROR(log(), "Test callback Failed\n");
    TL_ERROR(log(), "%s CB registering failed\n", name);
    slot = nullptr;
    return answer;
}

enum class Access {
    Shared,     // also from the callbacks of a running transaction
    Exclusive,  // never while a transaction runs (open, close, run)
};

// Runs body(library) under the lock, or answers Busy without touching any
// state when a transaction runs that the call may not meet.
template <typename Body>
int32_t guarded(Access access, Body body)
{
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    if (lib.runner != std::thread::id()
        && (access == Access::Exclusive || lib.runner != std::this_thread::get_id()))
        return kBusy;
    return body(lib);
}

// The tree of tag 0 or of the sub-tree tag; "no such tree" for any other tag
// and before the first CreatePrmTree.
int32_t treeId(const Library& lib, uint32_t tag, int mainTree, int subTree)
{
    if (!lib.treesCreated)
        return kNoSuchTree;
    return tag == 0 ? mainTree : tag == tag::kSubTree ? subTree : kNoSuchTree;
}

// A tag operation, answered "no such tree" before the first CreatePrmTree.
template <typename Operation>
int32_t onTrees(const Library& lib, Operation operation)
{
    return lib.treesCreated ? interfaceCode(operation()) : kNoSuchTree;
}

} // namespace

extern "C" {

int32_t KestrelPosLib_OpenLibrary(const char* configPath)
{
    return guarded(Access::Exclusive, [configPath](Library& lib) {
        if (lib.open) {
            TL_INFO(log(), "Library has been already opened");
            return kAlreadyDone;
        }
        // The caller's file wins over a default fixed by lines logged before
        // the open (the registrations): otherwise the settings would come from
        // whatever folder the program was started in.
        if (readable(configPath)) {
            if (lib.pathFixed && lib.configPath != configPath)
                lib.logs.reset();
            lib.configPath = configPath;
            lib.pathFixed = true;
        } else if (!lib.pathFixed) {
            lib.configPath = kDefaultConfigPath;
            lib.pathFixed = true;
        }
        lib.core = std::make_unique<CEcrCore>(log(), lib.trees, lib.callbacks, systemClock());
        lib.core->init(lib.configPath.c_str());
        lib.open = true;
        TL_INFO(log(), "I_OpenLibrary %s\n", lib.configPath.c_str());
        return 0;
    });
}

int32_t KestrelPosLib_CloseLibrary(void)
{
    return guarded(Access::Exclusive, [](Library& lib) {
        if (!lib.open)
            return kAlreadyDone;
        TL_INFO(log(), "I_CloseLibrary\n");
        lib.core.reset();
        lib.logs.reset();
        lib.configPath.clear();
        lib.pathFixed = false;
        lib.open = false;
        return 0;
    });
}

int32_t KestrelPosLib_GetVersion(void)
{
    guarded(Access::Shared, [](Library&) {
        TL_INFO(log(), "I_VersionLibrary\n");
        return 0;
    });
    return kVersion;
}

int32_t KestrelPosLib_RegisterDisplayCB(KestrelDisplayCB callback)
{
    return guarded(Access::Shared, [callback](Library& lib) {
        TL_INFO(log(), "I_RegisterDisplayCB\n");
        return registerCallback(lib.callbacks.display, callback, "Display", "Empty", 1, 1);
    });
}

int32_t KestrelPosLib_RegisterPrintCB(KestrelPrintCB callback)
{
    return guarded(Access::Shared, [callback](Library& lib) {
        TL_INFO(log(), "I_RegisterPrinterCB\n");
        return registerCallback(lib.callbacks.print, callback, "Printer", "Empty", 1, 0, 1);
    });
}

int32_t KestrelPosLib_RegisterDialogCB(KestrelDialogCB callback)
{
    return guarded(Access::Shared, [callback](Library& lib) {
        TL_INFO(log(), "I_RegisterDialogCB\n");
        return registerCallback(lib.callbacks.dialog, callback, "Dialog", 1, 1);
    });
}

int32_t KestrelPosLib_RunTransaction(uint32_t kind, uint32_t rootTag)
{
    Library& lib = library();
    std::unique_lock lock(lib.mutex);
    if (lib.runner != std::thread::id())
        return kBusy;
    if (!lib.open)
        return kNotOpen;
    TL_INFO(log(), "I_RunTransaction %u\n", kind);
    if (!lib.callbacks.dialog || !lib.callbacks.print)
        return kCallbackMissing;

    lib.runner = std::this_thread::get_id();
    lock.unlock();
    struct RunnerMark
    {
        Library& lib;
        ~RunnerMark()
        {
            std::lock_guard relock(lib.mutex);
            lib.runner = std::thread::id();
        }
    } mark{lib};
    return lib.core->runTransaction(kind, rootTag);
}

int32_t KestrelPosLib_CreatePrmTree(uint32_t rootTag)
{
    return guarded(Access::Shared, [rootTag](Library& lib) {
        lib.trees.reset();
        // A kind above 9 is refused by the slot and simply not stored.
        lib.trees.addInt(tree::kInput, tag::kTransactionKind, static_cast<int32_t>(rootTag));
        lib.trees.addInt(tree::kOutput, tag::kTransactionKind, static_cast<int32_t>(rootTag));
        lib.treesCreated = true;
        TL_INFO(log(), "I_CreatePrmTree:[rootTag%u][r:%d]\n", rootTag, 0);
        return 0;
    });
}

int32_t KestrelPosLib_GetInputTree(uint32_t tag)
{
    return guarded(Access::Shared, [tag](Library& lib) {
        const int32_t result = treeId(lib, tag, tree::kInput, tree::kInputSub);
        TL_INFO(log(), "I_GetInputTree [tag:%u][r:%d]\n", tag, result);
        return result;
    });
}

int32_t KestrelPosLib_GetOutputTree(uint32_t tag)
{
    return guarded(Access::Shared, [tag](Library& lib) {
        const int32_t result = treeId(lib, tag, tree::kOutput, tree::kOutputSub);
        TL_INFO(log(), "I_GetOutputTree [tag:%u][r:%d]\n", tag, result);
        return result;
    });
}

int32_t KestrelPosLib_AddStringTag(int32_t treeId, uint32_t tag, const char* text)
{
    return guarded(Access::Shared, [=](Library& lib) {
        const int32_t result = onTrees(lib, [&] { return lib.trees.addString(treeId, tag, text); });
        TL_INFO(log(), "I_AddStringTag [tag:%u][r:%d]\n", tag, result);
        return result;
    });
}

int32_t KestrelPosLib_AddIntTag(int32_t treeId, uint32_t tag, int32_t value)
{
    return guarded(Access::Shared, [=](Library& lib) {
        const int32_t result = onTrees(lib, [&] { return lib.trees.addInt(treeId, tag, value); });
        TL_INFO(log(), "I_AddIntTag [tag:%u][r:%d]\n", tag, result);
        return result;
    });
}

int32_t KestrelPosLib_AddSubTree(int32_t treeId, uint32_t tag)
{
    return guarded(Access::Shared, [=](Library& lib) {
        const int32_t result = onTrees(lib, [&] { return lib.trees.addSubTree(treeId, tag); });
        TL_INFO(log(), "I_AddSubTree [tag:%u][r:%d]\n", tag, result);
        return result;
    });
}

int32_t KestrelPosLib_GetStringTag(int32_t treeId, uint32_t tag, char* buffer)
{
    return guarded(Access::Shared, [=](Library& lib) {
        const int32_t result = onTrees(lib, [&] { return lib.trees.getString(treeId, tag, buffer); });
        TL_INFO(log(), "I_GetStringTag [tag:%u][r:%d]\n", tag, result);
        return result;
    });
}

int32_t KestrelPosLib_GetIntTag(int32_t treeId, uint32_t tag)
{
    return guarded(Access::Shared, [=](Library& lib) {
        const int32_t result = onTrees(lib, [&] { return lib.trees.getInt(treeId, tag); });
        TL_INFO(log(), "I_GetIntTag [tag:%u][r:%d]\n", tag, result);
        return result;
    });
}

int32_t KestrelPosLib_GetSubTree(int32_t treeId, uint32_t tag)
{
    return guarded(Access::Shared, [=](Library& lib) {
        const int32_t result = onTrees(lib, [&] { return lib.trees.getSubTree(treeId, tag); });
        TL_INFO(log(), "I_GetSubTreeTag [r:%d]\n", result);
        return result;
    });
}

int32_t KestrelPosLib_ReleaseTree(int32_t)
{
    return guarded(Access::Shared, [](Library& lib) {
        lib.trees.reset();
        TL_INFO(log(), "I_ReleaseTree [r:%d]\n", 0);
        return 0;
    });
}

} // extern "C"
