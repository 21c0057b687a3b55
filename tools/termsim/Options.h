#pragma once

#include <string>

namespace termsim {

// What the simulated terminal does; filled from the command line.
struct Options
{
    enum class Scenario {
        Approve,
        Partial,
        Decline,
        Signature,
        kBusy,
        kDamaged,
        WrongDate,
        WrongCrc,
        Missing,
        MissingOnce,
        Silence,
        SilenceAfterConfirm,
        Drop,
        GarbledConfirm,
    };

    bool tcp = true;
    int port = 0;                   // 0: any free port
    Scenario scenario = Scenario::Approve;
    int code = -1;                  // response or error code; -1: the scenario's own
    int times = -1;                 // refusals before the request is confirmed; -1: always
    int activity = 0;               // activity messages before the response
    int gapMs = -1;                 // pause before every message after the confirmation; -1: default
    int split = 0;                  // > 0: responses go out in two writes, the first of this many bytes
    std::string version = "B001";
    std::string terminalId = "12345678";
    std::string cardNumber = "4111111111111111";
    std::string ticket;             // ticket text; empty: "STK TERMINAL TICKET <type> CARD <card>"
    std::string record;             // file for the received messages, "-" for stdout
};

} // namespace termsim
