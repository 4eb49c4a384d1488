#include "net/ca_bundle.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <mutex>
#include <vector>

// Certificates and CRLs are reference-counted by OpenSSL and only read once
// parsed, so many stores on many threads may refer to the same ones.
struct ParsedCaBundle {
  std::vector<X509*> certificates;
  std::vector<X509_CRL*> crls;
  std::string caFolder;  // the system's hashed CA folder, "" for none

  ParsedCaBundle() = default;
  ParsedCaBundle(const ParsedCaBundle&) = delete;
  ParsedCaBundle& operator=(const ParsedCaBundle&) = delete;
  ~ParsedCaBundle() {
    for (X509* certificate : certificates) X509_free(certificate);
    for (X509_CRL* crl : crls) X509_CRL_free(crl);
  }
};

namespace {

std::atomic<bool> bundlesKept{true};

// Where libcurl looks when nothing else is said: its CA file and CA folder.
struct SystemCaPlaces {
  std::string file;
  std::string folder;
};

const SystemCaPlaces& SystemPlaces() {
  static const SystemCaPlaces places = [] {
    SystemCaPlaces found;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    if (CURL* curl = curl_easy_init()) {
      char* path = nullptr;
      if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &path) == CURLE_OK && path) found.file = path;
      path = nullptr;
      if (curl_easy_getinfo(curl, CURLINFO_CAPATH, &path) == CURLE_OK && path) found.folder = path;
      curl_easy_cleanup(curl);
    }
    return found;
  }();
  return places;
}

// Every certificate and CRL of a PEM source, read the way libcurl reads a
// CA file or a CA blob.
std::shared_ptr<const ParsedCaBundle> Parse(BIO* source) {
  auto parsed = std::make_shared<ParsedCaBundle>();
  parsed->caFolder = SystemPlaces().folder;
  if (!source) return parsed;
  STACK_OF(X509_INFO)* infos = PEM_X509_INFO_read_bio(source, nullptr, nullptr, nullptr);
  BIO_free(source);
  if (!infos) return parsed;
  for (int i = 0; i < sk_X509_INFO_num(infos); ++i) {
    X509_INFO* info = sk_X509_INFO_value(infos, i);
    // OpenSSL fills a certificate's cache of decoded extensions on first
    // use, and two threads verifying with the same fresh certificate can
    // both fill it, one overwriting what the other is reading. Filled here,
    // before any connection sees it, the cache is only ever read. (A
    // certificate with broken extensions is kept all the same: it fails
    // verification as it would have.)
    if (info->x509) {
      X509_check_purpose(info->x509, -1, 0);
      if (X509_up_ref(info->x509)) parsed->certificates.push_back(info->x509);
    }
    if (info->crl && X509_CRL_up_ref(info->crl)) parsed->crls.push_back(info->crl);
  }
  sk_X509_INFO_pop_free(infos, X509_INFO_free);
  return parsed;
}

// One bundle given through the seam and its parse, done at most once.
struct SeamEntry {
  std::shared_ptr<const std::string> pem;
  std::once_flag once;
  std::shared_ptr<const ParsedCaBundle> parsed;
};

struct SeamCache {
  std::mutex mutex;
  std::shared_ptr<SeamEntry> latest;  // the seam holds one bundle at a time
};

}  // namespace

std::shared_ptr<const ParsedCaBundle> CaBundleFor(const std::shared_ptr<const std::string>& bundle) {
  if (!bundle) {
    static const std::shared_ptr<const ParsedCaBundle> system =
        SystemPlaces().file.empty() ? Parse(nullptr) : Parse(BIO_new_file(SystemPlaces().file.c_str(), "r"));
    return system;
  }
  static SeamCache cache;
  std::shared_ptr<SeamEntry> entry;
  {
    std::lock_guard lock(cache.mutex);
    if (!cache.latest || cache.latest->pem != bundle) {
      cache.latest = std::make_shared<SeamEntry>();
      cache.latest->pem = bundle;
    }
    entry = cache.latest;
  }
  // Parsed outside the lock, so a fetch with another bundle never waits for it.
  std::call_once(entry->once,
                 [&] { entry->parsed = Parse(BIO_new_mem_buf(bundle->data(), static_cast<int>(bundle->size()))); });
  return entry->parsed;
}

bool InstallCaBundle(void* sslContext, const ParsedCaBundle& bundle) {
  if (bundle.certificates.empty()) return false;
  X509_STORE* store = X509_STORE_new();
  if (!store) return false;
  bool complete = true;
  for (X509* certificate : bundle.certificates) complete &= X509_STORE_add_cert(store, certificate) == 1;
  for (X509_CRL* crl : bundle.crls) complete &= X509_STORE_add_crl(store, crl) == 1;
  // The folder is looked up lazily, by subject hash, during verification;
  // libcurl carries on without it when it cannot be used.
  if (!bundle.caFolder.empty()) X509_STORE_load_path(store, bundle.caFolder.c_str());
  if (!complete) {
    X509_STORE_free(store);
    return false;
  }
  // The context takes the store over and frees the one it had.
  SSL_CTX_set_cert_store(static_cast<SSL_CTX*>(sslContext), store);
  return true;
}

void SetCaBundlesKept(bool kept) { bundlesKept = kept; }

bool CaBundlesKept() { return bundlesKept; }
