/*
 * Checks that ExchangeFailureOf turns a libcurl result code, together with how far the exchange
 * had come, into the ExchangeFailure naming the step that failed. The progress constants and the
 * Stopped and TooLarge helpers build the ExchangeProgress inputs, and Name turns both the got and
 * the expected enum into text so a mismatch prints readable names. The stage decides between
 * failures for one code: CURLE_UNSUPPORTED_PROTOCOL is BadUrl with kBeforeSending, NotSent with
 * kNextHop and NoReply with kAwaitingReply.
 */
#include "net/exchange_failure.h"

#include <gtest/gtest.h>

namespace {

// How far an exchange had come when libcurl finished.
constexpr ExchangeProgress kBeforeSending{ExchangeStage::Connecting, false};
// Same stage as kBeforeSending with the second field set, and that field alone separates a
// redirect hop from the first request below: CURLE_URL_MALFORMAT gives BadUrl with kBeforeSending
// but NotSent with kNextHop.
constexpr ExchangeProgress kNextHop{ExchangeStage::Connecting, true};  // a redirect's next request not yet out
constexpr ExchangeProgress kAwaitingReply{ExchangeStage::Sent, true};
// CURLE_OK maps to None at this stage and at kAwaitingReply alike, so a reply with no body read
// (the HEAD case) also counts as complete.
constexpr ExchangeProgress kReadingBody{ExchangeStage::HeadersDone, true};

// Works on a copy, so the shared constants stay unchanged. The flag outranks the code:
// CURLE_WRITE_ERROR at kReadingBody gives Stopped with this flag and TooLarge with the one
// TooLarge sets.
ExchangeProgress Stopped(ExchangeProgress progress) {
  progress.stopped = true;
  return progress;
}

ExchangeProgress TooLarge(ExchangeProgress progress) {
  progress.tooLarge = true;
  return progress;
}

// Comparing names with EXPECT_STREQ makes a failure print "NotSent" rather than an integer; "?"
// covers a value outside the listed enumerators.
const char* Name(ExchangeFailure failure) {
  switch (failure) {
    case ExchangeFailure::None:
      return "None";
    case ExchangeFailure::Stopped:
      return "Stopped";
    case ExchangeFailure::BadUrl:
      return "BadUrl";
    case ExchangeFailure::NotSent:
      return "NotSent";
    case ExchangeFailure::NoReply:
      return "NoReply";
    case ExchangeFailure::BodyRead:
      return "BodyRead";
    case ExchangeFailure::TooLarge:
      return "TooLarge";
  }
  return "?";
}

// Every result a transfer of the exchange can end with, at the points where
// it can happen.
TEST(ExchangeFailureTest, EveryLibcurlResultMapsToTheStepThatFailed) {
  // `when` labels the case only in the failure message, next to libcurl's own text for the code.
  struct Case {
    CURLcode code;
    ExchangeProgress progress;
    ExchangeFailure failure;
    const char* when;
  } cases[] = {
      {CURLE_OK, kReadingBody, ExchangeFailure::None, "complete"},
      {CURLE_OK, kAwaitingReply, ExchangeFailure::None, "complete HEAD"},

      {CURLE_ABORTED_BY_CALLBACK, Stopped(kBeforeSending), ExchangeFailure::Stopped, "ended before a request"},
      {CURLE_ABORTED_BY_CALLBACK, Stopped(kNextHop), ExchangeFailure::Stopped, "ended before a redirect hop"},
      {CURLE_WRITE_ERROR, Stopped(kReadingBody), ExchangeFailure::Stopped, "ended in the body"},
      {CURLE_WRITE_ERROR, TooLarge(kReadingBody), ExchangeFailure::TooLarge, "body past the limit"},
      {CURLE_FILESIZE_EXCEEDED, kAwaitingReply, ExchangeFailure::TooLarge, "declared length past the limit"},

      {CURLE_URL_MALFORMAT, kBeforeSending, ExchangeFailure::BadUrl, "caller's address"},
      {CURLE_UNSUPPORTED_PROTOCOL, kBeforeSending, ExchangeFailure::BadUrl, "caller's scheme"},
      {CURLE_UNSUPPORTED_PROTOCOL, kAwaitingReply, ExchangeFailure::NoReply, "reply without a status line"},
      {CURLE_UNSUPPORTED_PROTOCOL, kNextHop, ExchangeFailure::NotSent, "Location with another scheme"},
      {CURLE_URL_MALFORMAT, kNextHop, ExchangeFailure::NotSent, "unusable Location"},

      {CURLE_COULDNT_RESOLVE_HOST, kBeforeSending, ExchangeFailure::NotSent, "unknown host"},
      {CURLE_COULDNT_RESOLVE_PROXY, kBeforeSending, ExchangeFailure::NotSent, "unknown proxy"},
      {CURLE_COULDNT_CONNECT, kBeforeSending, ExchangeFailure::NotSent, "refused"},
      {CURLE_COULDNT_CONNECT, kNextHop, ExchangeFailure::NotSent, "redirect target refused"},
      {CURLE_PROXY, kBeforeSending, ExchangeFailure::NotSent, "proxy handshake"},
      {CURLE_SSL_CONNECT_ERROR, kBeforeSending, ExchangeFailure::NotSent, "TLS handshake"},
      {CURLE_PEER_FAILED_VERIFICATION, kBeforeSending, ExchangeFailure::NotSent, "certificate"},
      {CURLE_OPERATION_TIMEDOUT, kBeforeSending, ExchangeFailure::NotSent, "time-out connecting"},
      {CURLE_OUT_OF_MEMORY, kBeforeSending, ExchangeFailure::NotSent, "no memory"},
      {CURLE_FAILED_INIT, kBeforeSending, ExchangeFailure::NotSent, "transfer not started"},
      {CURLE_SEND_ERROR, kAwaitingReply, ExchangeFailure::NotSent, "sending broke off"},

      {CURLE_WEIRD_SERVER_REPLY, kAwaitingReply, ExchangeFailure::NoReply, "garbled reply header"},
      {CURLE_GOT_NOTHING, kAwaitingReply, ExchangeFailure::NoReply, "closed without a reply"},
      {CURLE_RECV_ERROR, kAwaitingReply, ExchangeFailure::NoReply, "reset before the reply"},
      {CURLE_OPERATION_TIMEDOUT, kAwaitingReply, ExchangeFailure::NoReply, "time-out awaiting the reply"},
      {CURLE_TOO_MANY_REDIRECTS, kNextHop, ExchangeFailure::NoReply, "endless redirects"},

      {CURLE_PARTIAL_FILE, kReadingBody, ExchangeFailure::BodyRead, "body shorter than declared"},
      {CURLE_RECV_ERROR, kReadingBody, ExchangeFailure::BodyRead, "reset in the body"},
      {CURLE_OPERATION_TIMEDOUT, kReadingBody, ExchangeFailure::BodyRead, "time-out in the body"},
  };
  // EXPECT rather than ASSERT keeps the loop going after a mismatch, so one run reports every
  // wrong mapping.
  for (const Case& c : cases)
    EXPECT_STREQ(Name(ExchangeFailureOf(c.code, c.progress)), Name(c.failure))
        << curl_easy_strerror(c.code) << " (" << c.when << ")";
}

}  // namespace
