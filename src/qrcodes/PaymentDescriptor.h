#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qrcodes {

// One payment as the caller describes it, and the SPAYD 1.0 text made from it.
// Texts are UTF-8. Every setter keeps its value and returns why the value
// cannot go into a payment code ("" when it can); code() and iban() check the
// whole again, so a bad value stops them until it is replaced.
class PaymentDescriptor
{
public:
    std::string setBankAccount(std::string_view account);
    std::string setPrefix(std::string_view prefix);
    std::string setNumber(std::string_view number);
    std::string setBankCode(std::string_view bankCode);
    std::string setIban(std::string_view iban);
    std::string setAmount(double crowns);
    std::string setDueDate(std::string_view date);
    std::string setDueDateOle(double oleDate);
    std::string setVariableSymbol(std::string_view symbol);
    std::string setConstantSymbol(std::string_view symbol);
    std::string setSpecificSymbol(std::string_view symbol);
    void setMessage(std::string_view message);
    void setImmediatePayment(bool immediate) { immediate_ = immediate; }

    // "prefix-number/bank" or "number/bank" as set; "" for none or an IBAN.
    std::string bankAccount() const;
    // The account as an IBAN, or "" with the reason in error.
    std::string iban(std::string& error) const;
    // The SPAYD text, or "" with the reason in error.
    std::string code(std::string& error) const;

private:
    std::string prefix_;
    std::string number_;
    std::string bankCode_;
    std::string iban_; // an IBAN that is not split into Czech parts
    std::int64_t hellers_ = 0;
    std::string amountError_;
    std::optional<std::chrono::year_month_day> dueDate_;
    std::string dueDateError_;
    std::string variableSymbol_;
    std::string constantSymbol_;
    std::string specificSymbol_;
    std::string message_;
    bool immediate_ = false;
};

// An IBAN in any case and with blanks: structure and ISO 7064 check digits,
// and for CZ also the modulo-11 checks of prefix and number.
bool isValidIban(std::string_view iban);

} // namespace qrcodes
