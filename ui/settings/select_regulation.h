#pragma once
// TSelectMV: the choice of the regulation a measurement follows. A list of every preset by its display
// name (the user's own definition last), a panel describing the chosen one — its age when it is old,
// its name, the monitored limits and the values only reported — and the import of a preset file into
// the user preset folder.

#include <QDialog>

#include "engine/clock.h"
#include "record/preset.h"

class QComboBox;
class QLabel;

namespace record {
class Questions;
}

namespace ui {

class TFlatButton;

// The panel's text (rich text) for one preset in language `langId` at the time `now`.
QString RegulationInfoHtml(const record::TRVPreset& p, int langId, engine::TDateTime now);

class TSelectMV : public QDialog {
  Q_OBJECT
 public:
  TSelectMV(record::TRVPresetHandler& presets, record::Questions& questions, engine::TDateTime now,
            QWidget* owner = nullptr);

  // Selects the entry of that display name; false when there is none.
  bool SetCurrentPresetByName(const QString& name);
  // Selects the entry of that preset id; false when there is none.
  bool SetCurrentPresetById(int id);
  // The id of the selected entry, -1 when the list is empty.
  int GetPresetId() const;
  // The import behind the Load button: the display name of the imported preset (now selected), or
  // an empty text when nothing was imported.
  QString Import();

  QComboBox* list() const { return list_; }
  QLabel* infoPanel() const { return info_; }
  TFlatButton* okButton() const { return ok_; }
  TFlatButton* cancelButton() const { return cancel_; }
  TFlatButton* loadButton() const { return load_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void Fill();
  void ShowInfo();

  record::TRVPresetHandler& presets_;
  record::Questions& questions_;
  engine::TDateTime now_;
  QComboBox* list_ = nullptr;
  QLabel* info_ = nullptr;
  TFlatButton* ok_ = nullptr;
  TFlatButton* cancel_ = nullptr;
  TFlatButton* load_ = nullptr;
};

}  // namespace ui
