#pragma once
// The rank change of a keyword row ("升降位次" in the ranking and category
// lists). The ranking site writes it as a number (12, -3) or, for a keyword
// new to the list, as a quoted text of "\u" escapes ("\u65b0\u8fdb" in
// quotes, 新进). Pure.
#include "text/text.h"

// What the list shows for the rank change `written` as the page has it: a
// quoted text of "\u" escapes decoded, without its quotes; anything else
// (numbers, plain or malformed texts) exactly as written.
Text RankChangeShown(const Text& written);
