#pragma once
// What a test puts under a file name the program reads or writes: every kind of node a user (or an
// attacker) can leave there, made inside the test's own temporary folder, and a way to run a reader
// or writer so that one that waits on a FIFO or reads a zero device for ever fails instead of hanging.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace test_support {

enum class NodeKind {
  Absent,
  Regular,
  ReadOnly,        // a regular file with mode 0444
  LinkToRegular,   // a link to a regular file beside it ("<name>.target")
  LinkToDevice,    // a link to a zero device made with mknod ("<name>.dev")
  Device,          // the zero device itself under the name
  Fifo,
  LinkToFifo,
  Folder,
  DanglingLink,
};

inline const char* nodeName(NodeKind k) {
  switch (k) {
    case NodeKind::Absent: return "absent";
    case NodeKind::Regular: return "regular";
    case NodeKind::ReadOnly: return "read-only";
    case NodeKind::LinkToRegular: return "link to regular";
    case NodeKind::LinkToDevice: return "link to device";
    case NodeKind::Device: return "device";
    case NodeKind::Fifo: return "FIFO";
    case NodeKind::LinkToFifo: return "link to FIFO";
    case NodeKind::Folder: return "folder";
    case NodeKind::DanglingLink: return "dangling link";
  }
  return "?";
}

inline QByteArray nativePath(const QString& p) { return QFile::encodeName(p); }

// Makes `kind` under `path`; regular files hold `content`. False when the node cannot be made (no
// right to mknod): the caller skips that case.
inline bool makeNode(const QString& path, NodeKind kind, const QByteArray& content = "old content") {
  const QByteArray p = nativePath(path);
  auto regular = [&](const QByteArray& at, mode_t mode) {
    QFile f(QFile::decodeName(at));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size()) return false;
    f.close();
    return ::chmod(at.constData(), mode) == 0;
  };
  switch (kind) {
    case NodeKind::Absent: return true;
    case NodeKind::Regular: return regular(p, 0644);
    case NodeKind::ReadOnly: return regular(p, 0444);
    case NodeKind::LinkToRegular: return regular(p + ".target", 0644) && ::symlink((p + ".target").constData(), p.constData()) == 0;
    case NodeKind::LinkToDevice:
      return ::mknod((p + ".dev").constData(), S_IFCHR | 0666, makedev(1, 5)) == 0 &&
             ::symlink((p + ".dev").constData(), p.constData()) == 0;
    case NodeKind::Device: return ::mknod(p.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0;
    case NodeKind::Fifo: return ::mkfifo(p.constData(), 0666) == 0;
    case NodeKind::LinkToFifo:
      return ::mkfifo((p + ".fifo").constData(), 0666) == 0 && ::symlink((p + ".fifo").constData(), p.constData()) == 0;
    case NodeKind::Folder: return ::mkdir(p.constData(), 0755) == 0;
    case NodeKind::DanglingLink: return ::symlink((p + ".nowhere").constData(), p.constData()) == 0;
  }
  return false;
}

// The node a name and its link target are, to compare before and after: type, inode and (for
// regular files) the bytes.
struct NodeState {
  bool exists = false;
  mode_t linkMode = 0;  // lstat of the name
  ino_t linkIno = 0;
  mode_t targetMode = 0;  // stat through links (0 when it leads nowhere)
  ino_t targetIno = 0;
  QByteArray bytes;
  bool operator==(const NodeState&) const = default;
};

inline NodeState nodeState(const QString& path) {
  NodeState s;
  struct stat st {};
  const QByteArray p = nativePath(path);
  if (::lstat(p.constData(), &st) != 0) return s;
  s.exists = true;
  s.linkMode = st.st_mode;
  s.linkIno = st.st_ino;
  if (::stat(p.constData(), &st) == 0) {
    s.targetMode = st.st_mode;
    s.targetIno = st.st_ino;
    if (S_ISREG(st.st_mode)) {
      QFile f(path);
      if (f.open(QIODevice::ReadOnly)) s.bytes = f.readAll();
    }
  }
  return s;
}

// Runs `body` in a child process and answers its exit status (0-255), or -1 when it did not end
// within `limit` (it is then killed): a reader that waits on a FIFO or reads a device without end
// fails the test instead of hanging it.
inline int runInChild(const std::function<int()>& body, std::chrono::seconds limit = std::chrono::seconds(20)) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 255;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  if (pid < 0) return -2;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

// A file system of `bytes` mounted on a folder of the test's own (tests run as root); unmounted at
// the end. mounted() is false where mounting is not allowed.
class SmallDisk {
 public:
  SmallDisk(const QString& folder, qint64 bytes) : folder_(nativePath(folder)) {
    ::mkdir(folder_.constData(), 0755);
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.constData(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }

 private:
  QByteArray folder_;
  bool mounted_ = false;
};

// The files in `folder` (names only, sorted), to see that nothing was left behind.
inline QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
}

}  // namespace test_support
