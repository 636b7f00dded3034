// The printed protocol: pages, texts and exceedance marks, checked on a recording surface and in real
// PDF files read back with poppler's tools.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <set>

#include "draw/vector_surface.h"
#include "record/daten.h"
#include "record/questions.h"
#include "report/auswertung.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "tests/report/report_fixtures.h"

namespace report {
namespace {

using report_test::At;
using report_test::kMinute;

// Records what is drawn, page by page; text is measured by a real surface over an A4 image at 72 dpi,
// so one pixel is one point.
class RecordingSurface final : public draw::DrawSurface {
 public:
  // One drawn string, tagged with the page that was current when it was drawn; strings drawn at a
  // point get a 1 by 1 rectangle at that point, so their centre and left edge both follow the
  // origin.
  struct Text {
    int page;
    QString text;
    QRectF rect;
  };
  // One outlined rectangle with its pen width; the tests find exceedance frames and the plot frame
  // among these.
  struct Rect {
    int page;
    QRectF rect;
    double width;
  };
  std::vector<Text> texts;
  std::vector<Rect> rects;
  // Starts at 1 and only newPage raises it, so after a run it equals the number of pages the
  // report opened.
  int page = 1;

  // 595 by 842 points is A4 upright at 72 dpi; image_ is declared before real_, so it is built
  // before real_ opens a surface over it, and that order must be kept.
  RecordingSurface() : image_(draw::NewSurfaceImage(QSize(595, 842), 72.0)), real_(draw::OpenSurface(image_)) {}

  // Unit, scale and clip go to the real surface so that measureString works in the same
  // coordinates the report sets up.
  void setPageUnit(draw::PageUnit u) override { real_->setPageUnit(u); }
  draw::PageUnit pageUnit() const override { return real_->pageUnit(); }
  void setPageScale(double s) override { real_->setPageScale(s); }
  double pageScale() const override { return real_->pageScale(); }
  double dpiX() const override { return real_->dpiX(); }
  // Clearing, smoothing, lines, fills and images are dropped, because the checks only look at
  // strings and outlined rectangles.
  void clear(const QColor&) override {}
  void setClip(const QRectF& r) override { real_->setClip(r); }
  void resetClip() override { real_->resetClip(); }
  QRectF visibleClipBounds() const override { return real_->visibleClipBounds(); }
  void setSmoothing(bool) override {}
  void setTextGridFit(bool) override {}
  void drawLine(const draw::VPen&, QPointF, QPointF) override {}
  void drawLines(const draw::VPen&, const QVector<QPointF>&) override {}
  // Only outlines are kept, with the pen width that tells the plot frame (width 2) from other
  // frames.
  void drawRectangle(const draw::VPen& pen, const QRectF& r) override { rects.push_back({page, r, pen.width}); }
  void fillRectangle(const draw::VBrush&, const QRectF&) override {}
  void drawString(const QString& t, const draw::VFont&, const QRectF& layout, const draw::VStringFormat&,
                  const draw::VBrush&) override {
    texts.push_back({page, t, layout});
  }
  void drawString(const QString& t, const draw::VFont&, QPointF origin, const draw::VStringFormat&,
                  const draw::VBrush&) override {
    // The 1 by 1 rectangle lets the containment and left-edge checks treat point-anchored text
    // like laid-out text.
    texts.push_back({page, t, QRectF(origin, QSizeF(1, 1))});
  }
  QRectF measureString(const QString& t, const draw::VFont& f, QSizeF layout,
                       const draw::VStringFormat& fmt) const override {
    // Measuring goes to the real surface, so line wrapping and page breaks come out as they would
    // on paper.
    return real_->measureString(t, f, layout, fmt);
  }
  void drawImage(const QImage&, const QRectF&) override {}
  // Always succeeds, so a run never stops for lack of pages.
  bool newPage() override {
    ++page;
    return true;
  }
  bool finish() override { return true; }

  // The end times of the single-value rows inside an exceedance frame, and the number of frames.
  std::set<QString> framedTimes(int* frames) const {
    std::set<QString> out;
    *frames = 0;
    for (const Rect& r : rects) {
      bool header = false;
      std::set<QString> inside;
      for (const Text& t : texts) {
        if (t.page != r.page || !r.rect.contains(t.rect.center())) continue;
        if (t.text == texts::MainText(texts::id::kTimeEnd, texts::kEnglish)) header = true;
        if (t.text.size() == 8 && t.text[2] == QLatin1Char(':')) inside.insert(t.text);
      }
      // These exclusions keep the table header and any box spanning most of the page from being
      // counted as a frame.
      if (header || inside.empty() || r.rect.height() > 200) continue;
      ++*frames;
      out.insert(inside.begin(), inside.end());
    }
    return out;
  }
  // Substring match; onPage 0 searches every page.
  bool has(const QString& text, int onPage = 0) const {
    for (const Text& t : texts)
      if ((onPage == 0 || t.page == onPage) && t.text.contains(text)) return true;
    return false;
  }

 private:
  QImage image_;
  std::unique_ptr<draw::DrawSurface> real_;
};

// Builds one part of the print request with Leq, short Leq and peak all switched on. In these
// tests the option flag of the single-values part (the last argument to DoProt) turns the
// exceedance frames on. The parts are passed in the order protocol, graph, single values.
TPrintInfo Part(bool selected, bool option = false) {
  TPrintInfo p;
  p.selected = selected;
  p.option = option;
  p.leq = p.leqK = p.peak = true;
  return p;
}

// Prints only the single values. The adjacent minutes 20:50 to 20:52 share one frame and 21:40
// gets its own, giving two frames. 21:10 is not framed, so a value equal to the limit counts as
// not above it.
TEST(PrintedValues, MarksFrameEachRunOfValuesAboveAJudgedLimit) {
  auto d = report_test::Concert();  // peaks over 135.05 dB at 20:50-20:52 and 21:40; 21:10 stands on it
  RecordingSurface s;
  TAuswertung a;
  ASSERT_EQ(a.DoProt(s, *d, texts::kEnglish, Part(false), Part(false), Part(true, true)), PrintResult::Printed);
  int frames = 0;
  EXPECT_EQ(s.framedTimes(&frames), (std::set<QString>{"20:50:00", "20:51:00", "20:52:00", "21:40:00"}));
  EXPECT_EQ(frames, 2);
  EXPECT_TRUE(s.has(texts::MainText(texts::id::kEndOfList, texts::kEnglish)));  // *** END OF LIST ***
  EXPECT_TRUE(s.has(QStringLiteral("Erika Mustermann")));

  // Without marks nothing is framed.
  RecordingSurface plain;
  // The same evaluator is reused with marks off; framedTimes resets the counter before counting.
  a.DoProt(plain, *d, texts::kEnglish, Part(false), Part(false), Part(true, false));
  plain.framedTimes(&frames);
  EXPECT_EQ(frames, 0);
}

// With 0 and with 3 decimals the result is the same: 135.6 at 20:03 and 135.51 at 20:05 are
// framed, while 135.4 and 135.5 are not. The 130.0 at 20:04 keeps the two apart, so they form two
// frames.
TEST(PrintedValues, PeakOnlyJudgedAtZeroAndThreeDecimals) {
  for (int nks : {0, 3}) {
    auto d = report_test::BaseRecord();
    d->SetNKS(nks);
    d->SetProtStatus(1, 1, 2);  // only the peak is judged; the Leq values are far over their limits
    const double t0 = d->GetStartTime();
    const double peaks[] = {135.4, 135.5, 135.6, 130.0, 135.51};
    // Value i+1 ends i+1 minutes after the start, so the five peaks fall on 20:01 to 20:05.
    for (int i = 0; i < 5; ++i) d->AddWert(report_test::Value(i + 1, t0 + (i + 1) * kMinute, 120.0, 125.0, peaks[i]));
    RecordingSurface s;
    TAuswertung a;
    a.DoProt(s, *d, texts::kGerman, Part(false), Part(false), Part(true, true));
    int frames = 0;
    EXPECT_EQ(s.framedTimes(&frames), (std::set<QString>{"20:03:00", "20:05:00"})) << nks;
    EXPECT_EQ(frames, 2) << nks;
  }
}

// DayLong holds a full day of minute values, 24 × 60 = 1440 rows, running from one date into the
// next.
TEST(PrintedValues, DateRowsAndPageBreaksOverMidnight) {
  auto d = report_test::DayLong();
  RecordingSurface s;
  TAuswertung a;
  // The C locale keeps locale-dependent formatting fixed, so the text checks do not depend on the
  // machine running the test.
  a.setLocale(QLocale::c());
  a.DoProt(s, *d, texts::kEnglish, Part(false), Part(false), Part(true));
  // Every value once, both days named, page numbers counting up from 1.
  int rows = 0;
  std::map<int, int> perPage;
  for (const auto& t : s.texts)
    if (t.text.size() == 8 && t.text[2] == QLatin1Char(':') && t.text[5] == QLatin1Char(':')) {
      ++rows;
      ++perPage[t.page];
    }
  EXPECT_EQ(rows, 1440);
  EXPECT_TRUE(s.has(QStringLiteral("2026-06-20")));
  // After the run seitenZahl is one past the last page drawn.
  EXPECT_EQ(a.seitenZahl - 1, s.page);
  // Every page says which of how many it is, the count laid out before the first page was drawn.
  EXPECT_EQ(a.totalPages, s.page);
  for (int p = 1; p <= s.page; ++p) EXPECT_TRUE(s.has(QStringLiteral("Page %1 of %2").arg(p).arg(s.page), p)) << p;
  // No page holds more than 45 value rows.
  for (const auto& [page, n] : perPage) EXPECT_LE(n, 45) << page;
}

// ---- real PDF files ------------------------------------------------------------------------------------

QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// Waits at most 60 s and returns only standard output decoded as UTF-8. A missing tool or a
// timeout yields whatever was read, possibly nothing, so the checks that follow fail instead of
// the test crashing.
QString RunTool(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the "Pages:" line of pdfinfo; mid(6) skips those six characters. Returns -1 if no such
// line is printed, for example for a file that cannot be read.
int PageCount(const QString& pdf) {
  const QString info = RunTool(Tool("pdfinfo"), {pdf});
  for (const QString& l : info.split(QLatin1Char('\n')))
    if (l.startsWith(QStringLiteral("Pages:"))) return l.mid(6).trimmed().toInt();
  return -1;
}

// -f and -l restrict the output to one page, "-" sends it to standard output, and -layout keeps
// each printed row on one text line.
QString PageText(const QString& pdf, int page) {
  return RunTool(Tool("pdftotext"), {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

class PrintedPdf : public ::testing::Test {
 protected:
  // GTEST_SKIP in SetUp skips the test body, so machines without any one of the three poppler
  // tools skip these tests instead of failing them.
  void SetUp() override {
    if (Tool("pdftotext").isEmpty() || Tool("pdfinfo").isEmpty() || Tool("pdftoppm").isEmpty())
      GTEST_SKIP() << "poppler-utils are not installed";
    ASSERT_TRUE(dir.isValid());
  }
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // Each test gets its own temporary directory, removed with the fixture, so the PDF files never
  // collide between tests.
  QTemporaryDir dir;
};

TEST_F(PrintedPdf, AllThreePartsInBothLanguages) {
  record::TDaten d;
  // LoadFromFile returns 0 on success.
  ASSERT_EQ(d.LoadFromFile(QStringLiteral(AURALON_TEST_DATA "/report/concert.rvm"), record::kLoadFull), 0);
  struct Case {
    int lang;
    const char* title;
    const char* page;
    const char* pages;
    const char* summary;
  } cases[] = {
      {texts::kEnglish, "Measurement Log", "Page %1 of 7",
       "This document contains 2 pages. Attachments: Single values, Graphic", "Summary of results"},
      {texts::kGerman, "Messprotokoll", "Seite %1 von 7",
       "Dieses Dokument besteht aus 2 Seiten. Anhänge: Einzelwerte, Grafik", "Ergebniszusammenfassung"},
  };
  for (const Case& c : cases) {
    // Each language writes its own file, so the checks on one cannot read the other's output.
    const QString pdf = path(c.lang == texts::kGerman ? "de.pdf" : "en.pdf");
    TAuswertung a;
    TPrintInfo p = Part(true);
    p.l120 = p.lFull = true;
    ASSERT_EQ(a.DoProtPdf(pdf, d, c.lang, p, Part(true), Part(true, true)), PrintResult::Printed);
    // Two protocol pages, four pages of single values (120 values), one graph page.
    ASSERT_EQ(PageCount(pdf), 7) << c.lang;
    // Every one of the seven pages must carry the title, its "page n of 7" line and the file-name
    // label followed by the record's file name.
    for (int page = 1; page <= 7; ++page) {
      const QString text = PageText(pdf, page);
      EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << c.lang << " page " << page;
      EXPECT_TRUE(text.contains(QString::fromUtf8(c.page).arg(page))) << c.lang << " page " << page;
      // The label comes from the same text table the report uses, so this check follows the
      // wording of each language.
      EXPECT_TRUE(text.contains(texts::MainText(texts::id::kReportFileName, c.lang) + "harbour_nights.rvm")) << page;
    }
    const QString first = PageText(pdf, 1);
    for (const char* key : {"Harbour Nights", "Elbe Events GmbH", "Schallmess Nord", "Hafenstraße 12, 20457 Hamburg",
                            "Limiter on the master bus", "Auralon 2026, Version: 1.2.0.0"})
      EXPECT_TRUE(first.contains(QString::fromUtf8(key))) << c.lang << " " << key;
    const QString second = PageText(pdf, 2);
    EXPECT_TRUE(second.contains(QString::fromUtf8(c.summary))) << c.lang;
    EXPECT_TRUE(second.contains(QString::fromUtf8(c.pages))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("136 dB"))) << c.lang;  // the peak maximum
    EXPECT_TRUE(second.contains(QStringLiteral("Delta: 3.1%*"))) << c.lang;
    // Only the first 30 characters are compared, so wrapping further on in the note does not
    // affect the check.
    EXPECT_TRUE(second.contains(texts::MainText(texts::id::kIntervalSizeNote, c.lang).left(30))) << c.lang;
    // Page 3 opens the single values with their column header; page 6 is the last values page and
    // ends with the end-of-list text.
    EXPECT_TRUE(PageText(pdf, 3).contains(texts::MainText(texts::id::kTimeEnd, c.lang))) << c.lang;
    EXPECT_TRUE(PageText(pdf, 6).contains(texts::MainText(texts::id::kEndOfList, c.lang))) << c.lang;
    // The graph page is turned sideways; the others stand upright.
    EXPECT_TRUE(RunTool(Tool("pdfinfo"), {"-f", "7", "-l", "7", pdf}).contains(QRegularExpression("Page +7 size: +842 x 595"))) << c.lang;
    EXPECT_TRUE(RunTool(Tool("pdfinfo"), {"-f", "1", "-l", "1", pdf}).contains(QRegularExpression("Page +1 size: +595 x 842"))) << c.lang;
  }
}

// The dark pixels of one page rendered at 60 dpi.
long DarkPixels(const QString& pdf, int page, const QString& prefix) {
  // -singlefile makes pdftoppm write prefix.png with no page suffix, which is the name read back
  // below; -gray renders in grey levels only.
  RunTool(Tool("pdftoppm"), {"-r", "60", "-gray", "-png", "-f", QString::number(page), "-l", QString::number(page),
                         "-singlefile", pdf, prefix});
  QImage img(prefix + ".png");
  long n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 100 ? 1 : 0;
  return n;
}

TEST_F(PrintedPdf, MarkedExceedancesShowOnThePage) {
  auto d = report_test::Concert();
  TAuswertung a;
  ASSERT_EQ(a.DoProtPdf(path("marked.pdf"), *d, texts::kEnglish, Part(false), Part(false), Part(true, true)),
            PrintResult::Printed);
  ASSERT_EQ(a.DoProtPdf(path("plain.pdf"), *d, texts::kEnglish, Part(false), Part(false), Part(true, false)),
            PrintResult::Printed);
  // Four pages of single values, with nothing else printed.
  ASSERT_EQ(PageCount(path("marked.pdf")), 4);
  // Page 2 holds 20:50 to 20:52: the frame darkens it; page 1 has no exceedance and stays the same.
  const long marked2 = DarkPixels(path("marked.pdf"), 2, path("m2"));
  const long plain2 = DarkPixels(path("plain.pdf"), 2, path("p2"));
  // The frame must add more than 200 dark pixels to page 2, a margin beyond what small rendering
  // differences could cause.
  EXPECT_GT(marked2, plain2 + 200);
  // Equal counts show that the marks change nothing on a page with no exceedance.
  EXPECT_EQ(DarkPixels(path("marked.pdf"), 1, path("m1")), DarkPixels(path("plain.pdf"), 1, path("p1")));
}

TEST_F(PrintedPdf, AttachmentSentenceNamesWhatFollows) {
  auto d = report_test::Concert();
  struct Case {
    bool values, graph;
    int pages;
    const char* sentence;
  } cases[] = {
      {false, false, 2, "This document contains 2 pages.\n"},
      {true, false, 6, "This document contains 2 pages. Attachment: Single values"},
      {false, true, 3, "This document contains 2 pages. Attachment: Graphic"},
  };
  for (const Case& c : cases) {
    TAuswertung a;
    // All cases write the same file; each run overwrites the previous one before it is read.
    const QString pdf = path("attach.pdf");
    ASSERT_EQ(a.DoProtPdf(pdf, *d, texts::kEnglish, Part(true), Part(c.graph), Part(c.values)), PrintResult::Printed);
    EXPECT_EQ(PageCount(pdf), c.pages);
    // Read without -layout, so the sentence comes out as running text.
    const QString text = RunTool(Tool("pdftotext"), {"-f", "2", "-l", "2", pdf, "-"});
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.sentence))) << c.sentence << "\n" << text.toStdString();
  }
}

TEST_F(PrintedPdf, GraphAloneIsOneLandscapePage) {
  auto d = report_test::Concert();
  TAuswertung a;
  ASSERT_EQ(a.DoProtPdf(path("graph.pdf"), *d, texts::kGerman, Part(false), Part(true, true), Part(false)),
            PrintResult::Printed);
  // A graph printed alone forms a document of its own, numbered from page 1.
  EXPECT_EQ(PageCount(path("graph.pdf")), 1);
  const QString text = PageText(path("graph.pdf"), 1);
  EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von 1")));
  EXPECT_TRUE(text.contains(QStringLiteral("LAeq5s")));  // the graph's legend
  // Without a page range pdfinfo prints the size of the first page as "Page size:".
  EXPECT_TRUE(RunTool(Tool("pdfinfo"), {path("graph.pdf")}).contains(QRegularExpression("Page size: +842 x 595")));
}

// The graph printed in colour takes the print colours chosen under the options, and its legend names
// the quantities by their labels; the dB labels stand clear of the plot's frame.
TEST_F(PrintedPdf, GraphTakesThePrintColoursAndTheQuantitiesLabels) {
  auto d = report_test::Concert();
  PrintOptions o;
  // The values are read as Windows colours, whose bytes run blue, green, red from the low end; so
  // 0x00FFFF is yellow and 0xFFFF00 is cyan.
  o.colours = GraphColours::FromWinColours(0xFF00FF, 0x00FFFF, 0xFFFF00, 0x808080);  // magenta, yellow, cyan
  TAuswertung a;
  ASSERT_EQ(a.DoProtPdf(path("coloured.pdf"), *d, texts::kEnglish, Part(false), Part(true, true), Part(false), o),
            PrintResult::Printed);
  ASSERT_EQ(a.DoProtPdf(path("default.pdf"), *d, texts::kEnglish, Part(false), Part(true, true), Part(false)),
            PrintResult::Printed);
  // Counts pixels whose summed distance from the wanted colour over red, green and blue is below
  // 60. The rendered page is also saved to the working directory as print_graph_<name>.png;
  // section('.', 0, 0) cuts the name at its first dot.
  auto pixels = [&](const char* pdf, const QColor& want) {
    const QString prefix = path(pdf) + ".page";
    RunTool(Tool("pdftoppm"), {"-r", "60", "-png", "-singlefile", path(pdf), prefix});
    QImage img(prefix + ".png");
    img.save(QDir::current().filePath(QStringLiteral("print_graph_%1.png").arg(QString::fromLatin1(pdf).section('.', 0, 0))));
    long n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        n += std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) + std::abs(c.blue() - want.blue()) < 60;
      }
    return n;
  };
  const QColor magenta(255, 0, 255), cyan(0, 255, 255);
  EXPECT_GT(pixels("coloured.pdf", magenta), 100) << "the Leq in the chosen colour";
  EXPECT_GT(pixels("coloured.pdf", cyan), 100) << "the peak in the chosen colour";
  // The default print colours contain no magenta, so the colour found above must come from the
  // options.
  EXPECT_EQ(pixels("default.pdf", magenta), 0);
  const QString text = PageText(path("coloured.pdf"), 1);
  for (const QString& label : {d->GetLEQLabel(texts::kEnglish), d->GetLEQKLabel(texts::kEnglish), d->GetPeakLabel(texts::kEnglish)})
    EXPECT_TRUE(text.contains(label)) << label.toStdString() << "\n" << text.toStdString();
  // The legend must use the record's labels; the bare words LEQ or PEAK must never appear on their
  // own.
  EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\b(LEQ|PEAK)\\b")))) << text.toStdString();

  // On a recording surface: every dB label ends before the frame of the plot (the widest rectangle
  // drawn 2 units wide on the graph page) with room to spare.
  RecordingSurface s;
  TAuswertung b;
  ASSERT_EQ(b.DoProt(s, *d, texts::kEnglish, Part(false), Part(true, true), Part(false)), PrintResult::Printed);
  QRectF plot;
  for (const auto& r : s.rects)
    if (std::abs(r.width - 2.0) < 0.01 && r.rect.width() > plot.width()) plot = r.rect;
  ASSERT_GT(plot.width(), 100);
  int labels = 0;
  for (const auto& t : s.texts)
    if (t.text.endsWith(QStringLiteral("dB")) && t.rect.center().y() > plot.top() && t.rect.center().y() < plot.bottom()) {
      ++labels;
      // For a point-anchored string the rectangle's left edge is its origin, where a right-aligned
      // label ends; it must end more than 3 units before the frame.
      EXPECT_LT(t.rect.left(), plot.left() - 1.0 - 2.0) << t.text.toStdString();  // right-aligned at its origin
    }
  // More than two labels must lie vertically within the plot, so the loop cannot pass without
  // checking anything.
  EXPECT_GT(labels, 2);
}

// The busy printer is reported before any page is started: the result is PrinterBusy, nothing is
// drawn, and exactly one question is asked, naming the printer.
TEST(PrintRun, BusyPrinterStopsBeforeAnythingIsPrinted) {
  auto d = report_test::Concert();
  record::ScriptedQuestions q;
  PrintOptions o;
  o.printerName = QStringLiteral("Office laser");
  o.printerBusy = [] { return true; };
  o.questions = &q;
  RecordingSurface s;
  TAuswertung a;
  EXPECT_EQ(a.DoProt(s, *d, texts::kEnglish, Part(true), Part(true), Part(true), o), PrintResult::PrinterBusy);
  EXPECT_TRUE(s.texts.empty());
  ASSERT_EQ(q.asked.size(), 1);
  EXPECT_EQ(q.asked[0].text, QStringLiteral("The printer Office laser is still printing."));
  EXPECT_EQ(q.asked[0].title, texts::MainText(texts::id::kPrinterBusyTitle, texts::kEnglish));
}

TEST(PrintRun, DocumentIsNamedAfterTheEventBeforeTheFirstPage) {
  auto d = report_test::Concert();
  RecordingSurface s;
  PrintOptions o;
  QStringList names;
  // Starts at 1, so the check below fails if the callback never runs; inside the callback it
  // records how much had already been drawn.
  size_t drawnBefore = 1;
  o.nameDocument = [&](const QString& title) {
    names << title;
    drawnBefore = s.texts.size() + s.rects.size();
  };
  TAuswertung a;
  ASSERT_EQ(a.DoProt(s, *d, texts::kEnglish, Part(true), Part(false), Part(false), o), PrintResult::Printed);
  EXPECT_EQ(names, QStringList{QStringLiteral("Auralon report Harbour Nights")});
  EXPECT_EQ(drawnBefore, 0u);

  // A busy printer prints nothing, so there is no document to name.
  names.clear();
  // The options keep the naming callback, so an empty name list shows the callback was never
  // reached.
  o.printerBusy = [] { return true; };
  RecordingSurface busy;
  EXPECT_EQ(a.DoProt(busy, *d, texts::kEnglish, Part(true), Part(false), Part(false), o), PrintResult::PrinterBusy);
  EXPECT_TRUE(names.isEmpty());
}

// BaseRecord holds no values, yet all three parts are printed, and the values part still ends with
// the end-of-list text.
TEST(PrintRun, RecordWithoutValuesStillPrintsEveryPart) {
  auto d = report_test::BaseRecord();
  d->SetUnterzeichner(QString());
  RecordingSurface s;
  TAuswertung a;
  ASSERT_EQ(a.DoProt(s, *d, texts::kEnglish, Part(true), Part(true), Part(true, true)), PrintResult::Printed);
  EXPECT_EQ(s.page, 4);  // two protocol pages, the empty list, the graph
  EXPECT_TRUE(s.has(QStringLiteral("Page 4 of 4"), 4));
  EXPECT_TRUE(s.has(texts::MainText(texts::id::kEndOfList, texts::kEnglish), 3));
  EXPECT_TRUE(s.has(QStringLiteral("This document contains 2 pages. Attachments: Single values, Graphic"), 2));
  // Without a signatory the closing paragraph names the role alone.
  bool alone = false;
  // Exact equality: the role text stands alone, with no name appended.
  for (const auto& t : s.texts) alone = alone || t.text == texts::MainText(texts::id::kSignatory, texts::kEnglish);
  EXPECT_TRUE(alone);
}

// A path in a folder that does not exist cannot be written, and DoProtPdf reports Failed instead
// of Printed.
TEST(PrintRun, PdfThatCannotBeWrittenFails) {
  auto d = report_test::Concert();
  TAuswertung a;
  EXPECT_EQ(a.DoProtPdf(QStringLiteral("/nonexistent-folder/x.pdf"), *d, texts::kEnglish, Part(true), Part(false),
                        Part(false)),
            PrintResult::Failed);
}


// ---- the protocol in the reader's language ---------------------------------------------------------------

// Every text the printed protocol pages of the concert record show, in reading order.
QStringList PrintedProtocol(int lang) {
  auto d = report_test::Concert();
  RecordingSurface s;
  TAuswertung a;
  a.setLocale(QLocale::c());
  EXPECT_EQ(a.DoProt(s, *d, lang, Part(true), Part(false), Part(true)), PrintResult::Printed);
  QStringList out;
  for (const auto& t : s.texts) out << t.text;
  return out;
}

// Counts the strings that match anywhere within them.
int Matching(const QStringList& texts, const QRegularExpression& re) {
  int n = 0;
  for (const QString& t : texts) n += re.match(t).hasMatch() ? 1 : 0;
  return n;
}

TEST(PrintedProtocol, DatesFollowThePrintLanguageWithFourDigitYears) {
  static const QRegularExpression kGermanDate(QStringLiteral(R"(\b\d\d\.\d\d\.\d{4}\b)"));
  static const QRegularExpression kIsoDate(QStringLiteral(R"(\b\d{4}-\d\d-\d\d\b)"));
  // Matches a one- or two-digit day and month with a two-digit year, separated by dots or slashes.
  // A four-digit year such as 20.06.2026 is not caught, because no word boundary falls inside
  // "2026". The lookahead also excludes numbers that continue with a dot or a digit.
  static const QRegularExpression kShortYear(QStringLiteral(R"(\b\d{1,2}[./]\d{1,2}[./]\d\d\b(?![.\d]))"));
  const QStringList german = PrintedProtocol(texts::kGerman);
  const QStringList english = PrintedProtocol(texts::kEnglish);
  EXPECT_GT(Matching(german, kGermanDate), 0);
  EXPECT_EQ(Matching(german, kIsoDate), 0) << german.join('|').toStdString();
  EXPECT_GT(Matching(english, kIsoDate), 0);
  EXPECT_EQ(Matching(english, kGermanDate), 0) << english.join('|').toStdString();
  // Neither language may print a date with a two-digit year.
  for (const QStringList* l : {&german, &english}) EXPECT_EQ(Matching(*l, kShortYear), 0) << l->join('|').toStdString();
}

TEST(PrintedProtocol, GivenCalibrationNamesNoCalibratorAndNoCheck) {
  for (int lang : {texts::kGerman, texts::kEnglish}) {
    auto d = report_test::Concert();
    // A given calibration value with an empty text and both offset times at zero.
    d->SetCalArt(record::kCalArtGiven);
    d->SetCalText(QString());
    d->SetOffTimeVor(0.0);
    d->SetOffTimeNach(0.0);
    RecordingSurface s;
    TAuswertung a;
    a.setLocale(QLocale::c());
    ASSERT_EQ(a.DoProt(s, *d, lang, Part(true), Part(false), Part(false)), PrintResult::Printed);
    QStringList shown;
    for (const auto& t : s.texts) shown << t.text;
    EXPECT_TRUE(shown.contains(texts::MainText(texts::id::kCalibrationValueGiven, lang))) << shown.join('|').toStdString();
    // None of these texts about a calibrator or a calibration check may appear on the protocol.
    for (int id : {texts::id::kCalibratorUsed, texts::id::kNoValidData, texts::id::kVerification, texts::id::kReferenceLevel,
                   texts::id::kNotDone})
      EXPECT_FALSE(shown.contains(texts::MainText(id, lang))) << lang << " " << id;
  }
}

// Passes once every row the protocol prints has its German wording.
TEST(PrintedProtocol, GermanProtocolHasNoEnglishRow) {
  const QStringList german = PrintedProtocol(texts::kGerman);
  // Each pair holds a text id and its English wording; no German string may contain any of these
  // wordings.
  for (const auto& [id, english] : report_test::EnglishOnlyRows())
    for (const QString& t : german) EXPECT_FALSE(t.contains(english)) << id << ": " << t.toStdString();
}

}  // namespace
}  // namespace report
