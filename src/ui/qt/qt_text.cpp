/*
 * Converts between GBK byte strings and QString through UTF-16, each char16_t unit becoming one
 * QChar.
 */
#include "ui/qt/qt_text.h"

#include "text/codepage.h"

QString ToQString(std::string_view gbk) {
  std::u16string utf16 = GbkToUtf16(gbk);
  return QString(reinterpret_cast<const QChar*>(utf16.data()), static_cast<qsizetype>(utf16.size()));
}

Text FromQString(const QString& text) {
  return Utf16ToGbk(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
}
