/*
 * Builds the basic-setup dialog as one grid of headed option boxes and two day-count spin boxes.
 * Each box is recorded in boxes_ under an id, and the connections, Load and Apply all look boxes
 * up by that id. Load copies the stored settings into the widgets when the dialog opens. Apply
 * writes them back and syncs the settings file; OK closes the dialog only when that succeeds. The
 * lambdas make some groups exclusive and keep the two password options consistent.
 */
#include "ui/settings/basic_setup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include "control/setting_keys.h"
#include "control/settings.h"
#include "draw/palette.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/dialog_buttons.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/selbox.h"
#include "ui/kit/tmessage.h"

namespace ui {

namespace key = control::key;
namespace tid = texts::id;

namespace {

QString T(int id) { return texts::MainText(id); }
// The reminder at the start for the function check has the same text as the one for the calibration;
// it is told apart by this id.
constexpr int kOffOnStartBox = -tid::kRemindOnStart;

}  // namespace

TGrundeinstellung::TGrundeinstellung(control::Settings& settings, QWidget* owner)
    : QDialog(owner), settings_(settings) {
  setModal(true);
  setWindowTitle(T(tid::kBasicSetup));
  const draw::TPalette& pal = draw::Palette();
  const double s = DisplayScale(owner);
  setStyleSheet(QStringLiteral("QLabel { color: %1; } QSpinBox { background: %2; color: %3; border: 1px solid %4; }")
                    .arg(pal.TextColor.name(), pal.EditBackground.name(), pal.EditText.name(),
                         pal.ControlFrameColor.name()));
  auto* grid = new QGridLayout;
  int row = 0;
  auto heading = [&](int textId) {
    auto* l = new QLabel(T(textId), this);
    l->setFont(PanelFont(9, s, true));
    grid->addWidget(l, row++, 0, 1, 2);
  };
  // AddBox records the box under its text id; a non-zero id then replaces that key, which lets one
  // caption be stored twice under different ids.
  auto option = [&](int textId, int id = 0) {
    TSelBox* b = AddBox(textId, this);
    boxes_.back().first = id ? id : textId;
    grid->addWidget(b, row++, 0, 1, 2);
    return b;
  };
  heading(tid::kMicConfiguration);
  option(tid::kOneMic)->setToolTip(T(tid::kSelectMicConfiguration));
  option(tid::kMicAndReference)->setToolTip(T(tid::kSelectMicConfiguration));
  heading(tid::kVuArrangement);
  option(tid::kVuMeasurementLeft);
  option(tid::kVuReferenceLeft);
  option(tid::kVuByInput);
  heading(tid::kPasswordGroup);
  option(tid::kAllowPassword);
  option(tid::kForcePassword);
  heading(tid::kPrecision);
  option(tid::kClass1);
  option(tid::kClass2);
  option(tid::kClassUnknown);
  heading(tid::kCalibration);
  option(tid::kCalibrationBeforeMeasurement);
  kalDays_ = new QSpinBox(this);
  kalDays_->setRange(1, 360);
  kalDays_->setSuffix(QStringLiteral(" ") + T(tid::kDays));
  grid->addWidget(kalDays_, row++, 1);
  option(tid::kRemindOnStart);
  heading(tid::kVerification);
  option(tid::kCheckEveryMeasurement);
  offDays_ = new QSpinBox(this);
  offDays_->setRange(1, 133);
  offDays_->setSuffix(QStringLiteral(" ") + T(tid::kDays));
  grid->addWidget(offDays_, row++, 1);
  // This box has the same caption as the calibration reminder at row 401, so it is stored under
  // kOffOnStartBox.
  option(tid::kRemindOnStart, kOffOnStartBox);

  // Exclusive groups: a click on one option clears the others of its group.
  const std::vector<std::vector<int>> groups = {{tid::kOneMic, tid::kMicAndReference},
                                                {tid::kVuMeasurementLeft, tid::kVuReferenceLeft, tid::kVuByInput},
                                                {tid::kClass1, tid::kClass2, tid::kClassUnknown}};
  // Each group is captured by value in its lambdas, so the clicked id is selected and every other
  // member is cleared. A click on an option that is already selected leaves it selected, so a
  // group never ends up empty.
  for (const auto& g : groups)
    for (int id : g)
      connect(box(id), &TSelBox::clicked, this, [this, g, id](bool) {
        for (int other : g) box(other)->SetStatus(other == id, true);
      });
  // Forcing a password implies allowing one.
  connect(box(tid::kForcePassword), &TSelBox::clicked, this, [this](bool on) {
    // Only switching forcing on changes the allow option; switching forcing off leaves it as it
    // is.
    if (on) box(tid::kAllowPassword)->SetStatus(true, true);
  });
  connect(box(tid::kAllowPassword), &TSelBox::clicked, this, [this](bool on) {
    // The reverse link: withdrawing the allowance also withdraws forcing, so forcing is never on
    // without allowing.
    if (!on) box(tid::kForcePassword)->SetStatus(false, true);
  });

  DialogButtons buttons = MakeDialogButtons(this, s);
  ok_ = buttons.ok;
  cancel_ = buttons.cancel;
  connect(ok_, &TFlatButton::clicked, this, [this] {
    // If Apply fails it has already shown the message, and the dialog stays open with the user's
    // choices intact.
    if (Apply()) accept();
  });
  connect(cancel_, &TFlatButton::clicked, this, &QDialog::reject);
  auto* box = new QVBoxLayout(this);
  box->addLayout(grid);
  box->addStretch();
  box->addLayout(buttons.row);
  // Load has to run after every box and spin box exists, because it dereferences each of them
  // through box().
  Load();
  // Every option and both buttons in view at any scale.
  layout()->setSizeConstraint(QLayout::SetMinimumSize);
  // The width is at least 460 pixels scaled by the display factor; the height is exactly what the
  // layout needs.
  resize(std::max(sizeHint().width(), Scaled(460, s)), sizeHint().height());
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, pal.ScreenBackground);
  setPalette(p);
}

TSelBox* TGrundeinstellung::AddBox(int textId, QWidget* parent) {
  auto* b = new TSelBox(parent);
  b->SetLabel(T(textId));
  // The scale comes from the dialog's owner, the same widget the constructor takes its scale from.
  b->SetScale(DisplayScale(parentWidget()));
  boxes_.push_back({textId, b});
  return b;
}

TSelBox* TGrundeinstellung::box(int id) const {
  for (const auto& [i, b] : boxes_)
    if (i == id) return b;
  // Returns null for an id that was never added, so callers must pass ids registered in the
  // constructor.
  return nullptr;
}

void TGrundeinstellung::setInterval(bool calibration, int days) { (calibration ? kalDays_ : offDays_)->setValue(days); }

void TGrundeinstellung::Exclusive(std::initializer_list<int> ids, int chosen) {
  for (int id : ids) box(id)->SetStatus(id == chosen, true);
}

void TGrundeinstellung::Load() {
  // Only the stored value 3 counts as microphone plus reference; any other value shows the single
  // microphone. Apply writes 3 or 1 back.
  const bool two = settings_.get(key::InputAssign) == 3;
  Exclusive({tid::kOneMic, tid::kMicAndReference}, two ? tid::kMicAndReference : tid::kOneMic);
  const int vu = settings_.get(key::vuAssign);
  // Any value other than 0 or 1 selects the by-input arrangement, which Apply stores as 2.
  Exclusive({tid::kVuMeasurementLeft, tid::kVuReferenceLeft, tid::kVuByInput},
            vu == 0 ? tid::kVuMeasurementLeft : vu == 1 ? tid::kVuReferenceLeft : tid::kVuByInput);
  box(tid::kAllowPassword)->SetStatus(settings_.get(key::allowPW), true);
  box(tid::kForcePassword)->SetStatus(settings_.get(key::forcePW), true);
  const int precision = settings_.get(key::Precision);
  Exclusive({tid::kClass1, tid::kClass2, tid::kClassUnknown},
            precision == 1 ? tid::kClass1 : precision == 2 ? tid::kClass2 : tid::kClassUnknown);
  box(tid::kCalibrationBeforeMeasurement)->SetStatus(settings_.get(key::kalErinnern), true);
  kalDays_->setValue(settings_.get(key::kalIntervall));
  box(tid::kRemindOnStart)->SetStatus(settings_.get(key::kalOnStart), true);
  box(tid::kCheckEveryMeasurement)->SetStatus(settings_.get(key::offErinnern), true);
  offDays_->setValue(settings_.get(key::offIntervall));
  box(kOffOnStartBox)->SetStatus(settings_.get(key::offOnStart), true);
}

bool TGrundeinstellung::Apply() {
  settings_.set(key::InputAssign, box(tid::kMicAndReference)->GetIsSelected() ? 3 : 1);
  // The nested checks rely on the group staying exclusive: the first selected box decides, and the
  // last option is the fallback.
  settings_.set(key::vuAssign, box(tid::kVuMeasurementLeft)->GetIsSelected()  ? 0
                               : box(tid::kVuReferenceLeft)->GetIsSelected() ? 1
                                                                             : 2);
  settings_.set(key::allowPW, box(tid::kAllowPassword)->GetIsSelected());
  settings_.set(key::forcePW, box(tid::kForcePassword)->GetIsSelected());
  settings_.set(key::Precision, box(tid::kClass1)->GetIsSelected()   ? 1
                                : box(tid::kClass2)->GetIsSelected() ? 2
                                                                     : 0);
  settings_.set(key::kalErinnern, box(tid::kCalibrationBeforeMeasurement)->GetIsSelected());
  settings_.set(key::kalIntervall, kalDays_->value());
  settings_.set(key::kalOnStart, box(tid::kRemindOnStart)->GetIsSelected());
  settings_.set(key::offErinnern, box(tid::kCheckEveryMeasurement)->GetIsSelected());
  settings_.set(key::offIntervall, offDays_->value());
  settings_.set(key::offOnStart, box(kOffOnStartBox)->GetIsSelected());
  settings_.set(key::Grundeinstellung, true);
  if (settings_.sync()) return true;
  // The message names the settings file so the user can see where writing failed.
  ShowMessage(T(tid::kSettingsNotSaved) + QStringLiteral("\n") + settings_.fileName(), tid::kBasicSetup, 0, this, tid::kOk);
  return false;
}

}  // namespace ui
