/*
 * Builds the Czech QR payment string in the Short Payment Descriptor form ("SPD*1.0*...") from
 * fields set one by one. Each setter trims and stores its input and returns an error message,
 * empty when the value is accepted; the amount and due-date errors are also kept so that code()
 * can refuse later. The account is held either as a Czech prefix, number and bank code or as a
 * compact IBAN: the part setters clear the IBAN and setIban clears the parts, so only one form is
 * ever in use. code() checks everything again in a fixed order, turns the account into an IBAN and
 * joins the fields.
 */
#include "qrcodes/PaymentDescriptor.h"

#include "qrcodes/Text.h"

#include <cmath>
#include <cstdio>

namespace qrcodes {

namespace {

using namespace std::chrono;

// Counted in characters (code points), not bytes; see setMessage.
constexpr std::size_t kMaxMessageCharacters = 60;
// 999 999 999 hellers print as "9999999.99", ten characters.
constexpr std::int64_t kMaxHellers = 999'999'999; // the AM field holds at most 10 characters
// setDueDateOle accepts fractions up to the end of this day.
constexpr double kLastOleDate = 2958465.0;        // 31 December 9999

// Czech account parts: the weights 1, 2, 4, 8, 5, 10, 9, 7, 3, 6 from the
// right are the powers of 2 modulo 11, so one rule serves prefix and number.
bool passesModulo11(std::string_view digits)
{
    // Example "19": 9×1 + 1×2 = 11, divisible by 11, so it passes. An empty or all-zero input sums
    // to 0 and passes too.
    int sum = 0;
    int weight = 1;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = weight * 2 % 11;
    }
    return sum % 11 == 0;
}

bool isZero(std::string_view digits)
{
    return digits.find_first_not_of('0') == std::string_view::npos;
}

std::string prefixError(std::string_view prefix)
{
    if (prefix.size() > 6 || !allDigits(prefix))
        return "Předčíslí účtu smí obsahovat jen číslice, nejvýše 6.";
    if (!passesModulo11(prefix))
        return "Předčíslí účtu neprošlo kontrolou modulo 11.";
    return {};
}

std::string numberError(std::string_view number)
{
    if (number.empty())
        return "Číslo účtu není zadáno.";
    if (number.size() > 10 || !allDigits(number))
        return "Číslo účtu smí obsahovat jen číslice, nejvýše 10.";
    // An all-zero number passes modulo 11, so it is refused here first.
    if (isZero(number))
        return "Číslo účtu nesmí být nulové.";
    if (!passesModulo11(number))
        return "Číslo účtu neprošlo kontrolou modulo 11.";
    return {};
}

std::string bankCodeError(std::string_view bankCode)
{
    if (bankCode.empty())
        return "Kód banky není zadán.";
    if (bankCode.size() != 4 || !allDigits(bankCode))
        return "Kód banky musí mít právě 4 číslice.";
    return {};
}

std::string symbolError(std::string_view symbol, const char* name)
{
    if (symbol.size() > 10 || !allDigits(symbol))
        return std::string(name) + " smí obsahovat jen číslice, nejvýše 10.";
    return {};
}

// Requires digits.size() <= width, which the prefix and number checks ensure before czechIban
// calls it.
std::string padded(std::string_view digits, std::size_t width)
{
    return std::string(width - digits.size(), '0') + std::string(digits);
}

// All zeros give an empty string, so an IBAN whose prefix field is "000000" yields no prefix.
std::string withoutLeadingZeros(std::string_view digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string() : std::string(digits.substr(first));
}

// Upper case, blanks removed.
std::string compactIban(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '\t')
            continue;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        out += c;
    }
    return out;
}

// ISO 7064 MOD 97-10 over an IBAN whose first four characters were moved to the end.
int ibanRemainder(std::string_view rearranged)
{
    // Digits add one decimal place and letters two (A = 10 … Z = 35), so the remainder is taken
    // without building the long number; the input must hold only digits and capital letters, which
    // the callers' shape checks ensure.
    int remainder = 0;
    for (const char c : rearranged) {
        if (c >= '0' && c <= '9') {
            remainder = (remainder * 10 + (c - '0')) % 97;
        } else {
            const int value = c - 'A' + 10;
            remainder = (remainder * 100 + value) % 97;
        }
    }
    return remainder;
}

bool hasIbanShape(std::string_view iban)
{
    // 15 to 34 characters: a country code of two capital letters, two check digits, then capital
    // letters or digits.
    if (iban.size() < 15 || iban.size() > 34)
        return false;
    for (std::size_t i = 0; i < iban.size(); ++i) {
        const char c = iban[i];
        const bool letter = c >= 'A' && c <= 'Z';
        const bool digit = c >= '0' && c <= '9';
        if ((i < 2 && !letter) || (i >= 2 && i < 4 && !digit) || (!letter && !digit))
            return false;
    }
    return true;
}

bool ibanCheckDigitsMatch(std::string_view iban)
{
    // A correct IBAN leaves remainder 1 once its first four characters are moved to the end.
    return ibanRemainder(std::string(iban.substr(4)) + std::string(iban.substr(0, 4))) == 1;
}

bool isCzechIbanShape(std::string_view iban)
{
    // The Czech form is 24 characters: CZ and 22 digits (2 check digits, 4 for the bank code, 6
    // for the prefix, 10 for the number).
    return iban.size() == 24 && iban.substr(0, 2) == "CZ" && allDigits(iban.substr(2));
}

std::string czechIban(std::string_view prefix, std::string_view number, std::string_view bankCode)
{
    // The 20-digit BBAN is the bank code followed by the prefix and number zero-padded to 6 and
    // 10. The check digits come from the BBAN followed by "CZ00"; a remainder from 0 to 96 gives
    // 98 down to 2, always two digits.
    const std::string bban = std::string(bankCode) + padded(prefix, 6) + padded(number, 10);
    const int check = 98 - ibanRemainder(bban + "CZ00"); // 2 to 98
    const char digits[] = {static_cast<char>('0' + check / 10), static_cast<char>('0' + check % 10), 0};
    return "CZ" + std::string(digits) + bban;
}

std::optional<year_month_day> dateFrom(int y, unsigned m, unsigned d)
{
    const year_month_day date{year{y}, month{m}, day{d}};
    // date.ok() rejects days a month lacks, such as day 30 of month 2; years before 1900 are
    // refused as well.
    if (!date.ok() || y < 1900)
        return std::nullopt;
    return date;
}

std::optional<unsigned> number(std::string_view digits, std::size_t minLength, std::size_t maxLength)
{
    // Callers ask for at most 4 digits, so the value fits in unsigned.
    if (digits.size() < minLength || digits.size() > maxLength || !allDigits(digits))
        return std::nullopt;
    unsigned value = 0;
    for (const char c : digits)
        value = value * 10 + static_cast<unsigned>(c - '0');
    return value;
}

// "YYYYMMDD" or "d.M.yyyy".
std::optional<year_month_day> parseDate(std::string_view text)
{
    // Eight digits are read as YYYYMMDD; the dereferences hold because every part is known to be
    // all digits.
    if (text.size() == 8 && allDigits(text)) {
        return dateFrom(static_cast<int>(*number(text.substr(0, 4), 4, 4)), *number(text.substr(4, 2), 2, 2),
                        *number(text.substr(6, 2), 2, 2));
    }
    // Otherwise two dots are needed: the day and month may have one or two digits, and everything
    // after the second dot must be a 4-digit year, so a trailing dot or a time is refused.
    const std::size_t dot1 = text.find('.');
    const std::size_t dot2 = dot1 == std::string_view::npos ? dot1 : text.find('.', dot1 + 1);
    if (dot2 == std::string_view::npos)
        return std::nullopt;
    const auto d = number(text.substr(0, dot1), 1, 2);
    const auto m = number(text.substr(dot1 + 1, dot2 - dot1 - 1), 1, 2);
    const auto y = number(text.substr(dot2 + 1), 4, 4);
    if (!d || !m || !y)
        return std::nullopt;
    return dateFrom(static_cast<int>(*y), *m, *d);
}

// What may stand in a message: no field separator, no control characters
// (they would break the payer's display or the single-line text), and no
// replacement characters left from broken UTF-16.
bool allowedInMessage(char32_t c)
{
    return c != '*' && c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && c != 0x2028 && c != 0x2029 && c != 0xFFFD;
}

} // namespace

std::string PaymentDescriptor::setBankAccount(std::string_view account)
{
    const std::string text = trimmed(account);
    // Splits "prefix-number/bank code" at the last slash and the first dash: "19/1234" gives no
    // prefix, number "19" and bank code "1234". Without a slash the whole text is the left part
    // and the bank code is empty.
    const std::size_t slash = text.rfind('/');
    const std::string left = trimmed(std::string_view(text).substr(0, slash));
    const std::string bankCode = slash == std::string::npos ? std::string() : trimmed(text.substr(slash + 1));
    const std::size_t dash = left.find('-');
    // All three setters run, so every part is replaced; the first error in the order prefix,
    // number, bank code is returned.
    std::string error = setPrefix(dash == std::string::npos ? std::string() : left.substr(0, dash));
    const std::string numberError = setNumber(dash == std::string::npos ? left : left.substr(dash + 1));
    const std::string bankError = setBankCode(bankCode);
    if (error.empty())
        error = numberError;
    if (error.empty())
        error = bankError;
    // The part setters accept an empty number or bank code, so a non-empty text missing one of
    // them is reported here; an empty text clears the account without an error.
    if (error.empty() && !text.empty() && (number_.empty() || bankCode_.empty()))
        error = number_.empty() ? "Číslo účtu není zadáno." : "Kód banky není zadán.";
    return error;
}

std::string PaymentDescriptor::setPrefix(std::string_view prefix)
{
    prefix_ = trimmed(prefix);
    // Clearing iban_ makes the parts the source of the account again.
    iban_.clear();
    return prefixError(prefix_);
}

std::string PaymentDescriptor::setNumber(std::string_view number)
{
    number_ = trimmed(number);
    iban_.clear();
    return number_.empty() ? std::string() : numberError(number_);
}

std::string PaymentDescriptor::setBankCode(std::string_view bankCode)
{
    bankCode_ = trimmed(bankCode);
    iban_.clear();
    return bankCode_.empty() ? std::string() : bankCodeError(bankCode_);
}

std::string PaymentDescriptor::setIban(std::string_view iban)
{
    const std::string compact = compactIban(iban);
    prefix_.clear();
    number_.clear();
    bankCode_.clear();
    iban_.clear();
    // A valid Czech IBAN is split back into its parts with leading zeros dropped, and iban_ stays
    // empty so code() rebuilds it; the parts are still checked because the IBAN checksum does not
    // cover modulo 11.
    if (isCzechIbanShape(compact) && ibanCheckDigitsMatch(compact)) {
        bankCode_ = compact.substr(4, 4);
        prefix_ = withoutLeadingZeros(std::string_view(compact).substr(8, 6));
        number_ = withoutLeadingZeros(std::string_view(compact).substr(14, 10));
        std::string error = prefixError(prefix_);
        return error.empty() ? numberError(number_) : error;
    }
    // Any other text is kept as the compact IBAN, valid or not; empty text clears the account
    // without an error.
    iban_ = compact;
    return compact.empty() || isValidIban(compact) ? std::string() : "IBAN není platný.";
}

std::string PaymentDescriptor::setAmount(double crowns)
{
    hellers_ = 0;
    amountError_.clear();
    // Rounded to whole hellers: 99.99 Kč gives 9999 even when crowns * 100 lands just below it.
    const double hellers = std::round(crowns * 100.0);
    // NaN, infinities, negative amounts and more than kMaxHellers are refused; hellers_ then stays
    // 0 and the stored error makes code() fail.
    if (!std::isfinite(crowns) || hellers < 0 || hellers > static_cast<double>(kMaxHellers))
        amountError_ = "Částka musí být od 0 do 9 999 999,99 Kč.";
    else
        hellers_ = static_cast<std::int64_t>(hellers);
    return amountError_;
}

std::string PaymentDescriptor::setDueDate(std::string_view date)
{
    const std::string text = trimmed(date);
    dueDate_.reset();
    dueDateError_.clear();
    // Empty text removes the due date and is not an error.
    if (text.empty())
        return {};
    dueDate_ = parseDate(text);
    if (!dueDate_)
        dueDateError_ = "Datum splatnosti \"" + text + "\" není platné (RRRRMMDD nebo d.M.rrrr).";
    return dueDateError_;
}

std::string PaymentDescriptor::setDueDateOle(double oleDate)
{
    dueDate_.reset();
    dueDateError_.clear();
    // Zero means no due date. Any other value counts days from 30 December 1899, with the time as
    // a fraction that floor drops: 2.75 becomes day 2 after that epoch.
    if (oleDate == 0)
        return {};
    if (!std::isfinite(oleDate) || oleDate < 1 || oleDate >= kLastOleDate + 1) {
        dueDateError_ = "Datum splatnosti není platné.";
        return dueDateError_;
    }
    const sys_days epoch{year{1899} / December / 30};
    dueDate_ = year_month_day{epoch + days{static_cast<int>(std::floor(oleDate))}};
    return {};
}

std::string PaymentDescriptor::setVariableSymbol(std::string_view symbol)
{
    variableSymbol_ = trimmed(symbol);
    // An invalid symbol is still stored; code() checks it again and refuses.
    return symbolError(variableSymbol_, "Variabilní symbol");
}

std::string PaymentDescriptor::setConstantSymbol(std::string_view symbol)
{
    constantSymbol_ = trimmed(symbol);
    return symbolError(constantSymbol_, "Konstantní symbol");
}

std::string PaymentDescriptor::setSpecificSymbol(std::string_view symbol)
{
    specificSymbol_ = trimmed(symbol);
    return symbolError(specificSymbol_, "Specifický symbol");
}

void PaymentDescriptor::setMessage(std::string_view message)
{
    // The text is well-formed UTF-8 (it came through utf8FromUtf16).
    std::string kept;
    std::size_t characters = 0;
    const std::string text = trimmed(message);
    // Walks the UTF-8 text by the lead byte's length, decodes each code point, keeps at most 60
    // allowed characters and drops the others; the second trim removes blanks left at the ends by
    // dropped characters or by the cut.
    for (std::size_t i = 0; i < text.size() && characters < kMaxMessageCharacters;) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (allowedInMessage(c)) {
            kept.append(text, i, length);
            ++characters;
        }
        i += length;
    }
    message_ = trimmed(kept);
}

std::string PaymentDescriptor::bankAccount() const
{
    if (number_.empty() && bankCode_.empty() && prefix_.empty())
        return {};
    // Rebuilds "prefix-number/bank code", leaving out the dash when there is no prefix; a foreign
    // IBAN leaves all parts empty and gives an empty text.
    return (prefix_.empty() ? std::string() : prefix_ + "-") + number_ + "/" + bankCode_;
}

std::string PaymentDescriptor::iban(std::string& error) const
{
    // A stored IBAN is checked again; any other account is validated part by part and then
    // converted, so an incomplete account, such as one without a bank code, fails here.
    if (!iban_.empty()) {
        error = isValidIban(iban_) ? std::string() : "IBAN není platný.";
        return error.empty() ? iban_ : std::string();
    }
    if (prefix_.empty() && number_.empty() && bankCode_.empty()) {
        error = "Účet příjemce není zadán.";
        return {};
    }
    error = prefixError(prefix_);
    if (error.empty())
        error = numberError(number_);
    if (error.empty())
        error = bankCodeError(bankCode_);
    return error.empty() ? czechIban(prefix_, number_, bankCode_) : std::string();
}

std::string PaymentDescriptor::code(std::string& error) const
{
    // The first error in the order account, amount, due date, variable, specific and constant
    // symbol wins, and any error gives an empty code.
    const std::string account = iban(error);
    if (error.empty())
        error = amountError_;
    if (error.empty())
        error = dueDateError_;
    if (error.empty())
        error = symbolError(variableSymbol_, "Variabilní symbol");
    if (error.empty())
        error = symbolError(specificSymbol_, "Specifický symbol");
    if (error.empty())
        error = symbolError(constantSymbol_, "Konstantní symbol");
    if (!error.empty())
        return {};

    // Field order is fixed: ACC, AM, CC, DT, X-VS, X-SS, X-KS, MSG, PT.
    std::string out = "SPD*1.0*ACC:" + account;
    // A zero amount is left out; 1250 hellers print as "AM:12.50".
    if (hellers_ > 0) {
        char amount[24];
        std::snprintf(amount, sizeof amount, "%lld.%02lld", static_cast<long long>(hellers_ / 100),
                      static_cast<long long>(hellers_ % 100));
        out += std::string("*AM:") + amount;
    }
    out += "*CC:CZK";
    // DT is written as YYYYMMDD; CC is always CZK.
    if (dueDate_) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02u%02u", static_cast<int>(dueDate_->year()),
                      static_cast<unsigned>(dueDate_->month()), static_cast<unsigned>(dueDate_->day()));
        out += std::string("*DT:") + date;
    }
    if (!variableSymbol_.empty())
        out += "*X-VS:" + variableSymbol_;
    if (!specificSymbol_.empty())
        out += "*X-SS:" + specificSymbol_;
    if (!constantSymbol_.empty())
        out += "*X-KS:" + constantSymbol_;
    if (!message_.empty())
        out += "*MSG:" + message_;
    if (immediate_)
        out += "*PT:IP";
    return out;
}

bool isValidIban(std::string_view text)
{
    const std::string iban = compactIban(text);
    // Any country passes on shape and checksum alone; a CZ IBAN must also have the 24-digit form
    // and a prefix and number that pass the Czech checks, which a zero-padded prefix "000000"
    // does.
    if (!hasIbanShape(iban) || !ibanCheckDigitsMatch(iban))
        return false;
    if (iban.substr(0, 2) != "CZ")
        return true;
    return isCzechIbanShape(iban) && prefixError(std::string_view(iban).substr(8, 6)).empty()
        && numberError(std::string_view(iban).substr(14, 10)).empty();
}

} // namespace qrcodes
