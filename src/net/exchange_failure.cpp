#include "net/exchange_failure.h"

ExchangeFailure ExchangeFailureOf(CURLcode code, const ExchangeProgress& progress) {
  // A stop or the size limit make libcurl fail in whatever way the aborted
  // step fails; what happened is known from the exchange itself.
  if (progress.stopped) return ExchangeFailure::Stopped;
  if (progress.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return ExchangeFailure::TooLarge;
  if (code == CURLE_OK) return ExchangeFailure::None;
  // Before anything went out these name the caller's address. Afterwards
  // they are about a reply: a bare-text reply without a status line is
  // refused as an unsupported protocol, and a redirect's Location that is not
  // http or https fails the next hop before it is sent.
  if ((code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL) && !progress.requestSent)
    return ExchangeFailure::BadUrl;
  if (code == CURLE_TOO_MANY_REDIRECTS) return ExchangeFailure::NoReply;
  switch (progress.stage) {
    case ExchangeStage::Connecting:
      return ExchangeFailure::NotSent;
    case ExchangeStage::Sent:
      return code == CURLE_SEND_ERROR ? ExchangeFailure::NotSent : ExchangeFailure::NoReply;
    case ExchangeStage::HeadersDone:
      break;
  }
  return ExchangeFailure::BodyRead;
}
