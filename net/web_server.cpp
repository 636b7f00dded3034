/*
 * Serves the browser display pages and the text command protocol over HTTP or HTTPS through
 * httplib, with one server and one listener thread per configured address. Every request goes
 * through Impl::handle as a pre-routing handler. It takes away Accept-Encoding, refuses request
 * bodies and admits a cookie session under the session limit. GET and HEAD then go to serveFile,
 * which sends a page file only when its MD5 matches the file list, and POST goes to serveCommand,
 * which reads program state through WebLink and hands state-changing commands to the main thread.
 * Sessions and the file list are shared by connection threads under their own mutexes, and start()
 * always calls stop() first.
 */
#include "net/web_server.h"

#include "texts/text_ids.h"
#include "texts/texts.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/ssl.h>
#include <zlib.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace net {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kCookieName[] = "AURALON";
// Also given to set_payload_max_length and compared with Content-Length in handle.
constexpr std::size_t kMaxPayload = 4096;       // the page posts commands without a body
constexpr int kReadTimeoutSec = 2;              // a client silent this long loses its connection
constexpr int kKeepAliveSec = 2;
constexpr int kKeepAliveRequests = 1000;  // a polling page stays on its connection
constexpr std::size_t kThreadsPerAddress = 30;  // connections served at once; more wait their turn
constexpr char kCacheForever[] = "public,max-age=31536000,immutable";

std::string Lower(std::string s) {
  // Casting to unsigned char keeps bytes above 127 valid arguments for std::tolower.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Texts that go into HTML pages may contain what a client sent.
std::string HtmlEscape(const std::string& s) {
  // Used for the 404 and 403 pages, which echo the requested name; for example "a<b" becomes
  // "a&lt;b".
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Lower-case hex, two characters per byte, so an MD5 gives 32 characters; serveFile compares this
// text directly with the listed digest, so listed digests must be lower-case hex too.
std::string Md5Hex(const std::string& data) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(data.data(), data.size(), md, &len, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    // High nibble first, so the byte 0xA7 becomes "a7".
    out += kHex[md[i] >> 4];
    out += kHex[md[i] & 15];
  }
  return out;
}

// One-shot deflate; windowBits 31 (15 + 16) makes zlib write a gzip wrapper, and 15 writes the
// zlib wrapper that HTTP calls "deflate". An empty result means failure, and the caller then sends
// the plain body.
std::string Zip(const std::string& body, bool gzip) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  // deflateBound is an upper bound for this stream's settings, so a single Z_FINISH call has room
  // to reach Z_STREAM_END.
  std::string out(deflateBound(&z, uLong(body.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  z.avail_in = uInt(body.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  // Any other return code gives an empty string instead of a partly packed body.
  return rc == Z_STREAM_END ? out : std::string();
}

// A request path names a page file only when it is one plain name of the page folder: no folders,
// no dots leading out, no backslashes, no control or percent characters left after decoding.
bool PlainFileName(const std::string& name) {
  // Only letters, digits, '.', '-' and '_' pass, so a '/' can never appear; "style.css" passes,
  // "js/app.js" fails on the slash, and ".htaccess" or ".." fail on the first character.
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == '_';
  });
}

// Expects an already lower-cased name and matches the ending only; "app.min.js" gives JavaScript,
// and .html or any unknown ending falls back to HTML.
std::string ContentTypeFor(const std::string& lowerName) {
  auto ends = [&](const char* ext) {
    const std::string e(ext);
    return lowerName.size() >= e.size() && lowerName.compare(lowerName.size() - e.size(), e.size(), e) == 0;
  };
  if (ends(".css")) return "text/css; charset=utf-8";
  if (ends(".js")) return "application/javascript; charset=utf-8";
  if (ends(".ico")) return "image/x-icon";
  if (ends(".svg")) return "image/svg+xml; charset=utf-8";
  return "text/html; charset=utf-8";
}

std::string RandomSessionId() {
  // Each connection thread has its own engine, seeded once; two 64-bit draws are printed in hex
  // without padding, so the id is up to 32 characters long.
  thread_local std::mt19937_64 rng{std::random_device{}()};
  std::ostringstream s;
  s << std::hex << rng() << rng();
  return s.str();
}

void DefaultPostToMain(std::function<void()> job) {
  // The queued call runs the job later in the application object's thread; without an application
  // the job runs at once on the calling thread.
  if (auto* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, std::move(job), Qt::QueuedConnection);
  else
    job();
}

// One deleter type with an overload per OpenSSL type, so every unique_ptr below can share it; the
// stack overload frees each certificate and then the stack.
struct PemFree {
  void operator()(PKCS12* p) const { PKCS12_free(p); }
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  void operator()(X509* p) const { X509_free(p); }
  void operator()(STACK_OF(X509) * p) const { sk_X509_pop_free(p, X509_free); }
  void operator()(BIO* p) const { BIO_free(p); }
};

// Certificate and key from one PKCS#12 file; TLS 1.2 and 1.3 with forward-secret AEAD ciphers only.
bool SetUpTls(SSL_CTX& ctx, const std::string& file, const std::string& password) {
  std::unique_ptr<BIO, PemFree> bio(BIO_new_file(file.c_str(), "rb"));
  if (!bio) return false;
  std::unique_ptr<PKCS12, PemFree> p12(d2i_PKCS12_bio(bio.get(), nullptr));
  if (!p12) return false;
  EVP_PKEY* keyRaw = nullptr;
  X509* certRaw = nullptr;
  STACK_OF(X509)* caRaw = nullptr;
  // PKCS12_parse hands out objects the caller owns; they are wrapped at once so that every later
  // return frees them.
  if (!PKCS12_parse(p12.get(), password.c_str(), &keyRaw, &certRaw, &caRaw)) return false;
  std::unique_ptr<EVP_PKEY, PemFree> key(keyRaw);
  std::unique_ptr<X509, PemFree> cert(certRaw);
  std::unique_ptr<STACK_OF(X509), PemFree> ca(caRaw);
  if (!key || !cert) return false;
  SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
  SSL_CTX_set_options(&ctx, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE);
  if (SSL_CTX_set_cipher_list(&ctx, "ECDHE+AESGCM:ECDHE+CHACHA20:DHE+AESGCM:DHE+CHACHA20:!aNULL:!eNULL") != 1)
    return false;
  if (SSL_CTX_use_certificate(&ctx, cert.get()) != 1 || SSL_CTX_use_PrivateKey(&ctx, key.get()) != 1 ||
      SSL_CTX_check_private_key(&ctx) != 1)
    return false;
  // SSL_CTX_add_extra_chain_cert takes over the reference on success, so each certificate gets an
  // extra reference first; freeing the stack then cannot free what the context holds, and on
  // failure the extra reference is dropped again.
  for (int i = 0; ca && i < sk_X509_num(ca.get()); ++i) {
    X509* c = sk_X509_value(ca.get(), i);
    X509_up_ref(c);
    if (SSL_CTX_add_extra_chain_cert(&ctx, c) != 1) X509_free(c);
  }
  // Browsers are not asked for client certificates.
  SSL_CTX_set_verify(&ctx, SSL_VERIFY_NONE, nullptr);
  return true;
}

}  // namespace

bool WebUsesTls(const WebServerConfig& c, bool certFileExists) {
  // Example: useSsl on, file present, password "abcd" and port 443 equal to tlsPort give true; the
  // same settings with port 80 give false, so the server speaks plain HTTP.
  return c.useSsl && certFileExists && c.certPassword.size() >= 4 && c.port == c.tlsPort;
}

std::string CompressForClient(const std::string& body, const std::string& acceptEncoding,
                              std::string& encoding) {
  encoding.clear();
  // With the threshold of 200, a 150-character answer is returned as is; a 500-character one with
  // "gzip, deflate" is sent as gzip, with "deflate" alone as deflate, and with only "br" unpacked.
  if (body.size() <= kWebCompressAbove) return body;
  const std::string accepted = Lower(acceptEncoding);
  const bool gzip = accepted.find("gzip") != std::string::npos;
  if (!gzip && accepted.find("deflate") == std::string::npos) return body;
  std::string packed = Zip(body, gzip);
  if (packed.empty()) return body;
  encoding = gzip ? "gzip" : "deflate";
  return packed;
}

std::string WebStartFailureText(int port) {
  // Puts the port number in place of "%s" in the localized text.
  return texts::MainText(texts::id::kWebStartFailed).replace("%s", QString::number(port)).toStdString();
}

struct WebDisplayServer::Impl {
  struct TWebSession {
    std::string ipAddress;
    Clock::time_point connected;
    Clock::time_point lastSeen;
    std::string sessionID;
    int clientMode = 1;
  };

  // A reference: the display state must outlive the server.
  WebDisplayState& display;
  WebLink link;
  WebServerConfig config;
  bool tls = false;
  std::vector<std::unique_ptr<httplib::Server>> servers;
  std::vector<std::thread> threads;
  // Set by stop() before the servers stop, so requests still in flight get an empty handled
  // answer.
  std::atomic<bool> closing{false};

  // Guards sessions; mutable so that the const sessionCount can lock it.
  mutable std::mutex sessionMutex;
  std::vector<TWebSession> sessions;

  std::mutex filesMutex;
  std::vector<std::pair<std::string, std::string>> files;  // lower-case name, digest

  // File names are lower-cased here and in setFileList, so the lookup in serveFile ignores case.
  Impl(WebDisplayState& d, WebLink l) : display(d), link(std::move(l)) {
    if (!link.postToMain) link.postToMain = DefaultPostToMain;
    for (const auto& f : WebFileList()) files.emplace_back(Lower(f.name), f.md5);
  }

  // Admits the request's session: a known cookie refreshes its session, a new client gets one while
  // fewer than ten are active. Answers false for a client over the limit.
  bool admit(const httplib::Request& req, httplib::Response& res) {
    const auto now = Clock::now();
    std::lock_guard lock(sessionMutex);
    // Sessions idle longer than kWebSessionTimeout are dropped before the limit check; with ten
    // sessions of which one was last seen 6 s ago, a new client is admitted.
    std::erase_if(sessions, [&](const TWebSession& s) { return now - s.lastSeen > kWebSessionTimeout; });
    // An empty id never matches below, so a client without the cookie always counts as new.
    const std::string id = cookieValue(req.get_header_value("Cookie"));
    for (auto& s : sessions) {
      if (!id.empty() && s.sessionID == id) {
        s.lastSeen = now;
        return true;
      }
    }
    // No cookie is set for a refused client; handle then answers with limitPage.
    if (int(sessions.size()) >= kWebMaxSessions) return false;
    TWebSession s{req.remote_addr, now, now, RandomSessionId(), 1};
    // Secure only with TLS, since a browser does not send a Secure cookie back over plain HTTP.
    res.set_header("Set-Cookie", std::string(kCookieName) + "=" + s.sessionID +
                                     "; Path=/; HttpOnly; SameSite=Strict" + (tls ? "; Secure" : ""));
    sessions.push_back(std::move(s));
    return true;
  }

  // Takes "AURALON=" only at the start or after a space or ';', so "XAURALON=1" is skipped; "a=1;
  // AURALON=abc; b=2" gives "abc".
  static std::string cookieValue(const std::string& header) {
    const std::string key = std::string(kCookieName) + "=";
    std::size_t pos = 0;
    while ((pos = header.find(key, pos)) != std::string::npos) {
      if (pos == 0 || header[pos - 1] == ' ' || header[pos - 1] == ';') {
        const std::size_t start = pos + key.size();
        const std::size_t end = header.find(';', start);
        return header.substr(start, end == std::string::npos ? std::string::npos : end - start);
      }
      pos += key.size();
    }
    return {};
  }

  void limitPage(httplib::Response& res) const {
    // Language from the configuration, or the interface language when it is 0; the limit is filled
    // into the text.
    const int lang = config.langId ? config.langId : texts::CurrentLangId();
    const std::string message =
        texts::MainText(texts::id::kWebTooManyClients, lang).arg(kWebMaxSessions).toStdString();
    res.status = 403;
    res.set_content("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Auralon "
                    "webinterface 1.1</title></head><body><div align=\"center\">" +
                        message + "</div></body></html>",
                    "text/html; charset=utf-8");
  }

  void setBody(httplib::Response& res, const std::string& body, const std::string& type,
               const std::string& acceptEncoding) {
    std::string encoding;
    std::string packed = CompressForClient(body, acceptEncoding, encoding);
    if (!encoding.empty()) res.set_header("Content-Encoding", encoding);
    res.set_content(std::move(packed), type);
  }

  void serveFile(const httplib::Request& req, httplib::Response& res, const std::string& acceptEncoding) {
    // "/" means index.html; otherwise the leading '/' is cut off.
    std::string name = req.path == "/" ? std::string("index.html") : req.path.substr(1);
    const bool index = Lower(name) == "index.html";
    // Set before the checks, so the 404 and 403 answers carry it as well.
    res.set_header("Cache-Control", index ? "no-cache" : kCacheForever);
    const std::string shown = "/" + name;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(config.docRoot, ec);
    const fs::path file = root / name;
    // The file must be a plain file right in the page folder, also after following links.
    const bool found = PlainFileName(name) && !ec && fs::is_regular_file(fs::symlink_status(file, ec)) &&
                       fs::weakly_canonical(file, ec).parent_path() == root && !ec;
    if (!found) {
      res.status = 404;
      res.set_content("<h2>Could not find " + HtmlEscape(shown) + " on this server</h2>",
                      "text/html; charset=utf-8");
      return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bool listed = false;
    {
      std::lock_guard lock(filesMutex);
      const std::string lower = Lower(name);
      // Passes only when the name and the digest of the read content match the same entry; an
      // index.html whose content changed gets 403.
      for (const auto& [n, md5] : files) listed = listed || (n == lower && md5 == Md5Hex(content));
    }
    // A read that failed before the end also refuses the file.
    if (!in.good() && !in.eof()) listed = false;
    if (!listed) {
      res.status = 403;
      res.set_content("<h2>Verify the integrity of " + HtmlEscape(name) + " on this server </h2></br></br>",
                      "text/html; charset=utf-8");
      return;
    }
    res.status = 200;
    setBody(res, content, ContentTypeFor(Lower(name)), acceptEncoding);
  }

  // Maps the kind to one of the three WebLink command functions; reading and unknown kinds stop at
  // default. The check uses the state at this moment, and the job carries its own copies of the
  // function and the command; its answer is not awaited.
  void runCommand(const WebCommand& c) {
    using K = WebCommand::Kind;
    std::function<bool(const WebCommand&)>* target = nullptr;
    switch (c.kind) {
      case K::StartPink: case K::StopPink: case K::PeakReset: target = &link.searchCommand; break;
      case K::KalNext: case K::KalCancel: case K::KalRepeat: target = &link.calibrationCommand; break;
      case K::AbsVolFixed: case K::KorNext: case K::KorCancel: case K::KorVPlus: case K::KorVMinus:
      case K::INoiseOn: case K::INoiseOff: case K::KorRepeat: case K::KorAbsVol:
        target = &link.correctionCommand;
        break;
      default: return;
    }
    if (!CommandAllowed(c, link.statusMessung())) return;
    auto fn = *target;
    link.postToMain([fn, c] { fn(c); });
  }

  void serveCommand(const httplib::Request& req, httplib::Response& res, const std::string& acceptEncoding) {
    const int state = link.statusMessung();
    // "ABSVOL.." means the correction command only when the state is the correction remote state
    // and the window allows remote control.
    const WebCommand c = ParseWebCommand(req.path, state == engine::kStateCorrRemote && link.correctionRemote());
    WebProgramState p;
    p.statusMessung = state;
    p.completedBlocks = link.completedBlocks();
    p.infoCounter = link.infoCounter();
    // The status strings are read only in their own states, so fields 7 and 8 stay empty
    // otherwise.
    if (state == engine::kStateCalRemote) p.calibrationStatus = link.calibrationStatus();
    if (state == engine::kStateCorrRemote) p.correctionStatus = link.correctionStatus();
    const std::string eventName = c.kind == WebCommand::Kind::GetHeader ? link.eventName() : std::string();
    // The answer below is built from the state read above; the posted command may not yet have
    // run.
    runCommand(c);
    res.status = 200;
    res.set_header("Cache-Control", "no-cache");
    setBody(res, AnswerFor(c, display.snapshot(), p, eventName), "text/plain; charset=utf-8", acceptEncoding);
  }

  httplib::Server::HandlerResponse handle(const httplib::Request& req, httplib::Response& res) {
    if (closing) return httplib::Server::HandlerResponse::Handled;
    // The library would pack answers itself, of every size and also as brotli; the page protocol
    // packs only above the threshold and only as gzip or deflate, so the library must not see what
    // the client accepts. The request object is the library's own mutable one.
    const std::string acceptEncoding = req.get_header_value("Accept-Encoding");
    const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
    res.set_header("X-Content-Type-Options", "nosniff");
    // The page posts its commands without a body. A body is never read here, so the connection
    // closes after the answer and no left-over bytes can become a request; a large one is refused.
    if (req.has_header("Content-Length") || req.has_header("Transfer-Encoding")) {
      res.set_header("Connection", "close");
      const std::string length = req.get_header_value("Content-Length");
      // The "0" prefix keeps stoul from throwing on an empty header, and more than six digits are
      // refused before conversion; Content-Length 5000 gives 413, while "0" passes but still
      // closes the connection.
      if (req.has_header("Transfer-Encoding") || length.size() > 6 || std::stoul("0" + length) > kMaxPayload) {
        res.status = 413;
        return httplib::Server::HandlerResponse::Handled;
      }
    }
    // Exceptions from WebLink readers or the filesystem become 500 with an empty body.
    try {
      if (!admit(req, res)) {
        limitPage(res);
        return httplib::Server::HandlerResponse::Handled;
      }
      res.set_header("Server", texts::MainText(texts::id::kProgramName).toStdString());
      // HEAD takes the same path as GET.
      if (req.method == "GET" || req.method == "HEAD")
        serveFile(req, res, acceptEncoding);
      else if (req.method == "POST")
        serveCommand(req, res, acceptEncoding);
      else
        res.status = 405;
    } catch (...) {
      res.status = 500;
      res.body.clear();
    }
    return httplib::Server::HandlerResponse::Handled;
  }
};

const std::vector<WebFileDigest>& WebFileList();  // generated by the build from the page files

WebDisplayServer::WebDisplayServer(WebDisplayState& display, WebLink link)
    : impl_(std::make_unique<Impl>(display, std::move(link))) {}

WebDisplayServer::~WebDisplayServer() { stop(); }

// Replaces the whole list under the lock, lower-casing names as the constructor does.
void WebDisplayServer::setFileList(std::vector<std::pair<std::string, std::string>> nameAndMd5) {
  std::lock_guard lock(impl_->filesMutex);
  impl_->files.clear();
  for (auto& [n, m] : nameAndMd5) impl_->files.emplace_back(Lower(n), m);
}

int WebDisplayServer::sessionCount() const {
  std::lock_guard lock(impl_->sessionMutex);
  return int(impl_->sessions.size());
}

// True from the first started listener until stop() clears the threads.
bool WebDisplayServer::running() const { return !impl_->threads.empty(); }

WebDisplayServer::StartResult WebDisplayServer::start(const WebServerConfig& config) {
  stop();
  impl_->config = config;
  impl_->closing = false;
  std::error_code ec;
  const bool certExists = !config.certFile.empty() && std::filesystem::is_regular_file(config.certFile, ec);
  // TLS needs port equal to tlsPort, but defaultPort_ ignores the port; with TLS set up correctly
  // but port 80, tls_ is false and defaultPort_ is 443.
  tls_ = WebUsesTls(config, certExists);
  impl_->tls = tls_;
  defaultPort_ = (config.useSsl && certExists && config.certPassword.size() >= 4) ? config.tlsPort : config.port;
  // tls_ and defaultPort_ are already set, so the failure message can name the port.
  if (config.addresses.empty()) return StartResult::NoAddress;
  // A port number outside the 16 bits of a port would be cut to another port than the one announced.
  if (defaultPort_ < 1 || defaultPort_ > 65535 || config.port < 1 || config.port > 65535) return StartResult::BindFailed;
  for (const auto& address : config.addresses) {
    std::unique_ptr<httplib::Server> server;
    if (tls_) {
      // is_valid is false when SetUpTls answered false inside the constructor.
      auto ssl = std::make_unique<httplib::SSLServer>(
          [&config](SSL_CTX& ctx) { return SetUpTls(ctx, config.certFile, config.certPassword); });
      if (!ssl->is_valid()) {
        stop();
        return StartResult::CertificateFailed;
      }
      server = std::move(ssl);
    } else {
      server = std::make_unique<httplib::Server>();
    }
    // Each address gets its own pool of 30 threads.
    server->new_task_queue = [] { return new httplib::ThreadPool(kThreadsPerAddress); };
    server->set_read_timeout(kReadTimeoutSec, 0);
    server->set_write_timeout(kReadTimeoutSec, 0);
    server->set_keep_alive_timeout(kKeepAliveSec);
    server->set_keep_alive_max_count(kKeepAliveRequests);
    server->set_payload_max_length(kMaxPayload);
    // Address reuse only; no SO_REUSEPORT, which would let a second listener share the port.
    server->set_socket_options([](socket_t sock) {
      int yes = 1;
      setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The handler answers every request itself and returns Handled, so the server needs no routes;
    // the raw Impl pointer stays valid because stop() joins all threads before impl_ goes away.
    server->set_pre_routing_handler(
        [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) { return impl->handle(req, res); });
    if (!server->bind_to_port(address, config.port)) {
      // Earlier addresses are already listening; stop() ends them, so a failure leaves nothing
      // listening.
      stop();
      return StartResult::BindFailed;
    }
    // Listen at once, so that stop() can always end what was bound, even when a later address fails.
    httplib::Server* s = server.get();
    impl_->servers.push_back(std::move(server));
    impl_->threads.emplace_back([s] { s->listen_after_bind(); });
    while (!s->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return StartResult::Ok;
}

void WebDisplayServer::stop() {
  // With nothing running the loops do nothing, so start() and the destructor can always call this;
  // every listener thread is joined before its server object is freed.
  impl_->closing = true;
  for (auto& server : impl_->servers) server->stop();
  for (auto& t : impl_->threads) t.join();
  impl_->threads.clear();
  impl_->servers.clear();
  std::lock_guard lock(impl_->sessionMutex);
  impl_->sessions.clear();
}

}  // namespace net
