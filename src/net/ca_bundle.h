#pragma once
// The certificate authorities HTTPS verifies with, read and parsed once.
// Reading the system's CA file costs tens of milliseconds of CPU, too much
// for every connection, and a stop cannot interrupt it. Each CA bundle (the
// system's file, or the system's followed by the extra CA of the host
// redirect seam) is parsed the first time an HTTPS connection needs it and
// kept, so a stop waits at most for that one parse. Every connection gets a
// certificate store of its own that refers to the parsed certificates, plus
// the system's hashed CA folder: what libcurl would have given it. The
// stores are never shared, and the certificates are complete when parsed,
// so connections on different threads only ever read what they share.
#include <memory>
#include <string>

struct ParsedCaBundle;

// The parsed bundle: `bundle` as PEM text, or the system's CA file when
// `bundle` is null. Parsed once per bundle on first use, from any thread;
// callers asking at the same time wait for the one parse.
std::shared_ptr<const ParsedCaBundle> CaBundleFor(const std::shared_ptr<const std::string>& bundle);

// Gives a TLS context (an OpenSSL SSL_CTX) a fresh certificate store holding
// the bundle's certificates and CRLs and the system's CA folder. False when
// the bundle holds no certificate, which fails the connection as an
// unreadable CA file does.
bool InstallCaBundle(void* sslContext, const ParsedCaBundle& bundle);

// For measurements only: false makes every connection read its CA bundle
// again, as libcurl does by itself. True (the default) parses each once.
void SetCaBundlesKept(bool kept);
bool CaBundlesKept();
