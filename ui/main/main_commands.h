#pragma once
// The commands of the main window and when each can be used: which entries a user sees and may pick
// while idle, while measuring, while the loudest place is searched and while one of the window's own
// dialogs is open. Kept apart from the widgets so that the rules read (and test) as one table.

#include <QString>
#include <array>
#include <vector>

namespace ui {

enum class Command : int {
  Exit,
  SettingsMenu,
  BasicSetup,
  AudioConfiguration,
  Calibrate,
  SearchMic,
  SearchRef,
  CorrectionWizard,
  EditUserPreset,
  Options,
  LanguageGerman,
  LanguageEnglish,
  ResetAll,
  DataEntry,
  EditNotes,
  ImmissionTexts,
  SubstituteText,
  SelectRegulation,
  StartPreset,
  StartDin,
  Stop,
  ReplayAudioFile,
  ShowProtocol,
  PrintStoredProtocol,
  CsvExport,
  RestoreMeasurement,
  CurrentParameters,
  About,
  AudioInputInfo,
  LayoutSunny,
  LayoutDark,
  FullSize,
  HideMenu,
  BoldLabels,
  ResetVuPeak,
  PrintLastProtocol,
  DirectPrintLast,
  FunctionCheck,   // the function check before the measurement
  CalibrationLog,  // the list of calibrations and function checks
  Count
};
inline constexpr int kCommandCount = static_cast<int>(Command::Count);

struct CommandContext {
  bool measuring = false;
  bool search = false;          // the loudest place is being searched
  bool searchRef = false;       // ... with the reference microphone
  bool dialogOpen = false;      // one of the window's own dialogs or wizards is open
  bool referenceMic = false;    // the microphone configuration has a reference microphone
  bool substituteShown = true;  // the default record's correction kind is not 2
  bool peakHoldShown = false;   // the level meter holds its peaks until reset (RLZ 0)
  bool calLogEntries = false;   // the calibration log holds at least one entry
};

struct CommandState {
  bool visible = true;
  bool enabled = true;
};

CommandState StateOf(Command c, const CommandContext& ctx);

// One menu entry for the description of an immission place: the caption's suffix after text 1069
// (empty when all three weightings share one place) and the filters it covers (bit 0 A, 1 C, 2 Z).
struct ImmissionItem {
  QString suffix;
  int filterMask = 0;
};
// From the correction times of the A, C and Z weighting: weightings whose corrections were determined
// at the same time were determined at the same place and share one description.
std::vector<ImmissionItem> ImmissionItems(const std::array<double, 3>& korrTimes);

}  // namespace ui
