/*
 * Builds a modal dialog that shows the measurement's start and end and lets the user pick a day
 * and a time of day between them. The constructor fills a combo box with the measurement's days,
 * each item carrying its QDate as data, and sets the widgets from the start. SetTimeLatch moves
 * the widgets to a given moment. GetTimeLatch turns the chosen day and time back into a moment.
 * Both methods clamp to the start..stop range, so the caller always gets a moment inside the
 * measurement.
 */
#include "ui/protocol/time_select.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "record/wall_clock.h"
#include "report/viewer_model.h"
#include "texts/dates.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/dialog_style.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"

namespace ui {

namespace id = texts::id;
using texts::MainText;

TTimeSelect::TTimeSelect(engine::TDateTime start, engine::TDateTime stop, QWidget* parent)
    : QDialog(parent), start_(start), stop_(stop > start ? stop : start) {
  setWindowTitle(MainText(id::kLookForTimestamp));
  setModal(true);
  ApplyDialogStyle(this);
  const double s = DisplayScale(parent);
  const int lang = texts::CurrentLangId();
  auto* root = new QVBoxLayout(this);
  root->addWidget(new QLabel(texts::dateTimeText(record::wallClock(start_), lang) + MainText(id::kMemoStart), this));
  root->addWidget(new QLabel(texts::dateTimeText(record::wallClock(stop_), lang) + MainText(id::kMemoEnd), this));
  auto* row = new QHBoxLayout;
  dates_ = new QComboBox(this);
  dates_->setObjectName(QStringLiteral("cbDate"));
  // Each item keeps its QDate as data; SetTimeLatch finds days by it and GetTimeLatch reads it
  // back.
  for (const QDate& d : report::MeasurementDays(start_, stop_)) dates_->addItem(texts::dateText(d, lang), d);
  // For a single-day measurement the combo box is hidden and this label names the day instead. The
  // hidden combo box still holds the current date, so GetTimeLatch works the same either way.
  dateText_ = new QLabel(dates_->itemText(0), this);
  const bool oneDay = dates_->count() <= 1;
  dates_->setVisible(!oneDay);
  dateText_->setVisible(oneDay);
  time_ = new QTimeEdit(this);
  time_->setObjectName(QStringLiteral("teTime"));
  time_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  row->addWidget(dates_);
  row->addWidget(dateText_);
  row->addWidget(time_, 1);
  root->addLayout(row);
  auto* buttons = new QHBoxLayout;
  cancel_ = new TFlatButton(MainText(id::kCancel), this);
  ok_ = new TFlatButton(MainText(id::kOk), this);
  ok_->setDefault(true);
  buttons->addStretch(1);
  for (TFlatButton* b : {cancel_, ok_}) {
    b->setScale(s);
    b->sizeToCaption();
    b->setFocusPolicy(Qt::StrongFocus);
    buttons->addWidget(b);
  }
  root->addLayout(buttons);
  connect(ok_, &TFlatButton::clicked, this, &QDialog::accept);
  connect(cancel_, &TFlatButton::clicked, this, &QDialog::reject);
  // Sets the widgets from the start, so accepting without any change gives the first moment of the
  // measurement.
  SetTimeLatch(start_);
  time_->setFocus();
}

void TTimeSelect::SetTimeLatch(engine::TDateTime t) {
  // The moment is clamped before it is turned into wall-clock time, so the day it falls on is
  // always one of the listed days.
  const QDateTime at = record::wallClock(std::clamp(t, start_, stop_));
  const int i = dates_->findData(at.date());
  // If the day is not in the list, the first day is selected, so the combo box never stays without
  // a current item.
  dates_->setCurrentIndex(i >= 0 ? i : 0);
  time_->setTime(at.time());
}

engine::TDateTime TTimeSelect::GetTimeLatch() const {
  const QDate day = dates_->currentData().toDate();
  // Clamping catches combinations outside the measurement. For example, 08:00 on the first day of
  // a measurement that starts at 09:30 gives the start itself.
  const engine::TDateTime t = record::toDateTime(QDateTime(day, time_->time()));
  return std::clamp(t, start_, stop_);
}

void TTimeSelect::keyPressEvent(QKeyEvent* e) {
  // Return and Enter accept the dialog whichever widget has focus, even the focused Cancel button,
  // so the time edit's key handling never swallows them.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace ui
