#pragma once
// The backup of what a running measurement has not yet written into its value and block backups:
// the closed save intervals still waiting for the next list backup, the save interval and the
// measurement block still open, and the maxima of the measurement with their times. A recording
// rewrites it every second, so that a measurement that ends abnormally loses at most that second.
// It is a file of its own beside the seven backup files, which keep their layout.
//
// Layout of IntervallBackup.rvb (little-endian, packed):
//   uint32 marker 0x42495652 ("RVIB"), int32 version 1, int32 count n,
//   n × TSaveIT6 (closed intervals), TSaveIT6 (the open interval, id = the number it will get,
//   TimeStamp = the time of the snapshot), 3 × TTMPData (highest peak, short Leq and Leq with their
//   times), int32 1 when a block follows with content else 0, TBlockDaten7 (the open block, ende =
//   the time of the snapshot), uint32 FNV-1a checksum of every byte before it.

#include <QByteArray>
#include <QString>
#include <vector>

#include "record/daten_types.h"

namespace record {

inline const QString kIntervalBackupName = QStringLiteral("IntervallBackup.rvb");

struct OpenInterval {
  std::vector<TSaveIT6> pending;  // closed intervals not yet in both value backups
  TSaveIT6 open;                  // the interval still open
  TTMPData maxPeak, maxLeqK, maxLeq;
  bool hasBlock = false;
  TBlockDaten7 block;  // the block still open (when hasBlock)
};

QByteArray intervalBackupImage(const OpenInterval& o);
// False when the bytes are no interval backup of this layout (marker, version, length, checksum).
bool parseIntervalBackup(const QByteArray& bytes, OpenInterval& out);

}  // namespace record
