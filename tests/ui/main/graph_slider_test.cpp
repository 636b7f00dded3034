// The slider under the level-history graph: dragging and double-clicking move the graph's view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "draw/leq_grafik.h"
#include "ui/main/graph_slider.h"

namespace {

int argc_ = 1;
char arg0_[] = "ui_graph_tests";
char* argv_[] = {arg0_, nullptr};

TEST(GraphSlider, DraggingTheKnobMovesTheView) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  draw::TLeqGrafik g;
  ui::TGraphSlider slider(g);
  slider.resize(600, 36);
  draw::TGraphStatus st;
  st.total = 1000;
  st.showStart = 600;
  st.showEnd = 1000;
  slider.SetStatus(st);
  const QRectF track = slider.TrackRect();
  EXPECT_EQ(slider.IndexAt(track.left() - 50), 0);
  EXPECT_EQ(slider.IndexAt(track.right() + 50), 1000);
  EXPECT_EQ(slider.IndexAt(track.left() + track.width() / 2), 500);
  slider.show();
  QSignalSpy moved(&slider, &ui::TGraphSlider::positionChanged);
  // Dragging to the middle fixes the view there; beyond the end it stops at the last full window.
  QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(int(track.left() + track.width() / 4), 18));
  EXPECT_EQ(g.GetAntPos(), 250);
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(int(track.left() + track.width() / 4), 18));
  QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(int(track.right()) - 2, 18));
  EXPECT_EQ(g.GetAntPos(), 600);
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(int(track.right()) - 2, 18));
  EXPECT_EQ(moved.count(), 2);
  QTest::mouseDClick(&slider, Qt::LeftButton, {}, QPoint(int(track.left()) + 5, 18));
  EXPECT_EQ(g.GetAntPos(), -1);  // back to following
  QSignalSpy menu(&slider, &ui::TGraphSlider::menuRequested);
  QTest::mousePress(&slider, Qt::LeftButton, {}, slider.ButtonRect().center().toPoint());
  EXPECT_EQ(menu.count(), 1);
}

}  // namespace
