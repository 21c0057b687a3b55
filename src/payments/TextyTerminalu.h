#pragma once

#include <QString>

#include <cstdint>

// The texts of card transactions: result codes, transaction kinds, currency
// codes and the totals text that the terminal expects.
namespace payments {

// The text of a result code: the terminal's response codes (0 to 500) and the
// library's and the runner's own negative codes; any other code gives "#",
// the code with its sign and ": Neznámá chyba".
QString textVysledku(int kod);

// The detail-log name of a transaction kind ("1 - KESTREL_TRX_PURCHASE_CID").
QString nazevTransakce(int druh);

// The letter code of a numeric currency code (203 -> "CZK"); a code not in
// the list gives the number and " - neznámý kód měny".
QString pismennyKodMeny(int kod);
// The numeric code of a letter code, compared without case; unknown: 203.
int ciselnyKodMeny(const QString& kod);

// An amount in hundredths as the logs show it: two decimals, a decimal comma.
QString textCastky(std::int64_t haleru);

// A sum in hundredths as the totals sub-tree takes it: "+" or "-" and the
// absolute value in 18 digits.
QString textSouctu(std::int64_t suma);

// Whether a failed run may have left the card charged: the code comes from
// the response phase (the terminal had confirmed the request, then no valid
// response arrived) or from a reversal that failed after an approval. Codes
// of the confirmation phase that the response phase shares (-200 on a serial
// line, -202) count too: a false alarm costs a look at the terminal, a
// missed one a second charge.
bool vysledekNeznamy(int druh, int castka, int kod);

// A text as every log of the runner takes it: cut before its first NUL (texts
// from the library's fixed-size buffers end in NULs) and with card numbers
// masked by the library's rule.
QString textDoLogu(const QString& text);

} // namespace payments
