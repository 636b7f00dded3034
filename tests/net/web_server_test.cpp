// The web display server against real sockets on loopback addresses of its own (127.77.0.x), with
// raw requests, curl and openssl as clients.

#include "net/web_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <zlib.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

namespace {

// All plain tests share this port. Each one binds its own 127.77.0.x address, which the loopback
// interface accepts, so servers from different tests never collide.
constexpr int kPort = 18419;

struct Reply {
  int status = 0;
  // mutable lets a const Reply be read with operator[], which inserts an absent name as an empty
  // string.
  mutable std::map<std::string, std::string> headers;  // lower-case names; [] reads absent ones as empty
  std::string body;
  bool closed = false;  // the server closed without an answer
};

// The session cookie each address gave this test, sent along like a browser does.
std::map<std::string, std::string> g_cookies;

// Sends `request` (with the address's session cookie when `jar` and the request brings none) and
// reads the answer until the server closes the connection.
Reply Raw(const std::string& host, int port, std::string request, int waitSec = 5, bool jar = true) {
  // The jar is keyed by host and port, so each test address keeps its own session. The cookie goes
  // in right after the request line, and only when the request has a line break and no Cookie of
  // its own.
  const std::string jarKey = host + ":" + std::to_string(port);
  const auto firstLine = request.find("\r\n");
  if (jar && g_cookies.count(jarKey) && request.find("Cookie:") == std::string::npos && firstLine != std::string::npos)
    request.insert(firstLine + 2, "Cookie: " + g_cookies[jarKey] + "\r\n");
  Reply r;
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  inet_pton(AF_INET, host.c_str(), &a.sin_addr);
  // SO_RCVTIMEO limits each recv. The read loop ends on close, error or timeout, so a server that
  // never closes costs at most waitSec per blocked read.
  timeval tv{waitSec, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  // A refused connection counts as closed, with status 0.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    r.closed = true;  // nothing listens there
    return r;
  }
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string data;
  char buf[8192];
  for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) data.append(buf, size_t(n));
  ::close(fd);
  const auto headEnd = data.find("\r\n\r\n");
  // Fewer than 12 bytes cannot hold "HTTP/1.1 200". In "HTTP/1.1 404 Not Found", bytes 9 to 11 are
  // "404".
  if (data.size() < 12 || headEnd == std::string::npos) {
    r.closed = true;
    return r;
  }
  r.status = std::stoi(data.substr(9, 3));
  std::size_t pos = data.find("\r\n") + 2;
  while (pos < headEnd) {
    const auto end = data.find("\r\n", pos);
    const std::string line = data.substr(pos, end - pos);
    const auto colon = line.find(':');
    std::string name = line.substr(0, colon);
    for (auto& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    // The value starts after ": ". A repeated header keeps only its last value.
    r.headers[name] = line.substr(colon + 2);
    pos = end + 2;
  }
  // The body is taken raw, with no chunk decoding. This relies on Connection: close ending the
  // answer.
  r.body = data.substr(headEnd + 4);
  // Only the name=value part before the first ';' is kept, dropping the attributes.
  if (jar && r.headers.count("set-cookie"))
    g_cookies[jarKey] = r.headers["set-cookie"].substr(0, r.headers["set-cookie"].find(';'));
  return r;
}

std::string Request(const std::string& method, const std::string& path, const std::string& extra = {}) {
  // Connection: close makes the server end the connection after answering, which is what Raw reads
  // until. Each extra header must end in CRLF.
  return method + " " + path + " HTTP/1.1\r\nHost: test\r\nConnection: close\r\n" + extra + "\r\n";
}

std::string Inflate(const std::string& packed, bool gzip) {
  z_stream z{};
  // In zlib, windowBits 31 expects a gzip wrapper and 15 a zlib wrapper, as HTTP deflate uses.
  inflateInit2(&z, gzip ? 31 : 15);
  std::string out(65536, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = uInt(packed.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  // A single Z_FINISH pass into 64 KiB reaches Z_STREAM_END only if the whole stream fits.
  // Anything else gives "<broken>".
  const int rc = inflate(&z, Z_FINISH);
  out.resize(z.total_out);
  inflateEnd(&z);
  return rc == Z_STREAM_END ? out : "<broken>";
}

std::string Shell(const std::string& cmd, int* rc = nullptr) {
  std::string out;
  // stderr is merged into the output so a failing command's text shows in the test message.
  // pclose's status passed to WEXITSTATUS gives the exit code.
  FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = ::pclose(p);
  if (rc) *rc = WEXITSTATUS(status);
  return out;
}

std::string Md5(const QByteArray& data) {
  // Hex MD5, the same form as the digests in the server's file list.
  return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().toStdString();
}

// A page folder with a few files, the server's list made from them, and a server on one address.
class WebServerTest : public ::testing::Test {
 protected:
  // Builds the page folder with four listed files and one unlisted file. It also places a copy of
  // display.js outside the folder, and a symlink to that copy listed under display.js's digest, so
  // only its location can turn it away. Two display slots are published for the command tests.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    docs_ = dir_.filePath("htmlDocs").toStdString();
    QDir().mkpath(QString::fromStdString(docs_));
    put("index.html", "<!DOCTYPE html><html><body>Auralon</body></html>");
    put("display.js", std::string(600, 'x'));  // above the compression threshold
    put("rvStyle.css", "body{}");
    put("dayLogo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    put("unlisted.js", "alert(1)");
    QFile::copy(QString::fromStdString(docs_ + "/display.js"), dir_.filePath("outside.js"));
    list_ = {{"index.html", md5Of("index.html")}, {"display.js", md5Of("display.js")},
             {"rvStyle.css", md5Of("rvStyle.css")}, {"dayLogo.svg", md5Of("dayLogo.svg")},
             {"linked.js", md5Of("display.js")}};
    // The link is made after list_ is built, which is why linked.js's digest is taken from
    // display.js.
    std::filesystem::create_symlink(dir_.filePath("outside.js").toStdString(), docs_ + "/linked.js");
    display_.publish(0, "99.1;dB(A)", "LAeq 30 min", 3);
    display_.publish(2, "101.7; dB", "LCpeak", 1);
  }

  void put(const std::string& name, const std::string& content) {
    // In Qt, opening with WriteOnly truncates, so a second put of the same name replaces the
    // content.
    QFile f(QString::fromStdString(docs_ + "/" + name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content.data(), qint64(content.size()));
  }
  std::string md5Of(const std::string& name) {
    QFile f(QString::fromStdString(docs_ + "/" + name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return Md5(f.readAll());
  }

  net::WebServerConfig config(const std::string& address) {
    net::WebServerConfig c;
    c.addresses = {address};
    c.port = kPort;
    c.docRoot = docs_;
    c.langId = 2;
    return c;
  }

  std::unique_ptr<net::WebDisplayServer> startOn(const std::string& address, net::WebLink link = {}) {
    // Each test keeps the returned server alive for as long as it sends requests.
    auto s = std::make_unique<net::WebDisplayServer>(display_, std::move(link));
    s->setFileList(list_);
    EXPECT_EQ(s->start(config(address)), net::WebDisplayServer::StartResult::Ok);
    return s;
  }

  QTemporaryDir dir_;
  std::string docs_;
  std::vector<std::pair<std::string, std::string>> list_;
  net::WebDisplayState display_;
};

// The page is sent with no-cache so it is revalidated, while listed assets are cacheable for a
// year. The cookie carries HttpOnly and SameSite=Strict, and Secure only over TLS.
TEST_F(WebServerTest, ServesThePageWithCacheRulesAndSessionCookie) {
  auto server = startOn("127.77.0.1");
  const Reply index = Raw("127.77.0.1", kPort, Request("GET", "/"));
  EXPECT_EQ(index.status, 200);
  EXPECT_EQ(index.body, "<!DOCTYPE html><html><body>Auralon</body></html>");
  EXPECT_EQ(index.headers["cache-control"], "no-cache");
  EXPECT_EQ(index.headers["content-type"], "text/html; charset=utf-8");
  EXPECT_EQ(index.headers["x-content-type-options"], "nosniff");
  EXPECT_EQ(index.headers["server"], "Auralon 2026");
  const std::string cookie = index.headers["set-cookie"];
  EXPECT_TRUE(cookie.starts_with("AURALON=")) << cookie;
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);
  EXPECT_EQ(cookie.find("Secure"), std::string::npos);  // plain HTTP

  struct Case {
    const char* path;
    const char* type;
    const char* cache;
  };
  const Case cases[] = {
      {"/index.html", "text/html; charset=utf-8", "no-cache"},
      {"/INDEX.HTML", nullptr, nullptr},  // names on disk keep their case
      {"/display.js", "application/javascript; charset=utf-8", "public,max-age=31536000,immutable"},
      {"/rvStyle.css", "text/css; charset=utf-8", "public,max-age=31536000,immutable"},
      {"/dayLogo.svg", "image/svg+xml; charset=utf-8", "public,max-age=31536000,immutable"},
  };
  for (const auto& c : cases) {
    const Reply r = Raw("127.77.0.1", kPort, Request("GET", c.path));
    if (!c.type) {
      EXPECT_EQ(r.status, 404) << c.path;
      continue;
    }
    EXPECT_EQ(r.status, 200) << c.path;
    EXPECT_EQ(r.headers["content-type"], c.type) << c.path;
    EXPECT_EQ(r.headers["cache-control"], c.cache) << c.path;
  }
}

TEST_F(WebServerTest, OnlyListedUnalteredFilesInsideThePageFolderAreServed) {
  auto server = startOn("127.77.0.2");
  struct Case {
    std::string path;
    int status;
  };
  // 403 means the file exists but is not listed or no longer matches its digest. Every other path
  // that does not name a listed file inside the folder gets 404. This covers plain and
  // percent-encoded dot segments, encoded slashes and backslashes, double slashes, an encoded NUL
  // and the outward symlink.
  const Case cases[] = {
      {"/unlisted.js", 403},                  // present but not listed
      {"/linked.js", 404},                    // listed, right content, but a link out of the folder
      {"/missing.js", 404},
      {"/../outside.js", 404},
      {"/%2e%2e/outside.js", 404},
      {"/..%2foutside.js", 404},
      {"/%2e%2e%2foutside.js", 404},
      {"/..%5coutside.js", 404},
      {"/\\..\\outside.js", 404},
      {"/%5c..%5coutside.js", 404},
      {"/.%2e/outside.js", 404},
      {"//etc/passwd", 404},
      {"/%2fetc%2fpasswd", 404},
      {"/index.html%00.js", 404},
      {"/sub/../index.html", 404},
      {"/./index.html", 404},
      {"/..", 404},
      {"/.", 404},
  };
  for (const auto& c : cases) {
    const Reply r = Raw("127.77.0.2", kPort, Request("GET", c.path));
    EXPECT_EQ(r.status, c.status) << c.path;
    // Eight x's would be the outside copy of display.js leaking through.
    EXPECT_EQ(r.body.find("xxxxxxxx"), std::string::npos) << c.path;
    EXPECT_EQ(r.body.find("root:"), std::string::npos) << c.path;
  }
  // What a client sends comes back escaped in the not-found page.
  const Reply xss = Raw("127.77.0.2", kPort, Request("GET", "/%3Cscript%3E.js"));
  EXPECT_EQ(xss.status, 404);
  EXPECT_EQ(xss.body.find("<script>"), std::string::npos) << xss.body;

  // A listed file changed on disk no longer matches its digest.
  put("rvStyle.css", "body{background:url(http://elsewhere/)}");
  // rvStyle.css was rewritten without updating list_, so its digest no longer matches.
  const Reply altered = Raw("127.77.0.2", kPort, Request("GET", "/rvStyle.css"));
  EXPECT_EQ(altered.status, 403);
  EXPECT_NE(altered.body.find("Verify the integrity of rvStyle.css"), std::string::npos) << altered.body;
}

// Each request goes without the jar, so every one counts as a new browser. Once kWebMaxSessions
// are admitted, the next gets a 403 limit page and no cookie.
TEST_F(WebServerTest, TheEleventhBrowserGetsTheClientLimitPage) {
  auto server = startOn("127.77.0.3");
  std::vector<std::string> cookies;
  for (int i = 0; i < net::kWebMaxSessions; ++i) {
    const Reply r = Raw("127.77.0.3", kPort, Request("GET", "/"), 5, false);
    ASSERT_EQ(r.status, 200) << i;
    cookies.push_back(r.headers["set-cookie"].substr(0, r.headers["set-cookie"].find(';')));
  }
  const Reply eleventh = Raw("127.77.0.3", kPort, Request("GET", "/"), 5, false);
  EXPECT_EQ(eleventh.status, 403);
  EXPECT_EQ(eleventh.headers["content-type"], "text/html; charset=utf-8");
  EXPECT_NE(eleventh.body.find("SORRY - No Display Possible"), std::string::npos) << eleventh.body;
  EXPECT_NE(eleventh.body.find("supports only 10 clients"), std::string::npos);
  EXPECT_TRUE(eleventh.headers["set-cookie"].empty());
  // The admitted browsers go on reading; a forged cookie counts as a new browser.
  const Reply known = Raw("127.77.0.3", kPort, Request("POST", "/js/GETWERT2", "Cookie: " + cookies[4] + "\r\n"));
  // An admitted cookie, here the fifth, still reads data. A made-up cookie value is treated as a
  // new browser and refused, and the session count stays at 10.
  EXPECT_EQ(known.status, 200);
  EXPECT_EQ(known.body, "101.7; dB");
  EXPECT_EQ(Raw("127.77.0.3", kPort, Request("POST", "/GETWERT2", "Cookie: AURALON=forged\r\n")).status, 403);
  EXPECT_EQ(server->sessionCount(), 10);
}

// The link supplies the state, the calibration text and the event name. GETHEADER answers with the
// event name rather than a fixed title, and PUT gets an empty body.
TEST_F(WebServerTest, CommandsAnswerPlainTextAndCompressAboveTheThreshold) {
  std::atomic<int> state{2};
  net::WebLink link;
  link.statusMessung = [&] { return state.load(); };
  // The calibration's information text is the longest thing a status line carries.
  link.calibrationStatus = [] { return "4;45;94;0;1;" + std::string(200, 'i'); };
  link.eventName = [] { return std::string("Stadtfest Süd"); };
  auto server = startOn("127.77.0.4", link);
  const Reply wert = Raw("127.77.0.4", kPort, Request("POST", "/js/GETWERT2", "Content-Length: 0\r\n"));
  EXPECT_EQ(wert.status, 200);
  EXPECT_EQ(wert.body, "101.7; dB");
  EXPECT_EQ(wert.headers["content-type"], "text/plain; charset=utf-8");
  EXPECT_EQ(wert.headers["cache-control"], "no-cache");
  EXPECT_EQ(Raw("127.77.0.4", kPort, Request("POST", "/GETWERT8")).body, "Invalid Wert Request: 8");
  EXPECT_EQ(Raw("127.77.0.4", kPort, Request("POST", "/GETHEADER")).body, "Stadtfest Süd");
  EXPECT_EQ(Raw("127.77.0.4", kPort, Request("POST", "/KALNEXT")).body, "---");
  EXPECT_EQ(Raw("127.77.0.4", kPort, Request("PUT", "/GETWERT2")).body, "");

  // A long display text makes a status answer of more than 200 characters; a short one stays below.
  const std::string shortLine = Raw("127.77.0.4", kPort, Request("POST", "/GETSTATUS")).body;
  // In state 2 the status line is short. In state 3 it carries the 200-character calibration text,
  // which passes the compression threshold.
  ASSERT_LT(shortLine.size(), 200u);
  state = 3;
  const std::string longLine = Raw("127.77.0.4", kPort, Request("POST", "/GETSTATUS")).body;
  ASSERT_GT(longLine.size(), 200u) << longLine;

  struct Case {
    const char* accept;
    const char* encoding;
  };
  // gzip wins when offered first, and deflate alone gives deflate. br or identity leave the answer
  // uncompressed.
  const Case cases[] = {{"gzip, deflate, br", "gzip"}, {"deflate", "deflate"}, {"br", ""}, {"identity", ""}};
  for (const auto& c : cases) {
    const Reply r = Raw("127.77.0.4", kPort,
                        Request("POST", "/GETSTATUS", std::string("Accept-Encoding: ") + c.accept + "\r\n"));
    EXPECT_EQ(r.headers["content-encoding"], c.encoding) << c.accept;
    const std::string plain = std::string(c.encoding).empty() ? r.body : Inflate(r.body, std::string(c.encoding) == "gzip");
    // The comparison starts at the first ';', leaving out the leading length field.
    EXPECT_EQ(plain.substr(plain.find(';')), longLine.substr(longLine.find(';'))) << c.accept;
  }
  const Reply small = Raw("127.77.0.4", kPort, Request("POST", "/GETWERT1", "Accept-Encoding: gzip\r\n"));
  // A short answer stays uncompressed even when gzip is accepted.
  EXPECT_EQ(small.headers.count("content-encoding"), 0u);
  // Files follow the same rule by their size in bytes.
  EXPECT_EQ(Raw("127.77.0.4", kPort, Request("GET", "/display.js", "Accept-Encoding: gzip\r\n")).headers["content-encoding"], "gzip");
  // The 600-byte display.js is compressed, while the 6-byte rvStyle.css is not.
  EXPECT_EQ(Raw("127.77.0.4", kPort, Request("GET", "/rvStyle.css", "Accept-Encoding: gzip\r\n")).headers.count("content-encoding"), 0u);
}

// STARTPINK runs only in state 1 and KALNEXT only in 3. KORNEXT in state 3 and STOPPINK in state 1
// are refused. In state 5, ABSVOL42 and KORVPLUS both reach the handlers, and c.text is the bare
// keyword without /js/.
TEST_F(WebServerTest, StateChangingCommandsGoToTheMainThreadOnlyInTheirStates) {
  std::atomic<int> state{0};
  std::vector<std::string> ran;
  std::mutex m;
  net::WebLink link;
  link.statusMessung = [&] { return state.load(); };
  auto record = [&](const net::WebCommand& c) {
    std::lock_guard lock(m);
    ran.push_back(c.text);
    return true;
  };
  link.searchCommand = record;
  link.calibrationCommand = record;
  link.correctionCommand = record;
  // With remote correction on, ABSVOL42 parses as a correction volume command instead of being
  // unknown.
  link.correctionRemote = [] { return true; };
  // Each job runs at once on the calling thread, so no main event loop is needed for ran to fill.
  link.postToMain = [&](std::function<void()> job) { job(); };
  auto server = startOn("127.77.0.5", link);
  auto post = [&](const char* cmd) { Raw("127.77.0.5", kPort, Request("POST", cmd)); };
  post("/STARTPINK");  // idle: nothing happens
  post("/KALNEXT");
  state = 1;
  post("/js/STARTPINK");
  post("/STOPPINK");   // noise is off
  state = 3;
  post("/KALNEXT");
  post("/KORNEXT");
  state = 5;
  post("/ABSVOL42");
  post("/KORVPLUS");
  std::lock_guard lock(m);
  EXPECT_EQ(ran, (std::vector<std::string>{"STARTPINK", "KALNEXT", "ABSVOL42", "KORVPLUS"}));
}

TEST_F(WebServerTest, OversizedMalformedAndSilentClientsAreTurnedAway) {
  auto server = startOn("127.77.0.6");
  // A 10000-character URI and then a 10000-character header must be refused or cut off.
  const Reply longUri = Raw("127.77.0.6", kPort, Request("GET", "/" + std::string(10000, 'a')));
  EXPECT_TRUE(longUri.closed || longUri.status == 414 || longUri.status == 400) << longUri.status;
  const Reply longHeader =
      Raw("127.77.0.6", kPort, Request("GET", "/", "X-Filler: " + std::string(10000, 'b') + "\r\n"));
  EXPECT_TRUE(longHeader.closed || longHeader.status >= 400) << longHeader.status;
  const Reply bigBody = Raw("127.77.0.6", kPort,
                            "POST /GETSTATUS HTTP/1.1\r\nHost: t\r\nConnection: close\r\nContent-Length: 100000\r\n\r\n" +
                                std::string(100000, 'c'));
  EXPECT_NE(bigBody.status, 200);
  // A large body and then an enormous chunk size must not be served.
  const Reply chunked = Raw("127.77.0.6", kPort, Request("POST", "/GETSTATUS", "Transfer-Encoding: chunked\r\n") + "ffffff\r\n");
  EXPECT_NE(chunked.status, 200);
  // Garbage, a bare method, an unknown HTTP version and binary bytes on the plain port must not
  // get 200.
  const char* malformed[] = {"GARBAGE\r\n\r\n", "GET\r\n\r\n", "GET / HTTP/9.9\r\nHost: t\r\n\r\n",
                             "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03"};
  for (const char* m : malformed) {
    const Reply r = Raw("127.77.0.6", kPort, m);
    EXPECT_NE(r.status, 200) << m;
  }
  // A client that connects and says nothing is dropped; it does not hold its thread.
  const Reply silent = Raw("127.77.0.6", kPort, "", 15);
  // An empty request with a 15 s read limit must end without an answer.
  EXPECT_TRUE(silent.closed);
  // Through all this the server stays in service.
  EXPECT_EQ(Raw("127.77.0.6", kPort, Request("GET", "/")).status, 200);
}

TEST_F(WebServerTest, ListensOnEveryEnabledAddressAndFailsWhole) {
  net::WebDisplayServer server(display_, {});
  server.setFileList(list_);
  auto c = config("127.77.0.7");
  c.addresses.push_back("127.77.0.8");
  ASSERT_EQ(server.start(c), net::WebDisplayServer::StartResult::Ok);
  EXPECT_EQ(Raw("127.77.0.7", kPort, Request("GET", "/")).status, 200);
  EXPECT_EQ(Raw("127.77.0.8", kPort, Request("GET", "/")).status, 200);
  EXPECT_TRUE(Raw("127.77.0.9", kPort, Request("GET", "/")).closed);  // not enabled

  // A second server cannot take the second address: it fails as a whole and keeps nothing bound.
  net::WebDisplayServer other(display_, {});
  auto c2 = config("127.77.0.9");
  c2.addresses.push_back("127.77.0.8");
  EXPECT_EQ(other.start(c2), net::WebDisplayServer::StartResult::BindFailed);
  EXPECT_FALSE(other.running());
  EXPECT_TRUE(Raw("127.77.0.9", kPort, Request("GET", "/")).closed);
  server.stop();
  EXPECT_TRUE(Raw("127.77.0.7", kPort, Request("GET", "/")).closed);
  // The start-failure text names the port it is given.
  EXPECT_EQ(net::WebStartFailureText(443).find("443") != std::string::npos, true);
  net::WebServerConfig none;
  // A config with no address is refused as NoAddress before any bind.
  EXPECT_EQ(other.start(none), net::WebDisplayServer::StartResult::NoAddress);
  // A port beyond 16 bits would listen on what is left of it (99999 on 34463): refused, not cut.
  for (int port : {0, -1, 65536, 99999}) {
    // Ports outside 1..65535 must be refused rather than cut to 16 bits. The check probes what the
    // cut would give: 65536 becomes 0, −1 becomes 65535, and 99999 − 65536 = 34463.
    auto bad = config("127.77.0.9");
    bad.port = port;
    EXPECT_EQ(other.start(bad), net::WebDisplayServer::StartResult::BindFailed) << port;
    EXPECT_FALSE(other.running());
    EXPECT_TRUE(Raw("127.77.0.9", port & 0xFFFF, Request("GET", "/")).closed) << port;
  }
}

// A PKCS#12 file made with openssl for the test.
class WebTlsTest : public WebServerTest {
 protected:
  // Makes a self-signed RSA 2048 certificate valid for two days, then packs it with its key into a
  // password-protected PKCS#12 file. Each openssl step must exit with 0.
  void SetUp() override {
    WebServerTest::SetUp();
    pfx_ = dir_.filePath("server.pfx").toStdString();
    const std::string key = dir_.filePath("key.pem").toStdString();
    const std::string crt = dir_.filePath("crt.pem").toStdString();
    int rc = 0;
    Shell("openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=auralon.test -days 2 -keyout " + key +
              " -out " + crt,
          &rc);
    ASSERT_EQ(rc, 0);
    Shell("openssl pkcs12 -export -inkey " + key + " -in " + crt + " -passout pass:Mikrofon1 -out " + pfx_, &rc);
    ASSERT_EQ(rc, 0);
  }
  // TLS is used only when the listening port equals tlsPort, so both are set to the same value
  // here.
  net::WebServerConfig tlsConfig(const std::string& address, const std::string& password) {
    auto c = config(address);
    c.useSsl = true;
    c.certFile = pfx_;
    c.certPassword = password;
    c.port = 18443;
    c.tlsPort = 18443;  // the TLS port itself, moved off 443 so the test needs no privileged port
    return c;
  }
  std::string pfx_;
};

// Accepted means s_client exits with 0 and reports a negotiated cipher. TLS 1.0 and 1.1 must fail
// even though the client offers every cipher at security level 0.
TEST_F(WebTlsTest, SpeaksOnlyTls12And13) {
  net::WebDisplayServer server(display_, {});
  server.setFileList(list_);
  ASSERT_EQ(server.start(tlsConfig("127.77.0.10", "Mikrofon1")), net::WebDisplayServer::StartResult::Ok);
  EXPECT_TRUE(server.usesTls());
  struct Case {
    const char* option;
    bool accepted;
  };
  const Case cases[] = {{"-tls1", false}, {"-tls1_1", false}, {"-tls1_2", true}, {"-tls1_3", true}};
  for (const auto& c : cases) {
    int rc = 0;
    // The client is allowed everything, so a refusal can only come from the server.
    const std::string out = Shell(std::string("timeout 10 openssl s_client -connect 127.77.0.10:18443 ") + c.option +
                                      " -cipher 'ALL:@SECLEVEL=0' < /dev/null",
                                  &rc);
    EXPECT_EQ(rc == 0 && out.find("Cipher is (NONE)") == std::string::npos, c.accepted) << c.option << "\n" << out;
  }
  int rc = 0;
  // Static-RSA key exchange, RC4 and 3DES must find no cipher in common with the server.
  const std::string weak = Shell("timeout 10 openssl s_client -connect 127.77.0.10:18443 -tls1_2 -cipher 'RSA+AES:RC4:3DES' < /dev/null", &rc);
  EXPECT_NE(rc, 0) << weak;  // no static-RSA key exchange, no old ciphers
  // -k makes curl skip verification of the self-signed certificate.
  const std::string page = Shell("timeout 10 curl -sk -i https://127.77.0.10:18443/");
  EXPECT_NE(page.find("200"), std::string::npos) << page;
  EXPECT_NE(page.find("Secure"), std::string::npos) << page;  // the cookie never travels in the clear
  EXPECT_NE(page.find("<body>Auralon</body>"), std::string::npos);
  // A plain HTTP request to the TLS port must not get a page.
  EXPECT_TRUE(Raw("127.77.0.10", 18443, Request("GET", "/")).status != 200);  // no plain HTTP on the TLS port
}

TEST_F(WebTlsTest, WrongPasswordOrOtherPortMeansNoTls) {
  net::WebDisplayServer server(display_, {});
  server.setFileList(list_);
  // A wrong certificate password stops the whole start, and defaultPort then reports the TLS port.
  EXPECT_EQ(server.start(tlsConfig("127.77.0.11", "Falsch123")), net::WebDisplayServer::StartResult::CertificateFailed);
  EXPECT_FALSE(server.running());
  EXPECT_EQ(server.defaultPort(), 18443);  // the failure message names the TLS port
  auto plain = tlsConfig("127.77.0.11", "Mikrofon1");
  // With the listening port different from tlsPort, the server starts plain even though TLS is
  // configured.
  plain.port = kPort;  // TLS is on, but only the TLS port speaks it
  ASSERT_EQ(server.start(plain), net::WebDisplayServer::StartResult::Ok);
  EXPECT_FALSE(server.usesTls());
  EXPECT_EQ(Raw("127.77.0.11", kPort, Request("GET", "/")).status, 200);
  // Without the file, or with too short a password, the server stays plain as well.
  for (auto change : {+[](net::WebServerConfig& c) { c.certFile += ".missing"; },
                      +[](net::WebServerConfig& c) { c.certPassword = "abc"; }}) {
    // The unary + turns each captureless lambda into a function pointer, so the braced list has
    // one element type. A missing certificate file, or a three-character password, makes
    // WebUsesTls false.
    auto c = tlsConfig("127.77.0.11", "Mikrofon1");
    change(c);
    EXPECT_FALSE(net::WebUsesTls(c, std::filesystem::exists(c.certFile)));
  }
  EXPECT_TRUE(net::WebUsesTls(tlsConfig("127.77.0.11", "Mikrofon1"), true));
}

}  // namespace
