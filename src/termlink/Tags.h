#pragma once

// The tag ids of the parameter trees and the transaction kinds of the C
// interface: what a caller puts into the input tree and reads from the output
// tree. The library and the program's card runner use the same names.
namespace termlink {

// Trees 1 (input) and 2 (output).
inline constexpr unsigned TagKind = 0;            // root tag: the transaction kind
inline constexpr unsigned TagTerminalId = 1;
inline constexpr unsigned TagDateTime = 2;        // YYMMDDhhmmss
inline constexpr unsigned TagAmount = 3;          // hundredths
inline constexpr unsigned TagCashBack = 4;        // hundredths
inline constexpr unsigned TagCurrency = 5;        // ISO 4217 numeric code
inline constexpr unsigned TagAuthCode = 6;
inline constexpr unsigned TagCardType = 7;
inline constexpr unsigned TagCardNumber = 8;
inline constexpr unsigned TagResponseCode = 9;
inline constexpr unsigned TagDocument = 10;
inline constexpr unsigned TagE = 11;
inline constexpr unsigned TagA = 13;
inline constexpr unsigned TagSequenceNo = 14;
inline constexpr unsigned TagTransactionId = 15;
inline constexpr unsigned TagTotals = 16;         // the totals sub-tree
inline constexpr unsigned TagMerchantTicket = 17;
inline constexpr unsigned TagCustomerTicket = 18;

// The totals sub-tree (tree 3): counts are integers, sums texts of a sign and 18 digits.
inline constexpr unsigned TagDebitCount = 101;
inline constexpr unsigned TagDebitSum = 102;
inline constexpr unsigned TagCreditCount = 103;
inline constexpr unsigned TagCreditSum = 104;
inline constexpr unsigned TagCashBackCount = 105;
inline constexpr unsigned TagCashBackSum = 106;

// Transaction kinds (the root tag and the first argument of RunTransaction).
inline constexpr int KindUndefined = 0;
inline constexpr int KindPurchase = 1;
inline constexpr int KindPurchaseCashBack = 2;
inline constexpr int KindRefund = 3;
inline constexpr int KindVoid = 4;
inline constexpr int KindPreauthorization = 5;
inline constexpr int KindPreauthCompletion = 6;
inline constexpr int KindCloseTotals = 7;
inline constexpr int KindSubTotals = 8;
inline constexpr int KindNotUnknown = 9;

} // namespace termlink
