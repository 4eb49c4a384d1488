#include "sample_platform/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "sample_platform/tls_context.h"

namespace {

// A head still incomplete beyond 64 KiB gets 431 and a declared body over 8 MiB gets 413. The
// 30-second receive timeout makes ReadMore fail, so an idle keep-alive connection closes.
constexpr size_t kMaxHeadBytes = 64 * 1024;
constexpr size_t kMaxBodyBytes = 8 * 1024 * 1024;
constexpr int kIdleSeconds = 30;

// A write to a peer that has gone raises SIGPIPE on the writing thread; the
// server's threads block it so that the write just fails. (OpenSSL writes
// through write(), which has no MSG_NOSIGNAL.)
void BlockSigpipe() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// Reads and writes over a plain or TLS connection.
class Stream {
 public:
  // Owns neither `fd` nor `ssl`; Serve frees and closes them after the stream is done.
  Stream(int fd, SSL* ssl) : fd_(fd), ssl_(ssl) {}

  // Appends what arrives next to `buffer`; false when the peer has closed
  // the connection or the read failed.
  bool ReadMore(std::string& buffer) {
    // Zero or less means closed or failed. A receive timeout from SO_RCVTIMEO also lands here as a
    // failure, while EINTR on a plain socket is retried.
    char chunk[16384];
    long n;
    if (ssl_) {
      n = SSL_read(ssl_, chunk, static_cast<int>(sizeof chunk));
    } else {
      do {
        n = recv(fd_, chunk, sizeof chunk, 0);
      } while (n < 0 && errno == EINTR);
    }
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
    return true;
  }

  // Writes at most 1 MiB per call, which keeps the count in range for SSL_write's int, and
  // advances past partial writes. A 2.5 MiB body needs at least three calls: 1 MiB, 1 MiB, then
  // 0.5 MiB.
  bool WriteAll(const char* data, size_t size) {
    while (size > 0) {
      const size_t chunk = size < (1u << 20) ? size : (1u << 20);
      long n;
      if (ssl_) {
        n = SSL_write(ssl_, data, static_cast<int>(chunk));
      } else {
        n = send(fd_, data, chunk, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
      }
      if (n <= 0) return false;
      data += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }

 private:
  int fd_;
  SSL* ssl_;
};

// HTTP/1.0 persists only if Connection names keep-alive; any other version persists unless it
// names close. Lowercasing lets "Close" match, and HTTP/1.1 with no Connection header stays open.
bool KeepAlive(const SampleRequest& request) {
  std::string connection = request.Header("Connection");
  for (char& c : connection) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  if (request.version == "HTTP/1.0") return connection.find("keep-alive") != std::string::npos;
  return connection.find("close") == std::string::npos;
}

SampleReply PlainError(int status) {
  SampleReply reply;
  reply.status = status;
  reply.contentType = "text/html";
  reply.body = "<html><body><h1>" + std::to_string(status) + " " + SampleStatusReason(status) + "</h1></body></html>\n";
  return reply;
}

// Closing a socket that still has unread input makes the system send a
// reset, which can destroy the reply before the peer has read it (a refused
// oversized request, say). So the input is read away for a moment first; the
// peer's close, or Stop() shutting the socket down, ends the wait early.
void DrainBriefly(int fd) {
  // The remaining time is recomputed each pass, so the whole drain lasts at most 200 ms however
  // the input trickles in.
  constexpr int kDrainMs = 200;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainMs);
  char sink[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) return;
    if (recv(fd, sink, sizeof sink, MSG_DONTWAIT) <= 0) return;
  }
}

// Linger on with a zero timeout makes the later close() send a reset instead of an orderly close.
void ResetConnection(int fd) {
  linger hard{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
}

}  // namespace

SampleLoopbackServer::SampleLoopbackServer() = default;

SampleLoopbackServer::~SampleLoopbackServer() { Stop(); }

// The port actually bound, which is the system's pick when the setup asked for 0; 0 for an index
// past the listeners.
int SampleLoopbackServer::Port(size_t listener) const {
  return listener < listeners_.size() ? listeners_[listener].info.port : 0;
}

bool SampleLoopbackServer::Start(const std::vector<SampleListenerSetup>& setups, Handler handler, std::string* error) {
  if (running_) {
    if (error) *error = "already running";
    return false;
  }
  // Every failure closes whatever was opened so far, the eventfd included, so a failed Start
  // leaves nothing open.
  const auto fail = [&](const std::string& why) {
    if (error) *error = why;
    CloseListeners();
    return false;
  };
  handler_ = std::move(handler);
  listeners_.clear();
  // Used only to wake the acceptor's poll when Stop is called.
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) return fail(std::string("eventfd: ") + std::strerror(errno));

  for (size_t i = 0; i < setups.size(); ++i) {
    const SampleListenerSetup& setup = setups[i];
    Listener listener;
    listener.info = {i, setup.name, setup.port, setup.tls};
    listener.fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener.fd < 0) return fail(std::string("socket: ") + std::strerror(errno));
    listeners_.push_back(listener);  // from here CloseListeners closes it
    const int on = 1;
    setsockopt(listener.fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(setup.port));
    if (bind(listener.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      return fail(setup.name + ": bind to 127.0.0.1:" + std::to_string(setup.port) + ": " + std::strerror(errno));
    }
    if (listen(listener.fd, 128) != 0) return fail(setup.name + ": listen: " + std::strerror(errno));
    socklen_t length = sizeof address;
    // Reads back the port the system chose when `setup.port` was 0.
    getsockname(listener.fd, reinterpret_cast<sockaddr*>(&address), &length);
    listeners_.back().info.port = ntohs(address.sin_port);
    if (setup.tls) {
      std::string why;
      listeners_.back().tls = MakeSampleTlsContext(setup.certificatePem, setup.keyPem, &why);
      if (!listeners_.back().tls) return fail(setup.name + ": " + why);
    }
  }

  // Reset before the acceptor starts, so a server started again after Stop accepts connections.
  stopping_ = false;
  running_ = true;
  acceptor_ = std::thread(&SampleLoopbackServer::AcceptLoop, this);
  return true;
}

void SampleLoopbackServer::CloseListeners() {
  for (Listener& listener : listeners_) {
    if (listener.fd >= 0) close(listener.fd);
    listener.fd = -1;
    SSL_CTX_free(listener.tls);
    listener.tls = nullptr;
  }
  if (wakeFd_ >= 0) close(wakeFd_);
  wakeFd_ = -1;
}

// The acceptor is joined before the connections are walked. After that no thread adds or removes
// entries, so the later loops over `connections_` need no lock.
void SampleLoopbackServer::Stop() {
  if (!running_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  const uint64_t one = 1;
  // Makes the eventfd readable, which ends the acceptor's poll.
  [[maybe_unused]] ssize_t ignored = write(wakeFd_, &one, sizeof one);
  acceptor_.join();
  {
    // Blocked reads and writes of the connection threads return at once.
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& connection : connections_) {
      if (connection->fd >= 0) shutdown(connection->fd, SHUT_RDWR);
    }
  }
  // Wakes connection threads waiting in WaitUnlessStopping on a delay or between drip pieces.
  stopSignal_.notify_all();
  for (auto& connection : connections_) connection->thread.join();
  connections_.clear();
  // Runs only after every Serve has returned, because Serve holds a reference into `listeners_`
  // and uses its TLS context.
  CloseListeners();
  running_ = false;
}

// Called with `mutex_` held. It joins only threads whose Serve has set `done`, its last step, so
// each join returns quickly.
void SampleLoopbackServer::ReapFinished() {
  for (auto it = connections_.begin(); it != connections_.end();) {
    if ((*it)->done) {
      (*it)->thread.join();
      it = connections_.erase(it);
    } else {
      ++it;
    }
  }
}

// True when the whole wait elapsed, false as soon as Stop is under way, including a wait that
// begins after stopping.
bool SampleLoopbackServer::WaitUnlessStopping(int milliseconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  return !stopSignal_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_.load(); });
}

void SampleLoopbackServer::AcceptLoop() {
  BlockSigpipe();
  std::vector<pollfd> fds;
  // The listeners come first, in order, so poll index i is listener index i; the eventfd goes
  // last.
  for (const Listener& listener : listeners_) fds.push_back({listener.fd, POLLIN, 0});
  fds.push_back({wakeFd_, POLLIN, 0});
  while (!stopping_) {
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Any event on the eventfd, even an error, ends the loop.
    if (fds.back().revents != 0) break;
    for (size_t i = 0; i + 1 < fds.size(); ++i) {
      if ((fds[i].revents & POLLIN) == 0) continue;
      const int fd = accept4(fds[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      const int on = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      // A connection that sends nothing for this long gets its blocked read failed and is closed.
      timeval idle{kIdleSeconds, 0};
      setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
      std::lock_guard<std::mutex> lock(mutex_);
      // Checked again under the lock so no connection is started once Stop has begun.
      if (stopping_) {
        close(fd);
        break;
      }
      ReapFinished();
      auto connection = std::make_unique<Connection>();
      connection->fd = fd;
      connection->listener = i;
      Connection* raw = connection.get();
      connections_.push_back(std::move(connection));
      // The thread is assigned while `mutex_` is still held, so ReapFinished, also under the lock,
      // never sees an entry without its thread.
      raw->thread = std::thread(&SampleLoopbackServer::Serve, this, raw);
    }
  }
}

void SampleLoopbackServer::Serve(Connection* connection) {
  BlockSigpipe();
  const Listener& listener = listeners_[connection->listener];
  const int fd = connection->fd;
  SSL* ssl = nullptr;
  bool reset = false;
  bool tlsUp = false;
  // A failed handshake leaves `tlsUp` false, so the request loop is skipped and the connection
  // goes straight to cleanup.
  if (listener.tls) {
    ssl = SSL_new(listener.tls);
    SSL_set_fd(ssl, fd);
    tlsUp = SSL_accept(ssl) == 1;
  }
  Stream stream(fd, ssl);
  std::string buffer;

  while ((!listener.tls || tlsUp) && !stopping_) {
    SampleRequest request;
    size_t headLength = 0;
    RequestHeadParse parse;
    bool closed = false;
    // The buffer may already hold the start of a pipelined request left over from the previous
    // round.
    while ((parse = ParseSampleRequestHead(buffer, request, headLength)) == RequestHeadParse::Incomplete) {
      if (buffer.size() > kMaxHeadBytes) break;
      closed = !stream.ReadMore(buffer);
      if (closed) break;
    }
    if (closed) break;

    SampleReply reply;
    bool keepAlive = false;
    // The error replies leave `keepAlive` false, so the connection closes after them, and
    // DrainBriefly reads away the unread input.
    if (parse == RequestHeadParse::Incomplete) {
      reply = PlainError(431);
    } else if (parse == RequestHeadParse::Bad) {
      reply = PlainError(400);
    } else if (!request.Header("Transfer-Encoding").empty()) {
      reply = PlainError(411);
    } else {
      const std::string lengthText = request.Header("Content-Length");
      // Text that strtoull cannot parse yields 0, which is treated as no body.
      const unsigned long long length = lengthText.empty() ? 0 : std::strtoull(lengthText.c_str(), nullptr, 10);
      if (length > kMaxBodyBytes) {
        reply = PlainError(413);
      } else {
        buffer.erase(0, headLength);
        while (buffer.size() < length && !closed) closed = !stream.ReadMore(buffer);
        if (closed) break;
        request.body = buffer.substr(0, length);
        buffer.erase(0, length);
        reply = handler_(request, listener.info);
        keepAlive = KeepAlive(request);
      }
    }

    // Stop ends the delay, and the connection then closes without a reply.
    if (reply.delayMs > 0 && !WaitUnlessStopping(reply.delayMs)) break;
    if (reply.delivery == ReplyDelivery::Reset) {
      reset = true;
      break;
    }
    // The head still announces the full length while only half the body is sent, so a 1000-byte
    // body stops after 500 bytes. Keep-alive is switched off because the stream is left
    // inconsistent.
    const bool cutShort = reply.delivery == ReplyDelivery::Truncated || reply.delivery == ReplyDelivery::ResetMidBody;
    if (cutShort) keepAlive = false;
    const bool head = request.method == "HEAD";
    const std::string replyHead = SampleReplyHead(reply, reply.body.size(), keepAlive);
    size_t bodyBytes = head ? 0 : reply.body.size();
    if (cutShort) bodyBytes /= 2;
    // The first piece goes out at once and each later one after the interval. With 8-byte pieces
    // every 100 ms, a 400-byte reply takes 50 writes and about 4.9 s.
    if (reply.delivery == ReplyDelivery::Drip) {
      // A few bytes at a time; the peer's giving up or Stop() ends it.
      const std::string whole = replyHead + reply.body.substr(0, bodyBytes);
      bool written = true;
      for (size_t at = 0; written && at < whole.size(); at += reply.dripBytes) {
        if (at > 0 && !WaitUnlessStopping(reply.dripIntervalMs)) written = false;
        if (written) written = stream.WriteAll(whole.data() + at, std::min(reply.dripBytes, whole.size() - at));
      }
      if (!written) break;
    } else if (bodyBytes <= 64 * 1024) {
      const std::string whole = replyHead + reply.body.substr(0, bodyBytes);
      if (!stream.WriteAll(whole.data(), whole.size())) break;
    } else if (!stream.WriteAll(replyHead.data(), replyHead.size()) || !stream.WriteAll(reply.body.data(), bodyBytes)) {
      break;
    }
    if (reply.delivery == ReplyDelivery::ResetMidBody) {
      reset = true;
      break;
    }
    if (!keepAlive) break;
  }

  // A reset closes with linger zero. Otherwise the connection sends TLS close_notify and a FIN,
  // then drains unless Stop is under way.
  if (reset) {
    ResetConnection(fd);
  } else {
    if (ssl && tlsUp) SSL_shutdown(ssl);
    shutdown(fd, SHUT_WR);
    if (!stopping_) DrainBriefly(fd);
  }
  SSL_free(ssl);
  // Empties this thread's OpenSSL error queue before the thread ends.
  ERR_clear_error();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Cleared under the lock before close, so Stop never shuts down a descriptor number that has
    // been closed and possibly reused.
    connection->fd = -1;
  }
  close(fd);
  connection->done = true;
}
