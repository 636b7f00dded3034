#pragma once
// The web display server: browsers on the local network read the four value displays and, while the
// calibration or correction window allows it, act as their remote control.
//
// One listening socket per enabled local address, all on one port; TLS only on port 443 and only
// with TLS 1.2 or newer. Every browser is one session (cookie "AURALON"); at most ten at a time.
// Only the listed page files are served, and only while their content matches the digest the build
// recorded. Connection threads only read published state; everything that changes the program is
// handed to the main thread.

#include "net/web_protocol.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace net {

inline constexpr int kWebTlsPort = 443;
inline constexpr int kWebMaxSessions = 10;
inline constexpr auto kWebSessionTimeout = std::chrono::milliseconds(5000);
inline constexpr std::size_t kWebCompressAbove = 200;  // bytes of a file, characters of an answer

// How the server reaches the rest of the program. The readers run on connection threads and must
// be safe there; the commands run on the main thread (through `postToMain`) and answer whether
// they were taken. The defaults answer as with the calibration and correction windows closed.
struct WebLink {
  std::function<int()> statusMessung = [] { return int{engine::kStateIdle}; };
  std::function<int()> completedBlocks = [] { return 0; };
  std::function<int()> infoCounter = [] { return 0; };
  std::function<std::string()> eventName = [] { return std::string(); };
  std::function<std::string()> calibrationStatus = [] { return std::string(); };  // status field 7
  std::function<std::string()> correctionStatus = [] { return std::string(); };   // status field 8
  std::function<bool()> correctionRemote = [] { return false; };  // correction window allows remote control
  std::function<bool(const WebCommand&)> calibrationCommand = [](const WebCommand&) { return false; };
  std::function<bool(const WebCommand&)> correctionCommand = [](const WebCommand&) { return false; };
  // STARTPINK, STOPPINK and PEAKRESET of the loudest-place search.
  std::function<bool(const WebCommand&)> searchCommand = [](const WebCommand&) { return false; };
  // Runs a job on the main thread. Default: queued to the Qt application's thread, or run at once
  // where no application object exists.
  std::function<void(std::function<void()>)> postToMain;
};

struct WebServerConfig {
  std::vector<std::string> addresses;  // IPv4 addresses to listen on
  int port = 80;
  bool useSsl = false;
  std::string certFile;       // PKCS#12 file with certificate and key
  std::string certPassword;   // already deciphered
  std::string docRoot;        // the htmlDocs folder
  int tlsPort = kWebTlsPort;  // connections use TLS exactly on this port
  int langId = 0;             // language of the client-limit page; 0 = the interface language
};

// Whether the server speaks TLS with these settings: the certificate file must exist, a password
// of more than three characters be stored, TLS be switched on and the port be the TLS port.
bool WebUsesTls(const WebServerConfig& c, bool certFileExists);

// Packs `body` as the client asked: gzip, else deflate, above the size threshold; `encoding` gets the
// Content-Encoding value or stays empty.
std::string CompressForClient(const std::string& body, const std::string& acceptEncoding,
                              std::string& encoding);

// The listed page files and their MD5 digests, recorded by the build.
struct WebFileDigest {
  const char* name;
  const char* md5;
};
const std::vector<WebFileDigest>& WebFileList();

class WebDisplayServer {
 public:
  enum class StartResult { Ok, NoAddress, CertificateFailed, BindFailed };

  WebDisplayServer(WebDisplayState& display, WebLink link);
  ~WebDisplayServer();
  WebDisplayServer(const WebDisplayServer&) = delete;
  WebDisplayServer& operator=(const WebDisplayServer&) = delete;

  // Stops a running server, then listens on every address. On failure nothing listens.
  StartResult start(const WebServerConfig& config);
  void stop();
  bool running() const;
  bool usesTls() const { return tls_; }
  // The port named in the activation failure message: 443 with TLS, otherwise the set port.
  int defaultPort() const { return defaultPort_; }
  // A file list other than the recorded one (tests of the integrity check).
  void setFileList(std::vector<std::pair<std::string, std::string>> nameAndMd5);
  int sessionCount() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  bool tls_ = false;
  int defaultPort_ = 80;
};

// The activation failure message (text 838 with the port) in the interface language.
std::string WebStartFailureText(int port);

}  // namespace net
