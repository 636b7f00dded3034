#include "ui/main/main_commands.h"

namespace ui {

namespace {

bool InSettingsMenu(Command c) {
  switch (c) {
    case Command::SettingsMenu:
    case Command::BasicSetup:
    case Command::AudioConfiguration:
    case Command::Calibrate:
    case Command::FunctionCheck:
    case Command::CalibrationLog:
    case Command::SearchMic:
    case Command::SearchRef:
    case Command::CorrectionWizard:
    case Command::EditUserPreset:
    case Command::Options:
    case Command::LanguageGerman:
    case Command::LanguageEnglish:
    case Command::ResetAll: return true;
    default: return false;
  }
}

// Hidden while a measurement runs: nothing may change what the running measurement is measured with,
// nor the texts that belong to the default record.
bool HiddenWhileMeasuring(Command c) {
  if (InSettingsMenu(c)) return true;
  switch (c) {
    case Command::DataEntry:
    case Command::ImmissionTexts:
    case Command::SubstituteText:
    case Command::SelectRegulation:
    case Command::StartPreset:
    case Command::StartDin:
    case Command::PrintStoredProtocol:
    case Command::ReplayAudioFile: return true;
    default: return false;
  }
}

// The search plays test noise and holds the peaks of the input: whatever would reopen the input, play
// other signals or change the measurement's set-up waits until the search is switched off.
bool BlockedBySearch(Command c) {
  switch (c) {
    case Command::BasicSetup:
    case Command::AudioConfiguration:
    case Command::Calibrate:
    case Command::FunctionCheck:
    case Command::CorrectionWizard:
    case Command::EditUserPreset:
    case Command::Options:
    case Command::ResetAll:
    case Command::SelectRegulation:
    case Command::ReplayAudioFile:
    case Command::RestoreMeasurement: return true;
    default: return false;
  }
}

// Usable beside an open dialog: what only changes the look or informs, and stopping a measurement,
// which must always be possible.
bool FreeBesideDialog(Command c) {
  switch (c) {
    case Command::Stop:
    case Command::LanguageGerman:
    case Command::LanguageEnglish:
    case Command::CurrentParameters:
    case Command::About:
    case Command::AudioInputInfo:
    case Command::LayoutSunny:
    case Command::LayoutDark:
    case Command::FullSize:
    case Command::HideMenu:
    case Command::BoldLabels:
    case Command::ResetVuPeak: return true;
    default: return false;
  }
}

}  // namespace

CommandState StateOf(Command c, const CommandContext& ctx) {
  CommandState s;
  if (ctx.measuring && HiddenWhileMeasuring(c)) s.visible = false;
  switch (c) {
    case Command::Stop: s.visible = ctx.measuring; break;
    case Command::SearchRef: s.visible = s.visible && ctx.referenceMic; break;
    case Command::SubstituteText: s.visible = s.visible && ctx.substituteShown; break;
    case Command::ResetVuPeak: s.visible = ctx.peakHoldShown; break;
    case Command::RestoreMeasurement: s.enabled = !ctx.measuring; break;
    case Command::CalibrationLog: s.visible = s.visible && ctx.calLogEntries; break;
    default: break;
  }
  if (ctx.search) {
    if (BlockedBySearch(c)) s.enabled = false;
    // One search at a time: the running one is switched off with its own entry.
    if (c == Command::SearchMic && ctx.searchRef) s.enabled = false;
    if (c == Command::SearchRef && !ctx.searchRef) s.enabled = false;
  }
  if (ctx.dialogOpen && !FreeBesideDialog(c)) s.enabled = false;
  return s;
}

std::vector<ImmissionItem> ImmissionItems(const std::array<double, 3>& t) {
  const bool ac = t[0] == t[1], az = t[0] == t[2], cz = t[1] == t[2];
  if (ac && az) return {{QString(), 7}};
  if (ac) return {{QStringLiteral(" (A + C)"), 3}, {QStringLiteral(" (Z)"), 4}};
  if (az) return {{QStringLiteral(" (A + Z)"), 5}, {QStringLiteral(" (C)"), 2}};
  if (cz) return {{QStringLiteral(" (A)"), 1}, {QStringLiteral(" (C + Z)"), 6}};
  return {{QStringLiteral(" (A)"), 1}, {QStringLiteral(" (C)"), 2}, {QStringLiteral(" (Z)"), 4}};
}

}  // namespace ui
