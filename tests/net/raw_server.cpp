#include "net/raw_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>

namespace {

// Poll timeout in ms; it bounds how long a wait takes to notice stop_.
constexpr int kPollMs = 20;

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

// Lower-cases a copy to find the header, then parses the original right after the 17 characters of
// "\r\ncontent-length:". strtoul skips the space, so "...\r\nContent-Length: 5\r\n" gives 5. A
// missing header gives 0.
size_t ContentLength(const std::string& head) {
  const std::string lower = Lower(head);
  const size_t at = lower.find("\r\ncontent-length:");
  if (at == std::string::npos) return 0;
  return std::strtoul(head.c_str() + at + 17, nullptr, 10);
}

// Sleeps in 5 ms steps so that stop_ can cut a long delay short.
void SleepUnlessStopped(int ms, const std::atomic<bool>& stop) {
  const auto start = std::chrono::steady_clock::now();
  while (!stop && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(ms))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace

struct RawServer::Connection {
  int fd = -1;
  SSL* ssl = nullptr;

  // Waits for the socket to be readable or writable, giving up when the
  // server stops.
  bool Wait(short events, const std::atomic<bool>& stop) const {
    // poll cannot see bytes OpenSSL has already decrypted and buffered, so those count as readable
    // first.
    if (events == POLLIN && ssl && SSL_pending(ssl) > 0) return true;
    while (!stop) {
      pollfd p{fd, events, 0};
      const int ready = poll(&p, 1, kPollMs);
      if (ready > 0) return true;
      // A poll timeout loops back to check stop_; only a poll error gives up.
      if (ready < 0) return false;
    }
    return false;
  }
  long Read(char* buffer, size_t size) {
    if (ssl) return SSL_read(ssl, buffer, static_cast<int>(size));
    return recv(fd, buffer, size, 0);
  }
  // Sends at most 16384 bytes per call and advances past whatever was sent. A zero or negative
  // result or stop_ aborts the write.
  bool Write(const char* data, size_t size, const std::atomic<bool>& stop) {
    while (size > 0) {
      if (!Wait(POLLOUT, stop)) return false;
      const size_t chunk = std::min<size_t>(size, 16384);
      const long sent = ssl ? SSL_write(ssl, data, static_cast<int>(chunk)) : send(fd, data, chunk, MSG_NOSIGNAL);
      if (sent <= 0) return false;
      data += sent;
      size -= static_cast<size_t>(sent);
    }
    return true;
  }
  // Non-blocking check: a readable socket whose peek yields no byte counts as closed. MSG_PEEK
  // leaves any real data unread.
  bool PeerGone(const std::atomic<bool>& stop) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return false;
    char byte;
    return recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
  }
};

RawServer::RawServer(ReplyScript script, SSL_CTX* tls, int handshakeDelayMs)
    : script_(std::move(script)), tls_(tls), handshakeDelayMs_(handshakeDelayMs) {
  std::signal(SIGPIPE, SIG_IGN);  // a TLS write to a peer that left
  listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
  const int on = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The zeroed port asks the kernel for a free one, which getsockname reads back into port_.
  bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listenFd_, 16);
  socklen_t length = sizeof address;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Started last, after listenFd_ and port_ are set, because Serve uses them.
  thread_ = std::thread([this] { Serve(); });
}

// stop_ ends Serve and any wait inside Handle. The listening socket is closed only after the
// thread has stopped polling it.
RawServer::~RawServer() {
  stop_ = true;
  thread_.join();
  close(listenFd_);
}

// Returns a copy taken under the lock, because the server thread appends while tests read.
std::vector<std::string> RawServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int RawServer::UnusedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);  // bound but never listening: connecting is refused
  return ntohs(address.sin_port);
}

// Handle runs inline, so a second connection waits in the backlog of 16 until the current one
// ends.
void RawServer::Serve() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (poll(&p, 1, kPollMs) <= 0) continue;
    const int fd = accept(listenFd_, nullptr, nullptr);
    if (fd >= 0) Handle(fd);
  }
}

void RawServer::Handle(int fd) {
  Connection connection;
  connection.fd = fd;
  bool ok = true;
  if (tls_) {
    // The delay comes before SSL_accept, so the client sits in its handshake for
    // handshakeDelayMs_.
    SleepUnlessStopped(handshakeDelayMs_, stop_);
    connection.ssl = SSL_new(tls_);
    SSL_set_fd(connection.ssl, fd);
    ok = SSL_accept(connection.ssl) == 1;
  }
  std::string request;
  ScriptedReply reply;
  while (ok && ReadRequest(connection, request)) {
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    reply = script_(request);
    Reply(connection, reply);
    // Only a keepAlive reply lets the loop read another request on the same connection; otherwise
    // the connection closes after one reply.
    ok = reply.keepAlive;
    request.clear();
  }
  // reply is the last one sent. A reset skips the TLS close notice and sets a zero linger, so
  // close aborts the connection with a reset instead of a normal close.
  if (connection.ssl) {
    if (!reply.reset) SSL_shutdown(connection.ssl);
    SSL_free(connection.ssl);
  }
  if (reply.reset) {
    linger hard{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  }
  close(fd);
}

// Reads until the blank line is found, then until the announced body is in. If "\r\n\r\n" starts
// at 36 and Content-Length is 5, wanted is 36 + 4 + 5 = 45. The head passed to ContentLength keeps
// its last CRLF.
bool RawServer::ReadRequest(Connection& connection, std::string& request) {
  char buffer[16384];
  size_t headEnd = std::string::npos;
  size_t wanted = 0;
  while (!stop_) {
    if (headEnd != std::string::npos && request.size() >= wanted) return true;
    if (!connection.Wait(POLLIN, stop_)) return false;
    const long got = connection.Read(buffer, sizeof buffer);
    if (got <= 0) return false;
    request.append(buffer, static_cast<size_t>(got));
    if (headEnd == std::string::npos) {
      headEnd = request.find("\r\n\r\n");
      if (headEnd != std::string::npos) wanted = headEnd + 4 + ContentLength(request.substr(0, headEnd + 2));
    }
  }
  return false;
}

void RawServer::Reply(Connection& connection, const ScriptedReply& reply) {
  // delayMs passes before any byte of the reply.
  SleepUnlessStopped(reply.delayMs, stop_);
  if (!connection.Write(reply.bytes.data(), reply.bytes.size(), stop_)) return;

  const std::string filler(65536, 'x');
  // Filler goes out in 64 KiB pieces. fillerSent_ counts only these bytes, not the scripted head,
  // and the size-limit tests compare against it.
  for (size_t left = reply.streamBytes; left > 0 && !stop_;) {
    const size_t chunk = std::min(left, filler.size());
    if (!connection.Write(filler.data(), chunk, stop_)) return;
    fillerSent_ += chunk;
    left -= chunk;
  }
  // One 'x' per trickleMs until the peer leaves, a write fails or the server stops.
  while (reply.trickleMs > 0 && !stop_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(reply.trickleMs));
    if (connection.PeerGone(stop_) || !connection.Write("x", 1, stop_)) return;
    ++fillerSent_;
  }
  // Keeps the connection open without writing until the peer closes it or the server stops.
  while (reply.holdOpen && !stop_ && !connection.PeerGone(stop_))
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
}

// Always adds the body's Content-Length and "Connection: close" after the caller's lines.
std::string HttpReply(const std::string& statusLine, const std::vector<std::string>& headerLines,
                      const std::string& body) {
  std::string reply = statusLine + "\r\n";
  for (const std::string& line : headerLines) reply += line + "\r\n";
  reply += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  return reply + body;
}

// Collects the lines between the request line and the blank line: "GET / HTTP/1.1\r\nHost:
// a\r\n\r\n" gives {"Host: a"}.
std::vector<std::string> RequestHeaderLines(const std::string& request) {
  std::vector<std::string> lines;
  const size_t end = request.find("\r\n\r\n");
  size_t at = request.find("\r\n");
  while (at != std::string::npos && at < end) {
    const size_t next = request.find("\r\n", at + 2);
    lines.push_back(request.substr(at + 2, next - at - 2));
    at = next;
  }
  return lines;
}

// A request without CRLF comes back whole.
std::string RequestLine(const std::string& request) { return request.substr(0, request.find("\r\n")); }

// Everything after the first blank line, or "" when the head never ended.
std::string RequestBody(const std::string& request) {
  const size_t end = request.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : request.substr(end + 4);
}
