/*
 * Lets the user edit the DMX output, its Art-Net address and its scene colours on a copy of the
 * settings held in net::TDMXData, shown while the options dialog is open. load fills the data from
 * the settings and keeps backup slot 0; every edit in the controls goes straight into the data
 * through applyFields; store writes it back and marks the page stored, and otherwise the
 * destructor restores slot 0. Scene editing uses backup slot 1 around a TDMXSetup dialog and
 * lights the stage with the matching preview mode only for that time.
 */
#include "ui/settings/options_dmx_page.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "control/dmx_settings.h"
#include "draw/palette.h"
#include "net/artnet_output.h"
#include "net/dmx_data.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/settings/dmx_setup.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/selbox.h"

namespace ui {

namespace id = texts::id;

namespace {
// Each scene mode adds the preview flag to its scene, and index i matches kSceneNames[i], so scene
// button i previews and edits the scene it is named after.
constexpr int kSceneModes[4] = {net::kModePreview | net::kModeNormal, net::kModePreview | net::kModeWarning,
                                net::kModePreview | net::kModeOver, net::kModePreview | net::kModeNoMeasurement};
constexpr int kSceneNames[4] = {id::kSceneNormal, id::kSceneWarning, id::kSceneOver, id::kNoMeasurementScene};
constexpr int kModeTexts[4] = {id::kDmxActive, id::kDmxByLeq, id::kDmxByLeqK, id::kDmxByPeak};
// Captions for the IP, net, subnet and universe rows, in the same order as the fields array in
// build.
constexpr int kFieldTexts[4] = {id::kArtNetIp, id::kArtNetNet, id::kArtNetSubNet, id::kArtNetUniverse};
}  // namespace

OptionsDmxPage::OptionsDmxPage(net::TDMXData* data, net::ArtNetOutput* output, QWidget* parent)
    : OptionsPage(parent), data_(data), output_(output) {
  build();
  setEnabled(data_ != nullptr);
  // Nodes found on the network refill the combo box whenever the output reports a change.
  if (output_) connect(output_, &net::ArtNetOutput::nodesChanged, this, &OptionsDmxPage::refreshNodes);
}

OptionsDmxPage::~OptionsDmxPage() {
  if (!data_) return;
  // Left without storing: the settings as they were when the page was shown.
  if (backedUp_ && !stored_) data_->RestoreBackUp(0);
  // Even after a store the stage is switched dark when the page goes away.
  if (output_) output_->setPreview(net::kPreviewDarkOnce);
}

QString OptionsDmxPage::title() const { return texts::MainText(id::kDmxPage); }

void OptionsDmxPage::build() {
  // Every size is scaled by the display factor, so a factor of 1.5 turns the 14-pixel spacing into
  // about 21 pixels.
  const double s = DisplayScale(parentWidget());
  const draw::TPalette& pal = draw::Palette();
  const int sp = Scaled(14, s), rowH = Scaled(30, s);
  const QString labelStyle = QStringLiteral("QLabel { color: %1; }").arg(pal.TextColor.name());
  const QString editStyle = QStringLiteral("background: %1; color: %2; border: 1px solid %3;")
                                .arg(pal.EditBackground.name(), pal.EditText.name(), pal.ControlFrameColor.name());
  auto label = [&](QLabel*& l, int x, int y, int w) {
    l = new QLabel(this);
    l->setFont(DialogLabelFont(s));
    l->setStyleSheet(labelStyle);
    l->setGeometry(x, y, w, rowH);
  };
  label(scenesLabel_, sp, sp, Scaled(250, s));
  int y = sp + rowH;
  for (int i = 0; i < 4; ++i) {
    sceneButtons_[i] = new TFlatButton(QString(), this);
    sceneButtons_[i]->setScale(s);
    sceneButtons_[i]->setGeometry(sp, y, Scaled(230, s), FlatButtonHeight(s));
    const int mode = kSceneModes[i];
    // mode is captured by value, so each button keeps its own scene mode after the loop ends.
    connect(sceneButtons_[i], &TFlatButton::clicked, this, [this, mode] { editScene(mode); });
    y += FlatButtonHeight(s) + Scaled(8, s);
  }
  // pbDmxMode: four options in four equal rows, right of the scenes.
  const int mx = sp + Scaled(260, s);
  for (int i = 0; i < 4; ++i) {
    modes_[i] = new TSelBox(this);
    modes_[i]->SetScale(s);
    modes_[i]->setGeometry(mx, sp + rowH + i * (rowH + Scaled(8, s)), Scaled(290, s), rowH);
    // Each mode box writes every field into the data, not only its own flag.
    connect(modes_[i], &TSelBox::clicked, this, [this] { applyFields(); });
  }
  y += sp;
  const int fieldX = sp + Scaled(170, s), fieldW = Scaled(150, s);
  ip_ = new QLineEdit(this);
  ip_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,15}")), ip_));
  net_ = new QSpinBox(this);
  net_->setRange(0, 127);
  sub_ = new QSpinBox(this);
  sub_->setRange(0, 15);
  uni_ = new QSpinBox(this);
  uni_->setRange(0, 255);
  QWidget* fields[4] = {ip_, net_, sub_, uni_};
  for (int i = 0; i < 4; ++i) {
    label(labels_[i], sp, y, Scaled(160, s));
    fields[i]->setGeometry(fieldX, y + Scaled(3, s), fieldW, rowH - Scaled(6, s));
    fields[i]->setFont(ComboFont(s));
    fields[i]->setStyleSheet(editStyle);
    fields[i]->setContextMenuPolicy(Qt::CustomContextMenu);
    y += rowH + Scaled(4, s);
  }
  connect(ip_, &QLineEdit::textEdited, this, [this] { applyFields(); });
  // Spin boxes report programmatic changes too, which is why showFromData, loadDefaults and
  // takeNode block their signals.
  for (QSpinBox* b : {net_, sub_, uni_}) connect(b, &QSpinBox::valueChanged, this, [this] { applyFields(); });
  connect(ip_, &QWidget::customContextMenuRequested, this, [this] {
    fieldMenu(ip_, QString::fromLatin1(net::kDefaultDmxIp), openedIp_, [this](const QString& v) { ip_->setText(v); });
    // setText does not emit textEdited, so a choice from the menu has to be applied here.
    applyFields();
  });
  const std::pair<QSpinBox*, int*> spins[] = {{net_, &openedNet_}, {sub_, &openedSub_}, {uni_, &openedUni_}};
  for (auto [box, opened] : spins) {
    // The structured bindings are copied into plain variables because C++17 lambdas cannot capture
    // structured bindings.
    QSpinBox* b = box;
    int* o = opened;
    connect(b, &QWidget::customContextMenuRequested, this, [this, b, o] {
      // No applyFields here: setValue emits valueChanged, and that already applies the fields.
      fieldMenu(b, QStringLiteral("0"), QString::number(*o), [b](const QString& v) { b->setValue(v.toInt()); });
    });
  }
  defaults_ = new TFlatButton(QString(), this);
  defaults_->setScale(s);
  defaults_->move(fieldX, y + Scaled(4, s));
  connect(defaults_, &TFlatButton::clicked, this, &OptionsDmxPage::loadDefaults);
  y += FlatButtonHeight(s) + 2 * sp;
  label(nodesLabel_, sp, y, Scaled(400, s));
  y += rowH;
  nodes_ = new QComboBox(this);
  nodes_->setFont(ComboFont(s));
  nodes_->setStyleSheet(QStringLiteral("QComboBox { %1 }").arg(editStyle));
  nodes_->setGeometry(sp, y, Scaled(360, s), ComboItemHeight(s) + Scaled(6, s));
  take_ = new TFlatButton(QString(), this);
  take_->setScale(s);
  take_->setGeometry(sp + Scaled(370, s), y - Scaled(2, s), Scaled(180, s), FlatButtonHeight(s));
  connect(take_, &TFlatButton::clicked, this, [this] { takeNode(nodes_->currentIndex()); });
  setMinimumSize(Scaled(580, s), y + FlatButtonHeight(s) + sp);
  retranslate();
}

void OptionsDmxPage::retranslate() {
  scenesLabel_->setText(texts::MainText(id::kDmxScenes));
  for (int i = 0; i < 4; ++i) {
    sceneButtons_[i]->setCaption(texts::MainText(kSceneNames[i]));
    modes_[i]->SetLabel(kModeTexts[i]);
    labels_[i]->setText(texts::MainText(kFieldTexts[i]));
  }
  defaults_->setCaption(texts::MainText(id::kArtNetDefaults));
  defaults_->sizeToCaption();
  nodesLabel_->setText(texts::MainText(id::kArtNetNodesFound));
  take_->setCaption(texts::MainText(id::kArtNetUseNode));
  // The no-nodes placeholder is a translated text, so the list is rebuilt on every language
  // change.
  refreshNodes();
}

void OptionsDmxPage::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), draw::Palette().ScreenBackground); }

void OptionsDmxPage::load(const control::Settings& settings) {
  if (!data_) return;
  // The page edits the live settings of the shared DMX data, so the output uses the new values at
  // once.
  data_->SetLive(control::LoadDmxSettings(settings));
  data_->BackItUp(0);
  backedUp_ = true;
  // The stage stays dark while the options are open; a scene shows only while it is edited.
  if (output_) output_->setPreview(net::kPreviewDark);
  openedIp_ = data_->GetIp();
  openedNet_ = data_->GetNode();
  openedSub_ = data_->GetSubNode();
  // These values are offered in each field's context menu as the value the page opened with.
  openedUni_ = data_->GetSubUni();
  showFromData();
}

void OptionsDmxPage::showFromData() {
  // The blockers keep the spin boxes from calling applyFields while the data is only being read
  // out.
  const QSignalBlocker b1(net_), b2(sub_), b3(uni_);
  ip_->setText(data_->GetIp());
  net_->setValue(data_->GetNode());
  sub_->setValue(data_->GetSubNode());
  uni_->setValue(data_->GetSubUni());
  const std::uint32_t show = data_->GetDMXShow();
  modes_[0]->SetStatus(data_->GetUseIt(), true);
  modes_[1]->SetStatus(show & net::kShowLeq, true);
  modes_[2]->SetStatus(show & net::kShowLeqK, true);
  modes_[3]->SetStatus(show & net::kShowPeak, true);
}

void OptionsDmxPage::applyFields() {
  if (!data_) return;
  data_->SetUseIt(modes_[0]->GetIsSelected());
  // The arguments go in the order peak, Leq, LeqK, which is not the order of the boxes on screen.
  data_->SetDMXShow(modes_[3]->GetIsSelected(), modes_[1]->GetIsSelected(), modes_[2]->GetIsSelected());
  data_->SetIp(ip_->text());
  data_->SetNode(net_->value());
  data_->SetSubNode(sub_->value());
  // The control offers 0..255 as the universe field of older nodes did; the packet carries 0..15.
  data_->SetUniverse(uni_->value());
}

QString OptionsDmxPage::validate() const {
  // The address is checked only while DMX is switched on; otherwise every value is accepted.
  if (!data_ || !modes_[0]->GetIsSelected()) return {};
  const QHostAddress a(ip_->text().trimmed());
  // QHostAddress accepts only a full dotted address here, so 192.168.1 or an empty field returns
  // the error text.
  if (a.protocol() != QAbstractSocket::IPv4Protocol) return texts::MainText(id::kArtNetBadIp);
  return {};
}

void OptionsDmxPage::store(control::Settings& settings) const {
  if (!data_) return;
  control::SaveDmxSettings(settings, data_->live());
  // Lets the destructor know that the values were kept and must not be restored.
  stored_ = true;
}

bool OptionsDmxPage::editScene(int mode) {
  if (!data_) return false;
  if (output_) output_->setPreview(mode);
  // Slot 1 holds the scene state before the edit, so slot 0 with the values from when the page
  // opened stays untouched.
  data_->BackItUp(1);
  TDMXSetup editor(*data_, mode, this);
  editor.move(QCursor::pos());
  if (onEditorOpen) onEditorOpen(editor);
  const bool applied = editor.exec() == QDialog::Accepted;
  // A cancelled editor puts back only this scene edit.
  if (!applied) data_->RestoreBackUp(1);
  if (output_) output_->setPreview(net::kPreviewDark);
  return applied;
}

void OptionsDmxPage::loadDefaults() {
  // The active box (modes_[0]) keeps its state; the defaults are all three show modes, address
  // zero and the default IP.
  modes_[1]->SetStatus(true, true);
  modes_[2]->SetStatus(true, true);
  modes_[3]->SetStatus(true, true);
  const QSignalBlocker b1(net_), b2(sub_), b3(uni_);
  net_->setValue(0);
  sub_->setValue(0);
  uni_->setValue(0);
  ip_->setText(QString::fromLatin1(net::kDefaultDmxIp));
  applyFields();
}

void OptionsDmxPage::takeNode(int index) {
  if (!output_) return;
  const net::TArtDevice* d = output_->nodes().GetDevice(index);
  // A stale index, or the placeholder entry, gives no device and changes nothing.
  if (!d) return;
  const QSignalBlocker b1(net_), b2(sub_), b3(uni_);
  ip_->setText(d->Ip);
  net_->setValue((d->adr >> 8) & 0x7F);
  sub_->setValue((d->adr >> 4) & 0x0F);
  // The 15-bit address splits into net (bits 8 to 14), subnet (bits 4 to 7) and universe (bits 0
  // to 3), so 0x123 gives net 1, subnet 2 and universe 3.
  uni_->setValue(d->adr & 0x0F);
  applyFields();
}

void OptionsDmxPage::refreshNodes() {
  nodes_->clear();
  const int n = output_ ? output_->nodes().GetNumDevices() : 0;
  for (int i = 0; i < n; ++i) nodes_->addItem(output_->nodes().GetInfoById(i));
  // The placeholder entry keeps the box from looking empty, and the box and the take button are
  // disabled while it is shown.
  if (n == 0) nodes_->addItem(texts::MainText(id::kArtNetNoNodes));
  nodes_->setEnabled(n > 0);
  take_->setEnabled(n > 0);
}

void OptionsDmxPage::fieldMenu(QWidget* field, const QString& byDefault, const QString& opened,
                               const std::function<void(QString)>& set) {
  QMenu menu(field);
  // The actions capture by reference, which holds because exec runs the menu to the end before the
  // function returns.
  menu.addAction(texts::MainText(id::kDmxDefaultValue).replace(QStringLiteral("%s"), byDefault), [&] { set(byDefault); });
  menu.addAction(texts::MainText(id::kDmxOpenedValue).replace(QStringLiteral("%s"), opened), [&] { set(opened); });
  menu.exec(QCursor::pos());
}

}  // namespace ui
