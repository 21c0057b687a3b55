#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

namespace db {
class Connection;
}

namespace documents {

// Writes an issued invoice as an ISDOC 6.0.2 e-invoice (XML, UTF-8): the
// supplier and customer with their IČO and DIČ, the item lines with their VAT,
// one tax subtotal per rate, the totals and the bank payment. It carries what
// the printed invoice shows; text lines, which have no price, are left out.
// A supplier who is no VAT payer exports no DIČ and no taxable-supply date,
// and every line at 0 % with its whole price.
class IsdocExport
{
public:
    static constexpr const char* kNamespace = "http://isdoc.cz/namespace/2013";

    explicit IsdocExport(db::Connection& connection);

    // The XML of the invoice. Throws ExportError (no such document, not an
    // invoice, a cancelled invoice) and db::Error.
    QByteArray xml(int documentId);
    // Writes the XML into the file, whole or not at all. Throws as xml(), and
    // ExportError(CannotWrite).
    void write(int documentId, const QString& file);

    // "CZkk BBBB PPPPPP CCCCCCCCCC" without blanks, from a Czech account
    // number; empty when the parts are no valid account (digits, lengths and
    // the check of prefix and number).
    static QString iban(const QString& prefix, const QString& number, const QString& bankCode);
    // "Polní 12a" → {"Polní", "12a"}: the last word is the building number
    // when it starts with a digit.
    static std::pair<QString, QString> streetAndNumber(const QString& address);

private:
    db::Connection& m_connection;
};

} // namespace documents
