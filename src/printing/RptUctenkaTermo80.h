#pragma once

#include "printing/RptUctenkaTermo.h"

namespace printing {

// The receipt on an 80 mm roll.
class RptUctenkaTermo80 : public RptUctenkaTermo
{
public:
    explicit RptUctenkaTermo80(const KontextTisku& kontext) : RptUctenkaTermo(kontext, Role::mm80) {}
};

} // namespace printing
