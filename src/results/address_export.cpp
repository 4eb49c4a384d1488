#include "results/address_export.h"

#include "text/codepage.h"

Bytes AddressListContent(const std::vector<Text>& addresses) {
  size_t size = 0;
  for (const Text& address : addresses) size += address.size() + 2;
  Bytes content;
  content.reserve(size);
  for (const Text& address : addresses) {
    content += address;
    content += "\r\n";
  }
  return content;
}

std::string AddressListPath(const Text& folder, const Text& dateText) {
  static const Text kNameStart = Gbk("淘宝店铺地址_");
  return GbkToUtf8(folder) + "/" + GbkToUtf8(kNameStart + dateText + ".txt");
}
