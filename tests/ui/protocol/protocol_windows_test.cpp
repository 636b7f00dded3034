// The windows between a measurement and its protocol, driven as a user would: the protocol data
// entry and its import, the window a measurement ends in (up to the enciphered file), the viewer
// with its marks, jumps and time picker, the print settings and the CSV export. Each window is also
// kept as screenshots in both languages and both colour layouts.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "control/controller.h"
#include "control/setting_keys.h"
#include "draw/palette.h"
#include "record/cal_log.h"
#include "record/daten.h"
#include "record/questions.h"
#include "record/wall_clock.h"
#include "report/viewer_model.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "tests/ui/desktop_home.h"
#include "ui/calibration/calibration_window.h"
#include "ui/protocol/csv_export_dialog.h"
#include "ui/protocol/end_dialog.h"
#include "ui/kit/flat_button.h"
#include "ui/main/main_commands.h"
#include "ui/protocol/hints_editor.h"
#include "ui/main/main_window.h"
#include "ui/protocol/print_dialog.h"
#include "ui/protocol/protocol_entry.h"
#include "ui/calibration/prestart_window.h"
#include "ui/protocol/protokoll.h"
#include "ui/kit/selbox.h"
#include "ui/protocol/time_select.h"
#include "ui/kit/tmessage.h"

namespace {

int argc_ = 1;
char arg0_[] = "ui_protocol_tests";
char* argv_[] = {arg0_, nullptr};

const QString kData = QStringLiteral(AURALON_TEST_DATA "/report/");

void App() {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
}

engine::TDateTime At(const char* iso) {
  engine::TDateTime t = 0;
  engine::parseIso(iso, t);
  return t;
}

// Saves `w` once per language and colour layout; `refresh` relabels it after a switch.
void Screenshots(const std::function<QWidget*()>& widget, const QString& name, const std::function<void()>& refresh) {
  for (int layout : {draw::kLayoutSunny, draw::kLayoutDark}) {
    for (int lang : {texts::kGerman, texts::kEnglish}) {
      draw::SetDisplayLayout(layout);
      texts::SetCurrentLangId(lang);
      refresh();
      QWidget* w = widget();
      w->show();
      QTest::qWait(30);
      const QString file = QDir::current().filePath(QStringLiteral("protocol_%1_%2_%3.png")
                                                        .arg(name, lang == texts::kGerman ? "de" : "en",
                                                             layout == draw::kLayoutDark ? "dark" : "sunny"));
      EXPECT_TRUE(w->grab().save(file)) << file.toStdString();
    }
  }
  texts::SetCurrentLangId(texts::kEnglish);
  draw::SetDisplayLayout(draw::kLayoutDark);
}
void Screenshots(QWidget* w, const QString& name, const std::function<void()>& refresh) {
  Screenshots([w] { return w; }, name, refresh);
}

// --- protocol data entry -------------------------------------------------------------------------

TEST(ProtocolEntryWindow, KeysFieldsAndImportBehaveAsOnPaper) {
  App();
  texts::SetCurrentLangId(texts::kEnglish);
  record::ScriptedQuestions questions;
  const control::Folders folders = control::Folders::under(kData);
  auto dialog = std::make_unique<ui::TMessProtokollEingabe>(questions, folders);
  report::ProtocolTexts mine;
  mine.eventName = "Summer fair";
  mine.measuringCompany = "Own crew";
  mine.paText = "Two tops";
  dialog->SetData(mine);
  dialog->show();
  QTest::qWait(20);

  // Required fields are bold, the others not.
  EXPECT_TRUE(dialog->label("lbVeranstalter")->font().bold());
  EXPECT_TRUE(dialog->label("lbMessFA")->font().bold());
  EXPECT_FALSE(dialog->label("lbVAName")->font().bold());
  EXPECT_FALSE(dialog->label("lbPATel")->font().bold());

  // Enter in a one-line field moves on; in the notes it makes a new line and keeps the dialog open.
  dialog->edit("edVAName")->setFocus();
  QTest::keyClick(dialog->edit("edVAName"), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), dialog->edit("edVeranstalter"));
  QTest::keyClick(dialog->edit("edVeranstalter"), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), dialog->memo("mVAOrt"));
  dialog->memo("mHinweise")->setFocus();
  QTest::keyClicks(dialog->memo("mHinweise"), "20:00 doors");
  QTest::keyClick(dialog->memo("mHinweise"), Qt::Key_Return);
  QTest::keyClicks(dialog->memo("mHinweise"), "23:00 end");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->GetHinweisText(), "20:00 doors\n23:00 end");

  // Import of the event data from an earlier measurement: the event fields change, the PA ones not.
  dialog->SetPage(ui::TMessProtokollEingabe::kPageImport);
  dialog->SetImportKind(report::kImportEvent);
  dialog->SelectImportFile(kData + "concert.rvm");
  EXPECT_TRUE(dialog->ImportAvailable());
  EXPECT_TRUE(dialog->importButton()->isVisible());
  EXPECT_TRUE(dialog->ImportPreviewText().contains("Hafenstraße 12"));
  ASSERT_TRUE(dialog->DoImport());
  EXPECT_EQ(dialog->GetPage(), ui::TMessProtokollEingabe::kPageEvent);
  const report::ProtocolTexts after = dialog->GetData();
  EXPECT_EQ(after.eventName, "Harbour Nights");
  EXPECT_EQ(after.city, "Hamburg");
  EXPECT_EQ(after.measuringCompany, "Own crew");
  EXPECT_EQ(after.paText, "Two tops");
  // A file of another kind hides the import.
  dialog->SelectImportFile(kData + "README.md");
  EXPECT_FALSE(dialog->importButton()->isVisible());
  EXPECT_EQ(dialog->ImportPreviewText(), texts::MainText(texts::id::kPleaseSelectFile));

  // The clear button empties only the page shown.
  dialog->SetPage(ui::TMessProtokollEingabe::kPagePa);
  dialog->ClearPage();
  EXPECT_TRUE(dialog->GetData().measuringCompany.isEmpty());
  EXPECT_EQ(dialog->GetData().eventName, "Harbour Nights");

  // Escape cancels.
  dialog->edit("edMessFA")->setFocus();
  QTest::keyClick(dialog->edit("edMessFA"), Qt::Key_Escape);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);

  dialog->SetData(after);
  dialog->SetPage(ui::TMessProtokollEingabe::kPageEvent);
  Screenshots([&] { return static_cast<QWidget*>(dialog.get()); }, "entry", [&] {
    auto fresh = std::make_unique<ui::TMessProtokollEingabe>(questions, folders);
    fresh->SetData(after);
    fresh->resize(dialog->size());
    dialog = std::move(fresh);
  });
}

// --- end of a measurement ------------------------------------------------------------------------

TEST(EndOfMeasurementWindow, DoneShowsOnlyWhenTheRulesAllowIt) {
  App();
  texts::SetCurrentLangId(texts::kEnglish);
  record::ScriptedQuestions questions;
  ui::TEndOfMeasurement w(questions, true, true, 5);
  int finished = 0, checks = 0, hints = 0;
  QObject::connect(&w, &ui::TEndOfMeasurement::finishRequested, [&] { ++finished; });
  QObject::connect(&w, &ui::TEndOfMeasurement::checkRequested, [&] { ++checks; });
  QObject::connect(&w, &ui::TEndOfMeasurement::hintsRequested, [&] { ++hints; });
  w.SetForceKal(true);
  w.show();
  QTest::qWait(20);
  EXPECT_TRUE(w.skipBox()->isVisible());
  EXPECT_EQ(w.InfoText(), texts::MainText(texts::id::kRepeatCheckAfterMeasurement));
  EXPECT_FALSE(w.doneButton()->isVisible());

  // Enter in the password field moves to the repetition.
  w.passwordEdit()->setFocus();
  QTest::keyClicks(w.passwordEdit(), "abcd");
  QTest::keyClick(w.passwordEdit(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w.repeatEdit());
  QTest::keyClicks(w.repeatEdit(), "ABCD");
  EXPECT_EQ(w.passwordEdit()->echoMode(), QLineEdit::Password);
  // Skipped check, but only four characters of a forced password.
  emit w.skipBox()->clicked(w.skipBox()->DoClick() && w.skipBox()->GetIsSelected());
  EXPECT_FALSE(w.doneButton()->isVisible());
  EXPECT_TRUE(w.ReasonText().contains("5"));
  QTest::keyClicks(w.passwordEdit(), "e");
  QTest::keyClicks(w.repeatEdit(), "E");  // differs in case only
  EXPECT_TRUE(w.doneButton()->isVisible());
  EXPECT_EQ(w.GetPW(), "abcde");

  // Skipping the owed check needs a second yes; "Cancel" keeps the window.
  questions.answers = {record::kAnswerLeft, record::kAnswerRight};
  EXPECT_FALSE(w.RequestClose());
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(w.RequestClose());
  EXPECT_EQ(finished, 1);
  ASSERT_EQ(questions.asked.size(), 2);
  EXPECT_EQ(questions.asked[0].right, texts::MainText(texts::id::kSkipCheck));

  // A check result: 60 dB is refused, a real one is shown and the check button goes.
  EXPECT_FALSE(w.SetKalDone(At("2026-06-20T23:10:00"), 60.0));
  emit w.checkButton()->clicked();
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(w.SetKalDone(At("2026-06-20T23:10:00"), -0.3));
  EXPECT_TRUE(w.InfoText().contains("0.3"));
  EXPECT_FALSE(w.checkButton()->isVisible());
  emit w.hintsButton()->clicked();
  EXPECT_EQ(hints, 1);
  // The close box asks like Done does; the window never closes itself.
  w.close();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(finished, 2);

  // Fresh windows in each language: one with the check made and a password, one with the check owed.
  std::unique_ptr<ui::TEndOfMeasurement> shot;
  Screenshots([&] { return static_cast<QWidget*>(shot.get()); }, "end", [&] {
    shot = std::make_unique<ui::TEndOfMeasurement>(questions, true, true, 5);
    shot->SetForceKal(true);
    shot->SetKalDone(At("2026-06-20T23:10:00"), -0.3);
    shot->passwordEdit()->setText("abcde");
    shot->repeatEdit()->setText("abcde");
  });
  Screenshots([&] { return static_cast<QWidget*>(shot.get()); }, "end_owed", [&] {
    shot = std::make_unique<ui::TEndOfMeasurement>(questions, true, false, 2);
    shot->SetForceKal(true);
  });
}

bool WriteTone(const QString& path, double seconds, double amplitude) {
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
  if (!f) return false;
  std::vector<float> buf(std::size_t(seconds * 48000));
  for (std::size_t n = 0; n < buf.size(); ++n) buf[n] = float(amplitude * std::sin(2 * M_PI * 1000 * double(n) / 48000.0));
  sf_write_float(f, buf.data(), sf_count_t(buf.size()));
  sf_close(f);
  return true;
}

TEST(EndOfMeasurementWindow, DoneWritesTheFileEncipheredWithThePassword) {
  App();
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  const QString wav = dir.filePath("tone.wav");
  ASSERT_TRUE(WriteTone(wav, 30, 0.1));
  control::Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  settings.set(control::key::allowPW, true);
  settings.set(control::key::forcePW, false);
  const control::Folders folders = control::Folders::under(dir.path());
  ui::TRVProMaster::Options options;
  options.inputFile = wav;
  options.calibration = 120;
  options.corrections = std::array<double, 3>{0, 0, 0};
  // Every message box that comes up (the question about the skipped check) is answered with its
  // right button.
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [] {
    if (auto* m = qobject_cast<ui::TTMessage*>(QApplication::activeModalWidget())) {
      if (m->rightButton()) emit m->rightButton()->clicked();
      else m->close();
    }
  });
  answerer.start(50);
  ui::TRVProMaster window(settings, folders, options);
  window.show();
  control::MeasurementController& ctl = window.controller();
  const QString file = dir.filePath("night.rvm");
  ctl.DoFileName = true;
  ctl.sRecFileName = file;
  ctl.OverWritePrompt = false;
  QTest::qWait(300);
  ASSERT_TRUE(window.StartMeasurement());
  QTest::qWait(1500);
  window.StopMeasurement();
  for (int i = 0; i < 50 && !window.endDialog(); ++i) QTest::qWait(20);
  ui::TEndOfMeasurement* end = window.endDialog();
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->isVisible());
  end->passwordEdit()->setText("harbour7");
  end->repeatEdit()->setText("harbour7");
  if (end->skipBox()->isVisible()) emit end->skipBox()->clicked(end->skipBox()->DoClick() && end->skipBox()->GetIsSelected());
  ASSERT_TRUE(end->doneButton()->isVisible());
  emit end->doneButton()->clicked();
  for (int i = 0; i < 50 && window.endDialog(); ++i) QTest::qWait(20);
  EXPECT_EQ(window.endDialog(), nullptr);
  ASSERT_TRUE(ctl.fileWritten());

  record::TDaten plain;
  EXPECT_EQ(plain.LoadFromFile(file, record::kLoadFull), record::kLoadCancelled);  // no password: not opened
  record::ScriptedQuestions wrong;
  wrong.passwords = {QStringLiteral("harbour8")};
  EXPECT_NE(plain.LoadFromFile(file, record::kLoadFull, &wrong), record::kLoadOk);
  record::ScriptedQuestions right;
  right.passwords = {QStringLiteral("harbour7")};
  record::TDaten opened;
  ASSERT_EQ(opened.LoadFromFile(file, record::kLoadFull, &right), record::kLoadOk);
  EXPECT_GT(opened.GetWerteAnzahl(), 0);
}

// A desktop run up to a stopped measurement whose end window is open; every message box is answered
// by `answer` (its right button when that returns true, else its left one).
struct EndedRun {
  QTemporaryDir dir;
  std::unique_ptr<control::Settings> settings;
  std::unique_ptr<ui::TRVProMaster> window;
  QString file;
  QStringList seen;  // the texts of the message boxes, in order
  std::function<bool(const QString& text)> answer = [](const QString&) { return true; };
  QTimer answerer;

  bool Run() {
    const QString wav = dir.filePath("tone.wav");
    if (!WriteTone(wav, 30, 0.1)) return false;
    settings = std::make_unique<control::Settings>(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
    const control::Folders folders = control::Folders::under(dir.path());
    ui::TRVProMaster::Options options;
    options.inputFile = wav;
    options.calibration = 120;
    options.corrections = std::array<double, 3>{0, 0, 0};
    QObject::connect(&answerer, &QTimer::timeout, [this] {
      auto* m = qobject_cast<ui::TTMessage*>(QApplication::activeModalWidget());
      if (!m) return;
      seen << m->text();
      ui::TFlatButton* b = answer(m->text()) ? m->rightButton() : m->leftButton();
      if (b) emit b->clicked();
      else m->close();
    });
    answerer.start(50);
    window = std::make_unique<ui::TRVProMaster>(*settings, folders, options);
    window->show();
    control::MeasurementController& ctl = window->controller();
    file = dir.filePath("night.rvm");
    ctl.DoFileName = true;
    ctl.sRecFileName = file;
    ctl.OverWritePrompt = false;
    QTest::qWait(300);
    if (!window->StartMeasurement()) {
      ADD_FAILURE() << "not started: " << seen.join('|').toStdString();
      return false;
    }
    QTest::qWait(1500);
    window->StopMeasurement();
    for (int i = 0; i < 100 && !window->endDialog(); ++i) QTest::qWait(20);
    return window->endDialog() != nullptr;
  }
};

// By the file's mode bits: the tests run as root, who may write anyway.
bool Writable(const QString& path) {
  return (QFile::permissions(path) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)) !=
         QFileDevice::Permissions{};
}

TEST(EndOfMeasurementWindow, QuittingAsksAboutTheCheckAndFinishesAsDoneDoes) {
  App();
  texts::SetCurrentLangId(texts::kEnglish);
  EndedRun run;
  // The message box may lay out the line break of the question its own way: its start identifies it.
  const QString skipStart = texts::MainText(texts::id::kReallySkipCheck).left(30);
  auto isSkip = [&](const QString& text) { return text.startsWith(skipStart); };
  auto askedSkip = [&] { return std::any_of(run.seen.begin(), run.seen.end(), isSkip); };
  bool keepTheCheck = true;
  run.answer = [&](const QString& text) { return !(isSkip(text) && keepTheCheck); };
  ASSERT_TRUE(run.Run());
  ui::TEndOfMeasurement* end = run.window->endDialog();
  end->SetForceKal(true);  // the check after the measurement is demanded and not made
  ASSERT_FALSE(end->doneButton()->isVisible());

  // The user keeps the check: the program stays, the measurement waits in its end window.
  run.seen.clear();
  run.window->close();
  QTest::qWait(200);
  EXPECT_TRUE(askedSkip()) << run.seen.join('|').toStdString();
  EXPECT_TRUE(run.window->isVisible());
  ASSERT_NE(run.window->endDialog(), nullptr);
  EXPECT_TRUE(run.window->endDialog()->isVisible());

  // Skipping it finishes the measurement: written under its name, read-only, nothing left to restore.
  keepTheCheck = false;
  run.seen.clear();
  run.window->close();
  for (int i = 0; i < 50 && run.window->endDialog(); ++i) QTest::qWait(20);
  EXPECT_TRUE(askedSkip());
  EXPECT_EQ(run.window->endDialog(), nullptr);
  EXPECT_FALSE(run.window->isVisible());
  EXPECT_TRUE(run.window->controller().fileWritten());
  EXPECT_FALSE(Writable(run.file));
  EXPECT_EQ(run.settings->get(control::key::Messung, -1), 0);
  run.answerer.stop();
}

// Plays the user in the protocol data dialog once it is up: `fill` edits it, then OK.
void WhenEntryOpens(const std::function<void(ui::TMessProtokollEingabe&)>& fill) {
  QTimer::singleShot(200, [fill] {
    auto* d = qobject_cast<ui::TMessProtokollEingabe*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    fill(*d);
    emit d->okButton()->clicked();
  });
}

TEST(ProtocolEntryWindow, CompletesTheFinishedMeasurementFromTheEntryAndFromTheViewer) {
  App();
  texts::SetCurrentLangId(texts::kEnglish);
  draw::SetDisplayLayout(draw::kLayoutDark);
  EndedRun run;
  ASSERT_TRUE(run.Run());
  ui::TRVProMaster& window = *run.window;
  ui::TEndOfMeasurement* end = window.endDialog();
  if (end->skipBox()->isVisible()) emit end->skipBox()->clicked(end->skipBox()->DoClick() && end->skipBox()->GetIsSelected());
  ASSERT_TRUE(end->doneButton()->isVisible());
  emit end->doneButton()->clicked();
  for (int i = 0; i < 50 && window.endDialog(); ++i) QTest::qWait(20);
  ASSERT_TRUE(window.controller().fileWritten());
  ASSERT_FALSE(Writable(run.file));
  const QString next = window.controller().defaultRecord().GetVeranstalter();

  // After the measurement the dialog offers the finished one first, named by its file.
  QString target;
  int targets = 0;
  WhenEntryOpens([&](ui::TMessProtokollEingabe& d) {
    targets = d.targetBox()->count();
    target = d.TargetText();
    d.edit("edVeranstalter")->setText("Elbe Events GmbH");
    d.SetPage(ui::TMessProtokollEingabe::kPagePa);
    d.edit("edUnterzeichnung")->setText("Erika Mustermann");
    d.SetPage(ui::TMessProtokollEingabe::kPageEvent);
    EXPECT_TRUE(d.grab().save(QDir::current().filePath("protocol_entry_finished_en_dark.png")));
  });
  window.openProtocolEntry();
  EXPECT_EQ(targets, 2);
  EXPECT_TRUE(target.contains("night.rvm")) << target.toStdString();

  record::TDaten back;
  ASSERT_EQ(back.LoadFromFile(run.file, record::kLoadFull), record::kLoadOk);
  EXPECT_EQ(back.GetVeranstalter(), "Elbe Events GmbH");
  EXPECT_EQ(back.GetUnterzeichner(), "Erika Mustermann");
  EXPECT_TRUE(back.GetSms(back.GetSmsCount() - 1).meldung.startsWith(texts::MainText(texts::id::kProtocolDataAmended).left(20)));
  EXPECT_FALSE(Writable(run.file));
  // The next measurement keeps what it had.
  EXPECT_EQ(window.controller().defaultRecord().GetVeranstalter(), next);

  // From the viewer, in German: the dialog names the shown file; the viewer shows the file as written.
  texts::SetCurrentLangId(texts::kGerman);
  window.openProtocolViewer(run.file);
  ui::TProtokoll* viewer = window.protocolViewer();
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(viewer->amendAction()->isEnabled());
  WhenEntryOpens([&](ui::TMessProtokollEingabe& d) {
    target = d.TargetText();
    targets = d.targetBox()->count();
    d.SetPage(ui::TMessProtokollEingabe::kPagePa);
    d.edit("edMessFA")->setText("Schallmess Nord");
    EXPECT_TRUE(d.grab().save(QDir::current().filePath("protocol_entry_viewer_de_dark.png")));
  });
  viewer->amendAction()->trigger();
  EXPECT_EQ(targets, 1);
  EXPECT_TRUE(target.contains("night.rvm"));
  EXPECT_EQ(viewer->daten().GetMessFirma(), "Schallmess Nord");
  EXPECT_TRUE(viewer->textView()->toPlainText().contains("Schallmess Nord"));
  ASSERT_EQ(back.LoadFromFile(run.file, record::kLoadFull), record::kLoadOk);
  EXPECT_EQ(back.GetMessFirma(), "Schallmess Nord");
  EXPECT_EQ(back.GetUnterzeichner(), "Erika Mustermann");
  EXPECT_FALSE(Writable(run.file));
  texts::SetCurrentLangId(texts::kEnglish);
  run.answerer.stop();
}

// --- viewer --------------------------------------------------------------------------------------

TEST(ProtocolViewer, MarksJumpsAndAWrongPasswordThatChangesNothing) {
  App();
  texts::SetCurrentLangId(texts::kEnglish);
  record::ScriptedQuestions questions;
  ui::TProtokoll viewer(questions);
  viewer.resize(1000, 700);
  viewer.show();
  ASSERT_TRUE(viewer.LoadProt(kData + "concert.rvm"));
  EXPECT_TRUE(viewer.windowTitle().endsWith("Harbour Nights"));
  // Peaks over the real limit at the values of minutes 50 to 52 and 100; minute 51 also clipped;
  // minute 70 stands exactly on the real limit and is not marked.
  const auto& marks = viewer.markList();
  ASSERT_EQ(marks.size(), 120u);
  for (int i = 0; i < 120; ++i) {
    std::uint32_t expected = 0;
    if (i >= 49 && i <= 51) expected = report::kMarkPeak;
    if (i == 50) expected |= report::kMarkClip;
    if (i == 99) expected = report::kMarkPeak;
    EXPECT_EQ(marks[std::size_t(i)], expected) << i;
  }
  viewer.SetMode(ui::TProtokoll::kModeValues);
  QTest::qWait(30);
  EXPECT_EQ(viewer.FirstRow(), 0);
  viewer.DoJump(ui::TProtokoll::Jump::NextMarked);
  EXPECT_EQ(viewer.FirstRow(), 49);
  // The list cannot scroll past its last page.
  viewer.SetFirstRow(119);
  const int lastFirst = viewer.FirstRow();
  EXPECT_LT(lastFirst, 119);
  viewer.SetFirstRow(49);
  viewer.DoJump(ui::TProtokoll::Jump::NextMarked);
  EXPECT_EQ(viewer.FirstRow(), std::min(99, lastFirst));
  viewer.SetFirstRow(49);
  viewer.DoJump(ui::TProtokoll::Jump::PreviousMarked);
  EXPECT_EQ(viewer.FirstRow(), 49);  // nothing marked before the first run
  viewer.SetFirstRow(0);
  viewer.DoJump(ui::TProtokoll::Jump::HourLater);
  EXPECT_EQ(viewer.FirstRow(), std::min(60, lastFirst));
  viewer.SetFirstRow(15);
  viewer.DoJump(ui::TProtokoll::Jump::ThisHour);  // value 16 stands at 20:16
  EXPECT_EQ(viewer.FirstRow(), 0);
  // The keys move the list; the marked value's peak is red in the list.
  viewer.SetFirstRow(10);
  viewer.valueList()->setFocus();
  QTest::keyClick(viewer.valueList(), Qt::Key_Down);
  EXPECT_EQ(viewer.FirstRow(), 11);
  QTest::keyClick(viewer.valueList(), Qt::Key_Home);
  EXPECT_EQ(viewer.FirstRow(), 0);
  ui::SingleValueModel& model = viewer.model();
  const int row = model.RowOfValue(49) + (model.ValueOfRow(model.RowOfValue(49)) == 49 && model.data(model.index(model.RowOfValue(49), 0), Qt::DisplayRole).toString().isEmpty() ? 1 : 0);
  int peakColumn = -1;
  for (int c = 0; c < model.columnCount(); ++c)
    if (model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == viewer.daten().GetPeakLabel(texts::kEnglish)) peakColumn = c;
  ASSERT_GE(peakColumn, 0);
  EXPECT_EQ(model.data(model.index(row, peakColumn), Qt::ForegroundRole).value<QBrush>().color(), QColor(220, 0, 0));
  EXPECT_EQ(model.data(model.index(row, model.columnCount() - 1), Qt::DisplayRole).toString(), "---");
  EXPECT_EQ(model.data(model.index(row + 1, model.columnCount() - 1), Qt::DisplayRole).toString(), "20 ms");

  // A wrong password for another file: the viewer shows what it showed.
  const QString title = viewer.windowTitle();
  questions.passwords = {QStringLiteral("wrong")};
  questions.fallbackAnswer = record::kAnswerClose;  // no second try
  EXPECT_FALSE(viewer.LoadProt(kData + "concert_enc.rvm"));
  EXPECT_EQ(viewer.windowTitle(), title);
  EXPECT_EQ(viewer.fileName(), kData + "concert.rvm");
  EXPECT_EQ(viewer.markList().size(), 120u);
  // The right one loads it.
  questions.passwords = {QStringLiteral("harbour")};
  EXPECT_TRUE(viewer.LoadProt(kData + "concert_enc.rvm"));
  EXPECT_EQ(viewer.fileName(), kData + "concert_enc.rvm");
  // A missing file is told.
  const int asked = questions.asked.size();
  EXPECT_FALSE(viewer.LoadProt(kData + "missing.rvm"));
  ASSERT_EQ(questions.asked.size(), asked + 1);
  EXPECT_TRUE(questions.asked.back().text.startsWith(texts::MainText(texts::id::kFileNotFound)));
}

TEST(ProtocolViewer, ShowsTheRunningMeasurementAsACopyAndHidesTheArrowForShortLists) {
  App();
  record::ScriptedQuestions questions;
  record::TDaten running;
  running.SetStartTime(At("2026-06-20T22:00:00"));
  for (int i = 1; i <= 5; ++i) {
    engine::TSaveIT6 v;
    v.id = i;
    v.TimeStamp = At("2026-06-20T22:00:00") + i / 86400.0;
    v.leq = 90;
    running.AddWert(v);
  }
  ui::TProtokoll viewer(questions);
  viewer.resize(900, 700);
  viewer.show();
  ASSERT_TRUE(viewer.LoadProt(running));
  viewer.SetRunning(true);
  viewer.SetMode(ui::TProtokoll::kModeValues);
  QTest::qWait(30);
  EXPECT_GT(viewer.ListRows(), 5);
  EXPECT_FALSE(viewer.ScrollArrowVisible());
  EXPECT_FALSE(viewer.timeSearchAction()->isVisible());
  // The copy is the viewer's own: the running record goes on untouched.
  viewer.daten().SetVeranstaltung("changed in the viewer");
  EXPECT_TRUE(running.GetVeranstaltung().isEmpty());
  EXPECT_EQ(running.GetWerteAnzahl(), 5);
}

TEST(ProtocolViewer, TimePickerListsEachDayOfTheMeasurement) {
  App();
  texts::SetCurrentLangId(texts::kEnglish);
  ui::TTimeSelect night(At("2026-06-20T22:00:00"), At("2026-06-21T02:00:00"));
  EXPECT_EQ(night.dateList()->count(), 2);
  EXPECT_FALSE(night.dateList()->isHidden());
  EXPECT_TRUE(night.dateText()->isHidden());
  night.dateList()->setCurrentIndex(1);
  night.timeEdit()->setTime(QTime(1, 30));
  EXPECT_EQ(record::wallClock(night.GetTimeLatch()), record::wallClock(At("2026-06-21T01:30:00")));
  // Outside the measurement the moment is held at its end.
  night.timeEdit()->setTime(QTime(3, 0));
  EXPECT_EQ(night.GetTimeLatch(), At("2026-06-21T02:00:00"));
  ui::TTimeSelect evening(At("2026-06-20T20:00:00"), At("2026-06-20T23:00:00"));
  EXPECT_TRUE(evening.dateList()->isHidden());
  EXPECT_FALSE(evening.dateText()->isHidden());
  std::unique_ptr<ui::TTimeSelect> picker;
  Screenshots([&] { return static_cast<QWidget*>(picker.get()); }, "time_picker", [&] {
    picker = std::make_unique<ui::TTimeSelect>(At("2026-06-20T22:00:00"), At("2026-06-21T02:00:00"));
  });

  // In the viewer the picked time becomes the first row: values every minute from 20:00.
  record::ScriptedQuestions questions;
  ui::TProtokoll viewer(questions);
  viewer.resize(900, 700);
  viewer.show();
  ASSERT_TRUE(viewer.LoadProt(kData + "concert.rvm"));
  viewer.SetMode(ui::TProtokoll::kModeValues);
  QTest::qWait(20);
  viewer.JumpToTime(At("2026-06-20T20:30:00"));
  EXPECT_EQ(viewer.FirstRow(), 30);
}

// The main window keeps one viewer: it opens where the user left it with the view used last, also in
// the next run of the program; closing the main window releases it after remembering both, even when
// the close is then refused. A failure while it opens is one of the program's special events.
TEST(ProtocolViewer, OpensWhereItWasLeftAndAFailureBecomesAnEvent) {
  App();
  texts::SetCurrentLangId(texts::kEnglish);
  desktop_test::DesktopHome home;
  control::Settings& settings = *home.settings;
  const control::Folders& folders = home.folders;
  const QString file = kData + "concert.rvm";
  {
    ui::TRVProMaster window(settings, folders, {});
    window.setGeometry(100, 80, 1200, 800);
    window.show();
    window.openProtocolViewer(file);
    ui::TProtokoll* viewer = window.protocolViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    // First time: over the middle of the main window.
    EXPECT_LE((viewer->geometry().center() - window.geometry().center()).manhattanLength(), 4);
    viewer->move(140, 120);
    viewer->SetMode(ui::TProtokoll::kModeValues);
    viewer->close();
    EXPECT_EQ(settings.get(control::key::protPosX, -1), 140);
    EXPECT_EQ(settings.get(control::key::protPosY, -1), 120);
    EXPECT_EQ(settings.get(control::key::LastProtMode), ui::TProtokoll::kModeValues);
  }
  // Every message (the question whether to end the program) is answered "go on".
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [] {
    if (auto* m = qobject_cast<ui::TTMessage*>(QApplication::activeModalWidget())) emit m->leftButton()->clicked();
  });
  answerer.start(50);
  ui::TRVProMaster window(settings, folders, {});
  window.show();
  window.openProtocolViewer(file);
  ui::TProtokoll* viewer = window.protocolViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->pos(), QPoint(140, 120));
  EXPECT_EQ(viewer->getMode(), ui::TProtokoll::kModeValues);
  viewer->move(220, 160);
  viewer->SetMode(ui::TProtokoll::kModeGraph);
  window.close();
  EXPECT_TRUE(window.isVisible());  // the program goes on
  EXPECT_EQ(window.protocolViewer(), nullptr);
  EXPECT_EQ(settings.get(control::key::protPosX, -1), 220);
  EXPECT_EQ(settings.get(control::key::protPosY, -1), 160);
  EXPECT_EQ(settings.get(control::key::LastProtMode), ui::TProtokoll::kModeGraph);

  // A failure while the viewer opens: recorded, the viewer released, the program running.
  window.prepareViewer = [](ui::TProtokoll&) { throw std::runtime_error("no memory for the view"); };
  const int events = window.controller().mEventLines.size();
  window.openProtocolViewer(file);
  EXPECT_EQ(window.protocolViewer(), nullptr);
  ASSERT_EQ(window.controller().mEventLines.size(), events + 1);
  EXPECT_TRUE(window.controller().mEventLines.front().endsWith(": Except Show Prot"));
  // The next opening builds a new viewer, at the remembered place.
  window.prepareViewer = {};
  window.openProtocolViewer(file);
  ASSERT_NE(window.protocolViewer(), nullptr);
  EXPECT_TRUE(window.protocolViewer()->isVisible());
  EXPECT_EQ(window.protocolViewer()->pos(), QPoint(220, 160));
  EXPECT_EQ(window.protocolViewer()->fileName(), file);
}

// The viewer opened on a restored measurement (as the start-up does) does not stick: "Show
// protocol" shows the last measurement, after every new one.
TEST(ProtocolViewer, ShowProtocolShowsTheLastMeasurementNotAnEarlierRestore) {
  App();
  texts::SetCurrentLangId(texts::kEnglish);
  desktop_test::DesktopHome home;
  desktop_test::BoxWatch boxes;
  const QString restored = home.dir.filePath("Backup_2026_06_20_0001.rvm");
  ASSERT_TRUE(QFile::copy(kData + "concert.rvm", restored));
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  window.show();
  QTest::qWait(300);
  window.openProtocolViewer(restored);
  ASSERT_NE(window.protocolViewer(), nullptr);
  EXPECT_EQ(window.protocolViewer()->fileName(), restored);
  for (const char* name : {"first.rvm", "second.rvm"}) {
    SCOPED_TRACE(name);
    home.NameTheFile(window, name);
    ASSERT_TRUE(window.StartMeasurement());
    QTest::qWait(400);
    window.controller().StopMessung(control::kStopForced);
    for (int i = 0; i < 100 && window.measuring(); ++i) QTest::qWait(50);
    ASSERT_FALSE(window.measuring());
    const QString file = home.dir.filePath(name);
    ASSERT_EQ(window.controller().fileName(), file);
    window.commandAction(ui::Command::ShowProtocol)->trigger();
    QTest::qWait(100);
    ASSERT_NE(window.protocolViewer(), nullptr);
    EXPECT_TRUE(window.protocolViewer()->isVisible());
    EXPECT_EQ(window.protocolViewer()->fileName(), file);
    EXPECT_EQ(window.protocolViewer()->daten().GetSaveName(), file);
  }
  // Shown again without a new measurement: still the last one.
  window.commandAction(ui::Command::ShowProtocol)->trigger();
  EXPECT_EQ(window.protocolViewer()->fileName(), home.dir.filePath("second.rvm"));
  EXPECT_TRUE(window.protocolViewer()->grab().toImage().save(QDir::current().filePath("ui_protocol_last_measurement.png")));
}

TEST(ProtocolViewer, ScreenshotsOfEveryView) {
  App();
  record::ScriptedQuestions questions;
  ui::TProtokoll viewer(questions);
  viewer.resize(1100, 720);
  ASSERT_TRUE(viewer.LoadProt(kData + "concert.rvm"));
  for (int mode : {ui::TProtokoll::kModeText, ui::TProtokoll::kModeValues, ui::TProtokoll::kModeGraph}) {
    viewer.SetMode(mode);
    if (mode == ui::TProtokoll::kModeValues) viewer.SetFirstRow(44);
    Screenshots(&viewer, QStringLiteral("viewer_%1").arg(mode), [&] {
      viewer.Retranslate();
      viewer.LoadProt(kData + "concert.rvm");
      if (mode == ui::TProtokoll::kModeValues) viewer.SetFirstRow(44);
    });
  }
}

// --- print settings and CSV export ------------------------------------------------------------------

TEST(PrintSettings, DefaultsRulesAndReadBack) {
  App();
  texts::SetCurrentLangId(texts::kEnglish);
  record::TDaten d;
  record::ScriptedQuestions q;
  ASSERT_EQ(d.LoadFromFile(kData + "concert.rvm", record::kLoadFull, &q), record::kLoadOk);
  ui::TPrintConfig config({}, {}, {});
  bool shown = false;
  ASSERT_TRUE(config.ShowMenu("Harbour Nights", d, nullptr, [&](ui::TfPrint& f) {
    shown = true;
    // Unconfirmed sets: the protocol with its judged quantities, single values and graph off.
    EXPECT_TRUE(f.box("spProt")->GetIsSelected());
    EXPECT_EQ(f.box("spLeq")->GetIsSelected(), d.ForceProt(0));
    EXPECT_EQ(f.box("spPeak")->GetIsSelected(), d.ForceProt(2));
    EXPECT_FALSE(f.box("sEinzel")->GetIsSelected());
    EXPECT_FALSE(f.box("sEOver")->GetIsEnabled());  // sub-options only with the part
    EXPECT_FALSE(f.box("sGrafik")->GetIsSelected());
    EXPECT_TRUE(f.box("sGColor")->GetIsSelected());
    // Two hours at 94 dB offer the whole-measurement value and the 120-minute value.
    EXPECT_FALSE(f.box("spLFull")->isHidden());
    EXPECT_FALSE(f.box("spL120")->isHidden());
    // Ticking the single values enables their options; unticking all their quantities re-ticks Leq.
    ui::TSelBox* e = f.box("sEinzel");
    e->DoClick();
    emit e->clicked(true);
    EXPECT_TRUE(f.box("sEOver")->GetIsEnabled());
    for (const char* n : {"sELeq", "sELeqK", "sEPeak"}) {
      ui::TSelBox* b = f.box(n);
      if (b->GetIsSelected()) {
        b->DoClick();
        emit b->clicked(false);
      }
    }
    EXPECT_TRUE(f.box("sELeq")->GetIsSelected());
    f.SetLanguage(texts::kGerman);
    Screenshots(&f, "print_settings", [&] { f.Retranslate(); });
    f.SetLanguage(texts::kGerman);
    f.accept();
    return false;
  }));
  EXPECT_TRUE(shown);
  const report::TPrintInfo prot = config.GetPrintSettings(1), einzel = config.GetPrintSettings(2),
                           grafik = config.GetPrintSettings(3);
  EXPECT_TRUE(prot.valSet && einzel.valSet && grafik.valSet);
  EXPECT_TRUE(prot.selected);
  EXPECT_FALSE(prot.option);
  EXPECT_TRUE(einzel.selected);
  EXPECT_FALSE(grafik.selected);
  EXPECT_FALSE(einzel.l120 || einzel.lFull || grafik.l120 || grafik.lFull);
  EXPECT_EQ(config.GetLangId(), texts::kGerman);

  // A measurement shorter than two minutes never offers the whole-measurement value.
  d.SetStopTime(d.GetStartTime() + 1.5 / 1440.0);
  EXPECT_FALSE(ui::OffersLeqFull(d));
}

TEST(CsvExportWindow, SeparatorDecimalAndExportButton) {
  App();
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  record::ScriptedQuestions q;
  q.files = {dir.filePath("values")};
  ui::TcsvExportSettings w(q);
  w.LabelEntries("LAeq", "LAeq5s", "LCpeak");
  w.PresetEntries(true, false, true);
  EXPECT_FALSE(w.exportButton()->isVisible());  // no file yet
  ASSERT_TRUE(w.ChooseFile());
  EXPECT_EQ(w.getFile(), dir.filePath("values.csv"));
  w.show();
  QTest::qWait(20);
  EXPECT_TRUE(w.exportButton()->isVisible());
  w.SetSeparator(1);  // semicolon
  w.SetDecimal(1);    // comma
  EXPECT_EQ(w.getDezi(), QChar(','));
  w.SetSeparator(0);  // a comma between fields forces the point
  EXPECT_EQ(w.getDezi(), QChar('.'));
  EXPECT_FALSE(w.decimalList()->isEnabled());
  for (int i : {0, 2}) {
    w.quantity(i)->DoClick();
    emit w.quantity(i)->clicked(false);
  }
  EXPECT_FALSE(w.exportButton()->isVisible());  // nothing chosen
  std::unique_ptr<ui::TcsvExportSettings> shot;
  Screenshots([&] { return static_cast<QWidget*>(shot.get()); }, "csv", [&] {
    shot = std::make_unique<ui::TcsvExportSettings>(q);
    shot->LabelEntries("LAeq", "LAeq5s", "LCpeak");
    shot->PresetEntries(true, false, true);
    shot->SetFile(dir.filePath("values.csv"));
  });
}

}  // namespace

// The function check after the measurement, asked for in the end window: the calibration window runs
// the check on the live input, the remark editor of the new log entry opens while the end window is
// out of the way, and afterwards the end window is back in front and knows the check was made.
TEST(EndOfMeasurementWindow, CheckAfterTheMeasurementComesBackToTheEndWindow) {
  App();
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  const QString wav = dir.filePath("tone.wav");
  ASSERT_TRUE(WriteTone(wav, 240, 0.1));
  control::Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  settings.set(control::key::clModePost, 1);  // the remark editor after every check after a measurement
  const control::Folders folders = control::Folders::under(dir.path());
  ui::TRVProMaster::Options options;
  options.inputFile = wav;
  options.calibration = 120;
  options.corrections = std::array<double, 3>{0, 0, 0};
  // Plays the user: answers the program's questions with their right button, starts the check, goes on
  // when offered, applies the result and writes a remark.
  ui::TRVProMaster* shown = nullptr;
  QPointer<ui::TEndOfMeasurement> end;
  bool editorSeen = false, endMinimisedMeanwhile = false;
  int kalStatusInEditor = -1;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (auto* edit = qobject_cast<ui::TCalLogEdit*>(QApplication::activeModalWidget())) {
      editorSeen = true;
      endMinimisedMeanwhile = end && end->isMinimized();
      kalStatusInEditor = shown->kalStatus();
      edit->memo()->setPlainText(QStringLiteral("after the encore"));
      for (ui::TFlatButton* b : edit->findChildren<ui::TFlatButton*>())
        if (b->caption() == texts::MainText(texts::id::kOk)) emit b->clicked();
      return;
    }
    if (auto* m = qobject_cast<ui::TTMessage*>(QApplication::activeModalWidget())) {
      if (m->rightButton()) emit m->rightButton()->clicked();
      else m->close();
      return;
    }
    ui::TKalibrierung* w = shown ? shown->calibrationWindow() : nullptr;
    if (!w) return;
    control::CalibrationWizard& model = w->model();
    if (model.modeBRechts() == control::kBtnStart || model.modeBRechts() == control::kBtnNext ||
        (model.modeBRechts() == control::kBtnApply && model.page() == control::CalPage::Warnung))
      model.rightButton();
  });
  user.start(100);
  ui::TRVProMaster window(settings, folders, options);
  shown = &window;
  window.show();
  // The check compares with the last calibration in the log: the tone at -20 dB peak and 94 dB nominal.
  window.calLog().AddKal(114.0, "Type 4231 #2412", "", "file", 1, 65551, 0.0);
  control::MeasurementController& ctl = window.controller();
  ctl.DoFileName = true;
  ctl.sRecFileName = dir.filePath("night.rvm");
  ctl.OverWritePrompt = false;
  QTest::qWait(300);
  ASSERT_TRUE(window.StartMeasurement());
  QTest::qWait(1500);
  window.StopMeasurement();
  for (int i = 0; i < 100 && !window.endDialog(); ++i) QTest::qWait(20);
  end = window.endDialog();
  ASSERT_NE(end, nullptr);
  emit end->checkButton()->clicked();
  // The check runs in real time (about 21 s): a generous bound.
  for (int i = 0; i < 1200 && !(end && end->model().checkMade()); ++i) QTest::qWait(100);
  user.stop();
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->model().checkMade());
  EXPECT_TRUE(editorSeen);
  EXPECT_TRUE(endMinimisedMeanwhile);
  EXPECT_EQ(kalStatusInEditor, control::kKalRemarkEditor);
  EXPECT_TRUE(end->isVisible());
  EXPECT_FALSE(end->isMinimized());
  EXPECT_EQ(window.kalStatus(), control::kKalReady);
  // The check belongs to the finished measurement, and the log has it with its remark.
  const record::TDaten& finished = ctl.recordingRecord();
  EXPECT_GT(finished.GetOffTimeNach(), 0.0);
  EXPECT_NEAR(finished.GetOffValNach(), ctl.defaultRecord().GetOffValNach(), 1e-9);
  const int last = window.calLog().NumEntries() - 1;
  ASSERT_GE(last, 1);
  EXPECT_EQ(window.calLog().GetEntryMode(last), record::kCalKindCheckAfter);
  EXPECT_EQ(window.calLog().GetEntryRemark(last), "after the encore");
  // A second request finds the check made and runs nothing.
  EXPECT_FALSE(end->checkButton()->isVisible());
}
