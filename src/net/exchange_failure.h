#pragma once
// Which ExchangeFailure a finished transfer is, from libcurl's result and how
// far the exchange had come. libcurl's codes alone do not say it: the same
// code stands for a caller's bad address before anything went out and for a
// reply the server garbled afterwards, so the exchange keeps track of its
// progress and this one function reads the two together.
#include <curl/curl.h>

#include "net/http_exchange.h"

// Where the current hop of an exchange stands. A followed redirect starts a
// new hop at Connecting.
enum class ExchangeStage {
  Connecting,   // resolving, connecting, proxy, TLS: the hop's request has not gone out
  Sent,         // the request is going or has gone out; the reply header is not complete
  HeadersDone,  // the final reply's header block is complete; its body follows
};

struct ExchangeProgress {
  ExchangeStage stage = ExchangeStage::Connecting;
  bool requestSent = false;  // a request of this exchange (of any hop) went out
  bool stopped = false;      // the worker's token ended the exchange
  bool tooLarge = false;     // the body passed kMaxReplyBytes
};

ExchangeFailure ExchangeFailureOf(CURLcode code, const ExchangeProgress& progress);
