/*
 * Turns the settings into the web display server's configuration, and a measurement's values into
 * the four web displays. EnabledWebAddresses filters this machine's address list by the UseIps
 * setting; its result goes into WebConfigFromSettings together with the document root from
 * WebDocRoot. HeadlessWebDisplays::publish reads the totals from the station's value store and the
 * decimals, filters, labels and limits from a record. It then sets each display slot's text, label
 * and limit state.
 */
#include "control/web_output.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>

#include "control/program_data.h"
#include "control/setting_keys.h"
#include "control/station.h"
#include "net/ip_handling.h"
#include "net/web_key_data.h"
#include "record/daten.h"
#include "texts/labels.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace control {

QString WebDocRoot() { return ProgramDataFolder() + '/' + QLatin1String(kWebFolderName); }

std::vector<std::string> EnabledWebAddresses(const Settings& settings) {
  // The UseIps setting is handed to the address handling as a 32-bit value; an address is kept
  // only where GetIpState reports it enabled, in the order of the list.
  net::TIpHandling ips(static_cast<std::uint32_t>(settings.get(key::UseIps)));
  std::vector<std::string> out;
  for (int i = 0; i < ips.GetNumIps(); ++i)
    if (ips.GetIpState(i)) out.push_back(ips.GetIp(i).toStdString());
  return out;
}

net::WebServerConfig WebConfigFromSettings(const Settings& settings, std::vector<std::string> addresses,
                                           const QString& docRoot) {
  net::WebServerConfig c;
  c.addresses = std::move(addresses);
  c.port = settings.get(key::IpPort);
  c.useSsl = settings.get(key::UseSSL);
  c.certFile = settings.get(key::Certfile).toStdString();
  c.certPassword = net::DecryptKeyData(settings.get(key::KeyData), settings.get(key::KeyDataPhrase)).toStdString();
  c.docRoot = docRoot.toStdString();
  return c;
}

QString WebStartFailureMessage(const net::WebDisplayServer& server, net::WebDisplayServer::StartResult result,
                               const net::WebServerConfig& config) {
  // A certificate failure puts the configured certificate file in place of %s; every other failure
  // gets the server's general text with its default port.
  if (result == net::WebDisplayServer::StartResult::CertificateFailed)
    return texts::MainText(texts::id::kWebCertificateFailed).replace("%s", QString::fromStdString(config.certFile));
  return QString::fromStdString(net::WebStartFailureText(server.defaultPort()));
}

namespace {

// Limit state of a display: 0 no value (not finite or not above zero), 1 within, 2 above the
// warning, 3 above the limit. With warn 85 and limit 90, 87 gives 2 and exactly 90 also gives 2,
// because both comparisons are strict.
int LimitState(double v, double warn, double limit) {
  if (!std::isfinite(v) || v <= 0) return 0;
  if (v > limit) return 3;
  if (v > warn) return 2;
  return 1;
}

// Display text as "value;unit": nks decimals, or the placeholder when there is no positive finite
// value. For example, 83.456 with nks 1 becomes 83.5, followed by ';' and the filter's unit.
std::string Value(double v, int nks, int filter) {
  const QString text = (!std::isfinite(v) || v <= 0) ? texts::kPlaceholder : QString::number(v, 'f', nks);
  return (text + ';' + texts::unitText(filter)).toStdString();
}

}  // namespace

void HeadlessWebDisplays::publish(net::WebDisplayState& state, MeasurementStation& station,
                                  const record::TDaten& d, double currentPeakDb, int langId) const {
  engine::TWertCreate& store = station.store();
  double leq = 0, factor = 0, leqK = 0;
  std::int32_t count = 0;
  store.GetLeq(leq, factor);
  store.GetLeqk(leqK, count);
  const double maxPeak = store.GetMaxPeak();
  const int nks = d.GetNKS();
  const int fLeq = d.GetFilter(record::kMessLeq);
  const int fPeak = d.GetFilter(record::kMessPeak);
  const QString peak = d.GetPeakLabel(langId);
  state.publish(0, Value(leqK, nks, fLeq), d.GetLEQKLabel(langId).toStdString(),
                LimitState(leqK, d.GetRealLeqKWarn(), d.GetRealLeqKLimit()));
  state.publish(1, Value(leq, nks, fLeq), d.GetLEQLabel(langId).toStdString(),
                LimitState(leq, d.GetRealLeqWarn(), d.GetRealLeqLimit()));
  state.publish(2, Value(maxPeak, nks, fPeak),
                (texts::MainText(texts::id::kMax, langId) + peak).toStdString(),
                LimitState(maxPeak, d.GetRealPeakWarn(), d.GetRealPeakLimit()));
  state.publish(3, Value(currentPeakDb, nks, fPeak),
                (peak + QStringLiteral(" (") + texts::MainText(texts::id::kCurrent, langId) + ')').toStdString(),
                LimitState(currentPeakDb, d.GetRealPeakWarn(), d.GetRealPeakLimit()));
}

}  // namespace control
