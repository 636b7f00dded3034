#pragma once
// TOptionsWebPage, the "Kommunikation" page of the program options: the web display server's port, the local
// addresses it listens on, TLS with its certificate, and the logo while idle.

#include <QString>
#include <cstdint>

#include "net/ip_handling.h"
#include "ui/settings/options_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {

class TOptionsWebPage : public OptionsPage {
 public:
  // `addresses` lists this machine's adapters (tests give their own).
  explicit TOptionsWebPage(QWidget* parent = nullptr, net::TIpHandling::Source addresses = {});

  QString title() const override;
  void load(const control::Settings& settings) override;
  QString validate() const override;
  void store(control::Settings& settings) const override;
  void retranslate() override;

  // For tests and the file dialog.
  void setCertificateFile(const QString& path);
  QComboBox* portBox() const { return port_; }
  QListWidget* addressList() const { return addresses_; }
  QCheckBox* sslBox() const { return ssl_; }
  QLineEdit* passwordEdit() const { return password_; }
  QCheckBox* logoBox() const { return logo_; }

 private:
  int chosenPort() const;  // 0 when the text is no port number
  void refreshSsl();

  net::TIpHandling::Source source_;
  bool hasStoredPassword_ = false;
  QLabel* portLabel_ = nullptr;
  QComboBox* port_ = nullptr;
  QLabel* addressLabel_ = nullptr;
  QListWidget* addresses_ = nullptr;
  QCheckBox* ssl_ = nullptr;
  QLabel* certLabel_ = nullptr;
  QLineEdit* certFile_ = nullptr;
  QPushButton* chooseCert_ = nullptr;
  QLabel* passwordLabel_ = nullptr;
  QLineEdit* password_ = nullptr;
  QCheckBox* showPassword_ = nullptr;
  QCheckBox* logo_ = nullptr;
};

}  // namespace ui
