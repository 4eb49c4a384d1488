#include "library/library_opening.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "library/library_folder.h"
#include "library/library_schema.h"
#include "text/clock.h"
#include "text/codepage.h"

namespace {

constexpr char kNotRecording[] = "，本次不记录采集的商品";

Text FileNameText(const std::string& path) {
  const size_t slash = path.rfind('/');
  return Utf8ToGbk(slash == std::string::npos ? path : path.substr(slash + 1));
}

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// Creates `folder` and its parents. Returns 0 or the errno that stopped it.
int MakeFolders(const std::string& folder) {
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) break;
  }
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// A database file whose header counts more pages than the file holds, and
// whose write-ahead log cannot make up the rest: it was cut short.
bool HeaderSaysTruncated(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const auto size = static_cast<uint64_t>(file.tellg());
  unsigned char header[100];
  file.seekg(0);
  static constexpr char kMagic[] = "SQLite format 3";  // with its zero byte: 16 bytes
  if (size < sizeof header) {
    // The start of a database and nothing more.
    const size_t kept = file.read(reinterpret_cast<char*>(header), static_cast<std::streamsize>(size)) ? size : 0;
    return kept > 0 && std::memcmp(header, kMagic, std::min<size_t>(kept, sizeof kMagic)) == 0;
  }
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return false;
  const uint32_t storedPageSize = header[16] * 256u + header[17];
  const uint32_t pageSize = storedPageSize == 1 ? 65536u : storedPageSize;
  const uint32_t pages = BigEndian32(header + 28);
  // The count is only kept up to date when the two counters agree.
  if (BigEndian32(header + 24) != BigEndian32(header + 92) || pages == 0) return false;
  struct stat wal {};
  if (stat((path + "-wal").c_str(), &wal) == 0 && wal.st_size > 0) return false;
  return uint64_t{pages} * pageSize > size;
}

std::string TimeStamp() {
  const LocalTime t = Now();
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

bool IsReadOnlyCode(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_AUTH;
}

struct FileFault {
  LibraryFault fault = LibraryFault::kNone;
  int newerVersion = 0;
};

// Opens the file at `path`, sets WAL mode and brings the schema up to date.
// A fault that lies in the file itself comes back in `fileFault`; anything
// else as the result code.
int OpenAndMigrate(const std::string& path, const LibraryOpenOptions& options, SqliteConnection& db,
                   FileFault& fileFault, std::string& error) {
  const bool existed = Exists(path);
  if (existed && HeaderSaysTruncated(path)) {
    fileFault.fault = LibraryFault::kTruncated;
    return SQLITE_CORRUPT;
  }
  int code =
      db.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, options.busyTimeoutMs, error);
  if (code != SQLITE_OK) return code;
  const std::optional<std::string> mode = db.QueryText("PRAGMA journal_mode = WAL", &code);
  if (code == SQLITE_OK && mode != "wal") {
    error = "journal mode " + mode.value_or("?");
    code = SQLITE_ERROR;
  }
  // NORMAL: a commit is not synced, the log is at each checkpoint; a killed
  // program loses nothing committed, a power cut at most the last commits.
  // Deleted content needs no overwriting here, and that costs writes.
  if (code == SQLITE_OK) code = db.Execute("PRAGMA synchronous = NORMAL; PRAGMA secure_delete = OFF", &error);
  if (code == SQLITE_OK) code = MigrateLibrary(db, error, &fileFault.newerVersion);
  if (code == SQLITE_OK && fileFault.newerVersion != 0) fileFault.fault = LibraryFault::kNewerSchema;
  const int primary = code & 0xFF;
  if (primary == SQLITE_NOTADB) fileFault.fault = LibraryFault::kDamaged;
  if (primary == SQLITE_CORRUPT) fileFault.fault = LibraryFault::kDamaged;
  if (code != SQLITE_OK) error = error.empty() ? db.ErrorText() : error;
  return code;
}

// Moves the database and its log and index files to `keptAs`.
bool KeepAside(const std::string& path, const std::string& keptAs) {
  if (std::rename(path.c_str(), keptAs.c_str()) != 0) return false;
  for (const char* suffix : {"-wal", "-shm"}) {
    if (Exists(path + suffix)) std::rename((path + suffix).c_str(), (keptAs + suffix).c_str());
  }
  return true;
}

Text FaultReason(LibraryFault fault, int newerVersion) {
  switch (fault) {
    case LibraryFault::kDamaged:
      return Gbk("选品库文件已损坏");
    case LibraryFault::kTruncated:
      return Gbk("选品库文件不完整（被截断）");
    case LibraryFault::kNewerSchema:
      return Gbk("选品库文件来自更新版本的程序（版本 ") + std::to_string(newerVersion) + Gbk("）");
    default:
      return Gbk("选品库文件无法读取");
  }
}

}  // namespace

std::string KeptFilePath(const std::string& folder, const std::string& what) {
  const std::string stem = folder + "/library." + what + "-" + TimeStamp();
  std::string path = stem + ".sqlite";
  for (int n = 2; Exists(path); ++n) path = stem + "-" + std::to_string(n) + ".sqlite";
  return path;
}

LibraryOpening OpenLibraryForRecording(const LibraryOpenOptions& options) {
  LibraryOpening opening;
  auto fail = [&](LibraryFault fault, const Text& reason) {
    opening.db.Close();
    opening.lock.Release();
    opening.recording = false;
    opening.fault = fault;
    opening.reason = reason;
    return std::move(opening);
  };
  if (options.folder.empty() || options.folder[0] != '/') {
    return fail(LibraryFault::kNoFolder, Gbk("找不到存放选品库的数据文件夹") + Gbk(kNotRecording));
  }
  const Text folderText = Utf8ToGbk(options.folder);
  const Text notWritable = Gbk("选品库文件夹无法写入（") + folderText + Gbk("）") + Gbk(kNotRecording);
  if (MakeFolders(options.folder) != 0) return fail(LibraryFault::kFolderNotWritable, notWritable);

  const std::string path = LibraryFilePath(options.folder);
  int errorNumber = 0;
  switch (opening.lock.Take(path + ".lock", options.lockWait, errorNumber)) {
    case LibraryLock::Outcome::kTaken:
      break;
    case LibraryLock::Outcome::kHeldElsewhere:
      return fail(LibraryFault::kInUse, Gbk("选品库正被另一个程序使用") + Gbk(kNotRecording));
    case LibraryLock::Outcome::kCannotCreate:
      return fail(LibraryFault::kFolderNotWritable, notWritable);
  }

  FileFault fileFault;
  std::string error;
  int code = OpenAndMigrate(path, options, opening.db, fileFault, error);
  if (fileFault.fault != LibraryFault::kNone) {
    opening.db.Close();
    const char* what = fileFault.fault == LibraryFault::kNewerSchema ? "newer" : "damaged";
    const std::string keptAs = KeptFilePath(options.folder, what);
    const Text problem = FaultReason(fileFault.fault, fileFault.newerVersion);
    if (!KeepAside(path, keptAs)) {
      return fail(fileFault.fault, problem + Gbk("，且无法改名保留") + Gbk(kNotRecording));
    }
    opening.keptAs = keptAs;
    // A new, empty library takes its place for the next start; this
    // session does not record, so that the message is not lost among new
    // items and the kept file can be looked at as it was.
    SqliteConnection fresh;
    FileFault freshFault;
    std::string freshError;
    OpenAndMigrate(path, options, fresh, freshFault, freshError);
    fresh.Close();
    return fail(fileFault.fault,
                problem + Gbk("，已改名保留为 ") + FileNameText(keptAs) + Gbk("，并新建了选品库") + Gbk(kNotRecording));
  }
  if (code != SQLITE_OK) {
    if (IsReadOnlyCode(code)) return fail(LibraryFault::kFolderNotWritable, notWritable);
    if ((code & 0xFF) == SQLITE_BUSY) {
      return fail(LibraryFault::kInUse, Gbk("选品库正被另一个程序使用") + Gbk(kNotRecording));
    }
    return fail(LibraryFault::kOther, Gbk("选品库无法打开（") + Utf8ToGbk(error) + Gbk("）") + Gbk(kNotRecording));
  }
  if (options.pageLimit > 0) {
    const std::string limit = "PRAGMA max_page_count = " + std::to_string(options.pageLimit);
    opening.db.QueryInteger(limit.c_str());
  }
  opening.recording = true;
  return opening;
}
