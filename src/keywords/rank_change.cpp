#include "keywords/rank_change.h"

#include <string_view>

#include "text/text_ops.h"
#include "text/unescape.h"

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// At least one "\u" escape, every backslash starting one with its four
// hexadecimal digits, and no quote inside. Backslashes are found as
// characters, never as the second byte of a double-byte character.
bool IsEscapeText(std::string_view body) {
  if (Find(body, "\"") > 0) return false;
  bool escaped = false;
  for (int at = Find(body, "\\"); at > 0; at = Find(body, "\\", at + 6)) {
    const size_t i = static_cast<size_t>(at - 1);
    if (body.size() - i < 6 || body[i + 1] != 'u') return false;
    for (size_t k = 2; k < 6; ++k)
      if (!IsHexDigit(body[i + k])) return false;
    escaped = true;
  }
  return escaped;
}

}  // namespace

Text RankChangeShown(const Text& written) {
  if (written.size() < 2 || written.front() != '"' || written.back() != '"') return written;
  const std::string_view body = std::string_view(written).substr(1, written.size() - 2);
  if (!IsEscapeText(body)) return written;
  return UnescapeText(Text(body));
}
