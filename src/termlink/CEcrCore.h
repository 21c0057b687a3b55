#pragma once

#include "termlink/CPostProtocol.h"

#include <string>

namespace termlink {

class CBaseResponse;
class CBaseTrans;
class CLogs;
class Clock;
class ParamTrees;
struct Callbacks;

// The transactions: reads the input tree, composes the request, drives one
// exchange through the protocol, fills the output tree and hands the ticket to
// the print callback. A purchase whose signature the operator rejects is
// reversed at once.
class CEcrCore
{
public:
    static constexpr int kUnexpected = -300;

    CEcrCore(CLogs& log, ParamTrees& trees, const Callbacks& callbacks, const Clock& clock);

    int init(const char* configPath);
    int runTransaction(unsigned kind, unsigned rootTag);

private:
    struct Input
    {
        int amount = 0;
        int cashBack = 0;
        int currency = 0;
    };

    int runPurchase(int inTree, int outTree);
    int runReversal(const Input& input, const CBaseResponse& purchase, int outTree);
    int runRefund(int inTree, int outTree);
    int runSubTotal(int outTree);
    int runCloseTotal(bool rootInput, int outTree);
    int executeTransactionProcess(CBaseResponse& response);

    Input readInput(int inTree) const;
    void addCurrency(CBaseTrans& request, int currency) const;
    void fillOutput(int outTree, const CBaseResponse& response);
    void fillTotalsOutput(int outTree, const CBaseResponse& response);
    void print(const CBaseResponse& response, bool immediate);
    std::string totalsText() const;

    CLogs& m_log;
    ParamTrees& m_trees;
    const Callbacks& m_callbacks;
    CPostProtocol m_protocol;
};

} // namespace termlink
