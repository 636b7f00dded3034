// The file layer: every kind of node under a name against every writer and reader, a full disk, and
// reads bounded by the file's real size.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <sys/resource.h>

#include "record/cal_log.h"
#include "record/daten.h"
#include "record/file_io.h"
#include "../support/file_kinds.h"
#include "test_util.h"

using namespace record;
using test_support::NodeKind;

namespace {

// Writes and closes with every error seen (a full disk shows at the write or at the close).
bool writeChecked(const QString& path, const QByteArray& data) {
  // Opens without O_CREAT, so the path must already exist and a missing file makes this return
  // false; O_TRUNC empties any earlier bytes first.
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  qsizetype done = 0;
  // Repeats until every byte is written because write may take fewer bytes than asked; a result of
  // zero or less (a full disk, or EFBIG under a file-size limit) ends the loop with done short of
  // the size.
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
    if (n <= 0) break;
    done += n;
  }
  // close runs before the byte count is compared, so the descriptor is closed even after a failed
  // write, and an error that only shows at close still yields false.
  return ::close(fd) == 0 && done == data.size();
}

// Each test below runs over all ten kinds, from a free name through device, fifo and folder to a
// dangling link.
constexpr NodeKind kAllKinds[] = {NodeKind::Absent,       NodeKind::Regular,   NodeKind::ReadOnly,
                                  NodeKind::LinkToRegular, NodeKind::LinkToDevice, NodeKind::Device,
                                  NodeKind::Fifo,         NodeKind::LinkToFifo, NodeKind::Folder,
                                  NodeKind::DanglingLink};

// Kinds a replacing writer must accept: a free name, a regular file (read-only included) or a link
// to one. Every other kind must be refused and left as it was.
bool replaceable(NodeKind k) {
  return k == NodeKind::Absent || k == NodeKind::Regular || k == NodeKind::ReadOnly || k == NodeKind::LinkToRegular;
}

// A writer as the table runs it: true when it says it wrote.
struct Writer {
  const char* name;
  bool replaces;  // false: writes only under a free name
  // The writers are capture-less lambdas, so they convert to this plain function pointer.
  bool (*write)(const QString& path, const QByteArray& data);
};

// The last two writers ignore the data argument and save a record of their own, so the test checks
// only their result, the node kind and the listing, never the exact bytes.
const Writer kWriters[] = {
    {"writeFileAtomically", true, [](const QString& p, const QByteArray& d) { return fileio::writeFileAtomically(p, d); }},
    {"writeNewFile", false,
     [](const QString& p, const QByteArray& d) { return fileio::writeNewFile(p, d) == fileio::NewFile::Written; }},
    {"PendingFile replace", true,
     [](const QString& p, const QByteArray& d) {
       fileio::PendingFile f(p);
       // The && chain commits only when the pending file opened and its temporary name took the
       // data.
       return f.ok() && writeAll(f.tempName(), d) && f.commit();
     }},
    {"PendingFile new", false,
     [](const QString& p, const QByteArray& d) {
       // CreateNew makes commit refuse a name that already exists, as
       // ANewFileNeverReplacesOneThatAppeared checks.
       fileio::PendingFile f(p, fileio::PendingFile::Mode::CreateNew);
       return f.ok() && writeAll(f.tempName(), d) && f.commit();
     }},
    {"TDaten::SaveToFile", true,
     [](const QString& p, const QByteArray&) {
       TDaten d;
       d.SetVeranstaltung("Fest");
       return d.SaveToFile(p, QString());
     }},
    {"TCalLog::SaveData", true,
     [](const QString& p, const QByteArray&) {
       TCalLog log;
       log.AddKal(114.0, "B&K 4231", "", "card", kCalKindCalibration, 1, 46000.0);
       return log.SaveData(p);
     }},
};

TEST(FileLayer, EveryWriterWritesOnlyRegularFilesInRealFolders) {
  for (const Writer& w : kWriters) {
    for (NodeKind kind : kAllKinds) {
      SCOPED_TRACE(std::string(w.name) + " over " + test_support::nodeName(kind));
      QTemporaryDir dir;
      const QString name = dir.filePath("target");
      // GTEST_SKIP returns from the whole test body, so once one kind cannot be made, the
      // remaining kinds and writers are not run either.
      if (!test_support::makeNode(name, kind)) GTEST_SKIP() << "cannot make " << test_support::nodeName(kind);
      const test_support::NodeState before = test_support::nodeState(name);
      const QStringList filesBefore = test_support::filesIn(dir.path());

      // Runs the writer in a child and maps true to 0 and false to 1; the parent reads a negative
      // status as a hang or crash, so a writer that blocks on a node fails this test instead of
      // stalling it.
      const int status = test_support::runInChild([&] { return w.write(name, "new content") ? 0 : 1; });
      ASSERT_GE(status, 0) << "the writer hung or crashed";

      const test_support::NodeState after = test_support::nodeState(name);
      // For example, writeNewFile over Regular gives false and must return 1 with the node
      // unchanged, while writeFileAtomically over LinkToRegular gives true.
      const bool shouldWrite = w.replaces ? replaceable(kind) : kind == NodeKind::Absent;
      // Checked both ways: refusing a replaceable name fails as surely as writing over a fifo
      // does.
      EXPECT_EQ(status == 0, shouldWrite);
      if (!shouldWrite) {
        EXPECT_EQ(after, before) << "the node under the name changed";
        // Comparing the whole listing catches a temporary file left beside the name after a
        // refusal.
        EXPECT_EQ(test_support::filesIn(dir.path()), filesBefore) << "something was left behind";
        continue;
      }
      EXPECT_TRUE(S_ISREG(after.targetMode));
      // Regular kinds start out holding "old content" (see the appending test), so any writer's
      // output must differ from it.
      EXPECT_NE(after.bytes, QByteArray("old content"));
      if (kind == NodeKind::LinkToRegular) {
        // The link stays a link; its file got the new content in its own folder.
        EXPECT_TRUE(S_ISLNK(after.linkMode));
        // An equal link inode shows the link itself was not renamed over by a new regular file.
        EXPECT_EQ(after.linkIno, before.linkIno);
      }
      QStringList expected = filesBefore;
      // A free name ends with just "target"; for every other kind the listing must match the one
      // before, so no temporary name survives.
      if (kind == NodeKind::Absent) expected = QStringList{"target"};
      EXPECT_EQ(test_support::filesIn(dir.path()), expected) << "a temporary file was left behind";
    }
  }
}

TEST(FileLayer, AppendingTouchesOnlyRegularFiles) {
  for (NodeKind kind : kAllKinds) {
    SCOPED_TRACE(test_support::nodeName(kind));
    QTemporaryDir dir;
    const QString name = dir.filePath("werteBackup1.rvb");
    if (!test_support::makeNode(name, kind)) GTEST_SKIP() << "cannot make " << test_support::nodeName(kind);
    const test_support::NodeState before = test_support::nodeState(name);
    const int status = test_support::runInChild([&] {
      // Packs both results into one status: bit 0 for the append, bit 1 for the overwrite. Over a
      // free name "+" is appended and then "N" overwrites it, leaving "N"; over "old content" the
      // result is "Nld content+".
      return (fileio::appendAndSync(name, "+") ? 1 : 0) | (fileio::overwriteStartAndSync(name, "N") ? 2 : 0);
    });
    ASSERT_GE(status, 0) << "the writer hung or crashed";
    // ReadOnly counts as regular here, so both writes are expected to succeed on it as well.
    const bool regular = kind == NodeKind::Regular || kind == NodeKind::ReadOnly || kind == NodeKind::LinkToRegular;
    if (kind == NodeKind::Absent) {
      EXPECT_EQ(status, 3);
      EXPECT_EQ(readAll(name), QByteArray("N"));
    } else if (regular) {
      EXPECT_EQ(status, 3);
      EXPECT_EQ(readAll(name), QByteArray("Nld content+"));
    } else {
      // Any other kind: both calls must refuse and the node must stay exactly as it was.
      EXPECT_EQ(status, 0);
      EXPECT_EQ(test_support::nodeState(name), before);
    }
  }
}

TEST(FileLayer, ReadersRefuseAnythingButRegularFilesAtOnce) {
  for (NodeKind kind : kAllKinds) {
    SCOPED_TRACE(test_support::nodeName(kind));
    QTemporaryDir dir;
    const QString name = dir.filePath("source");
    if (!test_support::makeNode(name, kind)) GTEST_SKIP() << "cannot make " << test_support::nodeName(kind);
    const int status = test_support::runInChild([&] {
      QByteArray whole, start;
      // Both readers must return the same status for each kind; the whole-file read is capped at 1
      // << 20 bytes (1 MiB).
      const fileio::ReadResult a = fileio::readRegularFile(name, whole, 1 << 20);
      const fileio::ReadResult b = fileio::readFileStart(name, 3, start);
      // 100 and 101 mark a disagreement or wrong bytes; otherwise the status itself becomes the
      // child's exit code.
      if (a.status != b.status) return 100;
      // Three leading bytes of "old content" must be "old".
      if (a.ok() && (whole != "old content" || start != "old")) return 101;
      return static_cast<int>(a.status);
    });
    ASSERT_GE(status, 0) << "the reader hung on the node";
    // A dangling link counts as NotRegular, not Missing; only a truly free name gives Missing.
    const fileio::ReadStatus expected = kind == NodeKind::Absent ? fileio::ReadStatus::Missing
                                        : kind == NodeKind::Regular || kind == NodeKind::ReadOnly ||
                                                kind == NodeKind::LinkToRegular
                                            ? fileio::ReadStatus::Read
                                            : fileio::ReadStatus::NotRegular;
    EXPECT_EQ(status, static_cast<int>(expected));
  }
}

TEST(FileLayer, ReadsAreBoundedByTheLimitAndTheRealSize) {
  QTemporaryDir dir;
  const QString big = dir.filePath("big");
  // A sparse gigabyte: refused by its size before a byte is read.
  { QFile f(big); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); ASSERT_TRUE(f.resize(qint64{1} << 30)); }
  QByteArray out;
  fileio::ReadResult r = fileio::readRegularFile(big, out, 1 << 20);
  EXPECT_EQ(r.status, fileio::ReadStatus::TooLarge);
  // The refusal still reports the real size, and why() builds its text from the path and the
  // limit.
  EXPECT_EQ(r.size, qint64{1} << 30);
  EXPECT_TRUE(out.isEmpty());
  EXPECT_TRUE(r.why(big, 1 << 20).contains("too large"));
  // Reading only the first 16 bytes ignores the file's size, so this succeeds and still reports
  // the full size.
  r = fileio::readFileStart(big, 16, out);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(out.size(), 16);
  EXPECT_EQ(r.size, qint64{1} << 30);

  // A gigabyte of zeros under a measurement's name is refused by its header alone.
  TDaten d;
  // The file's leading four bytes are zero, which is no known version, so the load fails on the
  // header alone.
  EXPECT_EQ(d.LoadFromFile(big, kLoadFull), kLoadFailed);
  EXPECT_EQ(d.GetLoadDamage().defect, FileDefect::UnknownVersion);
}

TEST(FileLayer, ANewFileNeverReplacesOneThatAppeared) {
  QTemporaryDir dir;
  const QString name = dir.filePath("m.rvm");
  fileio::PendingFile pending(name, fileio::PendingFile::Mode::CreateNew);
  ASSERT_TRUE(pending.ok());
  ASSERT_TRUE(writeAll(pending.tempName(), "measurement"));
  // The final name is filled after the temporary file was written but before commit, like another
  // writer getting there first.
  ASSERT_TRUE(writeAll(name, "appeared meanwhile"));
  // commit must refuse rather than replace; taken() tells that case apart from other failures.
  EXPECT_FALSE(pending.commit());
  EXPECT_TRUE(pending.taken());
  EXPECT_EQ(readAll(name), QByteArray("appeared meanwhile"));

  TDaten d;
  // SaveAsNewFile reports Taken and leaves the existing bytes; under a fresh name it writes, and
  // the listing shows no temporary file left.
  EXPECT_EQ(d.SaveAsNewFile(name, QString()), TDaten::NewFileSave::Taken);
  EXPECT_EQ(readAll(name), QByteArray("appeared meanwhile"));
  EXPECT_EQ(d.SaveAsNewFile(dir.filePath("n.rvm"), QString()), TDaten::NewFileSave::Written);
  EXPECT_EQ(test_support::filesIn(dir.path()), (QStringList{"m.rvm", "n.rvm"}));
}

// A disk that fills up while a writer writes: the old file stays whole and no fragment is left.
TEST(FileLayer, AFullDiskLeavesTheOldFileAndNoFragment) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("disk");
  // A 64 KiB disk, while tooMuch is 256 KiB, four times the room.
  test_support::SmallDisk disk(folder, 64 * 1024);
  const QByteArray tooMuch(256 * 1024, 'x');
  // Each write runs in its own child, so the file-size limit set below binds only that child; the
  // parent's own writeAll calls are not limited.
  auto write = [&](const std::function<bool()>& writer) {
    return test_support::runInChild([&] {
      if (!disk.mounted()) {
        // Where no file system can be mounted, a file-size limit stands for the full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        // Soft limit 64 KiB, matching the small disk; the hard limit stays unlimited.
        rlimit limit{64 * 1024, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      return writer() ? 0 : 1;
    });
  };
  if (!disk.mounted()) ASSERT_TRUE(QDir().mkpath(folder));
  const QString name = folder + "/protocol.pdf";
  // The 16-byte old file fits under either limit, so it must survive every failed write below.
  ASSERT_TRUE(writeAll(name, "the old protocol"));

  EXPECT_EQ(write([&] { return fileio::writeFileAtomically(name, tooMuch); }), 1);
  EXPECT_EQ(write([&] {
              fileio::PendingFile f(name);
              return f.ok() && writeChecked(f.tempName(), tooMuch) && f.commit();
            }),
            1);
  // writeNewFile must also remove its partial file; the listing below allows only protocol.pdf.
  EXPECT_EQ(write([&] { return fileio::writeNewFile(folder + "/new.rvm", tooMuch) == fileio::NewFile::Written; }), 1);
  EXPECT_EQ(readAll(name), QByteArray("the old protocol"));
  EXPECT_EQ(test_support::filesIn(folder), QStringList{"protocol.pdf"});
}

}  // namespace
