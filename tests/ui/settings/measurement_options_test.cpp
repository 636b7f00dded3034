// The user's own measurement definition, the regulation choice and the program options pages for the
// calibration log, the folders, the print colours and the corrections: what they show, that OK stores
// exactly their values, that Cancel changes nothing, and that values out of range are refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "control/setting_keys.h"
#include "draw/palette.h"
#include "record/preset.h"
#include "record/questions.h"
#include "texts/text_ids.h"
#include "texts/labels.h"
#include "texts/texts.h"
#include "ui/kit/flat_button.h"
#include "ui/calibration/headroom_dialog.h"
#include "ui/settings/measurement_options.h"
#include "ui/settings/options_dialog.h"
#include "ui/settings/select_regulation.h"
#include "ui/kit/tmessage.h"
#include "tests/ui/settings_dialog_fixture.h"

namespace {

namespace key = control::key;
namespace tid = texts::id;
using settings_dialogs::Click;
using settings_dialogs::EnsureApp;
using settings_dialogs::Snapshot;
using Q = ui::TOptionenMessung::Quantity;

// Whole days since 30 December 1899, passed on as a date value. For example, Day(1899, 12, 31) is
// 1, and the time of day is always 0.
engine::TDateTime Day(int y, int m, int d) { return QDate(1899, 12, 30).daysTo(QDate(y, m, d)); }

// A settings file with presets in the folders of a temporary home.
struct PresetHome : settings_dialogs::SettingsHome {
  // The two folders the handler scans, both created empty.
  QString programDir, userDir;
  std::unique_ptr<record::TRVPresetHandler> presets;
  PresetHome() {
    programDir = dir.filePath("Presets");
    userDir = dir.filePath("RV_PRESETS");
    QDir().mkpath(programDir);
    QDir().mkpath(userDir);
    presets = std::make_unique<record::TRVPresetHandler>(programDir, userDir);
    // Reads the presets from the settings store; the next call writes them straight back.
    presets->GetPresetIntern(settings->store());
    // Everything the dialog could write is on disk before a test looks at what changed.
    presets->SavePresetIntern(settings->store());
    // Setting each check to the value just read writes it to the file even when it was only a
    // default. As a result, these keys count as changes only when their value changes.
    for (const auto* k : {&key::CheckCal, &key::CheckMax, &key::CalStop}) settings->set(*k, settings->get(*k));
    settings->sync();
  }
};

// Answers the program's message box that comes up next with its only (left) button.
struct MessageCounter {
  // Fires every 20 ms in whatever event loop is running, including that of a modal message box,
  // for as long as the counter lives.
  QTimer timer;
  int shown = 0;
  MessageCounter() {
    QObject::connect(&timer, &QTimer::timeout, [this] {
      // Only the program's own message box type is counted and closed; any other modal window is
      // left alone.
      if (auto* m = qobject_cast<ui::TTMessage*>(QApplication::activeModalWidget())) {
        ++shown;
        m->close();
      }
    });
    timer.start(20);
  }
};

// Every field set here lies outside what the dialog's lists or ranges offer, so the dialog must
// show a replacement. The replacements are checked in ShowsTheDefinitionWithItsReplacements.
record::TRVPreset OddPreset() {
  record::TRVPreset p = record::DinPreset();
  p.messungen[0].Dauer = 3;      // an old list position: 5 minutes moving
  p.messungen[1].Dauer = 7;      // not in the list: 10 s
  p.messungen[2].Dauer = 999;    // not in the list: impulse
  p.messungen[0].Filter = 9;     // not in the list: A
  p.messungen[2].Filter = 9;     // not in the list: C
  p.messungen[1].Rot = 200;      // above the range: shown at the top
  p.messungen[1].Gelb = 20;      // below the range: shown at the bottom
  p.naKoS = 5;                   // not in the list: none
  p.vor = QStringLiteral("Open Air Nord");
  return p;
}

TEST(MeasurementOptions, LeqAveragingOfOlderFilesAndUnknownValues) {
  struct Case {
    int stored;
    std::optional<int> shown;
  };
  // Stored 0 to 5 are positions in an older list and become seconds, negative for moving averages,
  // so 3 becomes -300. -2 and values already offered, such as -1800 and 7200, stay as they are. 17
  // and -5 become -3600, and 45 and -90 give no value.
  const Case cases[] = {{0, 1800},   {1, 3600},  {2, -60},   {3, -300},   {4, -600},        {5, -1800},
                        {17, -3600}, {-5, -3600}, {-2, -2},  {-1800, -1800}, {7200, 7200}, {45, std::nullopt},
                        {-90, std::nullopt}};
  // The stored value is printed on failure.
  for (const Case& c : cases) EXPECT_EQ(ui::LeqAveragingOnLoad(c.stored), c.shown) << c.stored;
}

TEST(MeasurementOptions, ShowsTheDefinitionWithItsReplacements) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kGerman);
  PresetHome h;
  // The odd preset becomes the user's own, which the dialog then shows.
  h.presets->SetPreset(record::TRVPresetHandler::kUserId, OddPreset());
  ui::TOptionenMessung d(*h.presets, *h.settings, h.record);
  // Stored position 3 appears as its German list text.
  EXPECT_EQ(d.leqTime()->currentText(), QStringLiteral("5 Minuten, gleitend"));
  // Replacements: duration 7 shows as 10, 999 as 1680, and filter 9 as A for the Leq and C for the
  // peak.
  EXPECT_EQ(d.leqKTime()->currentData().toInt(), 10);
  EXPECT_EQ(d.peakAveraging()->currentData().toInt(), 1680);
  EXPECT_EQ(d.weighting(Q::kLeq)->currentData().toInt(), record::kFilterA);
  EXPECT_EQ(d.weighting(Q::kPeak)->currentData().toInt(), record::kFilterC);
  // Rot 200 is clamped to the top of the range, 170, and Gelb 20 to the bottom, 30.
  EXPECT_EQ(d.limit(Q::kLeqK)->value(), 170);
  EXPECT_EQ(d.warning(Q::kLeqK)->value(), 30);
  // naKoS 5 is shown as 0 decimals.
  EXPECT_EQ(d.decimals()->currentData().toInt(), 0);
  EXPECT_EQ(d.nameEdit()->text(), QStringLiteral("Open Air Nord"));
  // The peak averaging chosen as "peak" is stored as 2.
  d.peakAveraging()->setCurrentIndex(d.peakAveraging()->findData(2));
  EXPECT_EQ(d.GetPreset().messungen[2].Dauer, 2);
  // The whole measurement keeps its mark.
  record::TRVPreset whole = record::DinPreset();
  whole.messungen[0].Dauer = -2;
  // SetPreset replaces the shown values, and the -2 mark survives the round trip through the
  // dialog.
  d.SetPreset(whole);
  EXPECT_EQ(d.GetPreset().messungen[0].Dauer, -2);
  // The language is global state and is set back to English.
  texts::SetCurrentLangId(texts::kEnglish);
}

TEST(MeasurementOptions, WarningsLimitsAndOptionsFollowEachOther) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  PresetHome h;
  record::TRVPreset p = record::DinPreset();
  p.linkLeqK = false;
  p.messungen[0].Gelb = 95;
  p.messungen[0].Rot = 99;
  h.presets->SetPreset(record::TRVPresetHandler::kUserId, p);
  ui::TOptionenMessung d(*h.presets, *h.settings, h.record);
  // A warning at or above its limit lifts the limit to one above it.
  d.warning(Q::kLeq)->setValue(100);
  EXPECT_EQ(d.limit(Q::kLeq)->value(), 101);
  // 170 is the top limit, so the warning can go no higher than 169.
  d.warning(Q::kPeak)->setValue(170);
  EXPECT_EQ(d.warning(Q::kPeak)->value(), 169);
  EXPECT_EQ(d.limit(Q::kPeak)->value(), 170);
  // Unlinked, the short Leq keeps its own levels; linked, it takes the Leq's.
  EXPECT_EQ(d.warning(Q::kLeqK)->value(), 95);
  // Linking copies the Leq's 100 and 101 and disables the short Leq's own warning. A later Leq
  // limit of 104 follows at once.
  Click(d.linkBox());
  EXPECT_EQ(d.warning(Q::kLeqK)->value(), 100);
  EXPECT_EQ(d.limit(Q::kLeqK)->value(), 101);
  EXPECT_FALSE(d.warning(Q::kLeqK)->isEnabled());
  d.limit(Q::kLeq)->setValue(104);
  EXPECT_EQ(d.limit(Q::kLeqK)->value(), 104);
  // Monitored and only reported exclude each other; neither leaves the quantity unused.
  ASSERT_TRUE(d.monitorBox(Q::kLeqK)->GetIsSelected() || d.reportBox(Q::kLeqK)->GetIsSelected());
  // Click toggles, so a second click is needed only when the first one deselected the monitor box.
  // Afterwards monitoring is on either way.
  Click(d.monitorBox(Q::kLeqK));
  if (!d.monitorBox(Q::kLeqK)->GetIsSelected()) Click(d.monitorBox(Q::kLeqK));
  EXPECT_FALSE(d.reportBox(Q::kLeqK)->GetIsSelected());
  // Turning report on turns monitoring off. Turning report off again leaves neither selected,
  // which is stored as NotEvaluated.
  Click(d.reportBox(Q::kLeqK));
  EXPECT_FALSE(d.monitorBox(Q::kLeqK)->GetIsSelected());
  EXPECT_EQ(d.GetPreset().messungen[1].Status, record::PresetStatus::ForInformation);
  Click(d.reportBox(Q::kLeqK));
  EXPECT_EQ(d.GetPreset().messungen[1].Status, record::PresetStatus::NotEvaluated);
  // Ending directly only without the check after the measurement.
  ASSERT_TRUE(d.afterCheckBox()->GetIsSelected());
  // Ending directly is offered only once the check after the measurement is off. Turning the check
  // back on clears it, both in the dialog and in the preset.
  EXPECT_FALSE(d.endDirectBox()->GetIsEnabled());
  Click(d.afterCheckBox());
  EXPECT_TRUE(d.endDirectBox()->GetIsEnabled());
  Click(d.endDirectBox());
  EXPECT_TRUE(d.GetPreset().endDirect);
  Click(d.afterCheckBox());
  EXPECT_FALSE(d.endDirectBox()->GetIsSelected());
  EXPECT_FALSE(d.GetPreset().endDirect);
  // The popup offers the usual levels.
  EXPECT_EQ(ui::TOptionenMessung::PopupLevels(), (QList<int>{90, 95, 99, 100, 110, 120, 130, 135}));
}

TEST(MeasurementOptions, OkStoresExactlyItsSettings) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  PresetHome h;
  // The record starts at 0 decimals, so choosing 1 must reach both the preset and the record.
  h.record.SetNKS(0);
  const auto before = Snapshot(h.file);
  // Kept to show that OK leaves the current preset alone.
  const record::TRVPreset current = h.presets->GetPreset(record::TRVPresetHandler::kCurrentId);
  ui::TOptionenMessung d(*h.presets, *h.settings, h.record);
  d.weighting(Q::kPeak)->setCurrentIndex(d.weighting(Q::kPeak)->findData(record::kFilterZ));
  d.leqTime()->setCurrentIndex(d.leqTime()->findData(3600));
  d.leqKTime()->setCurrentIndex(d.leqKTime()->findData(60));
  d.warning(Q::kLeq)->setValue(97);
  d.limit(Q::kLeq)->setValue(100);
  d.decimals()->setCurrentIndex(d.decimals()->findData(1));
  Click(d.headroomBox());          // off
  Click(d.calibrationCheckBox());  // off
  Click(d.previewBox());           // on
  d.nameEdit()->setText(QStringLiteral("Stadtfest 2026"));
  // Apply returns true once the values are stored.
  ASSERT_TRUE(d.Apply());

  const record::TRVPreset u = h.presets->GetPreset(record::TRVPresetHandler::kUserId);
  EXPECT_EQ(u.messungen[2].Filter, record::kFilterZ);
  EXPECT_EQ(u.messungen[0].Dauer, 3600);
  EXPECT_EQ(u.messungen[1].Dauer, 60);
  EXPECT_EQ(u.messungen[0].Gelb, 97);
  EXPECT_EQ(u.messungen[0].Rot, 100);
  EXPECT_EQ(u.naKoS, 1);
  EXPECT_FALSE(u.checkH);
  EXPECT_FALSE(u.kalAb);
  EXPECT_EQ(u.leqColorMode, 2);
  EXPECT_EQ(u.vor, QStringLiteral("Stadtfest 2026"));
  // The name goes into vor and into both information texts.
  EXPECT_EQ(u.InfoD, u.vor);
  EXPECT_EQ(u.InfoE, u.vor);
  EXPECT_EQ(h.record.GetNKS(), 1);
  // The current preset is not the dialog's business.
  EXPECT_EQ(h.presets->GetPreset(record::TRVPresetHandler::kCurrentId).vor, current.vor);

  // On disk: the user preset and the three checks, nothing else.
  const auto after = Snapshot(h.file);
  // First the keys that were added or changed, then the keys that were removed, so a deletion also
  // counts as a change.
  QStringList changed;
  for (auto it = after.cbegin(); it != after.cend(); ++it)
    if (before.value(it.key()) != it.value()) changed << it.key();
  for (const QString& k : before.keys())
    if (!after.contains(k)) changed << k;
  for (const QString& k : changed)
    EXPECT_TRUE(k.startsWith("User") || k == "CheckCal" || k == "CheckMax") << k.toStdString();
  EXPECT_TRUE(changed.contains("CheckMax"));
  EXPECT_TRUE(changed.contains("CheckCal"));
  EXPECT_FALSE(changed.contains("CalStop"));  // unchanged
  EXPECT_TRUE(changed.contains("User1Ro"));
  // Read back from the file, the user preset is what the dialog showed.
  record::TRVPresetHandler again(h.programDir, h.userDir);
  QSettings file(h.file, QSettings::IniFormat);
  again.GetPresetIntern(file);
  EXPECT_EQ(again.GetPreset(record::TRVPresetHandler::kUserId).messungen[0].Rot, 100);
  EXPECT_EQ(again.GetPreset(record::TRVPresetHandler::kUserId).vor, QStringLiteral("Stadtfest 2026"));
}

TEST(MeasurementOptions, CancelChangesNothingAlsoAfterALoad) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  PresetHome h;
  // Decimals set to 2, so any change the dialog made would show in the record.
  h.record.SetNKS(2);
  const auto before = Snapshot(h.file);
  const record::TRVPreset user = h.presets->GetPreset(record::TRVPresetHandler::kUserId);
  const QString other = h.dir.filePath("other.lup");
  // A preset file outside the preset folders, written as text.
  QFile f(other);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(record::PresetToText(OddPreset()).toUtf8());
  f.close();
  {
    ui::TOptionenMessung d(*h.presets, *h.settings, h.record);
    // Loading only fills the dialog. The stored user preset keeps its values, because OK never
    // follows.
    ASSERT_TRUE(d.LoadFrom(other));
    EXPECT_EQ(d.nameEdit()->text(), QStringLiteral("Open Air Nord"));
    d.warning(Q::kPeak)->setValue(120);
    Click(d.afterCheckBox());
    // Queued so that Cancel is clicked once exec has started its loop, and exec then returns
    // Rejected.
    QTimer::singleShot(0, &d, [&d] { emit d.cancelButton()->clicked(); });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
  }
  EXPECT_EQ(h.presets->GetPreset(record::TRVPresetHandler::kUserId).vor, user.vor);
  EXPECT_EQ(h.presets->GetPreset(record::TRVPresetHandler::kUserId).messungen[2].Gelb, user.messungen[2].Gelb);
  EXPECT_EQ(h.record.GetNKS(), 2);
  EXPECT_EQ(Snapshot(h.file), before);
}

TEST(MeasurementOptions, LevelsOutOfRangeAreRefused) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kGerman);
  PresetHome h;
  const auto before = Snapshot(h.file);
  ui::TOptionenMessung d(*h.presets, *h.settings, h.record);
  // Typed beyond the range, the field does not take the text.
  d.limit(Q::kPeak)->findChild<QLineEdit*>()->selectAll();
  // Typed through the field's own line edit after selecting all, so the whole text is replaced key
  // by key.
  QTest::keyClicks(d.limit(Q::kPeak)->findChild<QLineEdit*>(), QStringLiteral("250"));
  EXPECT_LE(d.limit(Q::kPeak)->value(), ui::TOptionenMessung::kMaxDb);
  // A level below the range stays an unfinished entry, and OK refuses it with the message.
  d.warning(Q::kLeq)->findChild<QLineEdit*>()->setText(QStringLiteral("2 dB"));
  ASSERT_FALSE(d.warning(Q::kLeq)->hasAcceptableInput());
  // Started only now, so it counts just the refusal that Apply shows.
  MessageCounter messages;
  EXPECT_FALSE(d.Apply());
  EXPECT_EQ(messages.shown, 1);
  EXPECT_EQ(Snapshot(h.file), before);
  // A handler built afresh from the same folders gives the same user preset name, so nothing was
  // written.
  EXPECT_EQ(h.presets->GetPreset(record::TRVPresetHandler::kUserId).vor,
            record::TRVPresetHandler(h.programDir, h.userDir).GetPreset(record::TRVPresetHandler::kUserId).vor);
  texts::SetCurrentLangId(texts::kEnglish);
}

TEST(MeasurementOptions, SavedDefinitionIsListedAndLoadsBack) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  PresetHome h;
  ui::TOptionenMessung d(*h.presets, *h.settings, h.record);
  d.nameEdit()->setText(QStringLiteral("Festival Hauptbühne mit einem sehr langen Namen"));
  d.limit(Q::kLeq)->setValue(102);
  // The proposed name: the first 30 characters, as a user preset file.
  EXPECT_EQ(d.ProposedFileName(), QStringLiteral("Festival Hauptbühne mit einem .lup"));
  const QString file = QDir(h.userDir).filePath(d.ProposedFileName());
  ASSERT_TRUE(d.SaveTo(file));
  const std::optional<record::TRVPreset> saved = record::ReadPresetFile(file);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->messungen[0].Rot, 102);
  // The file was saved as a user definition.
  EXPECT_TRUE(saved->isUser);
  // The folder was scanned again: the definition is offered for selection.
  bool listed = false;
  // SelectionEntries gives pairs of text and id. The saved name with an id of 0 or more counts as
  // listed.
  for (const auto& [text, id] : h.presets->SelectionEntries(texts::kEnglish))
    listed |= text == QStringLiteral("Festival Hauptbühne mit einem sehr langen Namen") && id >= 0;
  EXPECT_TRUE(listed);
  // A definition kept under the older extension loads too; another file is refused with a message.
  const QString old = h.dir.filePath("mine.RVO");
  // The same content under the older .RVO extension.
  ASSERT_TRUE(QFile::copy(file, old));
  // Set to 110 first, so a successful load shows as the return to 102.
  d.limit(Q::kLeq)->setValue(110);
  ASSERT_TRUE(d.LoadFrom(old));
  EXPECT_EQ(d.limit(Q::kLeq)->value(), 102);
  const QString text = h.dir.filePath("notes.txt");
  QFile t(text);
  ASSERT_TRUE(t.open(QIODevice::WriteOnly));
  // Text shaped like a preset section, in a file that is still refused.
  t.write("[Messung 1]\nRot=80\n");
  t.close();
  MessageCounter messages;
  EXPECT_FALSE(d.LoadFrom(text));
  EXPECT_EQ(messages.shown, 1);
  // The refused load leaves the shown values as they were.
  EXPECT_EQ(d.limit(Q::kLeq)->value(), 102);
}

// ---- regulation choice ---------------------------------------------------------------------------

TEST(RegulationChoice, PanelDescribesThePreset) {
  EnsureApp();
  record::TRVPreset p = record::DinPreset();  // dated 2022-07-01
  struct Case {
    engine::TDateTime now;
    bool ageLine;
  };
  // 2025-07-02 is more than three years after the preset's date and adds the age line. 2024-06-30
  // is less than two years after it and does not.
  for (const Case& c : {Case{Day(2025, 7, 2), true}, Case{Day(2024, 6, 30), false}}) {
    const QString html = ui::RegulationInfoHtml(p, texts::kGerman, c.now);
    EXPECT_EQ(html.contains(QStringLiteral("Diese Messvorschrift ist über 3 Jahre alt")), c.ageLine);
  }
  // Two binding limits: "Limits", in bold, the information row beside "For Information only".
  QString html = ui::RegulationInfoHtml(p, texts::kEnglish, Day(2023, 1, 1));
  // The standard's name is in bold.
  EXPECT_TRUE(html.contains(QStringLiteral("<b>DIN 15905-5</b>")));
  EXPECT_TRUE(html.contains(">" + texts::MainText(821, texts::kEnglish) + "<"));
  EXPECT_TRUE(html.contains(">" + texts::MainText(824, texts::kEnglish) + "<"));
  EXPECT_TRUE(html.contains(QStringLiteral("<b>") + record::GetInfo(p, 0, texts::kEnglish)));
  // Both binding limits are bold and written without decimals.
  EXPECT_TRUE(html.contains(QStringLiteral("99 dB(A)</b>")));
  EXPECT_TRUE(html.contains(QStringLiteral("135 dB(C)</b>")));
  EXPECT_TRUE(html.contains(texts::MainText(tid::kVerifyApplicability, texts::kEnglish).toHtmlEscaped()));
  // One binding limit: "Limit"; the decimals of the preset.
  p.messungen[2].Status = record::PresetStatus::ForInformation;
  p.naKoS = 1;
  html = ui::RegulationInfoHtml(p, texts::kEnglish, Day(2023, 1, 1));
  EXPECT_TRUE(html.contains(">" + texts::MainText(820, texts::kEnglish) + "<"));
  EXPECT_TRUE(html.contains(QStringLiteral("99.0 dB(A)</b>")));
  EXPECT_TRUE(html.contains(QStringLiteral("135.0 dB(C)<")));
  EXPECT_FALSE(html.contains(QStringLiteral("135.0 dB(C)</b>")));
}

TEST(RegulationChoice, ImportCopiesTheFileAndSelectsIt) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  PresetHome h;
  record::TRVPreset club = record::DinPreset();
  club.InfoD = QStringLiteral("Clubnacht");
  club.InfoE = QStringLiteral("Club night");
  const QString source = h.dir.filePath("club.lup");
  QFile f(source);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(record::PresetToText(club).toUtf8());
  f.close();
  // Rescanned so the handler lists what the folders hold before the dialog is built.
  h.presets->ScanForData();
  record::ScriptedQuestions q;
  // The scripted questions answer the dialog's file choice and prompts from their lists, in order.
  ui::TSelectMV d(*h.presets, q, Day(2026, 12, 13));
  const int before = d.list()->count();
  // Cancelled at the summary: nothing is imported.
  q.files = {source};
  q.answers = {record::kAnswerRight};
  // An empty result means nothing was imported.
  EXPECT_TRUE(d.Import().isEmpty());
  EXPECT_FALSE(QFile::exists(QDir(h.userDir).filePath("club.lup")));
  q.files = {source};
  q.answers = {record::kAnswerLeft};
  // In English, the import reports the English name, InfoE.
  EXPECT_EQ(d.Import(), QStringLiteral("Club night"));
  EXPECT_TRUE(QFile::exists(QDir(h.userDir).filePath("club.lup")));
  // The empty folders listed the built-in preset; now the imported one stands in its place.
  EXPECT_EQ(before, 2);
  EXPECT_EQ(d.list()->count(), 2);
  EXPECT_EQ(d.list()->currentText(), QStringLiteral("Club night"));
  // GetPresetId follows the selected list entry.
  EXPECT_EQ(d.GetPresetId(), d.list()->currentData().toInt());
  EXPECT_GE(d.GetPresetId(), 0);
  EXPECT_TRUE(d.infoPanel()->text().contains(QStringLiteral("DIN 15905-5")));
  // The user's own definition is the last entry.
  EXPECT_EQ(d.list()->itemData(d.list()->count() - 1).toInt(), record::TRVPresetHandler::kUserId);
}

// ---- program options: the pages added here ------------------------------------------------------

ui::OptionsPage* PageTitled(ui::TrvpOptionen& d, int textId) {
  for (int i = 0; i < d.pageCount(); ++i)
    if (d.page(i)->title() == texts::MainText(textId)) return d.page(i);
  return nullptr;
}

// Returns the first option box whose label is the given text, or nullptr if none has it.
ui::TSelBox* Box(QWidget& w, int textId) {
  for (ui::TSelBox* b : w.findChildren<ui::TSelBox*>())
    if (b->GetLabel() == texts::MainText(textId)) return b;
  return nullptr;
}

TEST(OptionsPages, CalibrationLogModesAndTheRemarkPreset) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  settings_dialogs::SettingsHome h;
  h.settings->set(key::clModePre, 7);  // not in the list: the last entry
  h.settings->set(key::clModePost, 2);
  h.settings->set(key::clModePreset, 2);  // a part without the preset itself
  ui::TrvpOptionen d(*h.settings);
  // The program pages are added to a dialog that is built on the settings alone.
  for (ui::OptionsPage* p : ui::MakeProgramPages(h.record)) d.addPage(p);
  ui::OptionsPage* page = PageTitled(d, tid::kVerification);
  ASSERT_NE(page, nullptr);
  QList<QComboBox*> combos = page->findChildren<QComboBox*>();
  // Two lists: the mode before and the mode after, as the values Apply stores show.
  ASSERT_EQ(combos.size(), 2);
  EXPECT_EQ(combos[0]->currentData().toInt(), 0);
  // 7 is not offered, so the last entry is chosen, and its data is 0.
  EXPECT_EQ(combos[0]->currentIndex(), combos[0]->count() - 1);
  EXPECT_EQ(combos[1]->currentData().toInt(), 2);
  ui::TSelBox* preset = Box(*page, 1024);
  ui::TSelBox* venue = Box(*page, tid::kVenue);
  ui::TSelBox* event = Box(*page, tid::kEventName);
  ASSERT_TRUE(preset && venue && event);
  EXPECT_FALSE(preset->GetIsSelected());
  EXPECT_TRUE(venue->GetIsSelected());
  EXPECT_FALSE(venue->GetIsEnabled());  // offered only with the preset on
  Click(preset);
  EXPECT_TRUE(venue->GetIsEnabled());
  Click(event);
  combos[0]->setCurrentIndex(combos[0]->findData(1));
  // The starting 2 stays, and the two boxes just clicked add 4096 and 1, giving 4099.
  ASSERT_TRUE(d.Apply());
  EXPECT_EQ(h.settings->get(key::clModePre), 1);
  EXPECT_EQ(h.settings->get(key::clModePost), 2);
  EXPECT_EQ(h.settings->get(key::clModePreset), 4096 + 1 + 2);
}

TEST(OptionsPages, FoldersColoursAndCorrectionsStoreOnOkOnly) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  settings_dialogs::SettingsHome h;
  h.settings->set(key::Dateiname, QStringLiteral("/data/fest.rvm"));
  h.settings->set(key::DruckPeak, 0x0000FF);
  h.settings->sync();
  h.record.SetMinKorrSpl(-80);
  h.record.SetMusicKorr(false);
  const QString user = h.dir.filePath("Auralon_2026");
  const auto before = Snapshot(h.file);
  // Cancel first, then OK, on the same home. The cancel pass must leave the file and the record as
  // they were, so the OK pass starts from the same state.
  for (bool ok : {false, true}) {
    ui::TrvpOptionen d(*h.settings);
    for (ui::OptionsPage* p : ui::MakeProgramPages(h.record, user)) d.addPage(p);
    ui::OptionsPage* rec = PageTitled(d, tid::kLoggingPageTitle);
    // Two fields: the measurement folder and the file name.
    QList<QLineEdit*> fields = rec->findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 2);
    // Without a folder of its own the user folder is shown.
    EXPECT_EQ(fields[0]->text(), QDir::toNativeSeparators(user));
    EXPECT_EQ(fields[1]->text(), QDir::toNativeSeparators("/data/fest.rvm"));
    // Read-only to the user only; setText still changes it, as a chosen folder would.
    EXPECT_TRUE(fields[0]->isReadOnly());
    fields[0]->setText(QDir::toNativeSeparators(h.dir.filePath("messungen")));
    ui::OptionsPage* misc = PageTitled(d, tid::kMiscPageTitle);
    // Colours are stored with red in the low byte. DruckPeak 0x0000FF shows as red, and the colour
    // 0x12, 0x34, 0x56 is stored as 0x563412.
    QList<ui::TColourSquare*> squares = misc->findChildren<ui::TColourSquare*>();
    ASSERT_EQ(squares.size(), 4);
    EXPECT_EQ(squares[2]->Colour(), QColor(255, 0, 0));    // peak: red
    EXPECT_EQ(squares[0]->Colour(), QColor(0, 0, 128));    // Leq: navy by default
    squares[3]->SetColour(QColor(0x12, 0x34, 0x56));
    QComboBox* minKorr = nullptr;
    // The list for the minimum correction is the one that offers -60.
    for (QComboBox* c : misc->findChildren<QComboBox*>())
      if (c->findData(-60) >= 0) minKorr = c;
    ASSERT_NE(minKorr, nullptr);
    EXPECT_EQ(minKorr->currentData().toInt(), -80);
    minKorr->setCurrentIndex(minKorr->findData(-40));
    ui::TSelBox* music = Box(*misc, tid::kMusicCorrection);
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->GetIsSelected());
    Click(music);
    // reject discards the edits on every page.
    if (!ok) {
      d.reject();
      EXPECT_EQ(Snapshot(h.file), before);
      EXPECT_EQ(h.record.GetMinKorrSpl(), -80);
      EXPECT_FALSE(h.record.GetMusicKorr());
      continue;
    }
    ASSERT_TRUE(d.Apply());
    // Entered in native form, the folder is stored as the path with '/' separators.
    EXPECT_EQ(h.settings->get(key::Verzeichnis, QString()), h.dir.filePath("messungen"));
    EXPECT_EQ(h.settings->get(key::Dateiname), QStringLiteral("/data/fest.rvm"));
    EXPECT_EQ(h.settings->get(key::DruckGitter), 0x563412u);
    // The peak colour keeps its stored value; only the square that was changed gets a new one.
    EXPECT_EQ(h.settings->get(key::DruckPeak), 0x0000FFu);
    EXPECT_EQ(h.record.GetMinKorrSpl(), -40);
    EXPECT_TRUE(h.record.GetMusicKorr());
  }
}

TEST(OptionsPages, TimeServerCheckAsksTheHostEntered) {
  EnsureApp();
  texts::SetCurrentLangId(texts::kEnglish);
  settings_dialogs::SettingsHome h;
  QStringList asked;
  // The fake lookup records each host it is asked for and returns answer; 0 brings the unavailable
  // message.
  std::int64_t answer = 1'781'000'000'000;
  ui::TrvpOptionen d(*h.settings);
  for (ui::OptionsPage* p : ui::MakeProgramPages(h.record, {}, [&](const QString& host) {
         asked << host;
         return answer;
       }))
    d.addPage(p);
  ui::OptionsPage* page = PageTitled(d, tid::kWebTime);
  ASSERT_NE(page, nullptr);
  QLineEdit* host = page->findChild<QLineEdit*>();
  ui::TFlatButton* check = nullptr;
  for (ui::TFlatButton* b : page->findChildren<ui::TFlatButton*>())
    if (b->caption() == texts::MainText(1212)) check = b;
  ASSERT_TRUE(host && check);
  QStringList shown;
  // Closes each program message box and keeps its text.
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&shown] {
    if (auto* m = qobject_cast<ui::TTMessage*>(QApplication::activeModalWidget())) {
      shown << m->text();
      m->close();
    }
  });
  answerer.start(20);
  host->setText(QStringLiteral("ptb"));  // fewer than 4 characters: nothing is asked
  emit check->clicked();
  EXPECT_TRUE(asked.isEmpty());
  // Spaces around the host are trimmed before it is asked.
  host->setText(QStringLiteral(" ptbtime1.ptb.de "));
  emit check->clicked();
  answer = 0;
  emit check->clicked();
  // Asked twice, once for each click after the short host.
  ASSERT_EQ(asked, (QStringList{"ptbtime1.ptb.de", "ptbtime1.ptb.de"}));
  ASSERT_EQ(shown.size(), 2);
  // The first answer shows the host's stamp and a second line headed by text 1203.
  EXPECT_TRUE(shown[0].startsWith(texts::fillText(texts::MainText(tid::kTimeServerStamp), {"ptbtime1.ptb.de"}) + ": "));
  EXPECT_TRUE(shown[0].contains("\n" + texts::MainText(1203) + ": "));
  EXPECT_EQ(shown[1], texts::fillText(texts::MainText(tid::kTimeServerUnavailable), {"ptbtime1.ptb.de"}));
  // Checking stores nothing; the dialog is cancelled.
  d.reject();
  // The host entered was never stored, so the setting keeps its default.
  EXPECT_EQ(h.settings->get(key::tsHost), QString(key::tsHost.defaultValue));
}

// ---- screenshots ---------------------------------------------------------------------------------

// Every control of the dialog lies inside it, and the dialog fits a 1366 x 768 screen.
void ExpectFits(QWidget& w, const QString& name) {
  EXPECT_LE(w.width(), 1366) << name.toStdString();
  EXPECT_LE(w.height(), 740) << name.toStdString();
  // Children are mapped into the dialog's coordinates, and hidden ones and separate windows are
  // skipped.
  for (QWidget* c : w.findChildren<QWidget*>()) {
    if (!c->isVisibleTo(&w) || c->isWindow()) continue;
    const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
    EXPECT_TRUE(w.rect().contains(r)) << name.toStdString() << " " << c->metaObject()->className();
  }
}

// Every text a window shows: labels, buttons, option boxes, list entries, field contents and units.
QStringList ShownTexts(QWidget& w) {
  QStringList out;
  for (auto* l : w.findChildren<QLabel*>()) out << l->text();
  for (auto* b : w.findChildren<ui::TFlatButton*>()) out << b->caption();
  for (auto* b : w.findChildren<ui::TSelBox*>()) out << b->GetLabel();
  for (auto* e : w.findChildren<QLineEdit*>()) out << e->text();
  for (auto* t : w.findChildren<QTextEdit*>()) out << t->toPlainText();
  // A spin box gives both its text and its suffix, which carries the unit.
  for (auto* n : w.findChildren<QSpinBox*>()) out << n->text() << n->suffix();
  for (auto* c : w.findChildren<QComboBox*>())
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  out << w.windowTitle();
  return out;
}

TEST(SettingsDialogs, GermanWindowsWriteDecimalCommasAndTheStandardsOwnName) {
  EnsureApp();
  PresetHome h;
  // A user limit with a decimal, shown with the decimals of the record.
  record::TRVPreset user = h.presets->GetPreset(record::TRVPresetHandler::kUserId);
  user.naKoS = 1;
  // 99.5 with one decimal puts a decimal number on screen, so a point in place of a comma would be
  // caught.
  user.messungen[0].Rot = 99.5;
  h.presets->SetPreset(record::TRVPresetHandler::kUserId, user);
  texts::SetCurrentLangId(texts::kGerman);
  // A digit, a point and a digit: a decimal written with a point.
  static const QRegularExpression kDecimalPoint(QStringLiteral(R"(\d\.\d)"));
  static const QRegularExpression kDateLike(QStringLiteral(R"(\d{1,2}\.\d{1,2}\.\d{2,4})"));
  auto check = [](QWidget& w, const QString& name) {
    w.show();
    QTest::qWait(20);
    for (const QString& text : ShownTexts(w)) {
      QString t = text;
      t.remove(kDateLike);  // German dates carry points by right
      EXPECT_FALSE(kDecimalPoint.match(t).hasMatch()) << name.toStdString() << ": " << text.toStdString();
      // Spellings the German windows must not show.
      EXPECT_FALSE(text.contains(QStringLiteral("DIN15905"))) << name.toStdString() << ": " << text.toStdString();
      EXPECT_FALSE(text.contains(QStringLiteral("ArtNet"))) << name.toStdString() << ": " << text.toStdString();
      EXPECT_FALSE(text.contains(QStringLiteral("Abbruch"))) << name.toStdString() << ": " << text.toStdString();
    }
  };
  {
    ui::TrvpOptionen d(*h.settings);
    for (ui::OptionsPage* p : ui::MakeProgramPages(h.record, h.dir.path())) d.addPage(p);
    for (int page = 0; page < d.pageCount(); ++page) {
      // Each page is made current and shown in turn before its texts are read.
      d.SetPage(page);
      check(d, QStringLiteral("options page %1").arg(page));
    }
    d.reject();
  }
  {
    ui::TOptionenMessung d(*h.presets, *h.settings, h.record);
    check(d, QStringLiteral("measurement options"));
    d.reject();
  }
  {
    record::ScriptedQuestions q;
    ui::TSelectMV d(*h.presets, q, Day(2026, 12, 13));
    check(d, QStringLiteral("regulation selection"));
    d.SetCurrentPresetById(record::TRVPresetHandler::kUserId);
    check(d, QStringLiteral("regulation selection, own preset"));
  }
  texts::SetCurrentLangId(texts::kEnglish);
}

TEST(SettingsDialogs, ScreenshotsFitInBothLanguages) {
  EnsureApp();
  PresetHome h;
  // The screen's pixel ratio goes into the file names, so shots taken at different scales are kept
  // apart.
  const QString scale = QString::number(qApp->primaryScreen()->devicePixelRatio());
  for (int lang : {texts::kGerman, texts::kEnglish})
    for (int layout : {draw::kLayoutSunny, draw::kLayoutDark}) {
      texts::SetCurrentLangId(lang);
      draw::SetDisplayLayout(layout);
      const QString tag = QStringLiteral("%1_%2_x%3").arg(lang == texts::kGerman ? "de" : "en").arg(layout).arg(scale);
      auto shoot = [&](QWidget& w, const QString& name) {
        w.show();
        QTest::qWait(20);
        ExpectFits(w, name + "_" + tag);
        EXPECT_TRUE(w.grab().save(QDir::current().filePath("ui_" + name + "_" + tag + ".png")));
      };
      {
        ui::TrvpOptionen d(*h.settings);
        for (ui::OptionsPage* p : ui::MakeProgramPages(h.record, h.dir.path())) d.addPage(p);
        for (int page = 0; page < d.pageCount(); ++page) {
          d.SetPage(page);
          shoot(d, QStringLiteral("options_page%1").arg(page));
        }
        d.reject();
      }
      {
        ui::TOptionenMessung d(*h.presets, *h.settings, h.record);
        shoot(d, "measurement_options");
        d.reject();
      }
      {
        record::ScriptedQuestions q;
        ui::TSelectMV d(*h.presets, q, Day(2026, 12, 13));
        shoot(d, "select_regulation");
      }
      // The headroom window at two levels, 105 and 125.
      for (double level : {105.0, 125.0}) {
        ui::TiLevel l(ui::TiLevelText(level), QString());
        shoot(l, QStringLiteral("headroom_%1").arg(int(level)));
      }
    }
  // Language and layout are global and are set back for the tests that follow.
  texts::SetCurrentLangId(texts::kEnglish);
  draw::SetDisplayLayout(draw::kLayoutSunny);
}

}  // namespace
