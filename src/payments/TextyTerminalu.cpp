/*
 * Turns the terminal library's numbers into texts for the progress window and the logs, and
 * formats amounts and sums. Each lookup scans a small constant table linearly and has a fallback
 * text or value for a number the table lacks. vysledekNeznamy decides from the kind, amount and
 * result code whether a failed attempt may still have charged the card. textDoLogu is the step
 * every logged text passes through.
 */
#include "payments/TextyTerminalu.h"

#include "common/Money.h"
#include "termlink/CardMask.h"
#include "termlink/TerminalTags.h"

#include <cstdlib>
#include <iterator>
#include <utility>

namespace payments {

namespace {

struct Text
{
    int kod;
    const char* text;
};

// The lookup takes the first entry with an equal code. Negative codes carry "#" and their absolute
// value in the text: textVysledku(-201) gives "#201: Od terminálu není odpověď - Timeout
// odpovědi". A missing code keeps its sign: 42 gives "#42: Neznámá chyba", and -7 gives "#-7:
// Neznámá chyba".
const Text kVysledky[] = {
    {0, "Transakce schválena"},
    {10, "Transakce schválena pro částečnou částku"},
    {50, "Transakce odmítnuta (terminálem, zpracováním, vypršením časového limitu atd.)"},
    {51, "Nelze se připojit k centrálním systémům"},
    {53, "Odpověď od centrálního systému nebyla doručena"},
    {55, "Odmítnutí čipovou kartou bez oprávnění"},
    {56, "Odmítnuto autorizačním systémem (online transakce)"},
    {60, "Transakce byla zrušena provozovatelem"},
    {61, "Transakce byla zrušena zákazníkem"},
    {62, "Zákazník odmítl transakci z důvodu částky"},
    {63, "Zpracování překročilo určený časový limit"},
    {70, "Transakce nebyla zrušena"},
    {71, "Měna není podporována (více měn)"},
    {100, "Transakce není podporována nebo není povolena"},
    {101, "Neplatná karta"},
    {107, "Chyba v MAC"},
    {200, "Chybí povinné pole"},
    {500, "Interní chyba aplikace POS"},
    {-1, "#1: Žádné vstupní parametry"},
    {-2, "#2: Knihovna nebyla nalezena nebo ji nelze načíst"},
    {-3, "#3: Dialog zpětného volání a výtisky nejsou zaregistrovány"},
    {-10, "#10: Obecná chyba - není blíže specifikována"},
    {-11, "#11: Konfigurační soubor nebyl nalezen"},
    {-12, "#12: Neplatný název konfiguračního souboru"},
    {-13, "#13: Neplatný název souboru DLL"},
    {-50, "#50: Aplikační rozhraní nebylo inicializováno"},
    {-51, "#51: Data aplikace nejsou k dispozici"},
    {-52, "#52: Data aplikace nejsou platná"},
    {-53, "#53: Chybné nebo neshodné vstupní parametry - chybí povinné údaje"},
    {-70, "#70: Chyba značky TLV Tree"},
    {-71, "#71: Chyba formátu značky"},
    {-72, "#72: Značka nebyla nalezena"},
    {-73, "#73: Neznámá chyba značky"},
    {-100, "#100: Transakční proces byl přerušen"},
    {-108, "#108: Probíhá transakce nebo je terminál zaneprázdněn"},
    {-200, "#200: Terminál nebyl nalezen nebo terminál neodpovídá"},
    {-201, "#201: Od terminálu není odpověď - Timeout odpovědi"},
    {-202, "#202: Obecná chyba komunikace s terminálem - komunikace poškozena, CRC nebo chyby formátu"},
    {-203, "#203: Komunikační kanál nelze otevřít / inicializovat"},
    {-300, "#300: Neočekávaná chyba, chyba, kterou DLL neočekává ani nezpracovává"},
    {-500, "#500: Interní chyba aplikace, chyba, kterou DLL nemůže vyřešit"},
};

// The table is indexed by kind, so each string's position must equal the number it starts with
// (ten entries, 0 to 9).
const char* const kTransakce[] = {
    "0 - KESTREL_TRX_UNDEFINED_CID",  "1 - KESTREL_TRX_PURCHASE_CID", "2 - KESTREL_TRX_PURCHASE_CB_CID",
    "3 - KESTREL_TRX_REFUND_CID",     "4 - KESTREL_TRX_VOID_CID",     "5 - KESTREL_TRX_PREAUTH_CID",
    "6 - KESTREL_TRX_PRE_COMPL_CID",  "7 - KESTREL_TRX_CLOSE_TOTALS", "8 - KESTREL_TRX_SUB_TOTALS",
    "9 - KESTREL_TRX_NOT_UNKNOWN_CID",
};

// ISO 4217 numeric and letter codes; both lookup directions use this one table.
const std::pair<int, const char*> kMeny[] = {
    {203, "CZK"}, {348, "HUF"}, {643, "RUB"}, {826, "GBP"}, {840, "USD"}, {978, "EUR"}, {985, "PLN"},
};

// What the library answers when the response phase failed: no answer in time
// (-200), a damaged answer (-202), endless activity messages (-1) or a second
// bad response (203).
constexpr int kChybyOdpovedi[] = {-200, -202, -1, 203};
// A purchase with an amount ends with -300 only when its reversal failed.
constexpr int kZvratSelhal = -300;

} // namespace

QString textVysledku(int kod)
{
    for (const Text& t : kVysledky)
        if (t.kod == kod)
            return QString::fromUtf8(t.text);
    return QStringLiteral("#%1: Neznámá chyba").arg(kod);
}

QString nazevTransakce(int druh)
{
    // The bounds check guards the indexing: 9 gives "9 - KESTREL_TRX_NOT_UNKNOWN_CID", while 10 or
    // -1 gives "10 - UNKNOWN CID" or "-1 - UNKNOWN CID".
    if (druh >= 0 && druh < static_cast<int>(std::size(kTransakce)))
        return QString::fromLatin1(kTransakce[druh]);
    return QStringLiteral("%1 - UNKNOWN CID").arg(druh);
}

QString pismennyKodMeny(int kod)
{
    for (const auto& [cislo, pismena] : kMeny)
        if (cislo == kod)
            return QString::fromLatin1(pismena);
    return QStringLiteral("%1 - neznámý kód měny").arg(kod);
}

int ciselnyKodMeny(const QString& kod)
{
    // "eur" and "EUR" both give 978; a letter code not in the table, such as "XYZ", falls back to
    // 203, the same as "CZK".
    for (const auto& [cislo, pismena] : kMeny)
        if (kod.compare(QLatin1String(pismena), Qt::CaseInsensitive) == 0)
            return cislo;
    return 203;
}

QString textCastky(std::int64_t haleru)
{
    return common::Money::fromCents(haleru).toText();
}

QString textSouctu(std::int64_t suma)
{
    // The negation is done in unsigned arithmetic, so even the most negative int64 gets its
    // magnitude without overflow. Examples: -1234 gives "-000000000000001234", and 0 gives
    // "+000000000000000000". The width 18 is a minimum, so a 19-digit magnitude prints all 19
    // digits.
    const unsigned long long absolutni =
        suma < 0 ? 0ULL - static_cast<unsigned long long>(suma) : static_cast<unsigned long long>(suma);
    return (suma < 0 ? QStringLiteral("-") : QStringLiteral("+"))
           + QStringLiteral("%1").arg(absolutni, 18, 10, QLatin1Char('0'));
}

bool vysledekNeznamy(int druh, int castka, int kod)
{
    // Any of the four response-phase codes counts as unknown, whatever the kind or amount.
    for (int k : kChybyOdpovedi)
        if (k == kod)
            return true;
    // -300 counts only for a purchase or a purchase with cash back with a positive amount. A
    // purchase of 0 or a refund ending with -300 gives false.
    const bool nakup = druh == termlink::kind::kPurchase || druh == termlink::kind::kPurchaseCashBack;
    return kod == kZvratSelhal && nakup && castka > 0;
}

QString textDoLogu(const QString& text)
{
    // indexOf returns -1 when there is no NUL, and then the whole text is kept. "AB" followed by
    // NULs becomes "AB" before masking, which works on the UTF-8 form of the text.
    const qsizetype nul = text.indexOf(QChar(0));
    const QString cut = nul < 0 ? text : text.left(nul);
    return QString::fromStdString(termlink::maskCardNumbers(cut.toStdString()));
}

} // namespace payments
