#pragma once
// The pieces that the current layout of the measurement file shares with the older ones that carry
// UTF-16 texts (versions 10 to 12): the 29 texts, the events with their texts and the end mark, each
// read with the checks that tell a sound file from a damaged one. Internal to the record library.

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "record/daten_types.h"
#include "record/file_io.h"

namespace record::layout {

// The end mark after the last event.
inline constexpr std::int32_t kEndMark = 255;
inline constexpr int kEndMarkBytes = 8;  // the mark, then a 32-bit zero

// The size the current layout stores in its header for these counts.
std::int64_t storedSize(std::int64_t numBlock, std::int64_t numWerte);

// The 29 texts in file order. False when the bytes end inside them (noted in `log`); the texts read
// so far are kept.
bool readTexts(fileio::ByteReader& r, fileio::DamageLog& log, TsaveItHeader13& h);

// `count` events, each a time and a text. False when they do not all fit (noted in `log`); the whole
// events before are kept.
bool readEvents(fileio::ByteReader& r, fileio::DamageLog& log, std::int64_t count, std::vector<TSMS>& events);

// The end mark, which must close the bytes.
void readEndMark(fileio::ByteReader& r, fileio::DamageLog& log);

// Whether the bytes have the current layout whatever their version field says: the stored size
// agrees with the counts and the end mark closes the bytes.
bool laidOutAsCurrent(const QByteArray& image);

}  // namespace record::layout
