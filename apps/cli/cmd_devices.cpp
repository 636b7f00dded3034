// devices [--json]: every driver kind with its devices or endpoints.

#include <QJsonDocument>
#include <cstdio>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "audio/device_listing.h"

namespace cli {

namespace {

const Option kOptions[] = {
    {"--json", Kind::Flag},
};

int runDevices(const Args& args) {
  // The driver report is taken once and used by whichever output form is chosen.
  const auto kinds = audio::reportDevices();
  if (args.has("--json")) {
    const QByteArray out = QJsonDocument(audio::devicesJson(kinds)).toJson();
    // The JSON is written as raw bytes with its exact size, not through printf.
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
  } else {
    for (const QString& line : audio::devicesText(kinds)) std::printf("%s\n", qPrintable(line));
  }
  return kExitDone;
}

// Only the reason is printed here, prefixed with "devices:"; unlike the other commands, no usage
// text follows.
void refuseDevices(const Command&, const UsageFailure& f) {
  std::fprintf(stderr, "devices: %s\n", reason(f).c_str());
}

}  // namespace

constinit const Command kDevices{
    .name = "devices",
    .summary = "devices [--json]          list audio drivers and devices",
    .synopsis = "usage: auralon-cli devices [--json]\n",
    .options = kOptions,
    .run = runDevices,
    .refuse = refuseDevices,
};

}  // namespace cli
