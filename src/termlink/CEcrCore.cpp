/*
 * Runs each terminal transaction end to end. runTransaction picks the trees and the routine, which
 * reads the input values, builds a CBaseTrans request and passes it with a matching response
 * object to the protocol's startTrans. executeTransactionProcess then waits for the answer, parses
 * it with one retry and confirms it. On success the routine writes the output tree and calls the
 * print callback with the ticket text. Each routine ends with finishTrans, whether it succeeded or
 * not. A purchase whose signature the dialog callback does not accept is followed at once by a
 * reversal.
 */
#include "termlink/CEcrCore.h"

#include "termlink/Callbacks.h"
#include "termlink/CBaseTrans.h"
#include "termlink/CLogs.h"
#include "termlink/CRefundResponse.h"
#include "termlink/CReverResponse.h"
#include "termlink/CSaleResponse.h"
#include "termlink/CSubResponse.h"
#include "termlink/CTotalResponse.h"
#include "termlink/ParamTrees.h"
#include "termlink/TerminalTags.h"

#include <cstdio>

namespace termlink {

namespace {

constexpr const char* kLogOwner = "CEcrCore";

// Response code written to the output tree after a signature reversal, in place of the terminal's
// own code.
constexpr int kReversedCode = 50;
// Returned when the terminal's second answer is also missing or cannot be parsed.
constexpr int kSecondBadResponse = 203;

} // namespace

CEcrCore::CEcrCore(CLogs& log, ParamTrees& trees, const Callbacks& callbacks, const Clock& clock)
    : m_log(log)
    , m_trees(trees)
    , m_callbacks(callbacks)
    , m_protocol(log, clock)
{
}

int CEcrCore::init(const char* configPath)
{
    return m_protocol.init(configPath);
}

int CEcrCore::runTransaction(unsigned kind, unsigned rootTag)
{
    // Root 0 works on trees 1 and 2, root 16 on the sub-trees 3 and 4, and any
    // other root on no tree at all.
    const int inTree = rootTag == 0 ? tree::kInput : rootTag == tag::kSubTree ? tree::kInputSub : 0;
    // The sub-tree root therefore reads sub-tree input but passes 0 as the output tree to every
    // routine.
    const int outTree = rootTag == 0 ? tree::kOutput : 0;
    switch (kind) {
    case kind::kPurchase:
    case kind::kPurchaseCashBack:
        return runPurchase(inTree, outTree);
    case kind::kRefund:
        return runRefund(inTree, outTree);
    case kind::kCloseTotals:
        // Close totals sends the L totals only for root 0, since only then is the input tree's
        // sub-tree read.
        return runCloseTotal(rootTag == 0, outTree);
    case kind::kSubTotals:
        return runSubTotal(outTree);
    // Unknown kinds send nothing and report 0, the same value as a success.
    default: return 0;
    }
}

CEcrCore::Input CEcrCore::readInput(int inTree) const
{
    Input input;
    // The values are read without checking that their tags are set. The callers' checks decide
    // what is sent: an amount above 0, a cash back above 0 and a currency in 100..999.
    input.amount = m_trees.getInt(inTree, tag::kAmount);
    input.cashBack = m_trees.getInt(inTree, tag::kCashBack);
    input.currency = m_trees.getInt(inTree, tag::kCurrency);
    return input;
}

void CEcrCore::addCurrency(CBaseTrans& request, int currency) const
{
    // Only three-digit values go out as field I: 100 and 999 are sent, while 99 or 1000 are left
    // out.
    if (currency >= 100 && currency <= 999)
        request.addField('I', std::to_string(currency));
}

int CEcrCore::runPurchase(int inTree, int outTree)
{
    const Input input = readInput(inTree);
    // A zero or negative amount stops the run before anything is sent to the terminal.
    if (input.amount <= 0) {
        TL_ERROR(m_log, "Input params is null or missing");
        return kUnexpected;
    }
    CBaseTrans request("00");
    request.addField('B', std::to_string(input.amount));
    if (input.cashBack > 0) {
        request.addField('b', std::to_string(input.cashBack));
        TL_INFO(m_log, "Cash Back ");
    }
    addCurrency(request, input.currency);
    std::string document;
    // The document number is optional. One longer than 10 characters is silently left out, and the
    // purchase still runs.
    if (m_trees.isSet(inTree, tag::kDocument) && m_trees.getString(inTree, tag::kDocument, document) == 0
        && document.size() <= 10)
        request.addField('S', document);

    TL_INFO(m_log, "Run Purchase");
    CSaleResponse response;
    int result = m_protocol.startTrans(request, response);
    if (result == 0) {
        TL_INFO(m_log, "Purchase started");
        // Reached only when startTrans returned 0.
        result = executeTransactionProcess(response);
    }
    if (result != 0) {
        TL_ERROR(m_log, "Purchase finish with errors: %d", result);
        // finishTrans runs on every failure path, including when startTrans itself failed.
        m_protocol.finishTrans();
        return result;
    }

    if (!response.signatureRequired) {
        fillOutput(outTree, response);
        // The immediate ticket comes first, then the normal one, both from the same t field.
        print(response, true);
        print(response, false);
        TL_INFO(m_log, "Purchase finish OK");
        m_protocol.finishTrans();
        return 0;
    }

    TL_INFO(m_log, "Imm. print callback was invoked");
    // With a signature, both tickets are printed before the dialog is shown, so they are out even
    // when the purchase is then reversed.
    print(response, true);
    TL_INFO(m_log, "Norm. print callback was invoked");
    print(response, false);
    TL_INFO(m_log, "Dialog callback was invoked");
    // A missing dialog callback counts as a refusal, as does any non-zero answer.
    if (m_callbacks.dialog && m_callbacks.dialog(1, 0) == 0) {
        fillOutput(outTree, response);
        TL_INFO(m_log, "Purchase finish");
        m_protocol.finishTrans();
        return 0;
    }
    // runReversal calls finishTrans itself, so it is not called here.
    return runReversal(input, response, outTree);
}

int CEcrCore::runReversal(const Input& input, const CBaseResponse& purchase, int outTree)
{
    CBaseTrans request("10");
    // The reversal repeats the purchase's own input amount, cash back and currency, not values
    // taken from the terminal's answer.
    request.addField('B', std::to_string(input.amount));
    if (input.cashBack > 0)
        request.addField('b', std::to_string(input.cashBack));
    addCurrency(request, input.currency);
    const std::string authCode = purchase.value('F');
    // The purchase's authorisation code is sent with the reversal only when it is non-empty and at
    // most 8 characters.
    if (!authCode.empty() && authCode.size() <= 8)
        request.addField('F', authCode);
    TL_INFO(m_log, "Start Reversal [signature failed]");
    TL_INFO(m_log, "Run Reversal");

    CReverResponse response;
    int result = m_protocol.startTrans(request, response);
    if (result == 0)
        result = executeTransactionProcess(response);
    if (result != 0)
        TL_ERROR(m_log, "Reversal finish with error: %d", kUnexpected);
    else
        TL_INFO(m_log, "Reversal finish OK");
    m_protocol.finishTrans();
    // Any failure, whatever its code, becomes kUnexpected, and the output tree is not touched.
    if (result != 0)
        return kUnexpected;

    // The caller sees a completed run that the terminal refused.
    m_trees.addInt(outTree, tag::kResponseCode, kReversedCode);
    m_trees.addString(outTree, tag::kAuthCode, response.value('F').c_str());
    m_trees.addString(outTree, tag::kCardNumber, response.value('P').c_str());
    m_trees.addString(outTree, tag::kCardType, response.value('J').c_str());
    m_trees.addString(outTree, tag::kTransactionId, response.value('n').c_str());
    m_trees.addString(outTree, tag::kTerminalId, response.terminalId.c_str());
    // Date and time come from the purchase response, while the terminal id and card fields come
    // from the reversal response.
    m_trees.addString(outTree, tag::kDateTime, purchase.dateTime.c_str());
    return 0;
}

int CEcrCore::runRefund(int inTree, int outTree)
{
    const Input input = readInput(inTree);
    // Unlike purchase, no error is logged for a bad amount. Refunds also send neither cash back
    // nor a document number.
    if (input.amount <= 0)
        return kUnexpected;
    CBaseTrans request("04");
    request.addField('B', std::to_string(input.amount));
    addCurrency(request, input.currency);

    TL_INFO(m_log, "Run Refund");
    CRefundResponse response;
    int result = m_protocol.startTrans(request, response);
    if (result != 0) {
        TL_ERROR(m_log, "Refund finish with error %d", result);
        m_protocol.finishTrans();
        return result;
    }
    result = executeTransactionProcess(response);
    if (result != 0) {
        TL_ERROR(m_log, "Refund finish with error: %d", result);
        m_protocol.finishTrans();
        return result;
    }
    TL_INFO(m_log, "Refund finish OK");
    fillOutput(outTree, response);
    print(response, true);
    print(response, false);
    m_protocol.finishTrans();
    return 0;
}

int CEcrCore::runSubTotal(int outTree)
{
    // Type 65 carries no field beyond the type.
    CBaseTrans request("65");
    TL_INFO(m_log, "Run Preauthorithation");
    CSubResponse response;
    int result = m_protocol.startTrans(request, response);
    if (result == 0)
        result = executeTransactionProcess(response);
    if (result != 0) {
        TL_ERROR(m_log, "Preauthorithation finish with error: %d", result);
    } else {
        TL_INFO(m_log, "Preauthorithation finish OK");
        fillTotalsOutput(outTree, response);
        // Totals runs print only the immediate ticket.
        print(response, true);
    }
    m_protocol.finishTrans();
    // The protocol's own code is returned. Close totals, by contrast, maps any error to
    // kUnexpected.
    return result;
}

std::string CEcrCore::totalsText() const
{
    // Totals are sent only when the input tree's sub-tree at kSubTree is the input sub-tree.
    if (m_trees.getSubTree(tree::kInput, tag::kSubTree) != tree::kInputSub)
        return {};
    const int tree = tree::kInputSub;
    std::string text = "001001";
    // Tags are taken in pairs, up to the cash-back count: the count at tag and its amount as text
    // at tag + 1.
    for (unsigned tag = tag::kDebitCount; tag <= tag::kCashBackCount; tag += 2) {
        std::string sum;
        if (m_trees.getString(tree, tag + 1, sum) != 0 || sum.empty())
            return {};
        const int count = m_trees.getInt(tree, tag);
        char digits[16];
        // Counts are zero-padded to four digits, and negatives become 0000. For example, 7 gives
        // 0007, while 12345 keeps five digits and lengthens the text.
        std::snprintf(digits, sizeof digits, "%04d", count < 0 ? 0 : count);
        text += digits;
        text += sum;
    }
    // Counts of 10 000 or more do not fit the field; it is left out then.
    return text.size() <= 75 ? text : std::string();
}

int CEcrCore::runCloseTotal(bool rootInput, int outTree)
{
    CBaseTrans request("60");
    // totalsText is not consulted for other roots, so the request then holds only the type.
    const std::string totals = rootInput ? totalsText() : std::string();
    if (!totals.empty())
        request.addField('L', totals);
    TL_INFO(m_log, "Run CloseTotals");

    CTotalResponse response;
    int result = m_protocol.startTrans(request, response);
    if (result == 0)
        result = executeTransactionProcess(response);
    if (result != 0) {
        TL_ERROR(m_log, "CloseTotals finish with error: %d", kUnexpected);
        result = kUnexpected;
    } else {
        TL_INFO(m_log, "CloseTotals finish OK");
        fillTotalsOutput(outTree, response);
        print(response, true);
    }
    m_protocol.finishTrans();
    return result;
}

int CEcrCore::executeTransactionProcess(CBaseResponse& response)
{
    TL_INFO(m_log, "Wait for the response message form the POST");
    int result = m_protocol.waitOnResponse();
    // Only a negative wait result ends the run early. That code is returned as is, and no error
    // message goes to the terminal.
    if (result < 0) {
        TL_ERROR(m_log, "Bad or no response massage from the POST");
        return result;
    }
    TL_INFO(m_log, "Parse and check received data");
    if (m_protocol.parseAndCheck(response) != 0) {
        // The terminal gets one chance to send the response again.
        TL_ERROR(m_log, "Bad Data in the response massage");
        // Error code 103 is sent before the second wait.
        m_protocol.sendErrMsg(103);
        TL_INFO(m_log, "Send Error Msg to POST");
        if (m_protocol.waitOnResponse() < 0) {
            TL_ERROR(m_log, "Bad Data in the response massage again");
            // After a second failure, result is 203 and no confirmation is sent.
            result = kSecondBadResponse;
        } else if (m_protocol.parseAndCheck(response) != 0) {
            TL_ERROR(m_log, "Response parse failed: mandaotry data missing");
            result = kSecondBadResponse;
        }
    }
    // Confirmation is sent only when result still holds a 0 from the first wait and the response
    // parsed on the first or second try.
    if (result == 0) {
        TL_INFO(m_log, "Send confirmation to POST");
        m_protocol.confirm();
    }
    // finishTrans is called here, and each caller calls it again afterwards.
    m_protocol.finishTrans();
    return result;
}

void CEcrCore::fillOutput(int outTree, const CBaseResponse& response)
{
    // Values that a slot refuses are left out; the run still succeeds.
    m_trees.addInt(outTree, tag::kResponseCode, response.responseCode());
    m_trees.addString(outTree, tag::kAuthCode, response.value('F').c_str());
    m_trees.addString(outTree, tag::kCardNumber, response.value('P').c_str());
    m_trees.addString(outTree, tag::kE, response.value('E').c_str());
    m_trees.addString(outTree, tag::kCardType, response.value('J').c_str());
    m_trees.addString(outTree, tag::kTransactionId, response.value('n').c_str());
    m_trees.addString(outTree, tag::kA, response.value('a').c_str());
    m_trees.addString(outTree, tag::kTerminalId, response.terminalId.c_str());
    m_trees.addString(outTree, tag::kDateTime, response.dateTime.c_str());
}

void CEcrCore::fillTotalsOutput(int outTree, const CBaseResponse& response)
{
    // Totals responses copy only the code, the terminal id and the date-time.
    m_trees.addInt(outTree, tag::kResponseCode, response.responseCode());
    m_trees.addString(outTree, tag::kTerminalId, response.terminalId.c_str());
    m_trees.addString(outTree, tag::kDateTime, response.dateTime.c_str());
}

void CEcrCore::print(const CBaseResponse& response, bool immediate)
{
    if (m_callbacks.print)
        m_callbacks.print(response.value('t').c_str(), 2, immediate ? 1 : 0, 0);
}

} // namespace termlink
