#pragma once

#include "payments/TermlinkLibrary.h"
#include "termlink/KestrelPosLib.h"

#include <string>

// The seventeen functions of libtermlink.so: the fifteen the program binds,
// bound by the program's own binding, and the two it leaves out.
struct TermlinkApi : payments::TermlinkLibrary
{
    decltype(&KestrelPosLib_GetVersion) GetVersion = nullptr;
    decltype(&KestrelPosLib_GetSubTree) GetSubTree = nullptr;

    // Null when the library or one of its functions cannot be loaded; error says why.
    static const TermlinkApi* load(std::string& error);
    // A library instance of its own, with state no other test has touched: the
    // library is copied to copyPath and loaded from there.
    static const TermlinkApi* loadCopy(const std::string& copyPath, std::string& error);
};
