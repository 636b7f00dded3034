// Writes the measurement files the protocol tests read:
//   concert.rvm      two hours, four blocks, peaks over the limit (see report_fixtures.h)
//   concert_enc.rvm  the same, enciphered with the password "harbour"
//   empty.rvm        the header of the concert without any value, block or event
//   daylong.rvm      24 hours across midnight, one value per minute
// Usage: report_make_fixtures OUT_FOLDER

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "engine/clock.h"
#include "tests/report/report_fixtures.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: report_make_fixtures OUT_FOLDER\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // A fixed clock, so that the files come out the same on every run.
  engine::ManualClock clock(1781985600000, 7200000);
  bool ok = true;
  {
    auto d = report_test::Concert(&clock);
    ok = d->SaveToFile(out.filePath(QStringLiteral("concert.rvm")), QString()) && ok;
    ok = d->SaveToFile(out.filePath(QStringLiteral("concert_enc.rvm")), QStringLiteral("harbour")) && ok;
  }
  {
    auto d = report_test::BaseRecord(&clock);
    d->SetSaveName(QStringLiteral("empty.rvm"));
    ok = d->SaveToFile(out.filePath(QStringLiteral("empty.rvm")), QString()) && ok;
  }
  {
    auto d = report_test::DayLong(&clock);
    d->SetSaveName(QStringLiteral("daylong.rvm"));
    ok = d->SaveToFile(out.filePath(QStringLiteral("daylong.rvm")), QString()) && ok;
  }
  if (!ok) std::fprintf(stderr, "report_make_fixtures: could not write the files\n");
  return ok ? 0 : 1;
}
