#pragma once
// TfPrint (with TPrintConfig): what a printed protocol contains — the protocol page with its quantities (and the
// 120-minute and whole-measurement values where the measurement has them), the single values with or
// without marks, the graph in colour or not — and the language it is printed in. TPrintConfig wraps
// it with the three option sets the program keeps between prints.

#include <QDialog>
#include <array>

#include "report/auswertung.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace record {
class TDaten;
}

namespace ui {

class TFlatButton;
class TSelBox;

class TfPrint : public QDialog {
  Q_OBJECT
 public:
  enum Mode : int { kProtocol = 1, kSingleValues = 2, kGraph = 3 };
  explicit TfPrint(QWidget* parent = nullptr);

  void SetHeader(const QString& header);
  QString GetHeader() const { return myHeader; }
  bool SetLanguage(int languageId);
  int GetLanguageId() const;
  void SetLabels(const QString& lleq, const QString& lleqK, const QString& lPeak);
  void SetL120(bool showIt, const QString& l120);
  void SetLFull(bool showIt, const QString& lFull);
  void SetDefault(int mode, const report::TPrintInfo& data);
  report::TPrintInfo GetValues(int mode) const;
  // The sets shown for a record: the stored ones, defaults for unconfirmed ones, and the protocol's
  // quantities set to the judged ones (those not in the protocol cannot be chosen).
  void PresetInfos(const record::TDaten& daten, const report::TPrintInfo& prot, const report::TPrintInfo& einzel,
                   const report::TPrintInfo& grafik);
  void Retranslate();

  TSelBox* box(const QString& name) const;
  TFlatButton* printButton() const { return print_; }
  TFlatButton* cancelButton() const { return cancel_; }
  QComboBox* languageBox() const { return cbSprache; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  struct PartBoxes {
    TSelBox* main;
    TSelBox* quantities[3];  // long-term Leq, short-term Leq, peak
    TSelBox* option;         // marks or colour; none for the protocol
  };
  PartBoxes Part(int mode) const;
  TSelBox* MakeBox(QWidget* parent, const QString& name, int textId);
  QGroupBox* MakePart(const QString& name, int textId, const QString& prefix, const QString& optionName,
                      int optionTextId, const std::array<TSelBox**, 5>& boxes);
  void Rules(TSelBox* clicked);
  void FitBoxes();

  QString myHeader;
  QLabel* header_ = nullptr;
  QGroupBox *gProt = nullptr, *gEinzel = nullptr, *gGrafik = nullptr, *gMeasurement = nullptr, *gLang = nullptr;
  TSelBox *spProt = nullptr, *spLeq = nullptr, *spLeqK = nullptr, *spPeak = nullptr, *spL120 = nullptr,
          *spLFull = nullptr;
  TSelBox *sEinzel = nullptr, *sELeq = nullptr, *sELeqK = nullptr, *sEPeak = nullptr, *sEOver = nullptr;
  TSelBox *sGrafik = nullptr, *sGLeq = nullptr, *sGLeqK = nullptr, *sGPeak = nullptr, *sGColor = nullptr;
  bool protEnabled_[3] = {true, true, true};
  QComboBox* cbSprache = nullptr;
  TFlatButton* print_ = nullptr;
  TFlatButton* cancel_ = nullptr;
};

// The three option sets and the chosen language around one showing of TfPrint.
class TPrintConfig {
 public:
  TPrintConfig(const report::TPrintInfo& prot, const report::TPrintInfo& einzel, const report::TPrintInfo& grafik)
      : protInfo(prot), einzelInfo(einzel), graphInfo(grafik) {}
  // Shows the dialog for `configData`; true when the user pressed print. `prepare` may drive the
  // dialog before it runs (tests, automation); it answers whether the dialog still has to be shown.
  bool ShowMenu(const QString& header, const record::TDaten& configData, QWidget* parent,
                const std::function<bool(TfPrint&)>& prepare = {});
  report::TPrintInfo GetPrintSettings(int id) const;
  int GetLangId() const { return langIdLatch; }

 private:
  report::TPrintInfo protInfo, einzelInfo, graphInfo;
  int langIdLatch = 1;
};

// Whether the whole-measurement Leq and the 120-minute Leq are offered for a record.
bool OffersLeqFull(const record::TDaten& d);
bool OffersLeq120(const record::TDaten& d);

}  // namespace ui
