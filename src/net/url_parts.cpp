/*
 * Splits an address into host, port and path with text searches, not a URL parser; UrlPort and
 * UrlPath both start from UrlHost's result.
 */
#include "net/url_parts.h"

#include "net/headers_cookies.h"
#include "text/text_ops.h"

Text UrlHost(const Text& url, bool keepPort) {
  Text text = ToLowerAscii(url);
  if (Right(text, 1) != "/") text += "/";
  Text prefix = "https://";
  if (Left(text, 8) != prefix) {
    prefix = "http://";
    if (!Contains(text, prefix)) text = prefix + text;
  }
  Text host = TextBetween(text, prefix, "/");
  if (!keepPort) {
    const int colon = Find(host, ":");
    if (colon != -1) host = Left(host, colon - 1);
  }
  return host;
}

int UrlPort(const Text& url) {
  const Text host = UrlHost(url, true);
  const size_t colon = host.rfind(':');
  if (colon != Text::npos) {
    int port = 0;
    // Digits stop at the first non-digit: "host:8080x" gives 8080.
    for (size_t i = colon + 1; i < host.size() && host[i] >= '0' && host[i] <= '9' && port < 100000; ++i)
      port = port * 10 + (host[i] - '0');
    return port;
  }
  return Left(ToLowerAscii(url), 5) == "https" ? 443 : 80;
}

Text UrlPath(const Text& url) {
  const int hostAt = Find(url, UrlHost(url), 1, true);
  const int slash = Find(url, "/", hostAt < 1 ? 1 : hostAt);
  if (slash == -1) return "/";
  return url.substr(slash - 1);
}
