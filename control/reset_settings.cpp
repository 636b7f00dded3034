#include "control/reset_settings.h"

#include "control/setting_keys.h"
#include "control/settings.h"

namespace control {

QStringList ResetValueNames() {
  using namespace key;
  const char* names[] = {
      // last protocol and line width
      LastProt.name, LineWidth.name,
      // audio devices, inputs and the driver options that go with them
      IOMode.name, WaveID.name, WaveOutID.name, WaveInName.name, WaveOutName.name, HighRes.name,
      InputAssign.name, vuAssign.name, ASIODeviceName.name, AsioGuid.name, ASIOInputID.name,
      ASIOInputIDV.name, ASIOOutputID.name, Kanal.name, WasKanal.name, wasIn.name, wasOut.name,
      SoundEXT.name, amb.name, asio96.name, arar.name, cbm1.name,
      // the audio setting of the calibration and the volumes
      KalIOMode.name, KalIOID.name, KalIOIn.name, KalIODev.name, KalAsioIn.name, KalWasIn.name,
      KalAsioGuid.name, KalC1.name, KalWasVol.name, KorrWasVol.name, meVolOut.name, meVolIn.name,
      meTgVol.name, meUseTg.name,
      AllowKorrCalc.name, BoldLabel.name,
      // the automatic bringing forward of the window near a limit
      AELimit.name, AEMode.name, AEMini.name,
      // graph curves and colours, print colours
      dLeq.name, dLeqk.name, dPeak.name, dLeqP.name, Leq.name, LeqP.name, Label.name, Peak.name,
      LEQKurz.name, DruckLeq.name, DruckLeqK.name, DruckPeak.name, DruckGitter.name,
      RunMode.name, Grundeinstellung.name, AutoStart.name};
  QStringList out;
  for (const char* n : names) out << QLatin1String(n);
  return out;
}

bool ResetAllSettings(Settings& settings) {
  for (const QString& name : ResetValueNames()) settings.remove(name);
  return settings.sync();
}

QString LocationStorePath(const QString& dataFolder) { return dataFolder + QStringLiteral("/locInfo.lld"); }

}  // namespace control
