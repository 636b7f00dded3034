#pragma once
// TAuswertung (with TPrintInfo): the measurement protocol of a finished measurement record. Two forms: the text
// protocol (one line per entry, tab-separated label and value) and the printed protocol (protocol
// pages, the single-value list with its exceedance marks, and the level-history graph), drawn through
// the vector drawing surface in points onto a printer or into a PDF file.
//
// The protocol states no verdict: for every quantity the regulation limits it sets the permitted
// level beside the highest level measured, lists every interval block and, in the single-value list,
// frames each value above its limit. One object serves one protocol run.

#include <QColor>
#include <QLocale>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "draw/vector_surface.h"

class QPagedPaintDevice;

namespace record {
class TDaten;
class Questions;
}  // namespace record

namespace report {

// What to print of one print part. Stored packed into one byte (bit 0 option ... bit 7 valSet).
struct TPrintInfo {
  bool option = false;    // single values: mark exceedances; graph: coloured; protocol: unused
  bool selected = false;  // print this part
  bool leq = false;       // long-term Leq
  bool leqK = false;      // short-term Leq
  bool peak = false;      // peak level
  bool l120 = false;      // the 120-minute Leq
  bool lFull = false;     // the Leq of the whole measurement
  bool valSet = false;    // confirmed by the user at least once

  static TPrintInfo FromByte(int packed);
  int ToByte() const;
};
static_assert(sizeof(TPrintInfo) == 8);

// The colours of a graph printed in colour: the print colours the user chose (defaults navy, lime,
// red and grey). `label` is the colour of the grid and its time labels.
struct GraphColours {
  QColor label{128, 128, 128};
  QColor leq{0, 0, 128};
  QColor leqK{0, 255, 0};
  QColor peak{255, 0, 0};
  // From the stored print colours, Windows colour values 0x00BBGGRR.
  static GraphColours FromWinColours(quint32 leq, quint32 leqK, quint32 peak, quint32 grid);
};

// What a print run needs besides the record and the three part selections.
struct PrintOptions {
  bool highSpeed = false;         // passed on to the graph: no anti-aliasing
  GraphColours colours;           // used when the graph is printed in colour
  QString printerName;            // named in the busy message
  std::function<bool()> printerBusy;  // a busy printer stops the run before anything is printed
  record::Questions* questions = nullptr;  // where the busy message goes
  // Handed the document's title before the first page is drawn, so that the device the caller set up
  // (a printer) can name its job after the event. A PDF writer takes the title as its own.
  std::function<void(const QString& title)> nameDocument;
};

enum class PrintResult { Printed, PrinterBusy, Failed };

// Quantities of the protocol: 0 long-term Leq, 1 short-term Leq, 2 peak.
inline constexpr int kQuantityLeq = 0;
inline constexpr int kQuantityLeqK = 1;
inline constexpr int kQuantityPeak = 2;

// The judgement derived from a record at the start of every run.
struct ProtocolQuantities {
  std::array<int, 3> list{-1, -1, -1};  // quantities in the protocol, in order; -1 = empty
  bool useA = false, useC = false, useZ = false;  // weightings of the listed quantities
  int count() const;
};
ProtocolQuantities ProtocolList(const record::TDaten& d);

// The label of quantity q as the record builds it ("LAeq30min (Fixed)", "LAeq5s", "LCpeak").
QString QuantityLabel(const record::TDaten& d, int q, int langId);
// The calibrator of the function checks: the one of the check after the measurement when that was
// made, the calibration's own when the calibration stands for the check before; a device that is not
// known reads "---", never a word that says the check was not done.
QString CheckDevice(const record::TDaten& d);
// The calibrator of the calibration, by the same rule.
QString CalibrationDevice(const record::TDaten& d);
// An interval remark written when the interval's length deviated from the expected one.
bool IsDeltaRemark(const std::string& remark);

// True when a stored value exceeds the real limit of at least one judged quantity (informative
// quantities never count).
struct ExceedanceRule {
  bool judged[3] = {false, false, false};
  double realLimit[3] = {0, 0, 0};
  static ExceedanceRule FromRecord(const record::TDaten& d);
  bool exceeds(double leq, double leqK, double peak) const;
};

class TAuswertung {
 public:
  TAuswertung();
  ~TAuswertung();
  TAuswertung(const TAuswertung&) = delete;
  TAuswertung& operator=(const TAuswertung&) = delete;

  // The text protocol in language `langId`; empty without a loaded record. Lines hold label and
  // value separated by tabs.
  QStringList MemoProtokoll(const record::TDaten* Daten, int langId) const;

  // Prints the selected parts as one document onto a paged device (a PDF writer or a printer the
  // caller has set up). Pages are A4-like in points; the graph page is turned to landscape.
  PrintResult DoProt(QPagedPaintDevice& device, record::TDaten& DataL, int langId, const TPrintInfo& pInfo,
                     const TPrintInfo& gInfo, const TPrintInfo& eInfo, const PrintOptions& options = {});
  // The same onto a surface the caller keeps (a page preview, a test): pages keep the surface's
  // orientation, so the graph is drawn upright into the page's free area.
  PrintResult DoProt(draw::DrawSurface& surface, record::TDaten& DataL, int langId, const TPrintInfo& pInfo,
                     const TPrintInfo& gInfo, const TPrintInfo& eInfo, const PrintOptions& options = {});
  // The same into a PDF file (A4, 600 dpi).
  PrintResult DoProtPdf(const QString& path, record::TDaten& DataL, int langId, const TPrintInfo& pInfo,
                        const TPrintInfo& gInfo, const TPrintInfo& eInfo, const PrintOptions& options = {});

  // Number of the next page to be started; 1 at the start of every run.
  int seitenZahl = 1;
  // Pages of the whole run, laid out before the first page is drawn ("Page x of y"); 0 while counting.
  int totalPages = 0;
  // Start of the latest print run (short date and hh:mm).
  QString druckStartStr;

  // Numbers follow the protocol's language (a German protocol writes "99,0 dB") unless a locale is set.
  void setLocale(const QLocale& locale) { locale_ = locale; }
  QLocale numberLocale(int langId) const {
    if (locale_) return *locale_;
    return langId == 1 ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English, QLocale::UnitedKingdom);
  }

 private:
  struct Run;
  struct ProtocolPages;
  struct ValueList;

  // Draws the frame of a new page and returns the first free line below its header.
  QRectF NewPage(draw::DrawSurface& gra, const QRectF& fullR, const draw::VFont& ftb, const QString& dateiName,
                 bool eigeneVorgaben, int laId);
  void printProtocolPages(Run& run, const TPrintInfo& pInfo, bool valuesSelected, bool graphSelected);
  void PrintProtokoll(Run& run, const draw::VFont& FontNormal, const draw::VFont& FontBold, bool isMarkMax, bool bwLeq,
                      bool bwLeqk, bool bwPeak, bool doNewPage);
  void printIntervalTable(Run& run, const TPrintInfo& pInfo);
  void printGraphPage(Run& run, const TPrintInfo& gInfo, const PrintOptions& options, bool doNewPage);

  // Starts the next page (the first one opens the surface); false when the device fails.
  bool startPage(Run& run, bool landscape);
  PrintResult printRun(Run& run, const TPrintInfo& pInfo, const TPrintInfo& gInfo, const TPrintInfo& eInfo,
                       const PrintOptions& options);
  // Lays the run out on a surface that only measures (page geometry and text sizes of `measure`) and
  // answers the number of pages it takes.
  int countPages(draw::DrawSurface& measure, record::TDaten& d, int langId, const TPrintInfo& pInfo,
                 const TPrintInfo& gInfo, const TPrintInfo& eInfo);

  // GDI-like settings of the protocol run.
  draw::VStringFormat sfCenter, sfUL, sfUR;
  draw::VBrush bFont{Qt::black};
  draw::VFont fText{QStringLiteral("Arial"), 25, false};
  draw::VFont fGraph{QStringLiteral("ARIAL"), 7, false};
  std::optional<QLocale> locale_;
};

}  // namespace report
