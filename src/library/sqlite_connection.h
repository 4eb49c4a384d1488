#pragma once
// A thin owner of an SQLite connection and its prepared statements, on the C
// interface. Every value reaches SQL as a bound parameter; the only SQL text
// is the library's own.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class SqliteStatement;

class SqliteConnection {
 public:
  SqliteConnection() = default;
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  SqliteConnection(SqliteConnection&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
  SqliteConnection& operator=(SqliteConnection&& other) noexcept;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;
  ~SqliteConnection();

  // Opens (flags as sqlite3_open_v2) and sets the busy timeout. Returns the
  // result code; on failure the connection stays closed and `error` says why.
  int Open(const std::string& path, int flags, int busyTimeoutMs, std::string& error);
  void Close();

  sqlite3* get() const { return db_; }
  explicit operator bool() const { return db_ != nullptr; }
  // The connection's last error message.
  std::string ErrorText() const;

  // Runs SQL without parameters (schema, pragmas, BEGIN/COMMIT). Returns
  // the result code; `error` gets the message on failure.
  int Execute(const char* sql, std::string* error = nullptr);
  // The first column of the first row of a parameterless query, or nullopt
  // (no row, or a failure whose code goes to `code`).
  std::optional<int64_t> QueryInteger(const char* sql, int* code = nullptr);
  std::optional<std::string> QueryText(const char* sql, int* code = nullptr);

 private:
  sqlite3* db_ = nullptr;
};

class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(SqliteStatement&& other) noexcept : statement_(other.statement_) { other.statement_ = nullptr; }
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  // Prepares `sql` for repeated use. Returns the result code.
  int Prepare(sqlite3* db, std::string_view sql);
  explicit operator bool() const { return statement_ != nullptr; }

  // Parameters count from 1. The text and blob are copied by SQLite.
  SqliteStatement& Bind(int index, int64_t value);
  SqliteStatement& Bind(int index, std::optional<int64_t> value);
  SqliteStatement& Bind(int index, double value);
  SqliteStatement& BindText(int index, std::string_view utf8);
  SqliteStatement& BindBlob(int index, std::string_view bytes);
  SqliteStatement& BindNull(int index);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Makes the statement ready to run again with new parameters.
  void Reset();

  // Columns count from 0.
  bool IsNull(int column) const;
  int64_t Integer(int column) const;
  std::optional<int64_t> OptionalInteger(int column) const;
  double Real(int column) const;
  std::string TextAt(int column) const;
  std::string BlobAt(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
};
