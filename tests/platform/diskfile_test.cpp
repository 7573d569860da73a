#include "platform/diskfile.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <sys/inotify.h>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <utility>
#include <unistd.h>

using namespace platform;

namespace {

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A limit on the size of any file the process writes, as a full disk or a
// pulled stick stops a write half way; lifted again when it goes.
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes, void (*onSignal)(int) = SIG_IGN) {
    getrlimit(RLIMIT_FSIZE, &saved);
    previous = std::signal(SIGXFSZ, onSignal);
    rlimit limited = saved;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
  }
  rlimit saved{};
  void (*previous)(int) = nullptr;
};

}  // namespace

TEST(TextFile, AWriteThatFailsHalfWayLeavesTheOldFileWholeAndNoLeftovers) {
  QTemporaryDir dir;
  const QString path = dir.filePath("program.txt");
  ASSERT_TRUE(textfile::writeBytes(path, "old contents\r\n"));
  WriteResult result;
  {
    FileSizeLimit limit(4096);
    result = textfile::writeBytes(path, QByteArray(64 * 1024, 'x'));
  }
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error.toStdString(), (path + QStringLiteral("に書き込めません（ファイルが大きすぎます）")).toStdString());
  EXPECT_EQ(contents(path), "old contents\r\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"program.txt"});
}

TEST(TextFile, TheProgramOutlivesAFileSizeLimitButWhatItStartsKeepsTheUsualSignal) {
  struct sigaction saved {};
  sigaction(SIGXFSZ, nullptr, &saved);
  textfile::keepRunningPastFileSizeLimit();
  QTemporaryDir dir;
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit limited = old;
  limited.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &limited);
  const WriteResult result = textfile::writeBytes(dir.filePath("big.txt"), QByteArray(64 * 1024, 'x'));
  QProcess child;
  child.start(QStringLiteral("/bin/sed"), {QStringLiteral("-n"), QStringLiteral("s/^SigIgn:\\s*//p"), QStringLiteral("/proc/self/status")});
  child.waitForFinished();
  setrlimit(RLIMIT_FSIZE, &old);
  sigaction(SIGXFSZ, &saved, nullptr);
  EXPECT_FALSE(result.ok);
  bool read = false;
  const qulonglong ignored = child.readAllStandardOutput().trimmed().toULongLong(&read, 16);
  EXPECT_TRUE(read);
  EXPECT_EQ(ignored & (1ull << (SIGXFSZ - 1)), 0u);
}

namespace {
// The new file as it stands when a write first passes the size limit: some
// bytes are in, so others could already read them.
struct stat halfWritten {};
void noteHalfWrittenFile(int) {
  struct stat st {};
  for (int fd = 3; fd < 1024; ++fd)
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 3000) halfWritten = st;
}
}  // namespace

namespace {
// While set, the mode of the file the save hands to its owner, which it does
// first of all.
bool watchOwnerChange = false;
std::optional<mode_t> modeWhenCreated;
// While set, runs once as the save hands its new file to the owner.
std::function<void()> onOwnerChange;
}  // namespace

namespace {
// Calls this test program refuses, with their error number, as a stick or
// share that keeps no owners or modes, or a /proc with restrictions, does.
std::map<std::string, int> refusedCalls;
bool refused(const char* call) {
  const auto it = refusedCalls.find(call);
  if (it == refusedCalls.end()) return false;
  errno = it->second;
  return true;
}
// The name the last rename took a file from.
QByteArray renamedFrom;
}  // namespace

extern "C" int fchown(int fd, uid_t owner, gid_t group) {
  struct stat st {};
  if (watchOwnerChange && !modeWhenCreated && ::fstat(fd, &st) == 0) modeWhenCreated = st.st_mode & 07777;
  if (onOwnerChange) std::exchange(onOwnerChange, nullptr)();
  if (refused("fchown")) return -1;
  return static_cast<int>(::syscall(SYS_fchown, fd, owner, group));
}

extern "C" int fchmod(int fd, mode_t mode) {
  return refused("fchmod") ? -1 : static_cast<int>(::syscall(SYS_fchmod, fd, mode));
}

extern "C" int fremovexattr(int fd, const char* name) {
  return refused("fremovexattr") ? -1 : static_cast<int>(::syscall(SYS_fremovexattr, fd, name));
}

// A FAT stick's driver refuses to set a length that does not shorten the file.
extern "C" int ftruncate(int fd, off_t length) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && length >= st.st_size && refused("ftruncate")) return -1;
  return static_cast<int>(::syscall(SYS_ftruncate, fd, length));
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  return refused("linkat") ? -1 : static_cast<int>(::syscall(SYS_linkat, fromFolder, from, toFolder, to, flags));
}

extern "C" int fallocate(int fd, int mode, off_t offset, off_t length) {
  return refused("fallocate") ? -1 : static_cast<int>(::syscall(SYS_fallocate, fd, mode, offset, length));
}

extern "C" int flock(int fd, int operation) {
  return refused("flock") ? -1 : static_cast<int>(::syscall(SYS_flock, fd, operation));
}

extern "C" int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
  return refused("fsetxattr") ? -1 : static_cast<int>(::syscall(SYS_fsetxattr, fd, name, value, size, flags));
}

extern "C" ssize_t getxattr(const char* path, const char* name, void* value, size_t size) {
  return refused("getxattr") ? -1 : ::syscall(SYS_getxattr, path, name, value, size);
}

// Refused only for files, so the test's own output still goes out.
extern "C" ssize_t write(int fd, const void* bytes, size_t size) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && refused("write")) return -1;
  return ::syscall(SYS_write, fd, bytes, size);
}

namespace {
// While set, the room a disk shows.
std::optional<fsblkcnt_t> room;
template <typename F>
F* next(const char* name) {
  return reinterpret_cast<F*>(::dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" int fstatvfs(int fd, struct statvfs* disk) {
  if (!room) return next<int(int, struct statvfs*)>("fstatvfs")(fd, disk);
  *disk = {};
  disk->f_bsize = disk->f_frsize = 1;
  disk->f_blocks = disk->f_bavail = disk->f_bfree = *room;
  return 0;
}

namespace {
// While set, the monotonic clock (ns) that a save's waits read: a pause costs
// no time and moves it on by twice what it asked, as on a busy machine.
std::optional<qint64> testNow;
std::function<void()> onPause;
}  // namespace

extern "C" int clock_gettime(clockid_t clock, timespec* now) {
  if (!testNow || clock != CLOCK_MONOTONIC) return next<int(clockid_t, timespec*)>("clock_gettime")(clock, now);
  *now = {static_cast<time_t>(*testNow / 1'000'000'000), static_cast<long>(*testNow % 1'000'000'000)};
  return 0;
}

extern "C" int nanosleep(const timespec* wait, timespec* left) {
  if (!testNow) return next<int(const timespec*, timespec*)>("nanosleep")(wait, left);
  *testNow += 2 * (wait->tv_sec * 1'000'000'000 + wait->tv_nsec);
  if (onPause) onPause();
  return 0;
}

extern "C" int rename(const char* from, const char* to) {
  renamedFrom = from;
  return static_cast<int>(::syscall(SYS_rename, from, to));
}

TEST(TextFile, WhatTheFileSystemRefusesButTheSaveNeedsNotIsNoFailure) {
  const std::vector<std::map<std::string, int>> rows = {
      // The new file already shows the old one's owner and mode, and has no ACL.
      {{"fchown", EPERM}, {"fchmod", EPERM}, {"fremovexattr", EPERM}},
      {{"fchown", ENOSYS}, {"fchmod", ENOSYS}, {"fremovexattr", ENOSYS}},
      // No naming through /proc: a named file instead.
      {{"linkat", EPERM}}, {{"linkat", ENOENT}}, {{"linkat", EACCES}},
      {{"linkat", EXDEV}}, {{"linkat", ENOSYS}}, {{"linkat", EOPNOTSUPP}},
  };
  for (const auto& row : rows) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    ASSERT_TRUE(textfile::writeBytes(path, "old\r\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    auto inode = [&path] {
      struct stat st {};
      return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    };
    const ino_t before = inode();
    refusedCalls = row;
    const WriteResult result = textfile::writeBytes(path, "new\r\n");
    refusedCalls.clear();
    EXPECT_TRUE(result.ok) << row.begin()->first << ": " << result.error.toStdString();
    EXPECT_EQ(contents(path), "new\r\n");
    EXPECT_NE(inode(), before) << "written in place, not replaced whole";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
  }
}

// A 0640 file whose mode a new file cannot get (chmod refused) is written in
// place, as for a pupil saving a teacher's file; a 0600 one is replaced.
TEST(TextFile, FullDisksBusyFilesAndWritingIntoTheFileItself) {
  const QByteArray old(4000, 'o'), longer(8000, 'x');
  const QString full = QStringLiteral("ディスクがいっぱいです");
  struct Row {
    const char* what;
    bool inPlace;
    std::map<std::string, int> refused;
    std::optional<fsblkcnt_t> room;
    QByteArray bytes;
    QString reason;  // none: saved
    rlim_t limit = RLIM_INFINITY;
    // Another save holds the file until this moment of the wait (ms), and
    // leaves otherSave in it, if any.
    int heldMs = -1;
    QByteArray otherSave = {};
    std::optional<QByteArray> left = {};  // what the file then holds, where not the usual
  };
  const std::vector<Row> rows = {
      {"shorter", true, {}, {}, "p\r\n", {}},
      {"shorter, nothing to reserve", true, {{"fallocate", EOPNOTSUPP}}, {}, "p\r\n", {}},
      {"no reserving, size limit", true, {{"fallocate", ENOSYS}}, {}, longer, QStringLiteral("ファイルが大きすぎます"), 4096},
      {"no reserving, disk full", true, {{"fallocate", ENOSYS}}, 100, longer, full},
      // A copy-on-write disk writes anew every block it overwrites.
      {"room for the growth only", true, {}, 6000, longer, full},
      {"same length, less room", true, {}, 3000, QByteArray(4000, 'n'), full},
      {"a disk that tells no sizes", true, {}, 0, longer, {}},
      {"room exactly for the new contents", true, {}, 8000, longer, {}},
      {"shorter, no room to reserve", true, {{"fallocate", ENOSPC}}, {}, "p\r\n", {}},
      {"no locks here", true, {{"flock", ENOLCK}}, {}, longer, {}},
      {"no locks on this disk", true, {{"flock", EOPNOTSUPP}}, {}, longer, {}},
      {"no locks in this system", true, {{"flock", ENOSYS}}, {}, longer, {}},
      {"lock refused by the disk", true, {{"flock", EIO}}, {}, longer, QStringLiteral("ディスクとの読み書きに失敗しました")},
      // The wait is three seconds by the clock, however long each pause takes.
      {"locked by another save", true, {}, {}, longer, QStringLiteral("使用中です"), RLIM_INFINITY, 3100},
      {"let go during the wait", true, {}, {}, longer, {}, RLIM_INFINITY, 2900},
      {"shortened during the wait, then no room", true, {{"fallocate", ENOSPC}}, {}, longer, full, RLIM_INFINITY, 10,
       "other\r\n", "other\r\n"},
      {"flush fails", true, {{"fsync", EIO}}, {}, longer, QStringLiteral("ディスクとの読み書きに失敗しました"),
       RLIM_INFINITY, -1, {}, longer},
      {"swapped before opening", true, {}, {}, longer, QStringLiteral("保存の途中でファイルが入れ替えられました")},
      // A FAT stick answers a full disk with EPERM, an sftp share with EIO.
      {"full FAT stick", false, {{"write", EPERM}}, 100, longer, full},
      {"full share", false, {{"write", EIO}}, 100, longer, full},
      {"full share, seen at the flush", false, {{"fsync", EIO}}, 100, longer, full},
      {"share gone", false, {{"write", EIO}}, {}, longer, QStringLiteral("ディスクとの読み書きに失敗しました")},
  };
  for (const Row& row : rows) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_TRUE(textfile::writeBytes(path, old));
    ASSERT_EQ(::chmod(name.constData(), row.inPlace ? 0640 : 0600), 0);
    struct stat before {}, after {};
    ASSERT_EQ(::stat(name.constData(), &before), 0);
    const int holder = ::open(name.constData(), O_RDONLY);
    if (row.heldMs >= 0) {
      ASSERT_EQ(::flock(holder, LOCK_EX), 0);
      onPause = [&] {
        if (*testNow < row.heldMs * 1'000'000LL) return;
        if (!row.otherSave.isEmpty()) {
          QFile other(path);
          ASSERT_TRUE(other.open(QIODevice::WriteOnly) && other.write(row.otherSave) == row.otherSave.size());
        }
        ::flock(holder, LOCK_UN);
        onPause = nullptr;
      };
    }
    const QByteArray swapped = "swapped in\r\n";
    const bool swap = QByteArray(row.what).startsWith("swapped");
    if (swap)
      onOwnerChange = [&] {
        QFile other(dir.filePath("b.txt"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly) && other.write(swapped) == swapped.size());
        other.close();
        ASSERT_EQ(::rename(QFile::encodeName(other.fileName()).constData(), name.constData()), 0);
      };
    refusedCalls = row.refused;
    if (row.inPlace) refusedCalls["fchmod"] = EPERM;
    room = row.room;
    testNow = 0;
    WriteResult result;
    {
      FileSizeLimit limit(row.limit);
      result = textfile::writeBytes(path, row.bytes);
    }
    testNow.reset();
    onPause = nullptr;
    room.reset();
    refusedCalls.clear();
    onOwnerChange = nullptr;
    ::close(holder);
    const QString expected = row.reason.isEmpty() ? QString() : path + QStringLiteral("に書き込めません（") + row.reason + QStringLiteral("）");
    EXPECT_EQ(result.error.toStdString(), expected.toStdString()) << row.what;
    const QByteArray now = contents(path);
    EXPECT_EQ(now, row.left.value_or(row.reason.isEmpty() ? row.bytes : swap ? swapped : old)) << row.what;
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    if (row.reason.isEmpty()) {
      EXPECT_EQ(after.st_ino == before.st_ino, row.inPlace) << row.what;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"}) << row.what;
  }
}

TEST(TextFile, ALeftoverSaysWhatItIsAndALaterSaveTakesAwayTheUsersOldOnes) {
  QTemporaryDir dir;
  auto leave = [&dir](const QString& name, bool old) {
    const QByteArray path = QFile::encodeName(dir.filePath(name));
    QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    const timespec longAgo[2] = {{1, 0}, {1, 0}};
    if (old) ::utimensat(AT_FDCWD, path.constData(), longAgo, 0);
  };
  leave(".x.txt.save-1", true);
  leave(".x.txt.save-2", false);  // a save of it that may still be running
  leave(".y.txt.save-3", true);   // another file's
  // Another user's, where the test may make one.
  const bool root = ::geteuid() == 0;
  if (root) {
    leave(".x.txt.save-4", true);
    ASSERT_EQ(::chown(QFile::encodeName(dir.filePath(".x.txt.save-4")).constData(), 4343, 4343), 0);
  }
  refusedCalls = {{"linkat", EPERM}};  // as a stick without nameless files
  ASSERT_TRUE(textfile::writeBytes(dir.filePath("x.txt"), "new\r\n"));
  EXPECT_TRUE(renamedFrom.startsWith(QFile::encodeName(dir.filePath(".x.txt.save-")))) << renamedFrom.toStdString();
  // The longest name a folder holds still leaves room for the hidden one,
  // cut between characters ("あ" is three bytes).
  const QString longest = dir.filePath("ab" + QString(82, QChar(0x3042)) + "cd");
  const WriteResult saved = textfile::writeBytes(longest, "new\r\n");
  refusedCalls.clear();
  EXPECT_TRUE(saved) << saved.error.toStdString();
  const QByteArray hidden = renamedFrom.mid(renamedFrom.lastIndexOf('/') + 1);
  EXPECT_LE(hidden.size(), NAME_MAX);
  EXPECT_EQ(QString::fromUtf8(hidden).toUtf8(), hidden);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(' ').toStdString(),
            std::string(root ? ".x.txt.save-2 .x.txt.save-4 .y.txt.save-3 " : ".x.txt.save-2 .y.txt.save-3 ") +
                QFileInfo(longest).fileName().toStdString() + " x.txt");
}

TEST(TextFile, NothingButARegularFileIsEverOpened) {
  // Opening a serial port's device node raises its modem lines and can reset a
  // board; a FIFO shows the same opening to a watcher.
  QTemporaryDir dir;
  const QString fifo = dir.filePath("data4.csv");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(fifo).constData(), IN_OPEN), 0);
  EXPECT_FALSE(textfile::readRawLines(fifo));
  textfile::LineAppender log;
  QString reason;
  EXPECT_FALSE(log.open(fifo, &reason));
  EXPECT_FALSE(textfile::writeBytes(fifo, "x\r\n"));
  char event[4096];
  EXPECT_LT(::read(watch, event, sizeof event), 0);
  ::close(watch);
}

TEST(TextFile, TheNewFileHasTheOldFilesModeAndGroupBeforeAnyByteGoesIn) {
  QTemporaryDir dir;
  const QString path = dir.filePath("marks.csv");
  ASSERT_TRUE(textfile::writeBytes(path, "old\r\n"));
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  ASSERT_TRUE(::chown(QFile::encodeName(path).constData(), -1, 4343) == 0 || errno == EPERM);  // where the user may
  struct stat old {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &old), 0);
  const mode_t mask = ::umask(022);
  watchOwnerChange = true;
  {
    FileSizeLimit limit(3000, noteHalfWrittenFile);
    EXPECT_FALSE(textfile::writeBytes(path, QByteArray(8000, 'x')));
  }
  watchOwnerChange = false;
  ::umask(mask);
  EXPECT_EQ(modeWhenCreated, 0600u);  // private until it is the old file's
  EXPECT_EQ(halfWritten.st_mode & 07777, 0640u);
  EXPECT_EQ(halfWritten.st_gid, old.st_gid);
  // Nameless while it fills, so a save killed now leaves nothing behind.
  const int probe = ::open(QFile::encodeName(dir.path()).constData(), O_TMPFILE | O_WRONLY, 0600);
  if (probe >= 0) EXPECT_EQ(halfWritten.st_nlink, 0u);
  else std::cout << "[   NOTE   ] no nameless files on this file system: " << std::strerror(errno) << "\n";
  if (probe >= 0) ::close(probe);
}

namespace {
// While savedName is set, a flush of a folder answers EINVAL, as a file system
// that cannot flush folders does, and notes what the saved name held then.
QString savedName;
std::optional<QByteArray> heldAtFolderFlush;
}  // namespace

// Every fsync of this test program passes here.
extern "C" int fsync(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && refused("fsync")) return -1;
  if (savedName.isEmpty() || ::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return static_cast<int>(::syscall(SYS_fsync, fd));
  heldAtFolderFlush = contents(savedName);
  errno = EINVAL;
  return -1;
}

TEST(TextFile, TheFolderIsFlushedAfterTheRenameUnlessItsFileSystemCannot) {
  QTemporaryDir dir;
  savedName = dir.filePath("x.txt");
  const bool ok = textfile::writeBytes(savedName, "new\r\n").ok;
  savedName.clear();
  EXPECT_TRUE(ok);
  EXPECT_EQ(heldAtFolderFlush, QByteArray("new\r\n"));
}

TEST(TextFile, AReaderOfTheOldFileKeepsReadingItAcrossTheSave) {
  QTemporaryDir dir;
  const QString path = dir.filePath("settings.ini");
  const QByteArray old = QByteArray("first version\r\n").repeated(200);
  ASSERT_TRUE(textfile::writeBytes(path, old));
  QFile reader(path);
  ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
  EXPECT_EQ(reader.read(14), "first version\r");

  ASSERT_TRUE(textfile::writeBytes(path, "second\r\n"));
  EXPECT_EQ(QByteArray("first version\r") + reader.readAll(), old);
  EXPECT_EQ(contents(path), "second\r\n");
}

TEST(TextFile, FailuresSayWhyInJapaneseAndLeaveTheOldFile) {
  QTemporaryDir dir;
  const QString readOnly = dir.filePath("sample.txt");
  ASSERT_TRUE(textfile::writeBytes(readOnly, "old\r\n"));
  // A teacher's chmod a-w holds even for a program run as root.
  ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
  ASSERT_EQ(::symlink("loop2", QFile::encodeName(dir.filePath("loop1")).constData()), 0);
  ASSERT_EQ(::symlink("loop1", QFile::encodeName(dir.filePath("loop2")).constData()), 0);
  // What is not a regular file: a FIFO (also behind a link), a socket, a device.
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.txt")).constData(), 0666), 0);
  ASSERT_EQ(::symlink("fifo.txt", QFile::encodeName(dir.filePath("to-fifo.txt")).constData()), 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, QFile::encodeName(dir.filePath("socket.txt")).constData(), sizeof address.sun_path - 1);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const QString notRegular = QStringLiteral("通常のファイルではありません");
  struct Case {
    QString path;
    QString reason;
  };
  std::vector<Case> cases = {
      {dir.filePath("nowhere/x.txt"), QStringLiteral("ファイルまたはフォルダがありません")},
      {dir.filePath(QString(300, QLatin1Char('n')) + ".txt"), QStringLiteral("名前が長すぎます")},
      {readOnly, QStringLiteral("書き込む権限がありません")},
      {dir.filePath("folder.txt"), QStringLiteral("同じ名前のフォルダがあります")},
      {dir.filePath("loop1"), QStringLiteral("リンクが輪になっています")},
      {dir.filePath("fifo.txt"), notRegular},
      {dir.filePath("to-fifo.txt"), notRegular},
      {QString::fromUtf8(address.sun_path), notRegular},
  };
  // The null device's numbers: harmless should the save ever reach it.
  if (::mknod(QFile::encodeName(dir.filePath("device.txt")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    cases.push_back({dir.filePath("device.txt"), notRegular});
  else
    std::cout << "[   NOTE   ] no device node made here: " << std::strerror(errno) << "\n";
  for (const auto& c : cases)
    EXPECT_EQ(textfile::writeBytes(c.path, "new\r\n").error.toStdString(),
              (c.path + QStringLiteral("に書き込めません（") + c.reason + QStringLiteral("）")).toStdString());
  ::close(listener);
  EXPECT_EQ(contents(readOnly), "old\r\n");
  QFileInfo fifo(dir.filePath("fifo.txt"));
  EXPECT_FALSE(fifo.isFile());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks), QStringList{"sample.txt"});

  // What cannot be made to happen to a test running as root.
  EXPECT_EQ(textfile::failureReason(EACCES), QStringLiteral("書き込む権限がありません"));
  EXPECT_EQ(textfile::failureReason(EPERM), QStringLiteral("書き込む権限がありません"));
  EXPECT_EQ(textfile::failureReason(ENOSPC), QStringLiteral("ディスクがいっぱいです"));
  EXPECT_EQ(textfile::failureReason(EDQUOT), QStringLiteral("ディスクがいっぱいです"));
  EXPECT_EQ(textfile::failureReason(ENOTDIR), QStringLiteral("ファイルまたはフォルダがありません"));
  EXPECT_EQ(textfile::failureReason(EROFS), QStringLiteral("書き込みが禁止されたディスクです"));
  // What a pulled stick or a share gone away answers.
  for (const auto& [error, reason] : std::vector<std::pair<int, const char*>>{
           {EIO, "ディスクとの読み書きに失敗しました"},
           {EBUSY, "使用中です"},
           {ENODEV, "ディスクが見つかりません"},
           {ENXIO, "ディスクが見つかりません"},
           {ENOTCONN, "共有フォルダにつながりません"},
           {ESTALE, "共有フォルダにつながりません"},
           {EHOSTDOWN, "共有フォルダにつながりません"},
           {EOPNOTSUPP, "このディスクではできない操作です"},
           {ENOSYS, "このディスクではできない操作です"}})
    EXPECT_EQ(textfile::failureReason(error).toStdString(), reason) << error;
  EXPECT_EQ(textfile::failureReason(EXDEV),
            QStringLiteral("システムのエラー：%1（%2）").arg(QString::fromLocal8Bit(std::strerror(EXDEV))).arg(EXDEV));
}

TEST(TextFile, ASaveThroughAChainOfLinksReplacesTheRealFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("real") && QDir(dir.path()).mkpath("desk"));
  ASSERT_TRUE(textfile::writeBytes(dir.filePath("real/file.txt"), "old\r\n"));
  // desk/a -> ../b -> real/file.txt: a relative link counts from its own folder.
  ASSERT_EQ(::symlink("real/file.txt", QFile::encodeName(dir.filePath("b")).constData()), 0);
  ASSERT_EQ(::symlink("../b", QFile::encodeName(dir.filePath("desk/a")).constData()), 0);
  ASSERT_TRUE(textfile::writeBytes(dir.filePath("desk/a"), "new\r\n"));
  EXPECT_EQ(contents(dir.filePath("real/file.txt")), "new\r\n");
  EXPECT_TRUE(QFileInfo(dir.filePath("b")).isSymLink() && QFileInfo(dir.filePath("desk/a")).isSymLink());
}

TEST(TextFile, OtherNamesOfTheFileKeepTheOldContents) {
  QTemporaryDir dir;
  ASSERT_TRUE(textfile::writeBytes(dir.filePath("a.txt"), "old\r\n"));
  ASSERT_EQ(::link(QFile::encodeName(dir.filePath("a.txt")).constData(), QFile::encodeName(dir.filePath("b.txt")).constData()), 0);
  ASSERT_TRUE(textfile::writeBytes(dir.filePath("a.txt"), "new\r\n"));
  EXPECT_EQ(contents(dir.filePath("b.txt")), "old\r\n");
}

TEST(TextFile, ASaveKeepsTheFilesAclAndExtendedAttributes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("shared.txt");
  const QByteArray name = QFile::encodeName(path);
  ASSERT_TRUE(textfile::writeBytes(path, "old\r\n"));
  // Owner rw, pupil 4343 rw, group r, mask rw, others nothing.
  QByteArray acl(4, '\0');
  qToLittleEndian<quint32>(2, acl.data());
  for (const auto& [tag, permissions] : {std::pair{0x01, 6}, {0x02, 6}, {0x04, 4}, {0x10, 6}, {0x20, 0}}) {
    char entry[8];
    qToLittleEndian<quint16>(static_cast<quint16>(tag), entry);
    qToLittleEndian<quint16>(static_cast<quint16>(permissions), entry + 2);
    qToLittleEndian<quint32>(tag == 0x02 ? 4343u : 0xFFFFFFFFu, entry + 4);
    acl.append(entry, 8);
  }
  if (::setxattr(name.constData(), "system.posix_acl_access", acl.constData(), static_cast<size_t>(acl.size()), 0) != 0 ||
      ::setxattr(name.constData(), "user.class", "3-2", 3, 0) != 0)
    GTEST_SKIP() << "this file system keeps no ACL or attributes of its users: " << std::strerror(errno);
  auto attribute = [](const QByteArray& file, const char* attributeName) {
    QByteArray value(256, '\0');
    const ssize_t n = ::getxattr(file.constData(), attributeName, value.data(), static_cast<size_t>(value.size()));
    return n < 0 ? QByteArray("<none>") : value.left(n);
  };
  // A file without an ACL gets none from its folder's default ACL.
  const QByteArray plain = QFile::encodeName(dir.filePath("plain.txt"));
  ASSERT_TRUE(textfile::writeBytes(dir.filePath("plain.txt"), "old\r\n"));
  ASSERT_EQ(::chmod(plain.constData(), 0640), 0);
  ASSERT_EQ(::setxattr(QFile::encodeName(dir.path()).constData(), "system.posix_acl_default", acl.constData(),
                       static_cast<size_t>(acl.size()), 0), 0);
  const QByteArray aclBefore = attribute(name, "system.posix_acl_access");
  struct stat before {}, after {};
  ASSERT_EQ(::stat(name.constData(), &before), 0);
  ASSERT_TRUE(textfile::writeBytes(path, "new\r\n"));
  ASSERT_TRUE(textfile::writeBytes(dir.filePath("plain.txt"), "new\r\n"));
  ASSERT_EQ(::stat(name.constData(), &after), 0);
  EXPECT_EQ(attribute(name, "system.posix_acl_access"), aclBefore);
  EXPECT_EQ(attribute(name, "user.class"), "3-2");
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(attribute(plain, "system.posix_acl_access"), "<none>");
  ASSERT_EQ(::stat(plain.constData(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u);

  // An ACL that cannot be carried to a new file, or read from the old one,
  // stays where it is: the save goes into the file itself.
  for (const auto& [call, error] : std::vector<std::pair<std::string, int>>{{"fsetxattr", EPERM}, {"getxattr", EIO}}) {
    ASSERT_EQ(::stat(name.constData(), &before), 0);
    refusedCalls = {{call, error}};
    const WriteResult result = textfile::writeBytes(path, QByteArray::fromStdString(call + "\r\n"));
    refusedCalls.clear();
    EXPECT_TRUE(result) << call << ": " << result.error.toStdString();
    EXPECT_EQ(contents(path).toStdString(), call + "\r\n");
    EXPECT_EQ(attribute(name, "system.posix_acl_access"), aclBefore) << call;
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << call;
  }
}

namespace {
// Runs fn in a thread of its own as an ordinary user. Raw system calls change
// that thread alone, where the C library's would change the whole program.
void asOrdinaryUser(const std::function<void()>& fn) {
  std::thread([&fn] {
    if (::syscall(SYS_setgroups, 0, nullptr) == 0 && ::syscall(SYS_setresgid, 65534, 65534, 65534) == 0 &&
        ::syscall(SYS_setresuid, 65534, 65534, 65534) == 0)
      fn();
    else
      ADD_FAILURE() << "could not become an ordinary user";
  }).join();
}

// Mounting tools live in sbin, which an ordinary PATH may leave out.
QString tool(const char* name) {
  return QStandardPaths::findExecutable(name, qEnvironmentVariable("PATH").split(':') << "/usr/sbin" << "/sbin");
}

// False when the program is missing, fails or hangs.
bool run(const char* name, const QStringList& arguments, QByteArray* out = nullptr) {
  QProcess process;
  process.start(tool(name), arguments);
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
    return false;
  }
  if (out) *out = process.readAllStandardOutput().trimmed();
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Leaves no mount or loop device behind, whatever the test's outcome.
struct DiskImage {
  QString loop, mountPoint;
  bool mounted = false;
  // An image of size bytes in dir, made by mkfs and attached to a loop device,
  // and the folder "disk" to mount it on; false where no loop device is free.
  bool attach(const QTemporaryDir& dir, const char* mkfs, QStringList arguments, qint64 size) {
    const QString image = dir.filePath("disk.img");
    if (!(QFile(image).open(QIODevice::WriteOnly) && QFile::resize(image, size) && run(mkfs, arguments << image))) {
      ADD_FAILURE() << mkfs << " made no image";
      return false;
    }
    mountPoint = dir.filePath("disk");
    QByteArray device;
    if (::mkdir(QFile::encodeName(mountPoint).constData(), 0755) != 0 || !run("losetup", {"-f", "--show", image}, &device))
      return false;
    loop = QString::fromLatin1(device);
    return true;
  }
  ~DiskImage() {
    if (mounted && !run("fusermount3", {"-u", mountPoint})) run("umount", {"-l", mountPoint});
    if (!loop.isEmpty()) run("losetup", {"-d", loop});
  }
};
}  // namespace

// What another program or a share does to the log between its lines, and the
// next line: written after what the file then holds, or, where it cannot be
// finished, cut off again back to the last whole line the file holds.
TEST(TextFile, TheLogGoesOnAfterWhatItsFileHoldsAndEndsOnAWholeLine) {
  const QByteArray pastStep = QByteArray(5000, '9');
  struct Row {
    const char* what;
    QByteArrayList lines;
    std::optional<QByteArray> rewritten;  // by another program, behind the log's back
    rlim_t limit;                         // none: the next line fits
    QByteArray left;
    bool writeOnly = false;  // the user may write the file but not read it
  };
  const std::vector<Row> rows = {
      {"the next line stops after \"4298,4297,\"", {"1,0,42", "2,1,42"}, {}, 16 + 10, "1,0,42\r\n2,1,42\r\n"},
      {"a share lost what it acknowledged", {"1,0,42", "2,1,42"}, "1,0,42\r\n2,1", 16, "1,0,42\r\n"},
      {"the CR LF across the backward read's step", {"1,0,42", pastStep}, "1,0,42\r\n" + pastStep.left(4095),
       8 + 4095, "1,0,42\r\n"},
      {"no CR LF at all", {"1,0,42"}, "1,0,4", 5, ""},
      {"emptied by a pupil", {"1,0,42", "2,1,42"}, "", RLIM_INFINITY, "4298,4297,43\r\n"},
      {"rewritten shorter in place", {"1,0,42", "2,1,42"}, "x\r\n", RLIM_INFINITY, "x\r\n4298,4297,43\r\n"},
      {"write-only", {"1,0,42"}, {}, 8 + 5, "1,0,42\r\n", true},
  };
  for (const Row& row : rows) {
    QTemporaryDir dir;
    const QString path = dir.filePath("data4.csv");
    const QByteArray name = QFile::encodeName(path);
    bool opened = false, appended = false;
    QString reason;
    auto measure = [&] {
      textfile::LineAppender log;
      opened = log.open(path, &reason);
      for (const QByteArray& line : row.lines) opened = opened && log.append(line, &reason);
      if (!opened) return;
      if (row.rewritten) {
        QFile other(path);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate) && other.write(*row.rewritten) == row.rewritten->size());
      }
      FileSizeLimit sizeLimit(row.limit);
      appended = log.append("4298,4297,43", &reason);
      EXPECT_EQ(log.isOpen(), appended) << row.what;
    };
    if (row.writeOnly) {
      ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));
      ASSERT_EQ(::chmod(name.constData(), 0200), 0);
    }
    if (row.writeOnly && ::geteuid() == 0) {
      // Root reads every file: the log is the ordinary user's.
      ASSERT_TRUE(::chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0 && ::chown(name.constData(), 65534, 65534) == 0);
      bool reachable = false;
      asOrdinaryUser([&] {
        reachable = ::access(name.constData(), W_OK) == 0;
        if (reachable) measure();
      });
      if (!reachable) {
        std::cout << "[  SKIPPED ] " << row.what << ": the temporary folder's parents are closed to an ordinary user\n";
        continue;
      }
    } else {
      measure();
    }
    EXPECT_TRUE(opened) << row.what << ": " << reason.toStdString();
    EXPECT_EQ(appended, row.limit == RLIM_INFINITY) << row.what;
    EXPECT_EQ(reason.toStdString(), appended ? "" : "ファイルが大きすぎます") << row.what;
    ::chmod(name.constData(), 0600);
    EXPECT_EQ(contents(path), row.left) << row.what;
  }
}

TEST(TextFile, OtherUsersFilesAndLinks) {
  if (::geteuid() != 0) GTEST_SKIP() << "making files and links of other users needs root";
  QTemporaryDir dir;
  const QByteArray folder = QFile::encodeName(dir.path());
  ASSERT_EQ(::chmod(folder.constData(), 0777), 0);

  // A teacher saving a pupil's file as root leaves it the pupil's, replaced
  // whole: another name of it keeps the old contents.
  const QString pupils = dir.filePath("pupil.txt");
  ASSERT_TRUE(textfile::writeBytes(pupils, "old\r\n"));
  ASSERT_EQ(::chown(QFile::encodeName(pupils).constData(), 4343, 4343), 0);
  ASSERT_EQ(::link(QFile::encodeName(pupils).constData(), QFile::encodeName(dir.filePath("copy.txt")).constData()), 0);
  ASSERT_TRUE(textfile::writeBytes(pupils, "new\r\n"));
  EXPECT_EQ(QFileInfo(pupils).ownerId(), 4343u);
  EXPECT_EQ(QFileInfo(pupils).groupId(), 4343u);
  EXPECT_EQ(contents(dir.filePath("copy.txt")), "old\r\n");

  // Another user's 0644 file in a class folder anyone may write to: the
  // rename would go through, the file's own permission refuses.
  WriteResult asPupil;
  asOrdinaryUser([&] { asPupil = textfile::writeBytes(pupils, "pupil's\r\n"); });
  EXPECT_EQ(asPupil.error.toStdString(), (pupils + QStringLiteral("に書き込めません（書き込む権限がありません）")).toStdString());
  EXPECT_EQ(contents(pupils), "new\r\n");

  // In a sticky folder anyone may write to, a link another user planted is not
  // followed, even by root; root's own is.
  ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
  ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("shared")).constData(), 01777), 0);
  const QString planted = dir.filePath("shared/data.txt");
  const QString own = dir.filePath("shared/own.txt");
  ASSERT_EQ(::symlink("../pupil.txt", QFile::encodeName(planted).constData()), 0);
  ASSERT_EQ(::lchown(QFile::encodeName(planted).constData(), 4343, 4343), 0);
  ASSERT_EQ(::symlink("../pupil.txt", QFile::encodeName(own).constData()), 0);
  EXPECT_EQ(textfile::writeBytes(planted, "root's\r\n").error.toStdString(),
            (planted + QStringLiteral("に書き込めません（ほかの人が置いたリンクです）")).toStdString());
  EXPECT_EQ(contents(pupils), "new\r\n");
  EXPECT_TRUE(textfile::writeBytes(own, "root's\r\n"));
  EXPECT_EQ(contents(pupils), "root's\r\n");

  // What another user left in a sticky folder is neither followed nor written,
  // a link along the path as much as the last name; a link of the folder's
  // owner, or any link where only the owner may write, is followed.
  auto make = [&dir](const char* name, mode_t mode, uid_t owner) {
    const QByteArray path = QFile::encodeName(dir.filePath(name));
    return ::mkdir(path.constData(), 0700) == 0 && ::chmod(path.constData(), mode) == 0 && ::chown(path.constData(), owner, owner) == 0;
  };
  auto plant = [&dir](const char* target, const char* name) {
    const QByteArray path = QFile::encodeName(dir.filePath(name));
    return ::symlink(target, path.constData()) == 0 && ::lchown(path.constData(), 4343, 4343) == 0;
  };
  ASSERT_TRUE(make("private", 0700, 0) && make("owned", 01777, 4343) && make("closed", 01755, 0));
  ASSERT_TRUE(plant("../private", "shared/class") && plant("../pupil.txt", "owned/link") && plant("../pupil.txt", "closed/link"));
  ASSERT_TRUE(textfile::writeBytes(dir.filePath("shared/left.csv"), "theirs\r\n"));
  ASSERT_EQ(::chown(QFile::encodeName(dir.filePath("shared/left.csv")).constData(), 4343, 4343), 0);
  const QString link = QStringLiteral("ほかの人が置いたリンクです"), file = QStringLiteral("ほかの人が置いたファイルです");
  for (const auto& [name, refusal] : std::vector<std::pair<QString, QString>>{
           {"shared/class/data4.csv", link}, {"shared/left.csv", file}, {"owned/link", {}}, {"closed/link", {}}}) {
    const QString path = dir.filePath(name);
    textfile::LineAppender log;
    QString reason;
    EXPECT_EQ(log.open(path, &reason), refusal.isEmpty()) << name.toStdString();
    EXPECT_EQ(reason.toStdString(), refusal.toStdString());
    log.close();
    const QString expected = refusal.isEmpty() ? QString() : path + QStringLiteral("に書き込めません（") + refusal + QStringLiteral("）");
    EXPECT_EQ(textfile::writeBytes(path, "root's\r\n").error.toStdString(), expected.toStdString());
  }
  EXPECT_EQ(contents(dir.filePath("shared/left.csv")), "theirs\r\n");
  EXPECT_EQ(QDir(dir.filePath("private")).entryList(QDir::Files | QDir::Hidden), QStringList{});

  // A teacher's file the pupil may write through its group, in a folder anyone
  // may write to or in one only the teacher may, and the pupil's own file of a
  // group the pupil is not in: the pupil's save goes into the file itself,
  // which keeps owner, group and mode, and stays whole when the new contents
  // do not fit.
  ASSERT_TRUE(make("handout", 0755, 4343));
  struct Kept {
    QString path;
    uid_t owner;
    gid_t group;
    mode_t mode;
  };
  for (const auto& [teachers, owner, group, mode] : std::vector<Kept>{{dir.filePath("teacher.txt"), 4343, 65534, 0664},
                                                                      {dir.filePath("handout/sheet.txt"), 4343, 65534, 0664},
                                                                      {dir.filePath("own.csv"), 65534, 4343, 0640}}) {
    const QByteArray teachersName = QFile::encodeName(teachers);
    ASSERT_TRUE(textfile::writeBytes(teachers, "old\r\n"));
    ASSERT_TRUE(::chown(teachersName.constData(), owner, group) == 0 && ::chmod(teachersName.constData(), mode) == 0);
    WriteResult inPlace, tooBig, tooBigUnreserved;
    asOrdinaryUser([&] {
      refusedCalls = {{"ftruncate", EPERM}};
      inPlace = textfile::writeBytes(teachers, "pupil's\r\n");
      FileSizeLimit limit(4096);
      tooBig = textfile::writeBytes(teachers, QByteArray(8000, 'x'));
      refusedCalls = {{"fallocate", EOPNOTSUPP}};
      tooBigUnreserved = textfile::writeBytes(teachers, QByteArray(8000, 'x'));
      refusedCalls.clear();
    });
    EXPECT_TRUE(inPlace) << inPlace.error.toStdString();
    const QString tooBigError = teachers + QStringLiteral("に書き込めません（ファイルが大きすぎます）");
    EXPECT_EQ(tooBig.error.toStdString(), tooBigError.toStdString());
    EXPECT_EQ(tooBigUnreserved.error.toStdString(), tooBigError.toStdString());
    EXPECT_EQ(contents(teachers), "pupil's\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(teachersName.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(st.st_mode & 07777, mode);
  }
  // A new file where the pupil may not add one.
  const QString added = dir.filePath("handout/new.txt");
  asOrdinaryUser([&] { asPupil = textfile::writeBytes(added, "pupil's\r\n"); });
  EXPECT_EQ(asPupil.error.toStdString(), (added + QStringLiteral("に書き込めません（書き込む権限がありません）")).toStdString());
}

TEST(TextFile, TwoPupilsSavingOneSharedFileAtOnceGetOneSaveOrTheOther) {
  if (::geteuid() != 0) GTEST_SKIP() << "becoming two pupils needs root";
  QTemporaryDir dir;
  const QByteArray folder = QFile::encodeName(dir.path()), name = folder + "/class.txt";
  constexpr gid_t kClass = 4300;
  ASSERT_TRUE(::chown(folder.constData(), 0, kClass) == 0 && ::chmod(folder.constData(), 02775) == 0);
  const QByteArray saves[2] = {QByteArray(3000, 'A'), QByteArray(2000, 'B')};
  for (int round = 0; round < 200; ++round) {
    // What the file held decides nothing: shorter and longer than both.
    const QByteArray old(round % 2 ? 1000 : 5000, 'o');
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0660);
    ASSERT_TRUE(fd >= 0 && ::write(fd, old.constData(), old.size()) == old.size() && ::fchown(fd, 0, kClass) == 0 &&
                ::fchmod(fd, 0660) == 0);
    ::close(fd);
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t pupils[2];
    for (int i = 0; i < 2; ++i) {
      pupils[i] = ::fork();
      if (pupils[i] == 0) {
        ::close(go[1]);
        char released;
        if (::setgroups(1, &kClass) != 0 || ::setresgid(kClass, kClass, kClass) != 0 ||
            ::setresuid(4343 + i, 4343 + i, 4343 + i) != 0 || ::read(go[0], &released, 1) != 0)
          ::_exit(2);
        ::_exit(textfile::writeBytes(QString::fromUtf8(name), saves[i]).ok ? 0 : 1);
      }
    }
    ::close(go[0]);
    ::close(go[1]);  // both start now
    for (const pid_t pupil : pupils) {
      int status = -1;
      ::waitpid(pupil, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ": " << status;
    }
    const QByteArray now = contents(QString::fromUtf8(name));
    ASSERT_TRUE(now == saves[0] || now == saves[1]) << "round " << round << ": " << now.size() << " bytes, "
                                                   << now.count('A') << " A, " << now.count('B') << " B";
  }
}

// A stick keeps no owners or modes: every file shows the mount's, which an
// ordinary user can neither give nor change.
TEST(RemovableDisk, AnOrdinaryUserSavesTwiceOnAnExfatStick) {
  if (::geteuid() != 0) GTEST_SKIP() << "attaching and mounting a disk image needs root";
  if (::access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no /dev/fuse to mount a stick through";
  for (const char* name : {"mkfs.exfat", "mount.exfat-fuse", "losetup", "fusermount3"})
    if (tool(name).isEmpty()) GTEST_SKIP() << name << " is not installed";
  QTemporaryDir dir;
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  DiskImage stick;
  if (!stick.attach(dir, "mkfs.exfat", {}, 16 << 20)) GTEST_SKIP() << "no loop device to attach the image to";
  // Not every version adds allow_other by itself; without it only root could reach the mount.
  if (!run("mount.exfat-fuse", {"-o", "allow_other", stick.loop, stick.mountPoint}))
    GTEST_SKIP() << "mounting through FUSE was refused here";
  stick.mounted = true;

  const QString path = stick.mountPoint + "/a.txt";
  WriteResult first, second;
  bool reachable = false;
  asOrdinaryUser([&] {
    reachable = ::access(QFile::encodeName(stick.mountPoint).constData(), W_OK | X_OK) == 0;
    if (!reachable) return;
    first = textfile::writeBytes(path, "first\r\n");
    second = textfile::writeBytes(path, "second\r\n");
  });
  if (!reachable) GTEST_SKIP() << "the temporary folder's parents are closed to an ordinary user";
  EXPECT_TRUE(first) << first.error.toStdString();
  EXPECT_TRUE(second) << second.error.toStdString();
  QFile saved(path);
  EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll().toStdString(), "second\r\n");
}

// A copy-on-write disk writes every block it overwrites anew: on a nearly full
// one, a pupil's save into the teacher's file must fit whole or not start.
TEST(RemovableDisk, ANearlyFullCopyOnWriteDiskLeavesASharedFileWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "attaching and mounting a disk image needs root";
  for (const char* name : {"mkfs.btrfs", "losetup", "mount", "umount"})
    if (tool(name).isEmpty()) GTEST_SKIP() << name << " is not installed";
  QTemporaryDir dir;
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  DiskImage disk;
  if (!disk.attach(dir, "mkfs.btrfs", {"-q"}, 256 << 20)) GTEST_SKIP() << "no loop device to attach the image to";
  if (!run("mount", {"-t", "btrfs", disk.loop, disk.mountPoint})) GTEST_SKIP() << "this system mounts no btrfs";
  disk.mounted = true;

  // The teacher's 5 MB file the pupil may write through its group, about 1.4 MB free.
  const QString path = disk.mountPoint + "/teacher.txt";
  const QByteArray name = QFile::encodeName(path), old(5 << 20, 'o');
  ASSERT_TRUE(textfile::writeBytes(path, old));
  ASSERT_TRUE(::chown(name.constData(), 4343, 65534) == 0 && ::chmod(name.constData(), 0664) == 0);
  const int filler = ::open(QFile::encodeName(disk.mountPoint + "/filler").constData(), O_WRONLY | O_CREAT, 0600);
  struct statvfs free {};
  // Counted once the teacher's file is on the disk.
  ASSERT_TRUE(filler >= 0 && ::syncfs(filler) == 0 && ::fstatvfs(filler, &free) == 0);
  ASSERT_EQ(::fallocate(filler, 0, 0, static_cast<off_t>(free.f_bavail * free.f_frsize) - 1400 * 1024), 0)
      << std::strerror(errno);
  ASSERT_TRUE(::fsync(filler) == 0 && ::syncfs(filler) == 0);
  ::close(filler);

  WriteResult result;
  bool reachable = false;
  asOrdinaryUser([&] {
    reachable = ::access(name.constData(), W_OK) == 0;
    if (reachable) result = textfile::writeBytes(path, QByteArray(5 << 20, 'n'));
  });
  if (!reachable) GTEST_SKIP() << "the temporary folder's parents are closed to an ordinary user";
  EXPECT_EQ(result.error.toStdString(), (path + QStringLiteral("に書き込めません（ディスクがいっぱいです）")).toStdString());
  EXPECT_TRUE(contents(path) == old);
}
