/*
 * Checks the URL helpers against a table of addresses. The host comes back lower-cased, without
 * scheme, port or path. The port is the one written, or 443 for https and 80 otherwise; it is 0
 * when the written port is not a number. The path keeps its query and case, and is "/" when the
 * URL has none.
 */
#include "net/url_parts.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlPartsTest, HostPortAndPathByTextRules) {
  struct Case {
    Text url;
    Text host;
    Text hostWithPort;
    int port;
    Text path;
  } cases[] = {
      {"https://Shop.Example/List?a=B", "shop.example", "shop.example", 443, "/List?a=B"},
      {"http://h.example:8080/x", "h.example", "h.example:8080", 8080, "/x"},
      {"https://h.example", "h.example", "h.example", 443, "/"},
      {"h.example/p", "h.example", "h.example", 80, "/p"},
      {"HTTPS://H.Example:8443/A/b", "h.example", "h.example:8443", 8443, "/A/b"},
      {"h.example:81", "h.example", "h.example:81", 81, "/"},
      {"http://h.example:x/", "h.example", "h.example:x", 0, "/"},
      {"https://top.taobao.com/index.php?topId=HOME", "top.taobao.com", "top.taobao.com", 443, "/index.php?topId=HOME"},
      // Only ASCII letters are lowered: 諾 is D6 5A, and its "Z" is half of the character.
      {Gbk("http://諾A.Example/諾Z"), Gbk("諾a.example"), Gbk("諾a.example"), 80, Gbk("/諾Z")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UrlHost(c.url), c.host) << c.url;
    // With true the host keeps only a port the URL wrote, so ":8080" stays but an implied 443
    // never appears.
    EXPECT_EQ(UrlHost(c.url, true), c.hostWithPort) << c.url;
    EXPECT_EQ(UrlPort(c.url), c.port) << c.url;
    EXPECT_EQ(UrlPath(c.url), c.path) << c.url;
  }
}

}  // namespace
