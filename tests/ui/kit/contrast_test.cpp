// Readable colours in every dialog and every options page, in both layouts: each text a widget shows
// stands out from what is drawn behind it (WCAG contrast of the colour the widget's palette gives its
// text against the colour actually painted there), and edit fields and lists take the palette's edit
// background instead of standing out as white boxes in the dark layout.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "control/folders.h"
#include "control/settings.h"
#include "draw/leq_grafik.h"
#include "draw/palette.h"
#include "engine/clock.h"
#include "record/daten.h"
#include "record/preset.h"
#include "record/questions.h"
#include "texts/texts.h"
#include "ui/settings/basic_setup.h"
#include "ui/protocol/csv_export_dialog.h"
#include "ui/kit/desktop_questions.h"
#include "ui/protocol/end_dialog.h"
#include "ui/calibration/headroom_dialog.h"
#include "ui/protocol/hints_editor.h"
#include "ui/settings/measurement_options.h"
#include "ui/settings/options_dialog.h"
#include "ui/settings/options_dmx_page.h"
#include "ui/settings/options_web_page.h"
#include "ui/protocol/print_dialog.h"
#include "ui/protocol/protocol_entry.h"
#include "ui/main/restore_dialog.h"
#include "ui/settings/select_regulation.h"
#include "ui/protocol/time_select.h"
#include "tests/ui/settings_dialog_fixture.h"

namespace {

// The colour most pixels of `r` have: what is painted behind a text (the glyphs are the minority).
QColor Behind(const QImage& shot, const QRect& r) {
  // Counts colours on a grid whose step is a twelfth of the shorter side, at least 1: a 120×24
  // area is sampled every 2 px, which gives 60×12 points.
  QHash<QRgb, int> count;
  // Clipped to the shot; if nothing is left, nothing is counted and black comes back.
  const QRect area = r & shot.rect();
  const int step = std::max(1, std::min(area.width(), area.height()) / 12);
  for (int y = area.top(); y <= area.bottom(); y += step)
    for (int x = area.left(); x <= area.right(); x += step) ++count[shot.pixel(x, y) | 0xFF000000u];
  QRgb best = 0;
  int most = -1;
  for (auto it = count.cbegin(); it != count.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      best = it.key();
    }
  return QColor::fromRgb(best);
}

// Sum of the channel differences, from 0 to 765; the field check allows up to 45, e.g. 15 on each
// channel.
int Distance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Class name plus the first 40 characters of the text, enough to find the widget in a findings
// list.
QString Describe(const QWidget* w, const QString& text) {
  return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" '") + text.left(40) + QLatin1Char('\'');
}

// Every visible text and field of `top` (as shown now) that is hard to read; one line per finding.
QStringList Unreadable(QWidget& top) {
  // Pending layout and paint events are run first so the grab shows the dialog as it really looks
  // now.
  QApplication::processEvents();
  const QImage shot = top.grab().toImage();
  const draw::TPalette& pal = draw::Palette();
  QStringList out;
  for (QWidget* w : top.findChildren<QWidget*>()) {
    // Invisible widgets, widgets under 6 px on a side and header views are left out.
    if (!w->isVisible() || w->width() < 6 || w->height() < 6 || qobject_cast<QHeaderView*>(w)) continue;
    QRect area(w->mapTo(&top, QPoint(0, 0)), w->size());
    QString text;
    // Plain texts use the widget's foreground role; fields switch to Text below because their text
    // sits on the edit background.
    QPalette::ColorRole role = w->foregroundRole();
    bool field = false;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      text = l->text();
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
      text = c->text();
      QStyleOptionButton o;
      o.initFrom(c);
      const QRect contents = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, c);
      // The area shrinks to the label part, so the indicator square does not count as the colour
      // behind the text.
      area = QRect(c->mapTo(&top, contents.topLeft()), contents.size());
    } else if (auto* rb = qobject_cast<QRadioButton*>(w)) {
      text = rb->text();
      QStyleOptionButton o;
      o.initFrom(rb);
      const QRect contents = rb->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, rb);
      area = QRect(rb->mapTo(&top, contents.topLeft()), contents.size());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      field = true;
      // An empty line edit is judged by its placeholder text.
      text = e->text().isEmpty() ? e->placeholderText() : e->text();
      role = QPalette::Text;
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
      field = true;
      text = cb->currentText();
      role = QPalette::Text;
    } else if (qobject_cast<QAbstractSpinBox*>(w)) {
      field = true;
      role = QPalette::Text;
    } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
      field = true;
      // Only the viewport is sampled, without frame and scroll bars; the text is just a marker for
      // whether the model has rows.
      area = QRect(v->viewport()->mapTo(&top, QPoint(0, 0)), v->viewport()->size());
      text = v->model() && v->model()->rowCount() > 0 ? QStringLiteral("items") : QString();
      role = QPalette::Text;
    } else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
      field = true;
      role = QPalette::Text;
    } else {
      continue;
    }
    // A 3 px inset keeps frames and borders out of the sample; what is smaller than 2 px after
    // that is skipped.
    area = area.adjusted(3, 3, -3, -3);
    if (area.width() < 2 || area.height() < 2) continue;
    if (!field && text.trimmed().isEmpty()) continue;
    const QColor behind = Behind(shot, area);
    // Fields are checked for their background whether or not they hold text.
    if (field && Distance(behind, pal.EditBackground) > 45)
      out << Describe(w, text) + QStringLiteral(": field drawn on ") + behind.name() + QStringLiteral(", not on ") +
                 pal.EditBackground.name();
    if (text.trimmed().isEmpty() && !field) continue;
    const bool enabled = w->isEnabled();
    // The ink comes from the palette (disabled group for disabled widgets), not from the pixels,
    // so thin glyphs cannot skew it.
    const QColor ink = w->palette().color(enabled ? QPalette::Active : QPalette::Disabled, role);
    const double ratio = draw::ContrastRatio(ink, behind);
    // Normal text needs 4.5:1; a disabled control only has to stay visible.
    if (ratio < (enabled ? 4.5 : 2.0))
      out << Describe(w, text) + QStringLiteral(": ") + ink.name() + QStringLiteral(" on ") + behind.name() +
                 QStringLiteral(" = ") + QString::number(ratio, 'f', 2);
  }
  return out;
}

// The shared data the dialogs below are built from, all in a temporary folder; presets run on a
// manual clock fixed at one time.
struct Home {
  QTemporaryDir dir;
  std::unique_ptr<control::Settings> settings;
  control::Folders folders;
  record::TDaten record;
  engine::ManualClock clock{1780315200000LL, 0};
  std::unique_ptr<record::TRVPresetHandler> presets;
  record::ScriptedQuestions questions;
  Home() {
    settings = std::make_unique<control::Settings>(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
    folders = control::Folders::under(dir.path());
    folders.create();
    record.InitValues();
    presets = std::make_unique<record::TRVPresetHandler>(folders.programPresetPfad, folders.userPresetPfad, &clock);
  }
};

// A fixed list of two adapters, loopback and one Ethernet, handed to the web options page.
std::vector<net::AdapterAddress> Addresses() {
  return {{"127.0.0.1", "lo", "Loopback", 24, 0, 1}, {"192.168.10.5", "eth0", "Ethernet", 6, 1000, 1}};
}

// Shows `w`, collects what is unreadable under `name` and keeps a screenshot.
void Look(QWidget& w, const QString& name, QStringList& findings) {
  w.show();
  // Gives show, layout and deferred painting time to run before the grab.
  QTest::qWait(30);
  for (const QString& f : Unreadable(w)) findings << name + QStringLiteral(": ") + f;
  w.grab().save(QDir::current().filePath(QStringLiteral("contrast_%1.png").arg(name)));
}

// Findings are gathered over all dialogs and both layouts, then reported together in one
// expectation, so one run lists every problem. Dark runs in German and sunny in English, so both
// languages appear.
TEST(Contrast, EveryDialogAndOptionsPageIsReadableInBothLayouts) {
  settings_dialogs::EnsureApp();
  QStringList findings;
  for (int layout : {draw::kLayoutSunny, draw::kLayoutDark}) {
    draw::SetDisplayLayout(layout);
    const QString tag = layout == draw::kLayoutDark ? QStringLiteral("dark") : QStringLiteral("sunny");
    texts::SetCurrentLangId(layout == draw::kLayoutDark ? texts::kGerman : texts::kEnglish);
    Home h;
    {
      ui::TrvpOptionen d(*h.settings);
      for (ui::OptionsPage* p : ui::MakeProgramPages(h.record)) d.addPage(p);
      d.addPage(new ui::TOptionsWebPage(&d, &Addresses), ui::TrvpOptionen::kCommunication);
      d.addPage(new ui::OptionsDmxPage(nullptr, nullptr, &d), ui::TrvpOptionen::kDmx);
      d.resize(640, 620);
      // Every options page is shown in turn and gets its own screenshot.
      for (int i = 0; i < d.pageCount(); ++i) {
        d.SetPage(i);
        Look(d, QStringLiteral("options_%1_%2").arg(i).arg(tag), findings);
      }
    }
    {
      ui::TOptionenMessung d(*h.presets, *h.settings, h.record);
      Look(d, "measurement_options_" + tag, findings);
    }
    {
      ui::TGrundeinstellung d(*h.settings);
      Look(d, "basic_setup_" + tag, findings);
    }
    {
      ui::TcsvExportSettings d(h.questions);
      Look(d, "csv_export_" + tag, findings);
    }
    {
      ui::TfPrint d;
      Look(d, "print_settings_" + tag, findings);
    }
    {
      ui::TMessProtokollEingabe d(h.questions, h.folders);
      for (int page : {ui::TMessProtokollEingabe::kPageEvent, ui::TMessProtokollEingabe::kPagePa,
                       ui::TMessProtokollEingabe::kPageImport}) {
        d.SetPage(page);
        Look(d, QStringLiteral("protocol_entry_%1_%2").arg(page).arg(tag), findings);
      }
    }
    {
      ui::TEndOfMeasurement d(h.questions, true, false, 4);
      Look(d, "end_of_measurement_" + tag, findings);
    }
    {
      ui::TSelectMV d(*h.presets, h.questions, h.clock.nowLocal());
      Look(d, "select_regulation_" + tag, findings);
    }
    {
      ui::TiLevel d(QStringLiteral("Headroom"), QStringLiteral("Limiter"));
      Look(d, "headroom_" + tag, findings);
    }
    {
      ui::TAskPassword d(QStringLiteral("Password"), QStringLiteral("Enter the password"));
      Look(d, "password_" + tag, findings);
    }
    {
      ui::THinweise d;
      Look(d, "hints_" + tag, findings);
    }
    {
      ui::TTimeSelect d(46000.5, 46000.7);
      Look(d, "time_select_" + tag, findings);
    }
    {
      ui::TRestoreDialog d(h.questions, h.folders, h.folders.userPfad);
      Look(d, "restore_" + tag, findings);
    }
  }
  // Globals are put back for whatever test runs next.
  draw::SetDisplayLayout(draw::kLayoutSunny);
  texts::SetCurrentLangId(texts::kEnglish);
  EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

}  // namespace
