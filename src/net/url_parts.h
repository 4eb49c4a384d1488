#pragma once
// Host, port and path of an address taken apart by text rules rather than by
// a URL parser, as the ranking-list fetcher connects: the scheme is "https://"
// or else "http://" (assumed when missing), and the host ends at the first
// "/" after it.
#include "text/text.h"

// The host of `url` with ASCII letters lowered, with its ":port" when
// keepPort.
Text UrlHost(const Text& url, bool keepPort = false);
// The explicit port (its leading digits; 0 for none), else 443 for https and
// 80 otherwise.
int UrlPort(const Text& url);
// Everything from the "/" after the host, query included, in the address's
// own letter case; "/" when there is none.
Text UrlPath(const Text& url);
