#pragma once

#include <QString>

#include <cstdint>

namespace payments {

// The running totals of a supplier's terminal (UctenkyTerminal), sums in
// hundredths. The sums are 64-bit: the column is BIGINT and a station passes
// 21 million crowns of card payments within a few years.
struct TotalsTransaction
{
    std::int32_t DebitCnt = 0;
    std::int64_t DebitSum = 0;
    std::int32_t CreditCnt = 0;
    std::int64_t CreditSum = 0;
    std::int32_t CashBackCnt = 0;
    std::int64_t CashBackSum = 0;

    friend bool operator==(const TotalsTransaction&, const TotalsTransaction&) = default;
};

// One payment request to the terminal and its result, as the window that asks
// for a card payment fills it and the card runner answers it.
struct PayTerminal
{
    std::int32_t Transaction = 0;  // transaction kind; the callers ask for 1 (purchase)
    std::int32_t Amount = 0;       // hundredths
    std::int32_t CashBack = 0;     // hundredths; not passed on to the runner
    std::int32_t Currency = 203;   // ISO 4217 numeric
    QString CurrCode;
    QString InvoiceNo;             // the document id as decimal text
    TotalsTransaction TrxTotals;
    std::int32_t TrxResponse = 0;  // seconds left in the countdown
    std::int32_t TrxResult = 0;    // 0 pending, 1 approved, 2 not approved and abandoned

    static constexpr std::int32_t kPending = 0;
    static constexpr std::int32_t kApproved = 1;
    static constexpr std::int32_t kAbandoned = 2;
};

} // namespace payments
