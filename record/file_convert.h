#pragma once
// Conversion of measurement files written by earlier layouts into the current record. Internal to the
// record library.

#include <QByteArray>
#include <vector>

#include "record/daten_types.h"
#include "record/file_io.h"

namespace record::convert {

struct Parsed {
  TsaveItHeader13 header;
  std::vector<TSaveIT6> values;
  std::vector<TBlockDaten7> blocks;
  std::vector<TSMS> events;
};

// Whether a layout version can be converted.
bool IsConvertible(int version);

// Fills `p` (whose header holds the record's values before the load) from an image of `version`,
// lists included. Bytes that do not hold what they claim go to `log`, which refuses (throws
// fileio::DamagedFile) or lets the whole records before the damage be read.
void ConvertOldVersion(int version, const QByteArray& image, fileio::DamageLog& log, Parsed& p);

}  // namespace record::convert
