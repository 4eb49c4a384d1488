#pragma once
// The exports of the four keyword lists into a folder the user picks, one
// keyword per line. Window thread.
#include "ui/list_control.h"

// "导入所有关键词" of MainWindow's custom keyword list (despite the caption,
// it writes a file): column 1.
void ExportCustomKeywords(ListControl list);
// "导出全部a" (ranking list, column 1) and "导出全部" (category list, column 2).
void ExportRankingKeywords(ListControl list);
void ExportCategoryKeywords(ListControl list);
// "导出数据" (suggestion list, column 1): asks before replacing that day's
// file and reports on the tool window's status line.
void ExportSuggestionKeywords(ListControl list);
