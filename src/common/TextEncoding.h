#pragma once

#include <QByteArray>
#include <QString>

// 8-bit text encodings. The station's database and the program's logs use the
// Central European code page windows-1250 (Firebird: WIN1250).
namespace common {

// The encoding name for a Firebird character set name ("WIN1250" -> "windows-1250",
// "UTF8" -> "UTF-8", "NONE" -> windows-1250). Unknown names fall back to windows-1250.
QString encodingForCharset(const QString& firebirdCharset);

QByteArray encodeText(const QString& text, const QString& encoding = QStringLiteral("windows-1250"));
QString decodeText(const QByteArray& bytes, const QString& encoding = QStringLiteral("windows-1250"));

inline QByteArray toWin1250(const QString& text) { return encodeText(text); }
inline QString fromWin1250(const QByteArray& bytes) { return decodeText(bytes); }

} // namespace common
