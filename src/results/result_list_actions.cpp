/*
 * Carries out the result lists' popup-menu row actions on a list handle: each reads rows or cells
 * through the list, then hands the result to the desktop, the clipboard or a file, and usually
 * ends with a message. The export reads the rows only after the folder dialog returns. It then
 * builds and writes the file inside RunOffWindowThread, whose lambda captures the rows, the date
 * and `written` by reference; `written` is read after that call returns.
 */
#include "results/result_list_actions.h"

#include "results/address_export.h"
#include "results/union_filter_rules.h"
#include "text/clock.h"
#include "text/text_ops.h"
#include "ui/dialogs.h"
#include "ui/whole_file.h"
#include "ui/window_thread.h"

void OpenCurrentRowAddress(const ListControl& list, int addressColumn) {
  const int row = list.CurrentRow();
  if (row < 0) return;
  const Text address = list.Cell(row, addressColumn);
  // The empty check comes first, so only a non-empty http or https address reaches
  // OpenAddressOrSayWhy.
  if (address.empty() || !IsOpenableWebAddress(address)) return;
  OpenAddressOrSayWhy(address);
}

void CopyCheckedAddresses(const ListControl& list, int addressColumn) {
  const int rows = list.RowCount();
  if (rows == 0) return;
  Text copied;
  for (int row = 0; row < rows; ++row) {
    if (!list.IsTicked(row)) continue;
    copied += list.Cell(row, addressColumn);
    copied += "\r\n";
  }
  // Every ticked row adds at least CR LF, so `copied` is empty only when no row is ticked. Two
  // ticked rows with empty addresses still copy "\r\n\r\n".
  if (copied.empty()) return;
  SetClipboardText(copied);
  ShowMessage(Gbk("已复制"));
}

void ExportAddressList(const ListControl& list, int addressColumn) {
  if (list.RowCount() == 0) return;
  const FilePath folder = ChooseFolder(Gbk("请选择保存位置！"), ExportKind::AddressList);
  if (folder.empty()) return;
  // Read after the dialog: the rows as they are when the user has chosen.
  // The file is made and written while the window waits, still painting.
  const ListRowsRead rows = list.ReadRows();
  // The date is read once on the window thread, and the file name is built from it inside the
  // lambda.
  const Text date = DateText();
  bool written = false;
  RunOffWindowThread([&] {
    std::vector<Text> addresses;
    addresses.reserve(rows.size());
    for (size_t row = 0; row < rows.size(); ++row) addresses.push_back(rows.Cell(row, addressColumn));
    written = WriteWholeFile(AddressListPath(folder, date).native(), AddressListContent(addresses));
  });
  ShowMessage(Gbk(written ? "保存成功！" : "保存失败！"));
}

void DeleteRepeatedItems(ListControl list, int itemIdColumn) {
  const int removed = list.DeleteRepeatedRows(itemIdColumn);
  // Choosing the message: 0 removed says there were none; 3 removed gives "已删除 3 条重复商品".
  if (removed == 0) {
    ShowMessage(Gbk("没有重复商品"));
  } else {
    ShowMessage(Gbk("已删除 ") + IntToText(removed) + Gbk(" 条重复商品"));
  }
}
