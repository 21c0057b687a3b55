#pragma once

#include "termlink/KestrelPosLib.h"

#include <QString>

namespace payments {

// The fifteen functions of the card-terminal library that the card runner
// uses, bound by name from the library file. A test may fill the pointers
// with functions of its own.
struct TermlinkLibrary
{
    static constexpr const char* kFileName = "libtermlink.so";

    decltype(&KestrelPosLib_OpenLibrary) OpenLibrary = nullptr;
    decltype(&KestrelPosLib_CloseLibrary) CloseLibrary = nullptr;
    decltype(&KestrelPosLib_RegisterDisplayCB) RegisterDisplayCB = nullptr;
    decltype(&KestrelPosLib_RegisterPrintCB) RegisterPrintCB = nullptr;
    decltype(&KestrelPosLib_RegisterDialogCB) RegisterDialogCB = nullptr;
    decltype(&KestrelPosLib_RunTransaction) RunTransaction = nullptr;
    decltype(&KestrelPosLib_CreatePrmTree) CreatePrmTree = nullptr;
    decltype(&KestrelPosLib_GetInputTree) GetInputTree = nullptr;
    decltype(&KestrelPosLib_GetOutputTree) GetOutputTree = nullptr;
    decltype(&KestrelPosLib_ReleaseTree) ReleaseTree = nullptr;
    decltype(&KestrelPosLib_AddStringTag) AddStringTag = nullptr;
    decltype(&KestrelPosLib_AddIntTag) AddIntTag = nullptr;
    decltype(&KestrelPosLib_AddSubTree) AddSubTree = nullptr;
    decltype(&KestrelPosLib_GetStringTag) GetStringTag = nullptr;
    decltype(&KestrelPosLib_GetIntTag) GetIntTag = nullptr;

    // The library of that file, loaded once and kept for the life of the
    // process: its state and its callbacks belong to the process, and the
    // dynamic loader gives the same file (or a link to it) the same instance.
    // Null, with the reason in error, when the file cannot be loaded or lacks
    // one of the functions.
    static const TermlinkLibrary* load(const QString& path, QString* error = nullptr);
};

} // namespace payments
