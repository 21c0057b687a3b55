#pragma once

#include "termlink/KestrelPosLib.h"

namespace termlink {

// The caller's three callbacks; they stay registered across open and close.
struct Callbacks
{
    KestrelDisplayCB display = nullptr;
    KestrelPrintCB print = nullptr;
    KestrelDialogCB dialog = nullptr;
};

} // namespace termlink
