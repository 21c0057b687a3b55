#pragma once

#include "termlink/KestrelPosLib.h"

#include <string>

// The seventeen functions of libtermlink.so, bound by name the way the program
// binds them; the library is loaded once per test process.
struct TermlinkApi
{
    decltype(&KestrelPosLib_OpenLibrary) OpenLibrary = nullptr;
    decltype(&KestrelPosLib_CloseLibrary) CloseLibrary = nullptr;
    decltype(&KestrelPosLib_GetVersion) GetVersion = nullptr;
    decltype(&KestrelPosLib_RegisterDisplayCB) RegisterDisplayCB = nullptr;
    decltype(&KestrelPosLib_RegisterPrintCB) RegisterPrintCB = nullptr;
    decltype(&KestrelPosLib_RegisterDialogCB) RegisterDialogCB = nullptr;
    decltype(&KestrelPosLib_RunTransaction) RunTransaction = nullptr;
    decltype(&KestrelPosLib_CreatePrmTree) CreatePrmTree = nullptr;
    decltype(&KestrelPosLib_GetInputTree) GetInputTree = nullptr;
    decltype(&KestrelPosLib_GetOutputTree) GetOutputTree = nullptr;
    decltype(&KestrelPosLib_AddStringTag) AddStringTag = nullptr;
    decltype(&KestrelPosLib_AddIntTag) AddIntTag = nullptr;
    decltype(&KestrelPosLib_AddSubTree) AddSubTree = nullptr;
    decltype(&KestrelPosLib_GetStringTag) GetStringTag = nullptr;
    decltype(&KestrelPosLib_GetIntTag) GetIntTag = nullptr;
    decltype(&KestrelPosLib_GetSubTree) GetSubTree = nullptr;
    decltype(&KestrelPosLib_ReleaseTree) ReleaseTree = nullptr;

    // Null when the library or one of its functions cannot be loaded; error says why.
    static const TermlinkApi* load(std::string& error);
    // A library instance of its own, with state no other test has touched: the
    // library is copied to copyPath and loaded from there.
    static const TermlinkApi* loadCopy(const std::string& copyPath, std::string& error);
};
