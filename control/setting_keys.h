#pragma once
// The names of the settings store, each with its kind and its default. A default is written here and
// nowhere else: readers take it from the key (`settings.get(key::AEMode)`), and the store's lookup
// table for names given as text is made from these keys. A value without a default of its own has a
// ...KeyNoDefault; whoever reads it says what a missing value means.

#include <QString>
#include <QtGlobal>

#include "engine/clock.h"
#include "engine/volume.h"

namespace control {

enum class SettingType { Bool, Int, Float, DateTime, String, Colour };

// The type a value of each kind is read as, and the type its default is written in.
template <SettingType K>
struct SettingKind;
template <>
struct SettingKind<SettingType::Bool> {
  using Value = bool;
  using Default = bool;
};
template <>
struct SettingKind<SettingType::Int> {
  using Value = int;
  using Default = int;
};
template <>
struct SettingKind<SettingType::Float> {
  using Value = double;
  using Default = double;
};
template <>
struct SettingKind<SettingType::DateTime> {
  using Value = engine::TDateTime;
  using Default = engine::TDateTime;
};
template <>
struct SettingKind<SettingType::String> {
  using Value = QString;
  using Default = const char*;  // UTF-8
};
template <>
struct SettingKind<SettingType::Colour> {
  using Value = quint32;  // a Windows colour value 0x00BBGGRR
  using Default = quint32;
};

// A named value and its default. The name is spelled as the store writes it.
template <SettingType K>
struct SettingKey {
  static constexpr SettingType kType = K;
  const char* name;
  typename SettingKind<K>::Default defaultValue;
};

// A named value without a default of its own.
template <SettingType K>
struct SettingKeyNoDefault {
  static constexpr SettingType kType = K;
  const char* name;
};

using BoolKey = SettingKey<SettingType::Bool>;
using IntKey = SettingKey<SettingType::Int>;
using FloatKey = SettingKey<SettingType::Float>;
using DateTimeKey = SettingKey<SettingType::DateTime>;
using StringKey = SettingKey<SettingType::String>;
using ColourKey = SettingKey<SettingType::Colour>;
using BoolKeyNoDefault = SettingKeyNoDefault<SettingType::Bool>;
using IntKeyNoDefault = SettingKeyNoDefault<SettingType::Int>;
using StringKeyNoDefault = SettingKeyNoDefault<SettingType::String>;

// Every value of the program key. Names are compared without regard to case, so another
// capitalisation of a name (IoMode, LEQP) is the same value.
namespace key {
// run state
inline constexpr BoolKey IamRunning{"IamRunning", false};
inline constexpr BoolKey Laeuft{"Laeuft", false};
inline constexpr DateTimeKey Start{"Start", 0.0};
inline constexpr IntKeyNoDefault Messung{"Messung"};  // missing is meaningful: the interrupted-measurement check
inline constexpr BoolKey IOStart{"IOStart", false};

// program entry
inline constexpr IntKey DisplayLayout{"DisplayLayout", 1};
inline constexpr IntKeyNoDefault Lang{"Lang"};  // missing: the system's language decides

// window and display
inline constexpr BoolKey IsMaxi{"IsMaxi", false};
inline constexpr BoolKey ShowMenu{"ShowMenu", true};
inline constexpr IntKey ShowCmd{"ShowCmd", 1};
inline constexpr IntKeyNoDefault Left{"Left"};
inline constexpr IntKeyNoDefault Top{"Top"};
inline constexpr IntKeyNoDefault Right{"Right"};
inline constexpr IntKeyNoDefault Bottom{"Bottom"};
inline constexpr BoolKey showProgress{"showProgress", true};
inline constexpr IntKey LineWidth{"LineWidth", 2};
inline constexpr BoolKey ShowInfo{"ShowInfo", true};
inline constexpr BoolKey dLeq{"dLeq", true};
inline constexpr BoolKey dLeqk{"dLeqk", true};
inline constexpr BoolKey dPeak{"dPeak", true};
inline constexpr BoolKey dLeqP{"dLeqP", false};
inline constexpr ColourKey Leq{"Leq", 0x00FF00};
inline constexpr ColourKey LeqP{"LeqP", 0x008000};
inline constexpr ColourKey Label{"Label", 0x808080};
inline constexpr ColourKey Peak{"Peak", 0xFFFFFF};
inline constexpr ColourKey LEQKurz{"LEQKurz", 0xFF0000};
inline constexpr ColourKey DruckLeq{"DruckLeq", 0x800000};
inline constexpr ColourKey DruckLeqK{"DruckLeqK", 0x00FF00};
inline constexpr ColourKey DruckPeak{"DruckPeak", 0x0000FF};
inline constexpr ColourKey DruckGitter{"DruckGitter", 0x808080};
inline constexpr BoolKey DrawMark{"DrawMark", false};
inline constexpr BoolKey BoldLabel{"BoldLabel", true};
inline constexpr IntKey Oben{"Oben", 2};
inline constexpr IntKey Mitte{"Mitte", 1};
inline constexpr IntKey UntenL{"UntenL", 3};
inline constexpr IntKey UntenR{"UntenR", 4};
inline constexpr IntKey Zeitanzeige{"Zeitanzeige", 1};
inline constexpr FloatKey RLZ{"RLZ", 1.0};
inline constexpr BoolKey bLogoOnStop{"bLogoOnStop", false};
inline constexpr IntKey BlinkMode{"BlinkMode", 0};
inline constexpr BoolKey useMyDocuments{"useMyDocuments", false};
inline constexpr IntKeyNoDefault protPosX{"protPosX"};
inline constexpr IntKeyNoDefault protPosY{"protPosY"};
inline constexpr IntKey LastProtMode{"LastProtMode", 3};  // the viewer's view: 1 graph, 2 single values, 3 text
inline constexpr IntKeyNoDefault KalPosX{"KalPosX"};
inline constexpr IntKeyNoDefault KalPosY{"KalPosY"};
inline constexpr IntKeyNoDefault PosEditKorrX{"PosEditKorrX"};
inline constexpr IntKeyNoDefault PosEditKorrY{"PosEditKorrY"};
inline constexpr IntKeyNoDefault ZoomWindowX{"ZoomWindowX"};
inline constexpr IntKeyNoDefault ZoomWindowY{"ZoomWindowY"};

// audio
inline constexpr IntKey WaveID{"WaveID", -1};
inline constexpr IntKey WaveOutID{"WaveOutID", -1};
inline constexpr StringKey WaveInName{"WaveInName", ""};
inline constexpr StringKey WaveOutName{"WaveOutName", ""};
inline constexpr BoolKey HighRes{"HighRes", true};
inline constexpr IntKey InputAssign{"InputAssign", 1};
inline constexpr IntKey vuAssign{"vuAssign", 2};
inline constexpr IntKey IOMode{"IOMode", 0};
inline constexpr StringKey ASIODeviceName{"ASIODeviceName", ""};
inline constexpr StringKey AsioGuid{"AsioGuid", ""};
inline constexpr IntKey ASIOInputID{"ASIOInputID", 0};
inline constexpr IntKey ASIOInputIDV{"ASIOInputIDV", 0};
inline constexpr IntKey ASIOOutputID{"ASIOOutputID", 0};
// true: the first channel assignment (left = measurement), which is what the capture takes while
// nothing is stored; a calibration compares against the same reading.
inline constexpr BoolKey Kanal{"Kanal", true};
inline constexpr BoolKey WasKanal{"WasKanal", true};
inline constexpr StringKey wasIn{"wasIn", ""};
inline constexpr StringKey wasOut{"wasOut", ""};
inline constexpr BoolKey SoundEXT{"SoundEXT", true};
inline constexpr IntKey AELimit{"AELimit", 0};
inline constexpr IntKey AEMode{"AEMode", 2};
inline constexpr BoolKey AEMini{"AEMini", false};
inline constexpr IntKey amb{"amb", 1024};
inline constexpr BoolKey asio96{"asio96", false};
inline constexpr BoolKey arar{"arar", false};
inline constexpr BoolKey cbm1{"cbm1", false};
inline constexpr IntKey KalIOMode{"KalIOMode", -1};
inline constexpr IntKey KalIOID{"KalIOID", -1};
inline constexpr IntKey KalIOIn{"KalIOIn", -1};
inline constexpr StringKey KalIODev{"KalIODev", ""};
inline constexpr StringKey KalAsioIn{"KalAsioIn", ""};
inline constexpr StringKey KalWasIn{"KalWasIn", ""};
inline constexpr StringKey KalAsioGuid{"KalAsioGuid", "{00000000-0000-0000-0000-000000000000}"};
inline constexpr BoolKey KalC1{"KalC1", true};
inline constexpr IntKey KalWasVol{"KalWasVol", engine::kNoVolume};
inline constexpr IntKey KorrWasVol{"KorrWasVol", engine::kNoVolume};
inline constexpr IntKeyNoDefault meVolOut{"meVolOut"};
inline constexpr IntKeyNoDefault meVolIn{"meVolIn"};
inline constexpr IntKeyNoDefault meTgVol{"meTgVol"};
inline constexpr BoolKeyNoDefault meUseTg{"meUseTg"};

// calibration and checks
inline constexpr BoolKey kalErinnern{"kalErinnern", true};
inline constexpr BoolKey offErinnern{"offErinnern", true};
inline constexpr IntKey kalIntervall{"kalIntervall", 30};
inline constexpr IntKey offIntervall{"offIntervall", 7};
inline constexpr BoolKey kalOnStart{"kalOnStart", true};
inline constexpr BoolKey offOnStart{"offOnStart", true};
inline constexpr BoolKey CheckCal{"CheckCal", true};
inline constexpr BoolKey CheckMax{"CheckMax", true};
inline constexpr BoolKey CalStop{"CalStop", true};
inline constexpr BoolKey CheckSetup{"CheckSetup", true};
inline constexpr BoolKey CheckStart{"CheckStart", true};
inline constexpr BoolKey AllowKorrCalc{"AllowKorrCalc", false};
inline constexpr IntKey clModePre{"clModePre", 0};
inline constexpr IntKey clModePost{"clModePost", 3};
inline constexpr IntKey clModePreset{"clModePreset", 4099};
inline constexpr FloatKey RefVal{"RefVal", 94.0};

// Art-Net / DMX traffic light (the four scenes are binary values of 512 bytes, see control/dmx_settings.h)
inline constexpr BoolKey DMX_USE{"DMX_USE", false};
inline constexpr StringKey DMX_IP{"DMX_IP", "192.168.0.91"};
inline constexpr IntKey DMX_NODE{"DMX_NODE", 0};
inline constexpr IntKey DMX_SUBNODE{"DMX_SUBNODE", 0};
inline constexpr IntKey DMX_UNI{"DMX_UNI", 0};
inline constexpr IntKey DMX_SHOW{"DMX_SHOW", 7};

// measurement and files
inline constexpr StringKey LastProt{"LastProt", ""};
inline constexpr IntKey LastPresetId{"LastPresetId", -2};
inline constexpr BoolKey AutoFileName{"AutoFileName", true};
inline constexpr BoolKey FileName{"FileName", false};
inline constexpr StringKey Dateiname{"Dateiname", ""};
inline constexpr StringKeyNoDefault Verzeichnis{"Verzeichnis"};  // the user folder, which only the folders know
inline constexpr BoolKey OverWritePrompt{"OverWritePrompt", true};
inline constexpr BoolKey MakeReadOnly{"MakeReadOnly", true};
inline constexpr BoolKey AutoStart{"AutoStart", false};
inline constexpr BoolKey allowPW{"allowPW", true};
inline constexpr BoolKey forcePW{"forcePW", false};
inline constexpr IntKey pwLength{"pwLength", 0};
inline constexpr IntKey Precision{"Precision", 0};
inline constexpr BoolKey MobileMode{"MobileMode", true};
inline constexpr BoolKey BlockWinExit{"BlockWinExit", false};
inline constexpr IntKey RunMode{"RunMode", 0};
inline constexpr BoolKey Grundeinstellung{"Grundeinstellung", false};
inline constexpr IntKey recVor{"recVor", 1};
inline constexpr IntKey recNach{"recNach", 4};
inline constexpr IntKey recMax{"recMax", 60};
inline constexpr BoolKey recRecordP{"recRecordP", false};
inline constexpr BoolKey SyncWebTime{"SyncWebTime", true};
inline constexpr StringKey tsHost{"tsHost", "pool.ntp.org"};
inline constexpr BoolKey tsUse{"tsUse", true};
inline constexpr BoolKey tsStartUp{"tsStartUp", false};
inline constexpr BoolKey tsStart{"tsStart", true};
inline constexpr BoolKey tsEnd{"tsEnd", false};
inline constexpr IntKey IpPort{"IpPort", 80};
inline constexpr IntKey UseIps{"UseIps", 0};
inline constexpr BoolKey UseSSL{"UseSSL", false};
inline constexpr StringKey Certfile{"Certfile", ""};
inline constexpr StringKey KeyData{"KeyData", ""};
// The pass phrase whose SHA-256 digest enciphers KeyData. A setting rather than a constant in the
// program, so that an installation can choose its own; the default decrypts what earlier versions stored.
inline constexpr StringKey KeyDataPhrase{"KeyDataPhrase", "Auralon2026-WebDisplay"};

// printing: the printer ("DefaultPrinter" is the system's default), the print language and the three
// stored option sets, each packed into one byte (0: never confirmed)
inline constexpr StringKey CurrentPrinter{"CurrentPrinter", "DefaultPrinter"};
inline constexpr IntKey PrintOutLangId{"PrintOutLangId", 1};
inline constexpr IntKey InfoPrint{"InfoPrint", 0};
inline constexpr IntKey EinzelPrint{"EinzelPrint", 0};
inline constexpr IntKey GrafikPrint{"GrafikPrint", 0};

}  // namespace key

// The main window's four display slots (top, middle, bottom left, bottom right): the display type each
// shows.
inline constexpr const IntKey* kDisplaySlotKeys[4] = {&key::Oben, &key::Mitte, &key::UntenL, &key::UntenR};

}  // namespace control
