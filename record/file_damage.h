#pragma once
// What is wrong with a measurement file whose structure does not add up: the first defect the reader
// met, the part of the file it was reading and the byte where it noticed. The record keeps it after
// each load; the command line words it for the user.

#include <QtGlobal>

namespace record {

enum class FileDefect {
  None,
  Unreadable,      // missing, not a regular file, or it cannot be read
  TooLarge,        // larger than any real measurement; found: its size
  NoVersion,       // too short to hold a version number; found: its size
  UnknownVersion,  // a layout this program does not read; found: the version field
  VersionChanged,  // the version field (found) names another layout than the one the bytes have
  CutShort,        // the bytes end (offset) inside the part the header announces
  NegativeCount,   // a list count below zero; found: the count
  SizeMismatch,    // the stored size (found) disagrees with the counts (expected)
  NoEndMark,       // no end mark at offset, where the counts and text lengths put it
  BytesAfterEnd,   // bytes after the end mark (offset); found: how many
  ImpossibleValue, // a header field (offset, named by `field`) holds what no measurement can
};

// The part of the file being read when the defect showed.
enum class FilePart { Whole, Header, Texts, Blocks, Values, Events, EndMark };

struct FileDamage {
  FileDefect defect = FileDefect::None;
  FilePart part = FilePart::Whole;
  qint64 offset = -1;  // byte of the file (of its plain image when enciphered); -1: the file as a whole
  qint64 found = 0;
  qint64 expected = 0;
  const char* field = nullptr;  // the header field of an impossible value

  bool damaged() const { return defect != FileDefect::None; }
};

// What a load does with a file whose structure does not add up: refuse it (nothing of it is taken
// over), or salvage the header, the texts and every whole record before the damage.
enum class OnDamage { Refuse, Salvage };

}  // namespace record
