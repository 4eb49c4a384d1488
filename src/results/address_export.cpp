#include "results/address_export.h"

#include "text/codepage.h"
#include "text/text_ops.h"

Bytes AddressListContent(const std::vector<Text>& addresses) { return LinesEndedByCrLf(addresses); }

std::string AddressListPath(const Text& folder, const Text& dateText) {
  static const Text kNameStart = Gbk("淘宝店铺地址_");
  return GbkToUtf8(folder) + "/" + GbkToUtf8(kNameStart + dateText + ".txt");
}
