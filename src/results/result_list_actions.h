#pragma once
// The row actions of both result lists' popup menus. All of them act on the
// rows as the list shows them now (after any sort), run on the window thread,
// and leave the snapshots alone.
#include "ui/list_control.h"

// The union list's address column and the high-commission list's.
constexpr int kUnionAddressColumn = 10;
constexpr int kHighCommissionAddressColumn = 11;

// "打开看看": the current row's address, opened by the desktop when it is an
// http or https address; nothing without a current row or for an empty cell.
void OpenCurrentRowAddress(const ListControl& list, int addressColumn);

// "复制选中": the ticked rows' addresses, each followed by CR LF, top to
// bottom, onto the clipboard, then "已复制". Nothing when the list is empty or
// no row is ticked.
void CopyCheckedAddresses(const ListControl& list, int addressColumn = kUnionAddressColumn);

// "导出" / "导出全部s": every row's address into "淘宝店铺地址_<date>.txt" in a
// folder the user picks; "保存成功！" or "保存失败！". Nothing when the list is
// empty or the folder chooser is cancelled. The file is written whole, so a
// failure leaves an earlier file as it was.
void ExportAddressList(const ListControl& list, int addressColumn);

// The union list's item id column ("推广ID") and the high-commission list's
// ("宝贝ID").
constexpr int kUnionItemIdColumn = 3;
constexpr int kHighCommissionItemIdColumn = 13;

// "删除重复商品": deletes every row whose item id repeats one above it,
// keeping the first row of each item, and says how many went ("已删除 N 条
// 重复商品" or "没有重复商品"). The snapshots stay as they are.
void DeleteRepeatedItems(ListControl list, int itemIdColumn);
