#pragma once

// The numbers that cross the library's C interface: tree ids, tag ids and
// transaction kinds. The library, the program's payment runner, the terminal
// simulator and the tests name them from here, so a number means one thing.
namespace termlink {

// Tree ids of KestrelPosLib_GetInputTree/GetOutputTree and of the tag functions.
namespace tree {
constexpr int kInput = 1;
constexpr int kOutput = 2;
constexpr int kInputSub = 3;  // totals of the close-totals transaction
constexpr int kOutputSub = 4; // exists, but holds no addressable tag
} // namespace tree

// Tag ids: 0 to 18 in trees 1 and 2, 100 to 106 in the input sub-tree.
namespace tag {
constexpr unsigned kTransactionKind = 0; // the root tag of KestrelPosLib_CreatePrmTree
constexpr unsigned kTerminalId = 1;
constexpr unsigned kDateTime = 2; // YYMMDDhhmmss
constexpr unsigned kAmount = 3;   // hundredths
constexpr unsigned kCashBack = 4; // hundredths
constexpr unsigned kCurrency = 5; // ISO 4217 numeric
constexpr unsigned kAuthCode = 6;
constexpr unsigned kCardType = 7;
constexpr unsigned kCardNumber = 8;
constexpr unsigned kResponseCode = 9;
constexpr unsigned kDocument = 10;
constexpr unsigned kE = 11;          // the terminal's "E" field
constexpr unsigned kNoWriter12 = 12; // a slot that nothing in the library writes
constexpr unsigned kA = 13;          // the terminal's "a" field
constexpr unsigned kSequenceNumber = 14;
constexpr unsigned kTransactionId = 15;
constexpr unsigned kSubTree = 16; // the totals sub-tree
constexpr unsigned kMerchantTicket = 17;
constexpr unsigned kCustomerTicket = 18;

constexpr unsigned kTotalsDiscard = 100; // accepted and dropped
constexpr unsigned kDebitCount = 101;
constexpr unsigned kDebitSum = 102; // sign and 18 digits
constexpr unsigned kCreditCount = 103;
constexpr unsigned kCreditSum = 104;
constexpr unsigned kCashBackCount = 105;
constexpr unsigned kCashBackSum = 106;
} // namespace tag

// Transaction kinds of KestrelPosLib_RunTransaction; the kinds without an
// action of the library return 0 at once.
namespace kind {
constexpr int kUndefined = 0;
constexpr int kPurchase = 1;
constexpr int kPurchaseCashBack = 2;
constexpr int kRefund = 3;
constexpr int kVoid = 4;
constexpr int kPreAuthorization = 5;
constexpr int kPreCompletion = 6;
constexpr int kCloseTotals = 7;
constexpr int kSubTotals = 8;
constexpr int kNotUnknown = 9;
} // namespace kind

} // namespace termlink
