#pragma once

#include "printing/RptUctenkaTermo.h"

namespace printing {

// The receipt on a 58 mm roll (48 mm printed width).
class RptUctenkaTermo58 : public RptUctenkaTermo
{
public:
    explicit RptUctenkaTermo58(const KontextTisku& kontext) : RptUctenkaTermo(kontext, Role::mm58) {}
};

} // namespace printing
