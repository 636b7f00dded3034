// The printed protocol: page frame, protocol pages and graph page. The single-value list is in
// single_values.cpp. Everything is laid out in points relative to the printable page rectangle.

#include <QFile>
#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "draw/leq_grafik.h"
#include "record/daten.h"
#include "record/file_io.h"
#include "record/questions.h"
#include "report/auswertung.h"
#include "report/formats.h"
#include "report/print_run.h"
#include "report/zoned_times.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace report {

using record::TDaten;
using draw::VFont;
using draw::VStringFormat;

namespace {

QString T(int id, int lang) { return texts::MainText(id, lang); }

// Whether a PDF writer got its file to the end: the trailer's end mark is among its last bytes. The
// writer does not report a disk that filled up while it wrote.
bool pdfComplete(const QString& fileName) {
  QFile f(fileName);
  // A file that cannot be opened, or holds fewer than 8 bytes, counts as incomplete.
  if (!f.open(QIODevice::ReadOnly) || f.size() < 8) return false;
  // Only the last 64 bytes are searched; a shorter file is read from byte 0, so it is searched
  // whole.
  f.seek(std::max<qint64>(0, f.size() - 64));
  return f.read(64).contains("%%EOF");
}
// A surface that lays a run out without drawing it: the page geometry and every measured text come from
// `inner`, new pages are only counted.
class CountingSurface final : public draw::DrawSurface {
 public:
  // Only a reference to `inner` is kept, so the wrapped surface must outlive this one.
  explicit CountingSurface(draw::DrawSurface& inner) : inner_(inner) {}
  // Units, scale, clip and measuring go through to `inner`, so visibleClipBounds and measureString
  // answer as the real device would, and page breaks fall where they will fall when drawing.
  void setPageUnit(draw::PageUnit u) override { inner_.setPageUnit(u); }
  draw::PageUnit pageUnit() const override { return inner_.pageUnit(); }
  void setPageScale(double s) override { inner_.setPageScale(s); }
  double pageScale() const override { return inner_.pageScale(); }
  double dpiX() const override { return inner_.dpiX(); }
  // Every drawing call is dropped; nothing reaches `inner`'s page.
  void clear(const QColor&) override {}
  void setClip(const QRectF& r) override { inner_.setClip(r); }
  void resetClip() override { inner_.resetClip(); }
  QRectF visibleClipBounds() const override { return inner_.visibleClipBounds(); }
  void setSmoothing(bool) override {}
  void setTextGridFit(bool) override {}
  void drawLine(const draw::VPen&, QPointF, QPointF) override {}
  void drawLines(const draw::VPen&, const QVector<QPointF>&) override {}
  void drawRectangle(const draw::VPen&, const QRectF&) override {}
  void fillRectangle(const draw::VBrush&, const QRectF&) override {}
  void drawString(const QString&, const VFont&, const QRectF&, const VStringFormat&, const draw::VBrush&) override {}
  void drawString(const QString&, const VFont&, QPointF, const VStringFormat&, const draw::VBrush&) override {}
  QRectF measureString(const QString& t, const VFont& f, QSizeF layout, const VStringFormat& fmt) const override {
    return inner_.measureString(t, f, layout, fmt);
  }
  void drawImage(const QImage&, const QRectF&) override {}
  // newPage and finish always succeed, so a counting run never sets run.failed through them and
  // lays out every selected part.
  bool newPage() override { return true; }
  bool finish() override { return true; }

 private:
  draw::DrawSurface& inner_;
};

QString VersionText(const TDaten& d) {
  // The record's stored program version when it is positive, otherwise the running program's.
  const std::int64_t id = d.GetRVVersion();
  return record::VersionIdToText(id > 0 ? id : record::ProgramVersionId());
}

}  // namespace

// ---- page handling -------------------------------------------------------------------------------------

bool TAuswertung::startPage(Run& run, bool landscape) {
  // After a failure every later page request fails as well; printRun then skips the remaining
  // parts.
  if (run.failed) return false;
  const auto orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  // First page: the orientation is set on the device before the surface is opened, so that the
  // opened page already has it. A caller's surface (run.surface set beforehand) skips this branch.
  if (!run.surface) {
    run.device->setPageOrientation(orientation);
    run.ownSurface = draw::OpenSurface(*run.device);
    run.surface = run.ownSurface.get();
    if (!run.surface) {
      run.failed = true;
      return false;
    }
    run.surface->setPageUnit(draw::PageUnit::Point);
  } else if (run.pages > 0) {
    if (run.device && run.device->pageLayout().orientation() != orientation)
      run.device->setPageOrientation(orientation);
    if (!run.surface->newPage()) {
      run.failed = true;
      return false;
    }
  }
  // The clip is reset first, so run.page is the whole printable area, not a clip left over from
  // the graph.
  run.surface->resetClip();
  run.page = run.surface->visibleClipBounds();
  // run.pages counts started pages; printGraphPage reads 0 as "nothing open yet".
  ++run.pages;
  return true;
}

QRectF TAuswertung::NewPage(draw::DrawSurface& gra, const QRectF& fullR, const VFont& ftb, const QString& dateiName,
                            bool eigeneVorgaben, int laId) {
  const double x0 = fullR.x(), y0 = fullR.y(), W = fullR.width(), H = fullR.height();
  // The header keeps the proportions of an upright page on a page turned sideways.
  const double hH = std::max(H, W);
  const draw::VPen pen{Qt::black, Run::kFramePen};
  // Example on a 595×842 page at origin 0: the box starts at (59.5, 16.8) and is 476 wide and 52.2
  // tall.
  const QRectF box(x0 + 0.1 * W, y0 + 0.02 * hH, 0.8 * W, 0.062 * hH);
  gra.drawRectangle(pen, box);
  // The subtitle band starts 0.04·hH below the box's top (33.7 points on 842) and is 0.029·hH high
  // (24.4 points).
  const QRectF band(box.x(), box.y() + 0.04 * hH, box.width(), 0.029 * hH);
  // The title sits in the part of the box above the subtitle band.
  const QRectF titleArea(box.x(), box.y(), box.width(), band.y() - box.y() + 0.004 * hH);
  gra.drawString(T(texts::id::kMeasurementLog, laId), fText, titleArea, sfCenter, bFont);
  gra.drawString(T(eigeneVorgaben ? texts::id::kForSplLogging : texts::id::kForSplLoggingDin, laId), ftb, band, sfCenter, bFont);

  // While pages are counted (totalPages 0) the short "Page n" form is used; the drawn run writes
  // "Page n of total".
  const QString pageText =
      totalPages > 0
          ? texts::fillText(T(texts::id::kPageOfPages, laId), {QString::number(seitenZahl), QString::number(totalPages)})
          : T(texts::id::kPage, laId) + QString::number(seitenZahl);
  // seitenZahl rises once per framed page, so after a run it is one more than the pages framed;
  // countPages and closingBlock read seitenZahl − 1.
  ++seitenZahl;
  VStringFormat right;
  right.horizontal = draw::StringAlign::Far;
  right.line = draw::StringAlign::Centre;
  right.flags = VStringFormat::NoWrap;
  const double inset = 0.01 * W;
  gra.drawString(pageText, ftb, band.adjusted(0, 0, -inset, 0), right, bFont);
  // The page text's measured height places the first free line under the centred text.
  const QRectF measured = gra.measureString(pageText, ftb, {}, right);
  // The band's centre plus half the text height gives the bottom of the vertically centred page
  // text.
  const double textBottom = band.center().y() + measured.height() / 2;

  // Footer: the file on the left, the time of printing on the right.
  const QRectF footer(box.x(), y0, box.width(), 0.99 * H);
  // A file name of fewer than two characters is left out.
  if (dateiName.size() > 1) gra.drawString(T(texts::id::kReportFileName, laId) + dateiName, fGraph, footer, sfUL, bFont);
  if (!druckStartStr.isEmpty()) gra.drawString(druckStartStr, fGraph, footer, sfUR, bFont);

  // Callers use the top, x and width of this rectangle; the first line starts 0.01·hH below the
  // page text.
  return QRectF(box.x(), textBottom + 0.01 * hH, box.width(), 2.5 * measured.height());
}

void TAuswertung::Run::frame(TAuswertung& a) {
  // Draws the header of a fresh page and moves y to the first free line.
  rl = a.NewPage(*surface, page, fontNormal, fileName, false, lang);
  y = rl.top();
}

void TAuswertung::Run::pageBreak(TAuswertung& a) {
  // The frame is drawn only when the page could be started; on failure y stays where it was.
  if (a.startPage(*this, false)) frame(a);
}

// ---- protocol pages: drawing primitives -----------------------------------------------------------------

double TAuswertung::Run::labelX() const { return page.x() + 0.1 * page.width(); }
// The label column starts at 10% of the width and spans 80%. The value column starts at 38% and
// spans 52%, so both end at 90%. Example, 595 points wide: labels at 59.5, values at 226.1, value
// width 309.4.
double TAuswertung::Run::labelW() const { return 0.8 * page.width(); }
double TAuswertung::Run::valueX() const { return page.x() + 0.38 * page.width(); }
double TAuswertung::Run::valueW() const { return 0.52 * page.width(); }

// 0.3% of the page height, about 2.5 points on an 842-point page.
void TAuswertung::Run::gap() { y += 0.003 * page.height(); }

void TAuswertung::Run::check(TAuswertung& a, double h) {
  // A break comes when h would pass 95% of the page height. Example: on an 842-point page starting
  // at 0, a row reaching beyond 799.9 moves to a new page.
  if (y + h > page.y() + 0.95 * page.height()) pageBreak(a);
}

void TAuswertung::Run::heading(TAuswertung& a, const QString& text) {
  gap();
  // Measured at the label column's width, so a long heading wraps and its full height is known
  // before the page check.
  const QRectF r = surface->measureString(text, fontBold, QSizeF(labelW(), 0), fmtA);
  // Keep a heading together with the line that follows it.
  check(a, 3 * r.height());
  surface->drawString(text, fontBold, QRectF(labelX(), y, labelW(), r.height() + 1), fmtA, bFont());
  // y advances by the height plus 2 points; lastH keeps this element's height for the spacing
  // after the summary.
  y += r.height() + 2;
  lastH = r.height();
}

void TAuswertung::Run::row(TAuswertung& a, const QString& label, const QString& rawValue) {
  // An empty or one-character value prints as "---". Example: "" and "5" both become "---".
  const QString value = rawValue.size() < 2 ? QStringLiteral("---") : rawValue;
  // The label's width runs from the label column to 6 points before the value column: 28% of the
  // width minus 6, which is 160.6 on a 595-point page.
  const double lw = valueX() - labelX() - 6;
  // The value may wrap within its column, measured with a height bound of 40% of the page.
  const QRectF vr = surface->measureString(value, fontBold, QSizeF(valueW(), 0.4 * page.height()), fmtA);
  const QRectF lr = surface->measureString(label, fontNormal, QSizeF(lw, 0), fmtA);
  // The row takes the taller of the value and the dropped label, so either one may wrap to several
  // lines.
  const double h = std::max(vr.height(), lr.height() + labelDrop());
  check(a, h);
  surface->drawString(label, fontNormal, QRectF(labelX(), y + labelDrop(), lw, lr.height() + 1), fmtA, bFont());
  surface->drawString(value, fontBold, QRectF(valueX(), y, valueW(), vr.height() + 1), fmtA, bFont());
  y += h + 2;
  lastH = h;
}

void TAuswertung::Run::paragraph(TAuswertung& a, const QString& text, const VFont& font) {
  const QRectF r = surface->measureString(text, font, QSizeF(labelW(), 0), fmtA);
  check(a, r.height());
  surface->drawString(text, font, QRectF(labelX(), y, labelW(), r.height() + 1), fmtA, bFont());
  y += r.height() + 2;
  lastH = r.height();
}

// The label's smaller font stands on the same baseline as the bold value beside it.
double TAuswertung::Run::labelDrop() const {
  // labelDrop_ below zero means not yet measured; the result is cached for the run.
  if (labelDrop_ < 0) {
    const double hb = surface->measureString(QStringLiteral("Xg"), fontBold, {}, fmtA).height();
    const double hn = surface->measureString(QStringLiteral("Xg"), fontNormal, {}, fmtA).height();
    // 80% of the height difference of "Xg" in bold and in normal, never negative. Example: 14
    // points bold and 12 normal give a drop of 1.6 points.
    labelDrop_ = std::max(0.0, (hb - hn) * 0.8);
  }
  return labelDrop_;
}

// ---- the protocol pages ---------------------------------------------------------------------------------

// The protocol pages section by section, in the order the protocol lists them.
struct TAuswertung::ProtocolPages {
  ProtocolPages(TAuswertung& a, Run& run)
      : a(a), run(run), d(*run.d), lang(run.lang), loc(a.numberLocale(run.lang)), zones(d, lang) {}

  TAuswertung& a;
  Run& run;
  TDaten& d;
  const int lang;
  const QLocale loc;
  const ZonedTimes zones;
  // Levels on the protocol pages are formatted with zero decimals.
  static constexpr int nks = 0;  // the protocol pages show whole decibels

  QString t(int id) const { return T(id, lang); }
  void row(const QString& l, const QString& v) { run.row(a, l, v); }
  void heading(const QString& h) { run.heading(a, h); }
  void paragraph(const QString& p) { run.paragraph(a, p, run.fontNormal); }

  void eventData();
  void measurementData();
  void correctionFactors();
  void correctionPlaces(int korrArt);
  void calibration();
  void functionChecks(double cal);
  void information();
  void summary(const TPrintInfo& pInfo);
  void specialEvents();
  void closingBlock(bool valuesSelected, bool graphSelected);
};

void TAuswertung::printProtocolPages(Run& run, const TPrintInfo& pInfo, bool valuesSelected, bool graphSelected) {
  ProtocolPages pages(*this, run);
  // The first protocol page is upright; when the device cannot start it, no protocol page is
  // drawn.
  if (!startPage(run, false)) return;
  run.frame(*this);
  pages.eventData();
  pages.measurementData();
  pages.correctionFactors();
  pages.calibration();
  pages.information();
  // The summary of results on a page of its own.
  run.pageBreak(*this);
  pages.summary(pInfo);
  pages.specialEvents();
  pages.closingBlock(valuesSelected, graphSelected);
}

void TAuswertung::ProtocolPages::eventData() {
  heading(t(texts::id::kEventData));
  // Two lines: the location text, then address, postcode and town.
  const QString value = d.GetLocationText() + QStringLiteral("\n") + d.GetAdresse() + QStringLiteral(", ") +
                        d.GetPLZ() + QStringLiteral(" ") + d.GetORT();
  // The venue is drawn directly rather than through row(): there is no page-end check and no "---"
  // for short text. It stands right under the first page's first heading.
  const QRectF vr = run.surface->measureString(value, run.fontBold, QSizeF(run.valueW(), 0.4 * run.page.height()),
                                               run.fmtA);
  run.surface->drawString(t(texts::id::kVenue), run.fontNormal,
                          QRectF(run.labelX(), run.y + run.labelDrop(), run.valueX() - run.labelX() - 6, 40),
                          run.fmtA, run.bFont());
  run.surface->drawString(value, run.fontBold, QRectF(run.valueX(), run.y, run.valueW(), vr.height() + 1),
                          run.fmtA, run.bFont());
  run.y += vr.height() + 2;
  row(t(texts::id::kEventName), d.GetVeranstaltung());
  row(t(texts::id::kEventDate), dateText(d.GetStartTime(), lang));
  row(t(texts::id::kOrganizer), d.GetVeranstalter());
  row(t(texts::id::kStartAndEnd), d.GetZeitraum());
}

void TAuswertung::ProtocolPages::measurementData() {
  heading(t(texts::id::kMeasurementData));
  row(t(texts::id::kMeasuringCompany), d.GetMessFirma());
  row(t(texts::id::kSignatory), d.GetUnterzeichner());
  // Contact and PA team are left out when shorter than two characters, instead of printing "---"
  // as row() would.
  if (d.GetPAKontakt().size() > 1) row(t(texts::id::kPhoneMail), d.GetPAKontakt());
  if (d.GetPATeam().size() > 1) row(t(texts::id::kCrewPa), d.GetPATeam());
  row(t(texts::id::kMeasurementStarted), zones.start(QStringLiteral("--:--")));
  row(t(texts::id::kMeasurementEnded), zones.stop(QStringLiteral("--:--")));
  row(t(texts::id::kPaSystem), d.GetPAText());
}

void TAuswertung::ProtocolPages::correctionFactors() {
  heading(t(texts::id::kCorrectionFactors));
  // With bit 1 of the copy mode set, the source the corrections were copied from is named.
  if (d.GetCopyMode() & 2) row(t(texts::id::kCorrectionCopiedFrom), d.GetCopyKorFrom());
  const int k = d.GetKorrArt();
  // Method 1 compares, 2 has no correction at the immission place, 3 uses two microphones; any
  // other value prints "---".
  switch (k) {
    case 1: paragraph(t(texts::id::kFactorsByComparison)); break;
    case 2: paragraph(t(texts::id::kNoCorrectionAtImmission)); break;
    case 3: {
      const double t8 = d.GetKorrTime(record::kKorrSubstitute);
      const double mic = d.GetVMicCalDate();
      const QString pattern = t(texts::id::kFactorsByTwoMics);
      // The German wording names the microphone calibration only; the English one the correction
      // time first.
      QStringList args{dateText(mic, lang), hhmmss(mic)};
      // A wording with at least four "%s" gets the substitute place's correction time in front.
      // Example: four placeholders take [correction date, correction time, mic date, mic time];
      // two take only the microphone pair.
      if (pattern.count(QStringLiteral("%s")) >= 4) args = QStringList{dateText(t8, lang), hhmmss(t8)} + args;
      paragraph(texts::fillText(pattern, args));
      break;
    }
    default: paragraph(QStringLiteral("---")); break;
  }
  correctionPlaces(k);
}

// The places of the correction: the immission places with their times (one for all weightings
// measured at the same time) and the measuring location.
void TAuswertung::ProtocolPages::correctionPlaces(int k) {
  const record::TFilterStatus fs = d.GetFilterStatus();
  const ProtocolQuantities& pq = run.pq;
  // With one correction time, a single pair is printed for the first weighting used, in the order
  // A, C, Z. Example: useA false and useC true prints the C place.
  if (fs.timeCount == 1) {
    const int id = pq.useA ? record::kFilterA : (pq.useC ? record::kFilterC : record::kFilterZ);
    row(t(texts::id::kImmissionLocation), d.GetKorrText(id));
    // Method 2 labels its time as a point in time, the others as a timestamp.
    row(t(k == 2 ? texts::id::kPointInTime : texts::id::kTimestamp), dateHhMmText(d.GetKorrTime(id), lang));
    run.gap();
  } else if (fs.timeCount > 1) {
    if (pq.useA) {
      row(t(texts::id::kImmissionLocation) + QStringLiteral(" MIA"), d.GetKorrText(record::kFilterA));
      row(t(texts::id::kTimestamp), dateHhMmText(d.GetKorrTime(record::kFilterA), lang));
      run.gap();
    }
    if (pq.useC) {
      row(t(texts::id::kImmissionLocation) + QStringLiteral(" MIC"), d.GetKorrText(record::kFilterC));
      row(t(texts::id::kTimestamp), dateHhMmText(d.GetKorrTime(record::kFilterC), lang));
      run.gap();
    }
    if (pq.useZ) {
      row(t(texts::id::kImmissionLocation) + QStringLiteral(" MI"), d.GetKorrText(record::kFilterZ));
      row(t(texts::id::kTimestamp), dateHhMmText(d.GetKorrTime(record::kFilterZ), lang));
    }
  }
  // The measuring location is left out for method 2; its timestamp appears only for method 3.
  if (k != 2) {
    row(t(texts::id::kMeasuringLocation), d.GetKorrText(record::kKorrSubstitute));
    if (k == 3) row(t(texts::id::kTimestamp), dateHhMmText(d.GetKorrTime(record::kKorrSubstitute), lang));
  }
}

void TAuswertung::ProtocolPages::calibration() {
  heading(t(texts::id::kCalibrationHeading));
  // A given calibration value prints neither a calibrator nor a reference level.
  const bool given = d.GetCalArt() == record::kCalArtGiven;
  switch (d.GetCalArt()) {
    case record::kCalArtCalibrator: paragraph(t(texts::id::kCalibratorUsed)); break;
    case record::kCalArtComparison: paragraph(t(texts::id::kCalibrationBySpl)); break;
    case record::kCalArtGiven: paragraph(t(texts::id::kCalibrationValueGiven)); break;
    default: paragraph(t(texts::id::kNoValidData)); break;
  }
  if (!given) row(t(texts::id::kDeviceDetails), CalibrationDevice(d));
  const double cal = d.GetCalTime();
  row(t(texts::id::kCalibration), dateHhMmText(cal, lang));
  if (d.GetPrecision() > 0) row(t(texts::id::kPrecision), texts::instrumentClassText(d.GetPrecision(), lang));
  if (!given && d.GetSplRef(record::kRefCalibration) > 0)
    row(t(texts::id::kReferenceLevel), referenceText(d.GetSplRef(record::kRefCalibration), true, loc));
  functionChecks(cal);
}

// The function checks before and after the measurement, made after the calibration at `cal`.
void TAuswertung::ProtocolPages::functionChecks(double cal) {
  const double before = d.GetOffTimeVor();
  const double after = d.GetOffTimeNach();
  // The checks appear only when at least one of them was made after the calibration. Example:
  // before equal to cal and after not later than cal prints nothing.
  if (!(before > cal || after > cal)) return;
  heading(t(texts::id::kVerification));
  row(t(texts::id::kCalibrator), CheckDevice(d));
  // The check before is listed whenever it is set. When it coincides with the calibration, a note
  // that the calibration data were used replaces its level and deviation.
  if (before > kUnsetTime) {
    row(t(texts::id::kBeforeMeasurement), dateHhMmText(before, lang));
    if (before == cal) {
      row(QString(), t(texts::id::kCalibrationDataUsed));
    } else {
      if (d.GetSplRef(record::kRefCheckBefore) > 0)
        row(t(texts::id::kReferenceLevel), referenceText(d.GetSplRef(record::kRefCheckBefore), true, loc));
      row(t(texts::id::kDeviationFromCalibration), deviationText(d.GetOffValVor(), loc));
    }
    run.gap();
  }
  if (after > cal) {
    row(t(texts::id::kAfterMeasurement), dateHhMmText(after, lang));
    if (d.GetSplRef(record::kRefCheckAfter) > 0)
      row(t(texts::id::kReferenceLevel), referenceText(d.GetSplRef(record::kRefCheckAfter), true, loc));
    row(t(texts::id::kDeviationFromCalibration), deviationText(d.GetOffValNach(), loc));
    run.gap();
  }
  // Drift is the deviation after minus the deviation before, printed only when both checks follow
  // the calibration. Example: +0.2 before and −0.1 after give −0.3.
  if (before > cal && after > cal) {
    row(t(texts::id::kDrift), deviationText(d.GetOffValNach() - d.GetOffValVor(), loc));
    run.gap();
  }
}

void TAuswertung::ProtocolPages::information() {
  heading(t(texts::id::kInformation));
  run.gap();
  row(t(texts::id::kPeakLimiting), d.GetLimitText());
  run.gap();
  row(t(texts::id::kSoftwareUsed), t(texts::id::kProgramName) + QStringLiteral(", Version: ") + VersionText(d));
  row(t(texts::id::kAudioDeviceUsed), d.GetSoundCard());
  // The maximum level before clipping, in whole decibels.
  row(t(texts::id::kMaxLevelBeforeClipping), levelText(d.GetRechMax(), nks, loc));
  run.gap();
  row(t(texts::id::kInformation), d.GetHinweisText());
}

// The results: each judged quantity's limit beside its maximum, the informative readings, the
// correction factors used and the interval table.
void TAuswertung::ProtocolPages::summary(const TPrintInfo& pInfo) {
  heading(t(texts::id::kSummary));
  const record::TMaxInfo mx = d.GetMaxData();
  struct Q {
    bool flag;
    double limit, value, when;
  };
  // One entry per quantity in kQuantity order: the print selection, the record's limit, and the
  // highest value with its time.
  const Q qs[3] = {{pInfo.leq, double(d.GetMaxLEQ()), mx.maxLeqVal, mx.maxLeqTime},
                   {pInfo.leqK, double(d.GetMaxLeqK()), mx.maxLeqKVal, mx.maxLeqKTime},
                   {pInfo.peak, double(d.GetMaxPeak()), mx.maxPeakVal, mx.maxPeakTime}};
  auto maxText = [&](const Q& q) {
    // A maximum that is not above zero prints "---"; a NaN fails the comparison too.
    if (!(q.value > 0)) return QStringLiteral("---");
    return levelText(q.value, nks, loc) + QStringLiteral(", ") + zones.dateTime(q.when, QStringLiteral("--:--"));
  };
  for (int q = 0; q < 3; ++q) {
    // Judged quantities (ForceProt) get a heading with limit and maximum; quantities left
    // unselected in pInfo are skipped.
    if (!qs[q].flag || !d.ForceProt(q)) continue;
    heading(QuantityLabel(d, q, lang));
    row(t(texts::id::kBenchmark), levelText(qs[q].limit, nks, loc));
    row(t(texts::id::kMaximumValue), maxText(qs[q]));
  }
  bool informative = pInfo.l120 || pInfo.lFull;
  // The informative heading appears when L120 or the whole-measurement Leq is selected, or a
  // selected quantity is informative and not judged.
  for (int q = 0; q < 3; ++q) informative = informative || (qs[q].flag && d.ProtInfo(q) && !d.ForceProt(q));
  if (informative) {
    heading(t(texts::id::kInformativeReadings));
    for (int q = 0; q < 3; ++q) {
      if (!qs[q].flag || !d.ProtInfo(q) || d.ForceProt(q)) continue;
      row(QuantityLabel(d, q, lang), maxText(qs[q]));
      run.gap();
    }
    // 7200 seconds gives the 120-minute label.
    if (pInfo.l120)
      row(texts::leqLabel(d.GetFilter(kQuantityLeq), 7200, false, lang),
          d.GetLEQ120() > 0 ? levelText(d.GetLEQ120(), nks, loc) : QStringLiteral("---"));
    if (pInfo.lFull) row(t(texts::id::kLeqWholeMeasurement), d.GetLeqFull() > 0 ? levelText(d.GetLeqFull(), nks, loc) : QStringLiteral("---"));
  } else {
    // With no informative part only a gap is added, so the correction heading keeps some distance.
    run.gap();
  }
  const ProtocolQuantities& pq = run.pq;
  heading(t(texts::id::kCorrectionFactorsUsed));
  if (pq.useA) row(t(texts::id::kCorrectionKa), correctionText(d.GetKorr(record::kFilterA), true, loc));
  if (pq.useC) row(t(texts::id::kCorrectionKc), correctionText(d.GetKorr(record::kFilterC), true, loc));
  if (pq.useZ) row(t(texts::id::kCorrectionFlat), correctionText(d.GetKorr(record::kFilterZ), true, loc));

  // The interval table appears only when the record has an interval length above zero.
  if (d.GetLEQDauer() > 0) a.printIntervalTable(run, pInfo);
  // The last element's height plus 1% of the page plus 2 points separate the results from what
  // follows.
  run.y += run.lastH + 0.01 * run.page.height() + 2;
}

void TAuswertung::ProtocolPages::specialEvents() {
  // The events are copied; with none the whole section, heading included, is left out.
  const std::vector<record::TSMS> events = d.GetSmsList();
  if (events.empty()) return;
  heading(t(texts::id::kSpecialEvents));
  // One walk serves all events in list order.
  ZonedTimes::Walk times = zones.walk();
  for (const record::TSMS& e : events) row(times.dateTime(e.zeitpunkt, QStringLiteral("--:--")), e.meldung);
}

// The closing block: signatory, room for the signature, number of pages and attachments.
void TAuswertung::ProtocolPages::closingBlock(bool valuesSelected, bool graphSelected) {
  const double nameH = run.surface->measureString(t(texts::id::kSignatory), run.fontNormal, {}, run.fmtA).height();
  // Room for the whole block is demanded up front: two name lines, 6.4% of the page for the
  // signature and line, and three more lines. This keeps signatory and signature line on one page.
  run.check(a, 2 * nameH + 0.064 * run.page.height() + 3 * nameH);
  run.gap();
  const QString signatory = d.GetUnterzeichner();
  paragraph(signatory.size() < 2 ? t(texts::id::kSignatory) : t(texts::id::kSignatory) + QStringLiteral(" ") + signatory);
  run.y += 0.06 * run.page.height();
  const draw::VPen thin{Qt::black, 0.5};
  // The signature line is 45% of the page width long, 1 point above the place-date-signature text.
  run.surface->drawLine(thin, {run.labelX(), run.y - 1}, {run.labelX() + 0.45 * run.page.width(), run.y - 1});
  paragraph(t(texts::id::kPlaceDateSignature));
  run.gap();
  // seitenZahl − 1 is the number of pages framed so far, so the count covers only the pages before
  // and including this one.
  QString pages = texts::fillText(t(texts::id::kDocumentPages), {QString::number(a.seitenZahl - 1)}) + QStringLiteral(".");
  // Both attachments use the plural wording; one attachment names either the single values or the
  // graph.
  if (valuesSelected && graphSelected)
    pages += QStringLiteral(" ") + t(texts::id::kAttachments) + QStringLiteral(": ") + t(texts::id::kSingleValues) + QStringLiteral(", ") + t(texts::id::kGraphic);
  else if (valuesSelected || graphSelected)
    pages += QStringLiteral(" ") + t(texts::id::kAttachment) + QStringLiteral(": ") + t(valuesSelected ? texts::id::kSingleValues : texts::id::kGraphic);
  paragraph(pages);
}

// ---- interval table on paper ----------------------------------------------------------------------------

void TAuswertung::printIntervalTable(Run& run, const TPrintInfo& pInfo) {
  TDaten& d = *run.d;
  const int lang = run.lang;
  const QLocale loc = numberLocale(lang);
  const ProtocolQuantities& pq = run.pq;
  const ZonedTimes zones(d, lang);
  ZonedTimes::Walk times = zones.walk();
  // The header uses the normal font's family and size in bold.
  const VFont headFont{run.fontNormal.family, run.fontNormal.sizePt, true};
  const double lineH = run.surface->measureString(QStringLiteral("Xg"), run.fontNormal, {}, run.fmtA).height();
  // Each band is 2.5 line heights, with its two text lines starting at 10% and 50% of the band.
  const double bandH = 2.5 * lineH;
  // Four equal columns across the label column's width; 119 points each on a 595-point page.
  const double tableX = run.labelX(), tableW = run.labelW(), colW = tableW / 4;
  const draw::VPen pen{Qt::black, Run::kTablePen};
  VStringFormat cell;
  cell.horizontal = draw::StringAlign::Centre;
  cell.flags = VStringFormat::NoWrap;

  auto qLabel = [&](int q) {
    if (q < 0) return QString();
    // The long-term Leq is labelled with the record's interval length; an empty slot (−1) gets no
    // label.
    if (q == kQuantityLeq) return texts::leqLabel(d.GetFilter(kQuantityLeq), d.GetLEQDauer(), false, lang);
    return QuantityLabel(d, q, lang);
  };
  auto flagOf = [&](int q) {
    switch (q) {
      case kQuantityLeq: return pInfo.leq;
      case kQuantityLeqK: return pInfo.leqK;
      case kQuantityPeak: return pInfo.peak;
      default: return false;
    }
  };
  auto value = [&](const engine::TBlockDaten7& b, int q) {
    double v = 0;
    switch (q) {
      case kQuantityLeq: v = b.leq; break;
      case kQuantityLeqK: v = b.leqK; break;
      case kQuantityPeak: v = b.dBCMax; break;
      default: return QStringLiteral("---");
    }
    // A value prints only when its quantity is selected in pInfo and it is above zero; otherwise
    // "---".
    if (!flagOf(q) || !(v > 0)) return QStringLiteral("---");
    return levelText(v, 0, loc);
  };
  // One rectangle per band; cells 0–3 fill the upper line, cells 4–7 the lower one.
  auto band = [&](const QString (&cells)[8], const VFont& font) {
    const QRectF r(tableX, run.y, tableW, bandH);
    run.surface->drawRectangle(pen, r);
    for (int c = 0; c < 4; ++c) {
      const QRectF l1(tableX + c * colW, run.y + 0.1 * bandH, colW, lineH + 1);
      const QRectF l2(tableX + c * colW, run.y + 0.5 * bandH, colW, lineH + 1);
      run.surface->drawString(cells[c], font, l1, cell, run.bFont());
      run.surface->drawString(cells[4 + c], font, l2, cell, run.bFont());
    }
    run.y += bandH;
    run.lastH = bandH;
  };
  // The third lower cell shows the peak when peak is the third listed quantity, otherwise the
  // clipping count.
  const bool peakThird = pq.list[2] == kQuantityPeak;
  const QString header[8] = {T(texts::id::kDate, lang), T(texts::id::kDuration, lang), qLabel(pq.list[0]), qLabel(pq.list[1]),
                             T(texts::id::kStartHms, lang), T(texts::id::kEndHms, lang), peakThird ? d.GetPeakLabel(lang) : T(texts::id::kClipping, lang),
                             T(texts::id::kRemark, lang)};
  // Bands are not started below 75% of (page height + page top), which leaves room for the note
  // and what follows. Example: top 0 and height 842 give a limit of 631.5 points.
  const double limit = 0.75 * (run.page.height() + run.page.y());
  run.y += 0.015 * run.page.height();
  // When the header would pass the limit, the table starts on a new page.
  if (run.y + bandH > limit) run.pageBreak(*this);
  band(header, headFont);

  const std::vector<engine::TBlockDaten7> blocks = d.GetBlocks();
  bool star = false;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const engine::TBlockDaten7& b = blocks[i];
    // A block that would pass the limit moves to a new page, where the header is repeated after
    // 1.5% of space.
    if (run.y + bandH > limit) {
      run.pageBreak(*this);
      run.y += 0.015 * run.page.height();
      band(header, headFont);
    }
    const ZonedTimes::Walk::Block bt = times.block(b);
    const std::string rm = b.remark.str();
    // The remark's bytes are read as Latin-1.
    QString remark = QString::fromLatin1(rm.c_str(), qsizetype(rm.size()));
    // Intervals of deviating length get a star, and one note after the table explains it.
    if (IsDeltaRemark(rm)) {
      remark += QStringLiteral("*");
      star = true;
    }
    const QString third = peakThird ? (b.dBCMax > 0 ? levelText(b.dBCMax, 0, loc) : QStringLiteral("---"))
                                    : clippingText(b.clipCount, loc);
    const QString cells[8] = {dateText(b.start, lang),
                              bt.duration,
                              value(b, pq.list[0]),
                              value(b, pq.list[1]),
                              bt.start,
                              bt.end,
                              third,
                              remark};
    band(cells, run.fontNormal);
  }
  if (star) {
    run.y += 2;
    run.paragraph(*this, T(texts::id::kIntervalSizeNote, lang), run.fontNormal);
  }
}

// ---- graph page ----------------------------------------------------------------------------------------

GraphColours GraphColours::FromWinColours(quint32 leq, quint32 leqK, quint32 peak, quint32 grid) {
  // 0x00BBGGRR: the low byte is red, the next green, the third blue; the top byte is ignored.
  // Example: 0x00800000 gives red 0, green 0, blue 128.
  auto colour = [](quint32 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); };
  GraphColours c;
  c.leq = colour(leq);
  c.leqK = colour(leqK);
  c.peak = colour(peak);
  c.label = colour(grid);
  return c;
}

void TAuswertung::printGraphPage(Run& run, const TPrintInfo& gInfo, const PrintOptions& options, bool doNewPage) {
  // The graph gets a page of its own, turned to landscape where the device can turn pages.
  if ((doNewPage || run.pages == 0) && !startPage(run, true)) return;
  run.frame(*this);
  const QRectF& p = run.page;
  // The graph area runs from the first free line under the header down to 95% of the page.
  const double bottom = p.y() + 0.95 * p.height();
  const QRectF area(run.rl.x(), run.y, run.rl.width(), bottom - run.y);

  draw::TLeqGrafik graph(1.5);
  graph.SetBackColor(Qt::white);
  // The line width scales with the page: 842/1000 = 0.842 in landscape; 595 points gives 0.6, the
  // minimum.
  graph.SetWidth(std::max(0.6, p.width() / 1000.0));
  // Colour uses the user's colours with solid lines. Black-and-white draws all three curves black
  // and tells them apart by dash style: short-term dashed, peak dotted.
  if (gInfo.option) {
    graph.SetLabelColor(options.colours.label);
    graph.SetColorById(0, options.colours.peak);
    graph.SetColorById(1, options.colours.leqK);
    graph.SetColorById(2, options.colours.leq);
    graph.setLeqKurzDash(draw::DashStyle::Solid);
    graph.setPeakDash(draw::DashStyle::Solid);
  } else {
    graph.SetLabelColor(QColor(110, 110, 110));
    graph.SetColorById(0, Qt::black);
    graph.SetColorById(1, Qt::black);
    graph.SetColorById(2, Qt::black);
    graph.setLeqKurzDash(draw::DashStyle::Dash);
    graph.setPeakDash(draw::DashStyle::Dot);
  }
  // The clip keeps the graph inside its area. It is reset afterwards, because CountingSurface
  // passes clips on to the measuring surface.
  run.surface->setClip(area);
  graph.DrawGraph(*run.surface, run.d, run.lang, 1.0, true, options.highSpeed, gInfo.peak, gInfo.leqK, gInfo.leq,
                  true);
  run.surface->resetClip();
  run.surface->setSmoothing(true);
}

// ---- the print run -------------------------------------------------------------------------------------

PrintResult TAuswertung::printRun(Run& run, const TPrintInfo& pInfo, const TPrintInfo& gInfo,
                                  const TPrintInfo& eInfo, const PrintOptions& options) {
  TDaten& d = *run.d;
  const int langId = run.lang;
  // The quantity list and the file name are derived anew on every run, counting runs included.
  run.pq = ProtocolList(d);
  run.fileName = d.GetSaveName();
  // Reset on each run, so the counting run and the drawn run number their pages alike.
  seitenZahl = 1;

  // A busy printer ends the run before any page is started; the message is shown only when a
  // question target is given.
  if (options.printerBusy && options.printerBusy()) {
    if (options.questions) {
      record::MessageQuestion m;
      m.text = texts::fillText(T(texts::id::kPrinterBusy, langId), {options.printerName});
      m.title = T(texts::id::kPrinterBusyTitle, langId);
      m.centre = T(texts::id::kOk, langId);
      options.questions->ask(m);
    }
    return PrintResult::PrinterBusy;
  }
  // With nothing selected the run counts as printed, though no surface was opened and nothing was
  // finished.
  if (!pInfo.selected && !eInfo.selected && !gInfo.selected) return PrintResult::Printed;

  // The print time for every footer, taken from the record's clock.
  druckStartStr = dateHhMmText(d.clock().nowLocal(), langId);
  const QString title = T(texts::id::kReportTitle, langId) + QStringLiteral(" ") + d.GetVeranstaltung();
  // A PDF writer takes the title itself; nameDocument lets other devices name their job.
  if (auto* pdf = dynamic_cast<QPdfWriter*>(run.device)) pdf->setTitle(title);
  if (options.nameDocument) options.nameDocument(title);

  // Protocol, single values, graph, in this order; a later part starts a new page when an earlier
  // part was selected. A failure skips the remaining parts.
  if (pInfo.selected) printProtocolPages(run, pInfo, eInfo.selected, gInfo.selected);
  if (eInfo.selected && !run.failed)
    PrintProtokoll(run, run.fontNormal, run.fontBold, eInfo.option, eInfo.leq, eInfo.leqK, eInfo.peak,
                   pInfo.selected);
  if (gInfo.selected && !run.failed) printGraphPage(run, gInfo, options, pInfo.selected || eInfo.selected);

  // Success needs an opened surface, no failure, and a finish that succeeds.
  const bool ok = run.surface && !run.failed && run.surface->finish();
  return ok ? PrintResult::Printed : PrintResult::Failed;
}

int TAuswertung::countPages(draw::DrawSurface& measure, TDaten& d, int langId, const TPrintInfo& pInfo,
                            const TPrintInfo& gInfo, const TPrintInfo& eInfo) {
  // The run has no device, so orientation never changes while counting and every page stays
  // upright.
  CountingSurface counting(measure);
  Run run;
  run.surface = &counting;
  run.d = &d;
  run.lang = langId;
  // Zero during counting makes page headers use the short "Page n" form.
  totalPages = 0;
  // Empty options: no busy check, no message, no document naming.
  printRun(run, pInfo, gInfo, eInfo, PrintOptions{});  // nothing asked, nothing named
  // The graph's clip has reached the measuring surface through CountingSurface; it is cleared here
  // for the drawn run.
  measure.resetClip();
  // One less than seitenZahl is the number of pages framed.
  return seitenZahl - 1;
}

PrintResult TAuswertung::DoProt(QPagedPaintDevice& device, TDaten& DataL, int langId, const TPrintInfo& pInfo,
                                const TPrintInfo& gInfo, const TPrintInfo& eInfo, const PrintOptions& options) {
  // The page count first, laid out on a PDF of the device's upright page and resolution in memory:
  // the same geometry and text measures as the device, without a page of it being started.
  {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter layoutOnly(&sink);
    // The measuring PDF uses the device's logical resolution, or 600 when the device reports none.
    layoutOnly.setResolution(device.logicalDpiX() > 0 ? device.logicalDpiX() : 600);
    QPageLayout upright = device.pageLayout();
    // Counting is done upright; the graph still takes a single page.
    upright.setOrientation(QPageLayout::Portrait);
    layoutOnly.setPageLayout(upright);
    std::unique_ptr<draw::DrawSurface> measure = draw::OpenSurface(layoutOnly);
    if (measure) {
      measure->setPageUnit(draw::PageUnit::Point);
      const int total = countPages(*measure, DataL, langId, pInfo, gInfo, eInfo);
      // The measuring surface is released inside the block, before the writer and the buffer it
      // draws on are destroyed.
      measure.reset();
      totalPages = total;
    }
  }
  Run run;
  run.device = &device;
  run.d = &DataL;
  run.lang = langId;
  // startPage turns the device to landscape for the graph, so the caller's orientation is saved
  // here and put back after the run.
  const QPageLayout::Orientation callerOrientation = device.pageLayout().orientation();
  const PrintResult r = printRun(run, pInfo, gInfo, eInfo, options);
  // The run's own surface is released before the orientation is restored.
  run.ownSurface.reset();
  device.setPageOrientation(callerOrientation);
  return r;
}

PrintResult TAuswertung::DoProt(draw::DrawSurface& surface, TDaten& DataL, int langId, const TPrintInfo& pInfo,
                                const TPrintInfo& gInfo, const TPrintInfo& eInfo, const PrintOptions& options) {
  // Points are set before counting, so counting and drawing use the same units.
  surface.setPageUnit(draw::PageUnit::Point);
  // Counting runs on the caller's surface, through CountingSurface; the drawn run then starts on
  // the surface's current page.
  totalPages = countPages(surface, DataL, langId, pInfo, gInfo, eInfo);
  Run run;
  run.surface = &surface;
  run.d = &DataL;
  run.lang = langId;
  return printRun(run, pInfo, gInfo, eInfo, options);
}

PrintResult TAuswertung::DoProtPdf(const QString& path, TDaten& DataL, int langId, const TPrintInfo& pInfo,
                                   const TPrintInfo& gInfo, const TPrintInfo& eInfo, const PrintOptions& options) {
  // Written beside the name and renamed when whole: a failure never leaves half a PDF under the name,
  // and a file that was there stays.
  record::fileio::PendingFile file(path);
  // When the pending file cannot be prepared, nothing is written.
  if (!file.ok()) return PrintResult::Failed;
  PrintResult result = PrintResult::Failed;
  {
    // The writer lives inside the block, so it is destroyed, with its output ended, before
    // pdfComplete reads the file.
    QPdfWriter writer(file.tempName());
    writer.setCreator(T(texts::id::kProgramName, langId));
    writer.setResolution(600);
    // A4 upright with 8 mm margins at 600 dpi.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(8, 8, 8, 8),
                                     QPageLayout::Millimeter));
    result = DoProt(writer, DataL, langId, pInfo, gInfo, eInfo, options);
  }
  // A run reported as printed still fails when the file lacks its end mark.
  if (result == PrintResult::Printed && !pdfComplete(file.tempName())) result = PrintResult::Failed;
  // Only a complete file is committed under the target name.
  if (result == PrintResult::Printed && !file.commit()) result = PrintResult::Failed;
  return result;
}

}  // namespace report
