/*
 * Builds the address export's bytes, and its file path inside the chosen folder.
 */
#include "results/address_export.h"

#include "text/text_ops.h"

Bytes AddressListContent(const std::vector<Text>& addresses) { return LinesEndedByCrLf(addresses); }

FilePath AddressListPath(const FilePath& folder, const Text& dateText) {
  // Built once, on the first call.
  static const Text kNameStart = Gbk("淘宝店铺地址_");
  return FileInFolder(folder, kNameStart + dateText + ".txt");
}
