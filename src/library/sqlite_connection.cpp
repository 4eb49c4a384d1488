/*
 * Wraps a sqlite3 handle and a sqlite3_stmt handle as move-only owners that close or finalize on
 * destruction. Helpers run parameterless SQL or read a single value. SqliteStatement takes the raw
 * handle from SqliteConnection::get, and a statement runs as Bind, Step, read columns, then Reset.
 */
#include "library/sqlite_connection.h"

// Closes the connection held before taking the other's. The other is left empty, so its destructor
// closes nothing.
SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = other.db_;
    other.db_ = nullptr;
  }
  return *this;
}

SqliteConnection::~SqliteConnection() { Close(); }

int SqliteConnection::Open(const std::string& path, int flags, int busyTimeoutMs, std::string& error) {
  Close();
  sqlite3* db = nullptr;
  // sqlite3_open_v2 may return a handle even when it fails. The message is read from that handle,
  // which is then closed, and db_ stays null.
  const int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (code != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close(db);
    return code;
  }
  // Extended codes tell a full disk from a read-only file in what is reported.
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  db_ = db;
  return SQLITE_OK;
}

void SqliteConnection::Close() {
  // Every statement is finalized by its owner first; close_v2 would leave a
  // zombie connection otherwise, never a crash.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::string SqliteConnection::ErrorText() const { return db_ ? sqlite3_errmsg(db_) : std::string(); }

int SqliteConnection::Execute(const char* sql, std::string* error) {
  char* message = nullptr;
  // sqlite3_exec runs every statement of the script in turn and stops at the first failure. Its
  // message, allocated by SQLite, is freed whether or not it is reported.
  const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (code != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(code);
  sqlite3_free(message);
  return code;
}

// Returns nullopt with code SQLITE_OK both when the query yields no row and when its first column
// is NULL. The statement is finalized on return.
std::optional<int64_t> SqliteConnection::QueryInteger(const char* sql, int* code) {
  SqliteStatement statement;
  int rc = statement.Prepare(db_, sql);
  std::optional<int64_t> value;
  if (rc == SQLITE_OK) {
    rc = statement.Step();
    if (rc == SQLITE_ROW) {
      value = statement.OptionalInteger(0);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  if (code) *code = rc;
  return value;
}

std::optional<std::string> SqliteConnection::QueryText(const char* sql, int* code) {
  SqliteStatement statement;
  int rc = statement.Prepare(db_, sql);
  std::optional<std::string> value;
  if (rc == SQLITE_OK) {
    rc = statement.Step();
    if (rc == SQLITE_ROW) {
      value = statement.TextAt(0);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  if (code) *code = rc;
  return value;
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = other.statement_;
    other.statement_ = nullptr;
  }
  return *this;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
  // Any statement prepared before is finalized first, so a SqliteStatement can be prepared again.
  // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be reused many times.
  sqlite3_finalize(statement_);
  statement_ = nullptr;
  return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement_,
                            nullptr);
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
  sqlite3_bind_int64(statement_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::optional<int64_t> value) {
  return value ? Bind(index, *value) : BindNull(index);
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
  sqlite3_bind_double(statement_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::BindText(int index, std::string_view utf8) {
  // The length is passed explicitly, so the text need not end in a NUL byte and may contain NUL
  // bytes.
  sqlite3_bind_text64(statement_, index, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::string_view bytes) {
  sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
  sqlite3_bind_null(statement_, index);
  return *this;
}

int SqliteStatement::Step() { return sqlite3_step(statement_); }

void SqliteStatement::Reset() {
  sqlite3_reset(statement_);
  // Clearing the bindings as well means a parameter not bound again before the next Step is NULL,
  // not the previous row's value.
  sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

int64_t SqliteStatement::Integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::optional<int64_t> SqliteStatement::OptionalInteger(int column) const {
  if (IsNull(column)) return std::nullopt;
  return Integer(column);
}

double SqliteStatement::Real(int column) const { return sqlite3_column_double(statement_, column); }

std::string SqliteStatement::TextAt(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  // The length comes from sqlite3_column_bytes after sqlite3_column_text, so text containing NUL
  // bytes is kept whole. A NULL column reads as an empty string, the same as empty text.
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement_, column))
              : std::string();
}

std::string SqliteStatement::BlobAt(int column) const {
  const void* blob = sqlite3_column_blob(statement_, column);
  // A zero-length blob can give a null pointer, so it also reads as an empty string.
  return blob ? std::string(static_cast<const char*>(blob), sqlite3_column_bytes(statement_, column)) : std::string();
}
