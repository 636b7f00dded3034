#pragma once
// TrvpOptionen (with TOptionsTabs, TColourSquare): the program options. Owner-drawn tabs over the pages, Cancel and OK below. The
// settings store is copied when the dialog opens: Cancel (or closing the window) puts every value
// back as it was, also values a page applied at once; OK validates every page, stores them and writes
// the settings file before the dialog closes.

#include <QColor>
#include <QDialog>
#include <QMap>
#include <optional>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/settings/options_page.h"

class QStackedWidget;

namespace control {
class Settings;
}
namespace record {
class TDaten;
}

namespace ui {

class TFlatButton;

// The row of tabs, drawn in the palette's colours; a click or the arrow keys choose a page.
class TOptionsTabs : public QWidget {
  Q_OBJECT
 public:
  explicit TOptionsTabs(QWidget* parent = nullptr);
  void SetTitles(const QStringList& titles);
  void SetCurrent(int index);
  int Current() const { return current_; }
  QRect TabRect(int index) const;
  void SetScale(double scale);
  QSize sizeHint() const override;

 signals:
  void chosen(int index);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  int RowHeight() const;
  // The height the tabs need at the current width.
  int NeededHeight() const;
  QStringList titles_;
  int current_ = 0;
  double scale_ = 1.0;
};

class TrvpOptionen : public QDialog {
  Q_OBJECT
 public:
  // The page indices by which other places open the dialog on a given page, once every page is in
  // (SetPage counts the pages present).
  enum PageIndex { kDisplays = 0, kRecording = 1, kCommunication = 2, kVisual = 3, kAudioRecording = 4,
                   kDmx = 5, kCalibrationLog = 6, kMisc = 7, kTimeServer = 8 };

  TrvpOptionen(control::Settings& settings, QWidget* owner = nullptr);
  ~TrvpOptionen() override;

  // Takes the page; `index` -1 appends it. Pages are loaded from the settings as they are added.
  void addPage(OptionsPage* page, int index = -1);
  int pageCount() const { return int(pages_.size()); }
  OptionsPage* page(int i) const { return pages_[std::size_t(i)]; }
  void SetPage(int index);
  int currentPage() const;
  TFlatButton* okButton() const { return ok_; }
  TFlatButton* cancelButton() const { return cancel_; }
  TOptionsTabs* tabs() const { return tabs_; }
  void retranslate();

  // What OK does: false (and the dialog stays open) when a page refuses its values or the settings
  // file cannot be written; the message was shown.
  bool Apply();
  // What Cancel does: the store as it was when the dialog opened.
  void Restore();
  void reject() override;

 protected:
  void changeEvent(QEvent*) override;
  void paintEvent(QPaintEvent*) override;

 private:
  struct KnownValue {
    std::optional<QVariant> stored;  // as in the store, if at all
    QVariant effective;              // as read, with the default for a missing value
  };
  using StoreState = QMap<QString, KnownValue>;
  static StoreState TakeStoreState(const control::Settings& s);
  static void KeepOnlyChanges(control::Settings& s, const StoreState& before);
  void Layout();
  control::Settings& settings_;
  QMap<QString, QVariant> backup_;
  std::vector<OptionsPage*> pages_;
  QStackedWidget* stack_ = nullptr;
  TOptionsTabs* tabs_ = nullptr;
  TFlatButton* ok_ = nullptr;
  TFlatButton* cancel_ = nullptr;
  bool applied_ = false;
};

// The program's own pages, in their order (the communication and DMX pages come from their outputs).
// `record` is the default record: it holds the value interval and the correction options;
// `userFolder` is where measurements go while no folder of their own was chosen; `checkTimeServer`
// asks a time server for its UTC time in ms (0 when it does not answer) for the check button of the
// time server page, which is left out without it.
std::vector<OptionsPage*> MakeProgramPages(record::TDaten& record, const QString& userFolder = {},
                                          std::function<std::int64_t(const QString&)> checkTimeServer = {});

// A colour square with its caption below; a click (or Space) opens the colour chooser.
class TColourSquare : public QWidget {
  Q_OBJECT
 public:
  TColourSquare(int textId, QWidget* parent = nullptr);
  QColor Colour() const { return colour_; }
  void SetColour(const QColor& c);
  int textId() const { return textId_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  void Choose();
  int textId_;
  QColor colour_;
};

}  // namespace ui
