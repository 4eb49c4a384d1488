#pragma once
// The files in which the program keeps what it remembers between runs, in
// the user's configuration folder, and the one thread that writes them.
//
// A file is always written whole: into a temporary file beside it, renamed
// over it once complete (QSaveFile), so a crash, a full disk or a second
// copy of the program never leaves a torn file; of two copies, the one that
// writes last wins. A file that cannot be read is never deleted: it is kept
// beside the new one under a name that says why.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// $XDG_CONFIG_HOME/<name>, by default ~/.config/<name>; the name is
// "marvane" unless the demo gives its own, so that playing with the demo
// never changes the program's settings.
QString SettingsFolder();
// The name of the folder ("marvane", or the demo's own), also used for the
// item library's folder in the data folder.
QString SettingsFolderName();
void SetSettingsFolderName(const QString& name);

struct SettingsFileRead {
  enum class State { Missing, Read, Unreadable, Newer };
  State state = State::Missing;
  QJsonObject values;  // empty unless Read or Newer
  QString keptAs;      // where an unreadable or newer file was copied
};
// Reads a JSON object file whose "version" is at most `version`. A file that
// is no such object (garbage, truncated) is Unreadable; one of a later
// version is Newer and still read, for whatever this version knows in it.
// Both are copied beside the file first.
SettingsFileRead ReadSettingsFile(const QString& path, int version);
// Copies `path` to "<path>.<why>-<yyyyMMdd-hhmmss>" and returns the new
// file's name, or an empty string when it could not be copied.
QString KeepBeside(const QString& path, const QString& why);
// Writes `bytes` as the whole of `path`, creating its folder. On failure
// `error` says why, in the user's words.
bool WriteWholeSettingsFile(const QString& path, const QByteArray& bytes, QString* error);

// One thread that writes settings files in the order asked, so the window
// thread never waits for a disk. Of several writes of one file still
// waiting, only the newest is made. `bytes` runs on the writer's thread (a
// large file is put together there); `written` runs there too, after the
// write, with its outcome.
class SettingsWriter {
 public:
  SettingsWriter();
  ~SettingsWriter();
  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;

  void Write(const QString& path, std::function<QByteArray()> bytes,
             std::function<void(bool ok, const QString& error)> written);
  // Returns once every write asked for so far is made.
  void Flush();

 private:
  struct Job {
    QString path;
    std::function<QByteArray()> bytes;
    std::function<void(bool, const QString&)> written;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool ending_ = false;
  std::thread thread_;
};
