/*
 * Builds and runs the web display's options page: the port box, one checkable list entry per local
 * address, the certificate file with its password, and the idle-logo box. `load` rebuilds every
 * field from the settings, and `store` writes them back, with the address ticks packed into a bit
 * mask. `refreshSsl` runs after each change of the certificate path and keeps the TLS box off and
 * disabled while that path names no existing file. `validate` checks the port, the certificate and
 * the password in that order and returns the first message that applies.
 */
#include "ui/settings/options_web_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "control/setting_keys.h"
#include "control/settings.h"
#include "net/web_key_data.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/dialog_style.h"

namespace ui {

namespace key = control::key;
namespace {

// Rows of the text table this page shares with the rest of the options.
constexpr int kTxtCommunication = 345;     // "Kommunikation"
constexpr int kTxtActivateIps = 347;       // "IP-Adressen aktivieren"
constexpr int kTxtLogoOnIdle = 1171;       // "Logo im Ruhezustand anzeigen"
constexpr int kTxtCertificate = 1195;      // "Zertifikat"
constexpr int kTxtSelectCertificate = 1196;
constexpr int kTxtCertificatePassword = 1198;
constexpr int kTxtClickToSelect = 1200;

// Looks the id up in the main text table in the current interface language.
QString T(int id) { return texts::MainText(id); }

}  // namespace

TOptionsWebPage::TOptionsWebPage(QWidget* parent, net::TIpHandling::Source addresses)
    : OptionsPage(parent), source_(std::move(addresses)) {
  auto* form = new QFormLayout;
  portLabel_ = new QLabel;
  port_ = new QComboBox;
  port_->setEditable(true);
  // The box is editable and its entries carry notes such as "(HTML)"; `chosenPort` reads only the
  // leading digits, so "80 (HTML)" stores 80.
  port_->addItems({QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("80 (HTML)"), QStringLiteral("81"),
                   QStringLiteral("443 (HTTPS)"), QStringLiteral("8080")});
  form->addRow(portLabel_, port_);

  addressLabel_ = new QLabel;
  addresses_ = new QListWidget;
  addresses_->setMinimumHeight(90);

  ssl_ = new QCheckBox;
  certLabel_ = new QLabel;
  certFile_ = new QLineEdit;
  certFile_->setReadOnly(true);
  chooseCert_ = new QPushButton(QStringLiteral("…"));
  auto* certRow = new QHBoxLayout;
  certRow->addWidget(certFile_, 1);
  certRow->addWidget(chooseCert_);
  passwordLabel_ = new QLabel;
  password_ = new QLineEdit;
  password_->setEchoMode(QLineEdit::Password);
  showPassword_ = new QCheckBox;
  auto* pwRow = new QHBoxLayout;
  pwRow->addWidget(password_, 1);
  pwRow->addWidget(showPassword_);
  auto* tls = new QFormLayout;
  tls->addRow(certLabel_, certRow);
  tls->addRow(passwordLabel_, pwRow);
  logo_ = new QCheckBox;

  auto* v = new QVBoxLayout(this);
  v->addLayout(form);
  v->addWidget(addressLabel_);
  v->addWidget(addresses_, 1);
  v->addWidget(ssl_);
  v->addLayout(tls);
  v->addWidget(logo_);

  // Labels, boxes, fields and the address list in the palette's colours, readable in both layouts.
  ApplyDialogStyle(this);

  // The file dialog opens at the current path; a cancelled dialog returns an empty name, and the
  // path stays as it was.
  connect(chooseCert_, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getOpenFileName(this, T(kTxtSelectCertificate), certFile_->text(),
                                                      T(kTxtCertificate) + QStringLiteral(" (*.pfx *.p12)"));
    if (!file.isEmpty()) setCertificateFile(file);
  });
  connect(showPassword_, &QCheckBox::toggled, this, [this](bool on) {
    password_->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
  });
  // Sets every caption before the first `load`; `load` calls this again because the password
  // placeholder depends on `hasStoredPassword_`.
  retranslate();
}

QString TOptionsWebPage::title() const { return T(kTxtCommunication); }

void TOptionsWebPage::retranslate() {
  portLabel_->setText(T(texts::id::kWebPort));
  addressLabel_->setText(T(kTxtActivateIps));
  ssl_->setText(T(texts::id::kWebSslActive));
  certLabel_->setText(T(kTxtCertificate));
  certFile_->setPlaceholderText(T(kTxtClickToSelect));
  chooseCert_->setToolTip(T(kTxtSelectCertificate));
  passwordLabel_->setText(T(kTxtCertificatePassword));
  // The placeholder appears only when a password is stored, since leaving the field empty then
  // keeps that password.
  password_->setPlaceholderText(hasStoredPassword_ ? T(texts::id::kWebKeepPassword) : QString());
  showPassword_->setText(T(texts::id::kShowPassword));
  logo_->setText(T(kTxtLogoOnIdle));
}

void TOptionsWebPage::load(const control::Settings& settings) {
  port_->setEditText(QString::number(settings.get(key::IpPort)));
  addresses_->clear();
  // Entry i is ticked when its state in the `UseIps` mask is set, and `store` writes the ticks
  // back into the same bits.
  const net::TIpHandling ips(static_cast<std::uint32_t>(settings.get(key::UseIps)), source_);
  for (int i = 0; i < ips.GetNumIps(); ++i) {
    auto* item = new QListWidgetItem(ips.GetIp(i) + QStringLiteral("  —  ") + ips.GetInfo(i), addresses_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ips.GetIpState(i) ? Qt::Checked : Qt::Unchecked);
  }
  certFile_->setText(settings.get(key::Certfile));
  // Stored key data longer than two characters counts as a stored password; the field itself is
  // cleared, so the stored password is never shown.
  hasStoredPassword_ = settings.get(key::KeyData).size() > 2;
  password_->clear();
  ssl_->setChecked(settings.get(key::UseSSL));
  logo_->setChecked(settings.get(key::bLogoOnStop));
  // Runs after the TLS box is set, so a certificate file that has gone missing since the last
  // store unticks it.
  refreshSsl();
  retranslate();
}

void TOptionsWebPage::setCertificateFile(const QString& path) {
  certFile_->setText(path);
  refreshSsl();
}

// TLS can only be switched on with a certificate file that is there.
void TOptionsWebPage::refreshSsl() {
  const bool exists = QFileInfo(certFile_->text()).isFile();
  ssl_->setEnabled(exists);
  if (!exists) ssl_->setChecked(false);
}

int TOptionsWebPage::chosenPort() const {
  // Allows leading spaces and takes at most five digits: "443 (HTTPS)" gives 443, "99999" is over
  // 65535 and gives 0, and "abc" gives 0.
  const auto m = QRegularExpression(QStringLiteral("^\\s*(\\d{1,5})")).match(port_->currentText());
  const int port = m.hasMatch() ? m.captured(1).toInt() : 0;
  return port >= 1 && port <= 65535 ? port : 0;
}

QString TOptionsWebPage::validate() const {
  if (!chosenPort()) return T(texts::id::kWebPortRange);
  if (ssl_->isChecked()) {
    if (!QFileInfo(certFile_->text()).isFile())
      return T(texts::id::kWebCertificateMissing).replace(QStringLiteral("%s"), certFile_->text());
    // An empty field passes only when a password is already stored; any typed password must have
    // at least the minimum number of characters.
    if (password_->text().isEmpty() ? !hasStoredPassword_ : password_->text().size() < net::kMinStoredPasswordChars)
      return T(texts::id::kWebPasswordTooShort);
  }
  return {};
}

void TOptionsWebPage::store(control::Settings& settings) const {
  // An unusable port text falls back to the key's default value.
  settings.set(key::IpPort, chosenPort() ? chosenPort() : key::IpPort.defaultValue);
  std::uint32_t mask = 0;
  // Only the first 32 list entries fit the mask; entry i sets bit i, so ticking entries 0 and 2
  // stores 5.
  for (int i = 0; i < addresses_->count() && i < 32; ++i)
    if (addresses_->item(i)->checkState() == Qt::Checked) mask |= 1u << i;
  settings.set(key::UseIps, int(mask));
  settings.set(key::Certfile, certFile_->text());
  // The file is checked again here, so TLS is stored off when the certificate is not there.
  settings.set(key::UseSSL, ssl_->isChecked() && QFileInfo(certFile_->text()).isFile());
  // An empty field keeps the stored password; a new one replaces it (too short ones are not kept).
  if (!password_->text().isEmpty())
    settings.set(key::KeyData, net::EncryptKeyData(password_->text(), settings.get(key::KeyDataPhrase)));
  settings.set(key::bLogoOnStop, logo_->isChecked());
}

}  // namespace ui
