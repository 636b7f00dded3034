/*
 * Reads the parts of a measurement file that follow the header (the texts, the events and the end
 * mark) from a ByteReader, and tests a whole image for the current layout. Each reader first tells
 * the ByteReader which FilePart it enters. It then catches the DamagedFile its reads throw, notes
 * that damage in the DamageLog and returns.
 */
#include "record/file_layout.h"

#include <cstring>

namespace record::layout {

using fileio::ByteReader;
using fileio::DamagedFile;
using fileio::DamageLog;

// For counts 2 and 10 this is kHeaderBytes plus 2 blocks plus 10 values plus the 8 end-mark bytes.
// The struct sizes are cast to signed so that the whole sum stays signed.
std::int64_t storedSize(std::int64_t numBlock, std::int64_t numWerte) {
  return kHeaderBytes + static_cast<std::int64_t>(sizeof(TBlockDaten7)) * numBlock +
         static_cast<std::int64_t>(sizeof(TSaveIT6)) * numWerte + kEndMarkBytes;
}

bool readTexts(ByteReader& r, DamageLog& log, TsaveItHeader13& h) {
  r.enter(FilePart::Texts);
  try {
    // The table gives both the member and the file order; the first text that runs past the bytes
    // ends the loop.
    for (const auto& t : kTextsInFileOrder) h.*(t.member) = r.fileText();
  } catch (const DamagedFile& e) {
    log.note(e.damage);
    return false;
  }
  return true;
}

bool readEvents(ByteReader& r, DamageLog& log, std::int64_t count, std::vector<TSMS>& events) {
  r.enter(FilePart::Events);
  // Each event needs at least its time and a text count: a count the bytes cannot hold is refused
  // before anything is reserved for it.
  constexpr qsizetype kLeastEventBytes = 12;
  const std::int64_t fit = log.records(r, count, kLeastEventBytes);
  events.reserve(static_cast<size_t>(fit));
  for (std::int64_t i = 0; i < count; ++i) {
    try {
      r.need(kLeastEventBytes);
      const double t = r.get<double>();
      events.push_back(TSMS{t, r.fileText()});
    } catch (const DamagedFile& e) {
      // Refusing, note() passes the defect on; salvaging, the whole events before it stay.
      log.note(e.damage);
      return false;
    }
  }
  // A shortfall that log.records() reported also makes the result false.
  return fit == count;
}

void readEndMark(ByteReader& r, DamageLog& log) {
  r.enter(FilePart::EndMark);
  const qsizetype at = r.pos();
  if (r.remaining() < kEndMarkBytes) {
    // Notes the size reached and where the mark would have ended: a mark starting at 1000 ends at
    // 1008.
    log.note({FileDefect::CutShort, FilePart::EndMark, r.size(), 0, at + kEndMarkBytes});
    return;
  }
  const auto mark = r.get<std::int32_t>();
  const auto zero = r.get<std::int32_t>();
  if (mark != kEndMark || zero != 0) {
    log.note({FileDefect::NoEndMark, FilePart::EndMark, at});
    return;
  }
  if (!r.atEnd()) log.note({FileDefect::BytesAfterEnd, FilePart::EndMark, r.pos(), r.remaining()});
}

bool laidOutAsCurrent(const QByteArray& image) {
  // Refused before either copy reads the header or the last eight bytes.
  if (image.size() < kHeaderBytes + kEndMarkBytes) return false;
  TSaveData13 d;
  std::memcpy(&d, image.constData(), sizeof d);
  if (d.NumBlock < 0 || d.NumWerte < 0 || d.DataSize != storedSize(d.NumBlock, d.NumWerte)) return false;
  std::int32_t mark[2];
  std::memcpy(mark, image.constData() + image.size() - kEndMarkBytes, sizeof mark);
  return mark[0] == kEndMark && mark[1] == 0;
}

}  // namespace record::layout
