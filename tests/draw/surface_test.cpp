// The vector drawing surface: units, text measuring, images, PDF output.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "draw/vector_surface.h"

namespace {

// QGuiApplication keeps references to these, so they must outlive it.
int argc_ = 1;
char arg0_[] = "draw_surface_tests";
char* argv_[] = {arg0_, nullptr};

class Surface : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A single application object serves the whole suite, and no second one is made if one already
    // exists.
    if (!QCoreApplication::instance()) new QGuiApplication(argc_, argv_);
  }
};

TEST_F(Surface, PointUnitMapsToDevicePixels) {
  // A point is 1/72 inch, so the 72 × 36 point rectangle covers dpi × dpi/2 device pixels. At 144
  // dpi that is 144 × 72. The probes sit 2 px inside and outside its edges.
  for (double dpi : {96.0, 144.0, 300.0}) {
    QImage img = draw::NewSurfaceImage(QSize(400, 400), dpi);
    auto s = draw::OpenSurface(img);
    ASSERT_TRUE(s);
    s->setPageUnit(draw::PageUnit::Point);
    // With smoothing off there are no blended edge pixels, so the probes near the edges read pure
    // red or white.
    s->setSmoothing(false);
    s->fillRectangle({Qt::red}, QRectF(0, 0, 72, 36));  // one inch by half an inch
    // This is read before finish(). In points, 400 px at 96 dpi is 400 × 72 / 96 = 300.
    const QRectF bounds = s->visibleClipBounds();
    ASSERT_TRUE(s->finish());
    const int px = int(dpi);
    EXPECT_EQ(img.pixelColor(px - 2, px / 2 - 2), QColor(Qt::red)) << dpi;
    EXPECT_EQ(img.pixelColor(px + 2, 2), QColor(Qt::white)) << dpi;
    EXPECT_EQ(img.pixelColor(2, px / 2 + 2), QColor(Qt::white)) << dpi;
    EXPECT_NEAR(bounds.width(), 400 * 72.0 / dpi, 1e-6);
  }
}

TEST_F(Surface, PageScaleAndClip) {
  QImage img = draw::NewSurfaceImage(QSize(200, 100));
  auto s = draw::OpenSurface(img);
  // A scale of 2 makes one page unit two device pixels, so the 200 × 100 image shows 100 × 50
  // units.
  s->setPageScale(2.0);
  EXPECT_DOUBLE_EQ(s->pageScale(), 2.0);
  EXPECT_EQ(s->visibleClipBounds(), QRectF(0, 0, 100, 50));
  // The clip is in page units, and visibleClipBounds reports it unchanged. The fill below lands
  // only in device pixels 20 to 60.
  s->setClip(QRectF(10, 10, 20, 20));
  EXPECT_EQ(s->visibleClipBounds(), QRectF(10, 10, 20, 20));
  s->fillRectangle({Qt::blue}, QRectF(0, 0, 100, 50));
  s->resetClip();
  EXPECT_EQ(s->visibleClipBounds(), QRectF(0, 0, 100, 50));
  s->finish();
  EXPECT_EQ(img.pixelColor(30, 30), QColor(Qt::blue));
  EXPECT_EQ(img.pixelColor(70, 30), QColor(Qt::white));  // outside the clip (35 in page units)
}

TEST_F(Surface, FontSizesArePointsWhateverTheUnit) {
  QImage lo = draw::NewSurfaceImage(QSize(100, 100), 96);
  QImage hi = draw::NewSurfaceImage(QSize(100, 100), 300);
  auto a = draw::OpenSurface(lo);
  auto b = draw::OpenSurface(hi);
  a->setPageUnit(draw::PageUnit::Point);
  b->setPageUnit(draw::PageUnit::Point);
  const draw::VFont f{"Arial", 12, false};
  const QRectF ra = a->measureString("Level history 94.2 dB", f, {}, {});
  const QRectF rb = b->measureString("Level history 94.2 dB", f, {}, {});
  EXPECT_GT(ra.width(), 60);
  // The tolerances (6% wide, 15% high) leave room for glyph metrics that differ between 96 and 300
  // dpi rasterisation.
  EXPECT_NEAR(ra.width(), rb.width(), ra.width() * 0.06);
  EXPECT_NEAR(ra.height(), rb.height(), ra.height() * 0.15);
  // In pixels on a 300 dpi device the same text is 300/72 times as wide.
  b->setPageUnit(draw::PageUnit::Pixel);
  const QRectF rp = b->measureString("Level history 94.2 dB", f, {}, {});
  // Point width times 300/72 is the width in device pixels at 300 dpi.
  EXPECT_NEAR(rp.width(), rb.width() * 300 / 72, rp.width() * 0.03);
  // A bigger font is wider; a narrow layout wraps onto more lines.
  EXPECT_GT(a->measureString("Level history 94.2 dB", {"Arial", 24, false}, {}, {}).width(), ra.width() * 1.8);
  // The unwrapped text is wider than 60 (checked above), so a 60-wide layout must break it onto at
  // least two lines.
  const QRectF wrapped = a->measureString("Level history 94.2 dB", f, QSizeF(60, 0), {});
  EXPECT_GT(wrapped.height(), ra.height() * 1.8);
  a->finish();
  b->finish();
}

TEST_F(Surface, StringAlignmentPlacesTextInTheRectangle) {
  // Where does the ink land? Far alignment puts it in the right part, near in the left.
  auto inkColumns = [](draw::StringAlign h) {
    QImage img = draw::NewSurfaceImage(QSize(300, 40));
    auto s = draw::OpenSurface(img);
    draw::VStringFormat fmt;
    fmt.horizontal = h;
    fmt.line = draw::StringAlign::Centre;
    s->drawString("MMM", {"Arial", 12, true}, QRectF(0, 0, 300, 40), fmt, {Qt::black});
    s->finish();
    int minX = 300, maxX = -1;
    // Every pixel darker than mid-grey widens the ink span. If nothing is drawn, minX stays 300
    // and maxX stays −1, so the near and far checks fail.
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 300; ++x)
        if (qGray(img.pixel(x, y)) < 128) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
    return std::pair(minX, maxX);
  };
  auto near = inkColumns(draw::StringAlign::Near);
  auto centre = inkColumns(draw::StringAlign::Centre);
  auto far = inkColumns(draw::StringAlign::Far);
  EXPECT_LT(near.first, 10);
  EXPECT_GT(far.second, 290);
  // The midpoint of the centred ink must lie within 6 px of the rectangle's centre at 150.
  EXPECT_NEAR((centre.first + centre.second) / 2.0, 150, 6);
}

TEST_F(Surface, PolylineAndDashes) {
  QImage img = draw::NewSurfaceImage(QSize(100, 20));
  auto s = draw::OpenSurface(img);
  s->setSmoothing(false);
  // Three points make two joined segments along row 5.
  s->drawLines({Qt::black, 2, draw::DashStyle::Solid}, {{0, 5}, {50, 5}, {99, 5}});
  s->drawLine({Qt::black, 2, draw::DashStyle::Dash}, {0, 15}, {99, 15});
  s->finish();
  // The solid row must be dark almost end to end. A dashed count strictly between 30 and 90 shows
  // both dashes and gaps.
  int solid = 0, dashed = 0;
  for (int x = 0; x < 100; ++x) {
    solid += qGray(img.pixel(x, 5)) < 128;
    dashed += qGray(img.pixel(x, 15)) < 128;
  }
  EXPECT_GE(solid, 98);
  EXPECT_GT(dashed, 30);
  EXPECT_LT(dashed, 90);
}

TEST_F(Surface, ImagesScaleAndTurnSideways) {
  QImage src(4, 2, QImage::Format_ARGB32);
  src.fill(Qt::white);
  src.setPixelColor(0, 0, Qt::red);  // top left
  // A 4 × 2 image turned a quarter turn becomes 2 × 4.
  const QImage turned = draw::Rotate270(src);
  ASSERT_EQ(turned.size(), QSize(2, 4));
  // 270 degrees clockwise: the top-left corner goes to the bottom left.
  EXPECT_EQ(turned.pixelColor(0, 3), QColor(Qt::red));
  EXPECT_EQ(turned.pixelColor(0, 0), QColor(Qt::white));

  QImage page = draw::NewSurfaceImage(QSize(80, 40));
  auto s = draw::OpenSurface(page);
  QImage red(2, 2, QImage::Format_ARGB32);
  red.fill(Qt::red);
  // The 2 × 2 image is stretched over x 10 to 50 and y 10 to 30, so (45,25) is inside it and
  // (55,25) is outside.
  s->drawImage(red, QRectF(10, 10, 40, 20));
  s->finish();
  EXPECT_EQ(page.pixelColor(45, 25), QColor(Qt::red));
  EXPECT_EQ(page.pixelColor(55, 25), QColor(Qt::white));
}

TEST_F(Surface, WritesAValidMultiPagePdf) {
  QTemporaryDir dir;
  const QString path = dir.filePath("protocol.pdf");
  {
    // The 10.0 is the margin the area check below assumes.
    auto s = draw::OpenPdfSurface(path, false, 10.0, "Protocol");
    ASSERT_TRUE(s);
    s->setPageUnit(draw::PageUnit::Point);
    const QRectF area = s->visibleClipBounds();
    // A4 less 10 mm on every side, in points.
    EXPECT_NEAR(area.width(), (210 - 20) / 25.4 * 72, 1.0);
    EXPECT_NEAR(area.height(), (297 - 20) / 25.4 * 72, 1.0);
    s->drawString("Measurement protocol", {"Arial", 14, true}, QPointF(0, 0), {}, {Qt::black});
    s->drawRectangle({Qt::black, 0.5, draw::DashStyle::Dot}, area.adjusted(1, 1, -1, -1));
    QImage graph = draw::NewSurfaceImage(QSize(300, 100));
    graph.fill(Qt::green);
    // The 300 × 100 graph turned sideways is 100 × 300, the same shape as its target, so it is not
    // distorted.
    s->drawImage(draw::Rotate270(graph), QRectF(50, 50, 100, 300));
    // Text drawn after newPage() goes onto the second page.
    EXPECT_TRUE(s->newPage());
    s->drawString("Second page", {"Arial", 10, false}, QRectF(0, 0, 300, 50), {}, {Qt::black});
    EXPECT_TRUE(s->finish());
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  // Header and trailer are checked without any external tool, so this part runs even when the
  // poppler check is skipped.
  EXPECT_TRUE(pdf.startsWith("%PDF-1."));
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));

  // With poppler at hand, the file must parse, have two A4 pages and carry the text.
  const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  // Without both tools the rest of the test is skipped, not failed.
  if (pdfinfo.isEmpty() || pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
  QProcess info;
  info.start(pdfinfo, {path});
  // Each tool gets at most 20 s.
  ASSERT_TRUE(info.waitForFinished(20000));
  const QString out = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_EQ(info.exitCode(), 0) << info.readAllStandardError().constData();
  EXPECT_TRUE(out.contains(QRegularExpression("Pages:\\s+2"))) << out.toStdString();
  // A4 is about 595.28 × 841.89 points, so the reported height may round to 841 or 842.
  EXPECT_TRUE(out.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12]"))) << out.toStdString();
  QProcess text;
  // The "-" makes pdftotext write the text to standard output.
  text.start(pdftotext, {path, "-"});
  ASSERT_TRUE(text.waitForFinished(20000));
  const QString words = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(words.contains("Measurement protocol")) << words.toStdString();
  EXPECT_TRUE(words.contains("Second page")) << words.toStdString();
}

TEST_F(Surface, UnwritablePdfPathGivesNoSurface) {
  // The directory does not exist, so the file cannot be created and no surface comes back.
  EXPECT_EQ(draw::OpenPdfSurface("/nonexistent-dir/sub/protocol.pdf"), nullptr);
}

}  // namespace
