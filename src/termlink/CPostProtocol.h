#pragma once

#include "termlink/CLowProtocol.h"

namespace termlink {

class CBaseResponse;
class CBaseTrans;
class CLogs;

// One exchange with the terminal: request and confirmation (with one repeat of
// a refused request), activity messages and the response, its parse and the
// final confirmation.
class CPostProtocol
{
public:
    static constexpr int kTooManyActivities = -1;
    static constexpr int kMandatoryMissing = -53;
    static constexpr int kBusy = -108;

    CPostProtocol(CLogs& log, const Clock& clock);

    int init(const char* configPath);
    int startTrans(const CBaseTrans& request, CBaseResponse& response);
    int waitOnConfirm(CBaseResponse& response);
    int waitOnResponse();
    int parseAndCheck(CBaseResponse& response);
    void confirm();
    void finishTrans();
    void sendErrMsg(int code);

    CLowProtocol& link() { return m_low; }

private:
    CLogs& m_log;
    CLowProtocol m_low;
};

} // namespace termlink
