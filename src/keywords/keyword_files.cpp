/*
 * Splits dropped keyword files into keywords, and builds the content and file names of keyword
 * exports.
 */
#include "keywords/keyword_files.h"

#include "text/text_ops.h"

std::vector<Text> KeywordFileLines(const Bytes& file) {
  std::vector<Text> keywords;
  // Only CR LF splits, and empty lines are dropped: "a\r\n\r\nb" gives {"a", "b"}.
  for (Text& line : Split(BytesToText(file), "\r\n")) {
    if (!line.empty()) keywords.push_back(std::move(line));
  }
  return keywords;
}

Bytes KeywordExportContent(const std::vector<Text>& keywords) { return LinesEndedByCrLf(keywords); }

// Only the head of the name depends on the kind; the date and ".txt" follow it directly.
Text KeywordExportFileName(KeywordExport kind, const Text& dateText) {
  const char* head = "";
  switch (kind) {
    case KeywordExport::CustomList:
      head = "保存的关键词_";
      break;
    case KeywordExport::Ranking:
      head = "排行榜关键词";
      break;
    case KeywordExport::Suggestions:
      head = "智能关键词_";
      break;
    case KeywordExport::Category:
      head = "分类关键词";
      break;
  }
  return Gbk(head) + dateText + ".txt";
}
