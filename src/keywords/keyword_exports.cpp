/*
 * Writes a list's keywords, one per line, to the day's file in a folder the user picks. Each
 * export reads one column through Column, names the file with KeywordExportFileName and today's
 * DateText, and writes the file whole. The exports differ in how they treat an empty list and how
 * they report success or failure.
 */
#include "keywords/keyword_exports.h"

#include <filesystem>
#include <system_error>

#include "keywords/keyword_files.h"
#include "keywords/keyword_status.h"
#include "text/clock.h"
#include "ui/dialogs.h"
#include "ui/file_path.h"
#include "ui/whole_file.h"

namespace {

// A row shorter than the column gives an empty text, so every row yields exactly one line.
std::vector<Text> Column(const ListControl& list, int column) {
  std::vector<Text> cells;
  for (const std::vector<Text>& row : list.Rows())
    cells.push_back(column < static_cast<int>(row.size()) ? row[column] : Text());
  return cells;
}

// The day's file of `kind` inside the chosen folder.
FilePath TargetIn(const FilePath& folder, KeywordExport kind) {
  return FileInFolder(folder, KeywordExportFileName(kind, DateText()));
}

// Ranking and category lists: silent on an empty list, "完毕！" or "错误！".
void ExportWithPlainReport(const ListControl& list, int column, KeywordExport kind, ExportKind folderKind) {
  // An empty list or a cancelled folder choice returns before any message is shown.
  if (list.RowCount() == 0) return;
  const FilePath folder = ChooseFolder(Gbk("请选择保存位置"), folderKind);
  if (folder.empty()) return;
  const bool written = WriteWholeFile(TargetIn(folder, kind).native(), KeywordExportContent(Column(list, column)));
  ShowMessage(Gbk(written ? "完毕！" : "错误！"));
}

}  // namespace

void ExportCustomKeywords(ListControl list) {
  // Unlike the ranking and category exports, an empty custom list is reported to the user.
  if (list.RowCount() == 0) {
    ShowMessage(Gbk("我没看到里面有内容。。。"));
    return;
  }
  const FilePath folder = ChooseFolder(Gbk("请选择保持位置"), ExportKind::CustomKeywords);
  if (folder.empty()) return;
  const FilePath target = TargetIn(folder, KeywordExport::CustomList);
  if (!WriteWholeFile(target.native(), KeywordExportContent(Column(list, 1)))) {
    ShowMessage(Gbk("发生错误！"), Gbk("请重试！"), MessageIcon::Error);
    return;
  }
  // After a successful write, the user may choose to open the file.
  if (AskYesNo(Gbk("保存成功是否查看？"), Gbk("成功"))) OpenUrlOrFile(target);
}

void ExportRankingKeywords(ListControl list) {
  ExportWithPlainReport(list, 1, KeywordExport::Ranking, ExportKind::RankingKeywords);
}

void ExportCategoryKeywords(ListControl list) {
  ExportWithPlainReport(list, 2, KeywordExport::Category, ExportKind::CategoryKeywords);
}

void ExportSuggestionKeywords(ListControl list) {
  const FilePath folder = ChooseFolder(Gbk("请选择保存位置"), ExportKind::SuggestionKeywords);
  if (folder.empty()) return;
  const FilePath target = TargetIn(folder, KeywordExport::Suggestions);
  // An error while checking counts as no existing file, so the write goes ahead without asking.
  std::error_code error;
  if (std::filesystem::exists(target.native(), error) &&
      !AskYesNo(Gbk("发现有同类，是否替换覆盖？"), DefaultMessageCaption())) {
    return;
  }
  const bool written = WriteWholeFile(target.native(), KeywordExportContent(Column(list, 1)));
  ShowKeywordStatus(Gbk(written ? "写出成功！" : "写出失败，请重试！"));
}
