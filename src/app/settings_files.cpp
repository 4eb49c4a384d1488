/*
 * Keeps the program's settings files under the user's configuration folder. ReadSettingsFile loads
 * one JSON object and copies aside any file it cannot fully use. WriteWholeSettingsFile replaces a
 * file in one step through QSaveFile, and SettingsWriter queues such writes onto its own thread.
 * The folder name lives in one function-local static, which SettingsFolder reads on every call.
 */
#include "app/settings_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
QString& FolderName() {
  static QString name = QStringLiteral("marvane");
  return name;
}
}  // namespace

void SetSettingsFolderName(const QString& name) { FolderName() = name; }
QString SettingsFolderName() { return FolderName(); }

QString SettingsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + FolderName();
}

QString KeepBeside(const QString& path, const QString& why) {
  const QString kept =
      path + QLatin1Char('.') + why + QLatin1Char('-') + QDateTime::currentDateTime().toString(u"yyyyMMdd-hhmmss");
  // QFile::copy does not overwrite, so a copy already kept in the same second is removed first and
  // the later one wins.
  QFile::remove(kept);
  return QFile::copy(path, kept) ? QFileInfo(kept).fileName() : QString();
}

SettingsFileRead ReadSettingsFile(const QString& path, int version) {
  SettingsFileRead read;
  QFile file(path);
  // A missing file is no fault: state stays Missing, values stay empty and nothing is copied.
  if (!file.exists()) return read;
  // Settings are a few kilobytes; a file far larger is no settings file of
  // ours, and reading it would only hold up the start.
  constexpr qint64 kLargest = 16 * 1024 * 1024;
  QJsonParseError error{};
  QJsonDocument document;
  // A file that cannot be opened or is too large leaves the document null, which the check below
  // treats as Unreadable.
  if (file.open(QIODevice::ReadOnly) && file.size() <= kLargest)
    document = QJsonDocument::fromJson(file.readAll(), &error);
  file.close();
  const QJsonValue fileVersion = document.object().value(QStringLiteral("version"));
  // The version must be a JSON number of at least 1, so "version": "2" (a string) or 0 makes the
  // file Unreadable.
  if (!document.isObject() || error.error != QJsonParseError::NoError || !fileVersion.isDouble() ||
      fileVersion.toDouble() < 1) {
    read.state = SettingsFileRead::State::Unreadable;
    read.keptAs = KeepBeside(path, QStringLiteral("unreadable"));
    return read;
  }
  read.values = document.object();
  read.state = SettingsFileRead::State::Read;
  // Compared as doubles: with version 2, a file at 2.5 or 3 is Newer, and its values are still
  // returned.
  if (fileVersion.toDouble() > version) {
    read.state = SettingsFileRead::State::Newer;
    read.keptAs = KeepBeside(path, QStringLiteral("newer"));
  }
  return read;
}

bool WriteWholeSettingsFile(const QString& path, const QByteArray& bytes, QString* error) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    *error = QStringLiteral("无法创建文件夹 %1").arg(QFileInfo(path).absolutePath());
    return false;
  }
  QSaveFile file(path);
  // Never write into the file itself: a folder where no temporary file can
  // be made (read-only) is a failure, not a reason to risk a torn file.
  file.setDirectWriteFallback(false);
  // A short write also counts as failure; cancelWriting drops the temporary file, so the old file
  // stays as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    *error = file.errorString();
    file.cancelWriting();
    return false;
  }
  return true;
}

// thread_ is declared last, so the queue, mutex, condition variables and flags are built before
// Run starts on the new thread.
SettingsWriter::SettingsWriter() : thread_([this] { Run(); }) {}

SettingsWriter::~SettingsWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Run drains every queued job before it acts on ending_, so the join below waits for all
    // pending writes.
    ending_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SettingsWriter::Write(const QString& path, std::function<QByteArray()> bytes,
                           std::function<void(bool ok, const QString& error)> written) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A waiting job for the same path is dropped and the new one goes to the back: a queue [a1,
    // b1] plus a2 becomes [b1, a2]. A job Run has already taken is no longer in the queue and
    // still completes.
    for (auto it = jobs_.begin(); it != jobs_.end();) {
      it = it->path == path ? jobs_.erase(it) : it + 1;
    }
    jobs_.push_back({path, std::move(bytes), std::move(written)});
  }
  wake_.notify_all();
}

void SettingsWriter::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void SettingsWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // ending, and nothing left to write
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // busy_ covers the job while it is off the queue, so Flush cannot return between the pop and
    // the end of the write.
    busy_ = true;
    // Unlocked while the bytes are built and written, so Write can queue new jobs meanwhile.
    lock.unlock();
    QString error;
    const bool ok = WriteWholeSettingsFile(job.path, job.bytes(), &error);
    if (job.written) job.written(ok, error);
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}
