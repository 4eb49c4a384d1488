#pragma once
// Keyword files: reading a dropped keyword file into keywords, and the four
// export files of the keyword lists (names and content). Pure.
#include <vector>

#include "text/text.h"

// The keywords of a keyword file: its bytes as GBK up to the first zero
// byte, split at CR LF, empty lines skipped, every other line as written
// (blanks included). A line break of LF alone does not split.
std::vector<Text> KeywordFileLines(const Bytes& file);

// One line per keyword, each ended by CR LF (also the last); nothing for no
// keywords.
Bytes KeywordExportContent(const std::vector<Text>& keywords);

enum class KeywordExport { CustomList, Ranking, Suggestions, Category };

// The file name of an export made on the date `dateText` (e.g. "2016年6月25日"):
// "保存的关键词_", "排行榜关键词", "智能关键词_" or "分类关键词", the date and ".txt".
// The file goes into the chosen folder through FileInFolder (ui/file_path.h).
Text KeywordExportFileName(KeywordExport kind, const Text& dateText);
