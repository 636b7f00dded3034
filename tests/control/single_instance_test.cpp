#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "control/single_instance.h"

namespace {

TEST(SingleInstance, SecondInstanceIsRefusedAndRaisesTheFirst) {
  QTemporaryDir dir;
  control::SingleInstance first(dir.path());
  ASSERT_TRUE(first.acquire());
  int raised = 0;
  QObject::connect(&first, &control::SingleInstance::raiseRequested, [&] { ++raised; });

  control::SingleInstance second(dir.path());
  EXPECT_FALSE(second.acquire());
  EXPECT_EQ(second.holderPid(), QCoreApplication::applicationPid());
  // The request travels over a real local socket; the first instance answers from its event loop.
  EXPECT_TRUE(second.askRunningToRaise());
  QElapsedTimer t;
  t.start();
  while (raised == 0 && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(raised, 1);
}

TEST(SingleInstance, LockOfADeadProcessIsTakenOver) {
  QTemporaryDir dir;
  // A lock file naming a process that no longer exists, as a crashed measurement leaves it.
  QProcess p;
  p.start("/bin/true");
  ASSERT_TRUE(p.waitForFinished());
  const qint64 deadPid = p.processId() ? p.processId() : 999999;
  {
    QFile f(dir.filePath("AuralonRun.lock"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(deadPid) + "\nauralon\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  }
  control::SingleInstance again(dir.path());
  EXPECT_TRUE(again.acquire());
}

TEST(SingleInstance, LockIsReleasedWithTheInstance) {
  QTemporaryDir dir;
  {
    control::SingleInstance first(dir.path());
    ASSERT_TRUE(first.acquire());
  }
  control::SingleInstance next(dir.path());
  EXPECT_TRUE(next.acquire());
  control::SingleInstance other(dir.path());
  EXPECT_FALSE(other.acquire());
  EXPECT_TRUE(other.askRunningToRaise());
}

}  // namespace
