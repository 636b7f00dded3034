/*
 * Converts in-memory images of older measurement file versions (4, 5, 7 to 12) into the current
 * `Parsed` header and lists. Versions 4 to 9 have a fixed-string header: their fields are read
 * with `FixedLayout` at offsets mapped by `at`, then blocks, values and events follow through a
 * `ByteReader`. Versions 10 and 11 copy a 344-byte binary header and share the current text
 * reader. Version 12 reads its header field by field and then continues as the current layout. A
 * damaged header throws `DamagedFile`; a list cut short stops the lists after it, and
 * `ConvertOldVersion` finally sets the counts to what was actually read.
 */
#include "record/file_convert.h"

#include <cmath>

#include "record/file_io.h"
#include "record/file_layout.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace record::convert {

using fileio::ByteReader;
using fileio::DamagedFile;
using fileio::DamageLog;
using fileio::FixedLayout;

namespace {

// Sizes of the older layouts.
int headerSize(int version) {
  // Zero for versions without a fixed-string header. `readFixedHeader`'s size check and the start
  // of the block list both depend on these sizes.
  switch (version) {
    case 4: return 7356;
    case 5: return 7852;
    case 7: return 7968;
    case 8: return 8012;
    case 9: return 8016;
    default: return 0;
  }
}

// Offset of a field in the fixed-string header of `version`, given its offset in versions 8 and 9.
// Version 7 has a shorter sound card text, version 5 lacks the regulation, version 4 lacks the 8
// bytes after the version number.
qsizetype at(int version, qsizetype v8) {
  // Example: v8 = 1004 maps to 964 for version 7 (40 shorter after offset 225), to 864 for version
  // 5 (100 less past 858), and to 856 for version 4 (8 less from 12 on). v8 = 12 gives 4 for
  // version 4.
  if (version >= 8) return v8;
  qsizetype o = v8 < 225 ? v8 : v8 - 40;
  if (version == 7) return o;
  if (o > 858) o -= 100;
  if (version == 5) return o;
  return o >= 12 ? o - 8 : o;
}

// Fields of the fixed-string header of one version, each named by its offset in versions 8 and 9.
struct OldHeaderFields {
  const FixedLayout& f;
  int version;
  // Holds a reference to the layout, so it must not outlive `f`.
  QString s(qsizetype v8, int n) const { return f.shortString(at(version, v8), n); }
  double dbl(qsizetype v8) const { return f.get<double>(at(version, v8)); }
  std::int32_t i32(qsizetype v8) const { return f.get<std::int32_t>(at(version, v8)); }
};

// Where the record was copied from, and the program version; version 4 keeps them in a layout of
// its own.
void readCopyFields(const OldHeaderFields& r, TsaveItHeader13& h) {
  const FixedLayout& f = r.f;
  auto& d = h.theData;
  // Version 4 uses absolute offsets rather than `at`. It stores no program version, so the running
  // program's version is recorded.
  if (r.version == 4) {
    h.COPYKALFROM = f.shortString(7016, 100);
    h.COPYKORFROM = f.shortString(7117, 100);
    h.COPYDATAFROM = f.shortString(7218, 100);
    d.COPYSTATE = f.get<std::int32_t>(7320);
    d.CalTimeVMic = f.get<double>(7332);
    d.CalValVMic = f.get<double>(7340);
    d.RVVERSION = ProgramVersionId();
  } else {
    h.COPYKALFROM = r.s(7164, 255);
    h.COPYKORFROM = r.s(7420, 255);
    h.COPYDATAFROM = r.s(7676, 255);
    // Versions 4 and 5 do not set COPYSTATE here; version 4 sets it in its own branch above, and
    // version 5 keeps whatever the header already held.
    if (r.version >= 7) d.COPYSTATE = r.i32(7932);
    d.RVVERSION = f.get<std::int64_t>(at(r.version, 7936));
    d.CalTimeVMic = r.dbl(7944);
    d.CalValVMic = r.dbl(7952);
  }
}

// The fields the older layouts lack or keep otherwise, brought to the current header: the peak
// maximum (`peakMax` as stored) and the correction times (`korrTime`, the one time the old layouts
// kept).
void completeOlderLayout(const OldHeaderFields& r, double peakMax, double korrTime, TsaveItHeader13& h) {
  const int version = r.version;
  auto& d = h.theData;
  if (version >= 7) {
    d.NachKomma = r.i32(7968);
    d.MessDauerFree = r.i32(7972);
    d.LEQFull = r.dbl(7976);
    d.PEAKMaxVal = peakMax;
    d.korrTimeA = d.korrTimeC = d.korrTimeZ = d.korrEMess = korrTime;
  } else {
    d.NachKomma = 0;
    d.MessDauerFree = 0;
    d.LEQFull = 0.0;
    // These layouts kept the peak maximum as a linear amplitude.
    d.PEAKMaxVal = peakMax > 0 ? 20.0 * std::log10(peakMax) + d.kalVal + d.korrC : 0.0;
    d.korrTimeA = d.korrEMess = korrTime;
    d.korrTimeC = d.korrTimeZ = 0.0;
  }
  if (version == 5) {
    // A nonzero MODUSID gives the own-setting text; zero gives the standard's name.
    h.Verordnung = d.MODUSID != 0 ? texts::MainText(texts::id::kOwnSetting) : QStringLiteral("DIN 15905-5");
  }

  // The fields no old layout has get fixed defaults; the reference levels use -1.
  d.Version = kCurrentVersion;
  h.KALOFF = h.KALTEXT;
  h.textKorrIC = h.textKorrIF = h.textKorrIA;
  d.offValVor = d.offValNach = d.offTimeVor = d.offTimeNach = 0.0;
  d.KORRF = 0.0;
  d.minSPLKorr = -60;
  d.kalRefSpl = d.offVRefSpl = d.offNRefSpl = -1.0;
  // Version 4 leaves these four fields as the header already held them.
  if (version >= 5) {
    d.LimitLeqK = d.LIMITLEQ;
    d.leqKWarn = static_cast<std::uint32_t>(d.WARNLEQ);
    d.PRECISION = -1;
    d.KalGain = -200;
  }
  if (version >= 8) {
    d.statusInfo = 0;
    // Versions 8 and 9 keep their own offsets under `at`, so 8000 and 8004 are read directly.
    d.ProtokollStatus = r.i32(8000);
    d.NumSMS = r.i32(8004);
  } else {
    if (version >= 5) d.ProtokollStatus = 37;  // force Leq and peak, short Leq for information
    d.NumSMS = 0;
  }
}

void readFixedHeader(int version, const QByteArray& image, TsaveItHeader13& h) {
  const FixedLayout f(image);
  auto& d = h.theData;
  auto s = [&](qsizetype v8, int n) { return f.shortString(at(version, v8), n); };
  auto dbl = [&](qsizetype v8) { return f.get<double>(at(version, v8)); };
  auto i32 = [&](qsizetype v8) { return f.get<std::int32_t>(at(version, v8)); };
  const OldHeaderFields r{f, version};

  // Checked before any field is read, so a short image throws before the header is partly filled.
  if (image.size() < headerSize(version)) throw DamagedFile{{FileDefect::CutShort, FilePart::Header, image.size()}};

  // Location text: line 1 near the start, line 2 after the postcode.
  const QString loc1 = s(12, 100);
  const QString loc2 = s(293, 100);
  h.LocationText = loc1;
  if (!loc2.isEmpty() && !loc1.isEmpty()) h.LocationText += QStringLiteral("\r\n") + loc2;
  d.start = dbl(116);
  // The 40 bytes this text is shorter in versions 4, 5 and 7 are what `at` subtracts past offset
  // 225.
  h.Soundkarte = s(124, version == 7 || version <= 5 ? 60 : 100);
  h.Ort = s(225, 60);
  h.Plz = s(286, 6);
  h.Adresse = s(394, 100);
  h.Veranstaltung = s(495, 100);
  h.Veranstalter = s(596, 100);
  h.Verantwortlicher = s(697, 100);
  h.ZEITRAUM = s(798, 100);
  if (version >= 7) h.Verordnung = s(899, 100);
  d.LIMITLEQ = i32(1004);
  d.LIMITPEAK = i32(1008);
  d.STOP = dbl(1012);
  d.KALTIME = dbl(1020);
  h.KALTEXT = f.lines(at(version, 1036), 60, 2);
  d.kalVal = dbl(1160);
  // This value and `peakMax` are held back because their meaning depends on the version;
  // `completeOlderLayout` places them.
  const double korrTime = dbl(1180);
  d.korrC = dbl(1188);
  d.korrA = dbl(1196);
  d.KORRTYP = i32(1204);
  h.textKorrIA = f.lines(at(version, 1208), 80, 4);
  h.KORRE = f.lines(at(version, 1532), 80, 4);
  h.KORRCALC = f.lines(at(version, 1856), 80, 4);
  h.LimitText = f.lines(at(version, 2180), 60, 3);
  d.MAXVAL = dbl(2364);
  h.PAFIRMA = s(2372, 100);
  h.UNTERSCHREIB = s(2473, 100);
  h.PAKONTAKT = s(2574, 100);
  h.HINWEIS = f.lines(at(version, 2675), 100, 25);
  h.PA = f.lines(at(version, 5200), 100, 6);
  h.KORMAXPos = f.lines(at(version, 6008), 100, 4);
  h.KORMESSPos = f.lines(at(version, 6412), 100, 4);
  d.WARNPEAK = i32(6816);
  d.WARNLEQ = i32(6820);
  d.INTERVAL = i32(6824);
  d.MODUSID = i32(6828);
  h.myOwnName = s(6832, 255);
  d.LEQMaxVal = dbl(7088);
  const double peakMax = dbl(7104);
  d.LEQKMaxVal = dbl(7120);
  d.GRANGE = i32(7136);
  d.GTOP = i32(7140);
  d.DAUERLEQ = i32(7144);
  d.DAUERLEQKURZ = i32(7148);
  d.PEAKWERTE = i32(7152);
  d.NumBlock = i32(7156);
  d.NumWerte = i32(7160);

  // Runs last because `completeOlderLayout` reads kalVal, korrC, MODUSID, LIMITLEQ and WARNLEQ set
  // above.
  readCopyFields(r, h);
  completeOlderLayout(r, peakMax, korrTime, h);
}

// The 80-bit block layouts of versions 4/5 (no id) and 7 to 10, and the double one of version 11.
TBlockDaten7 readOldBlock(int version, const char* raw, int position) {
  // Record sizes: 172 without id and valDif (versions 4 and 5), 180 with an 80-bit leq (7 to 10),
  // and 176 with a double leq (11). `fromRawData` does not copy, so `raw` must stay alive while
  // `bytes` is used.
  const QByteArray bytes = QByteArray::fromRawData(raw, version <= 5 ? 172 : version <= 10 ? 180 : 176);
  const FixedLayout f(bytes);
  TBlockDaten7 b;
  qsizetype o = 0;
  if (version <= 5) {
    // These layouts store no id, so blocks are numbered 1, 2, … by position.
    b.id = position + 1;
    b.valDif = 0;
  } else {
    b.id = f.get<std::int32_t>(0);
    b.valDif = f.get<std::int32_t>(4);
    o = 8;
  }
  b.dBCMax = f.get<double>(o + 0);
  b.currentCount = f.get<std::int32_t>(o + 8);
  b.PeakHighTime = f.get<double>(o + 12);
  qsizetype after;
  if (version <= 10) {
    // The 80-bit value occupies 12 bytes here, 4 more than the double of version 11, which is why
    // `after` differs.
    b.leq = f.ext80(o + 20);
    after = o + 32;
  } else {
    b.leq = f.get<double>(o + 20);
    after = o + 28;
  }
  b.start = f.get<double>(after);
  b.ende = f.get<double>(after + 8);
  b.next = f.get<double>(after + 16);
  b.LeqHighTime = f.get<double>(after + 24);
  b.clipCount = f.get<std::int32_t>(after + 32);
  f.copy(&b.remark, after + 36, sizeof b.remark);
  // A stored length is clamped to 100.
  if (b.remark.len > 100) b.remark.len = 100;
  // No old layout stores the K-weighted Leq, so -1 and 0 are set here.
  b.leqK = -1.0;
  b.LeqKHighTime = 0.0;
  return b;
}

// Each list reader answers whether the whole list was there.
bool readOldBlocks(int version, ByteReader& r, DamageLog& log, std::int64_t count, Parsed& p) {
  // Must agree with the sizes in `readOldBlock`.
  const int size = version <= 5 ? 172 : version <= 10 ? 180 : 176;
  r.enter(FilePart::Blocks);
  // `n` may fall short of `count`; the false result then stops the lists that follow.
  const std::int64_t n = log.records(r, count, size);
  QByteArray raw(size, '\0');
  p.blocks.reserve(static_cast<size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    r.read(raw.data(), size);
    p.blocks.push_back(readOldBlock(version, raw.constData(), static_cast<int>(i)));
  }
  return n == count;
}

// The records are copied raw into the vector, so `TSaveIT6`'s memory layout must match the stored
// one.
bool readValues44(ByteReader& r, DamageLog& log, std::int64_t count, Parsed& p) {
  r.enter(FilePart::Values);
  const std::int64_t n = log.records(r, count, sizeof(TSaveIT6));
  p.values.resize(static_cast<size_t>(n));
  if (n > 0) r.read(p.values.data(), static_cast<qsizetype>(n * sizeof(TSaveIT6)));
  return n == count;
}

// Each record is a double, an int32 and three doubles (36 bytes); the id comes from the position.
bool readValues36(ByteReader& r, DamageLog& log, std::int64_t count, Parsed& p) {
  r.enter(FilePart::Values);
  const std::int64_t n = log.records(r, count, 36);
  p.values.reserve(static_cast<size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    TSaveIT6 v;
    v.id = static_cast<std::int32_t>(i + 1);
    v.valDif = 0;
    v.TimeStamp = r.get<double>();
    v.clipCount = r.get<std::int32_t>();
    v.Peak = r.get<double>();
    v.LeqK = r.get<double>();
    v.leq = r.get<double>();
    p.values.push_back(v);
  }
  return n == count;
}

// The time is at offset 0 and the text at offset 8 of each 112-byte record.
void readEvents112(ByteReader& r, DamageLog& log, std::int64_t count, Parsed& p) {
  r.enter(FilePart::Events);
  const std::int64_t n = log.records(r, count, 112);
  QByteArray raw(112, '\0');
  for (std::int64_t i = 0; i < n; ++i) {
    r.read(raw.data(), 112);
    const FixedLayout f(raw);
    p.events.push_back(TSMS{f.get<double>(0), f.shortString(8, 100)});
  }
}

// The first 344 bytes go straight into the current data struct, and the fields the old versions
// lack are then patched.
void convert10or11(int version, const QByteArray& image, DamageLog& log, Parsed& p) {
  ByteReader r(image);
  auto& d = p.header.theData;
  r.enter(FilePart::Header);
  r.read(&d, 344);
  d.Version = kCurrentVersion;
  d.NumSMS = 0;
  // Version 10 has no K limit of its own, so it inherits the Leq limit.
  if (version == 10) d.LimitLeqK = d.LIMITLEQ;
  d.leqKWarn = static_cast<std::uint32_t>(d.WARNLEQ);
  d.kalRefSpl = d.offVRefSpl = d.offNRefSpl = -1.0;
  if (!layout::readTexts(r, log, p.header)) return;
  if (!readOldBlocks(version, r, log, d.NumBlock, p)) return;
  readValues44(r, log, d.NumWerte, p);
}

// Reads each field at its version-12 offset into the current struct, then defaults the reference
// levels as the older paths do.
void convert12(const QByteArray& image, DamageLog& log, Parsed& p) {
  const FixedLayout f(image);
  if (image.size() < 344) throw DamagedFile{{FileDefect::CutShort, FilePart::Header, image.size()}};
  auto& d = p.header.theData;
  d.start = f.get<double>(12);
  d.LIMITLEQ = f.get<std::int32_t>(24);
  d.LIMITPEAK = f.get<std::int32_t>(28);
  d.STOP = f.get<double>(32);
  d.KALTIME = f.get<double>(40);
  d.kalVal = f.get<double>(48);
  d.offValNach = f.get<double>(56);
  d.offValVor = f.get<double>(64);
  d.korrTimeA = f.get<double>(76);
  d.korrTimeC = f.get<double>(84);
  d.korrTimeZ = f.get<double>(92);
  d.offTimeVor = f.get<double>(100);
  d.offTimeNach = f.get<double>(108);
  d.korrEMess = f.get<double>(116);
  d.korrA = f.get<double>(124);
  d.korrC = f.get<double>(132);
  d.KORRF = f.get<double>(140);
  d.KORRTYP = f.get<std::int32_t>(148);
  d.MAXVAL = f.get<double>(152);
  d.WARNPEAK = f.get<std::int32_t>(160);
  d.WARNLEQ = f.get<std::int32_t>(164);
  d.leqKWarn = static_cast<std::uint32_t>(d.WARNLEQ);
  d.INTERVAL = f.get<std::int32_t>(168);
  d.MODUSID = f.get<std::int32_t>(172);
  d.PRECISION = f.get<std::int32_t>(176);
  d.LEQMaxVal = f.get<double>(180);
  d.PEAKMaxVal = f.get<double>(196);
  d.LEQKMaxVal = f.get<double>(212);
  d.GRANGE = f.get<std::int32_t>(228);
  d.GTOP = f.get<std::int32_t>(232);
  d.DAUERLEQ = f.get<std::int32_t>(236);
  d.DAUERLEQKURZ = f.get<std::int32_t>(240);
  d.PEAKWERTE = f.get<std::int32_t>(244);
  d.NumBlock = f.get<std::int32_t>(248);
  d.NumWerte = f.get<std::int32_t>(252);
  d.COPYSTATE = f.get<std::int32_t>(256);
  d.RVVERSION = f.get<std::int64_t>(260);
  d.CalTimeVMic = f.get<double>(268);
  d.CalValVMic = f.get<double>(276);
  d.NachKomma = f.get<std::int32_t>(292);
  d.MessDauerFree = f.get<std::int32_t>(296);
  d.LEQFull = f.get<double>(300);
  d.LimitLeqK = f.get<double>(308);
  d.ProtokollStatus = f.get<std::int32_t>(316);
  d.NumSMS = f.get<std::int32_t>(320);
  d.KalGain = f.get<std::int32_t>(324);
  d.statusInfo = f.get<std::int32_t>(328);
  d.minSPLKorr = f.get<std::int32_t>(332);
  d.Version = kCurrentVersion;
  d.kalRefSpl = d.offVRefSpl = d.offNRefSpl = -1.0;

  // The texts, the 192-byte blocks, the values, the events and the end mark follow as in the current
  // layout.
  ByteReader r(image, 344);
  if (!layout::readTexts(r, log, p.header)) return;
  r.enter(FilePart::Blocks);
  const std::int64_t blocks = log.records(r, d.NumBlock, sizeof(TBlockDaten7));
  p.blocks.resize(static_cast<size_t>(blocks));
  // Read raw, so `TBlockDaten7`'s memory layout must match the stored 192-byte record.
  if (blocks > 0) r.read(p.blocks.data(), static_cast<qsizetype>(blocks * sizeof(TBlockDaten7)));
  // Values are read only when the block list was complete, and events and the end mark only when
  // both lists were.
  if (blocks != d.NumBlock || !readValues44(r, log, d.NumWerte, p)) return;
  if (!layout::readEvents(r, log, d.NumSMS, p.events)) return;
  layout::readEndMark(r, log);
}

// Values are read only after a complete block list; events exist only from version 8 and are read
// only after complete values.
void convertFixed(int version, const QByteArray& image, DamageLog& log, Parsed& p) {
  readFixedHeader(version, image, p.header);
  auto& d = p.header.theData;
  ByteReader r(image, headerSize(version));
  if (!readOldBlocks(version, r, log, d.NumBlock, p)) return;
  const bool values = version <= 5 ? readValues36(r, log, d.NumWerte, p) : readValues44(r, log, d.NumWerte, p);
  if (values && version >= 8) readEvents112(r, log, d.NumSMS, p);
}

}  // namespace

// Accepts exactly the versions `ConvertOldVersion` dispatches; version 6 is not among them.
bool IsConvertible(int version) {
  switch (version) {
    case 4: case 5: case 7: case 8: case 9: case 10: case 11: case 12: return true;
    default: return false;
  }
}

void ConvertOldVersion(int version, const QByteArray& image, DamageLog& log, Parsed& p) {
  // The readers append and reserve, so leftovers from an earlier parse must go first.
  p.values.clear();
  p.blocks.clear();
  p.events.clear();
  switch (version) {
    case 12: convert12(image, log, p); break;
    case 10: case 11: convert10or11(version, image, log, p); break;
    case 4: case 5: case 7: case 8: case 9: convertFixed(version, image, log, p); break;
    // The unknown version number travels with the defect.
    default: throw DamagedFile{{FileDefect::UnknownVersion, FilePart::Header, 0, version}};
  }
  auto& d = p.header.theData;
  // Example: a header claiming 500 blocks where only 320 fit ends with NumBlock = 320, matching
  // the lists.
  d.NumBlock = static_cast<std::int32_t>(p.blocks.size());
  d.NumWerte = static_cast<std::int32_t>(p.values.size());
  d.NumSMS = static_cast<std::int32_t>(p.events.size());
}

}  // namespace record::convert
