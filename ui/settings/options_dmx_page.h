#pragma once
// The DMX page of the program options: the four scenes (each opens the scene editor), the switch and
// the criteria, the node's address, and the nodes that answered our polls. Switches and address go
// into the live DMX settings at once, as the lights are set up by looking at them; the settings are
// backed up when the page is shown and put back when the dialog is left without storing.

#include <functional>

#include "ui/settings/options_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace net {
class TDMXData;
class ArtNetOutput;
}  // namespace net

namespace ui {

class TFlatButton;
class TSelBox;

class OptionsDmxPage : public OptionsPage {
  Q_OBJECT
 public:
  // `data` null: there are no DMX settings and the page is disabled. `output` (may be null) gives the
  // nodes found and shows the scene being edited.
  OptionsDmxPage(net::TDMXData* data, net::ArtNetOutput* output, QWidget* parent = nullptr);
  ~OptionsDmxPage() override;

  QString title() const override;
  void load(const control::Settings& settings) override;
  QString validate() const override;
  void store(control::Settings& settings) const override;
  void retranslate() override;

  // Opens the scene editor for 16 normal, 17 warning, 18 over the limit, 20 no measurement.
  // Answers whether it was closed with Apply (otherwise the scene is as before).
  bool editScene(int mode);
  // The scene editor as it opens, for tests (called before it is shown).
  std::function<void(QDialog&)> onEditorOpen;
  // Loads the defaults: all criteria, net, sub-net and universe 0, the default IP.
  void loadDefaults();
  // Copies the chosen node's IP, net, sub-net and universe into the fields.
  void takeNode(int index);
  void refreshNodes();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void build();
  void showFromData();
  void applyFields();
  void fieldMenu(QWidget* field, const QString& byDefault, const QString& opened, const std::function<void(QString)>& set);

  net::TDMXData* data_;
  net::ArtNetOutput* output_;
  mutable bool stored_ = false;
  bool backedUp_ = false;
  QString openedIp_;
  int openedNet_ = 0, openedSub_ = 0, openedUni_ = 0;

  QLabel* scenesLabel_ = nullptr;
  TFlatButton* sceneButtons_[4] = {};
  TSelBox* modes_[4] = {};  // active, Leq, short Leq, peak
  QLabel* labels_[4] = {};  // IP, net, sub-net, universe
  QLineEdit* ip_ = nullptr;
  QSpinBox* net_ = nullptr;
  QSpinBox* sub_ = nullptr;
  QSpinBox* uni_ = nullptr;
  TFlatButton* defaults_ = nullptr;
  QLabel* nodesLabel_ = nullptr;
  QComboBox* nodes_ = nullptr;
  TFlatButton* take_ = nullptr;
};

}  // namespace ui
