#pragma once
// The rules of the window that closes a measurement: whether the function check after the
// measurement is still owed, what password the file will be enciphered with, and when the user may
// finish. The window only shows this model and forwards the user's input.

#include <QString>

#include "engine/clock.h"

namespace report {

class EndOfMeasurementModel {
 public:
  // allowPW / forcePW of the program options; `minChars` the shortest password that is accepted
  // (the program options' rule: two characters at least, more than four when passwords are forced).
  EndOfMeasurementModel(bool allowPassword, bool forcePassword, int minChars);

  void SetForceKal(bool needToKal);
  // A check made after the measurement; refused (false) without a time or with an implausible deviation.
  bool SetKalDone(engine::TDateTime kalTime, double pegelDiff);
  void SetSkip(bool skip);
  void SetPasswords(const QString& pw, const QString& repeat);

  bool checkDemanded() const { return !noForceKal; }
  bool checkMade() const { return calDone; }
  bool skipped() const { return calIgnore && !noForceKal; }
  engine::TDateTime checkTime() const { return cnt; }
  double checkDeviation() const { return cnd; }
  bool passwordShown() const { return allowPW; }
  bool passwordForced() const { return forcePW; }
  int minChars() const { return minChars_; }
  // The Done button is visible.
  bool DoneAllowed() const;
  // Closing needs the explicit confirmation that the demanded check is skipped.
  bool NeedsSkipConfirmation() const { return !noForceKal && calIgnore && !calDone; }
  // Quitting the program ends the measurement as Done would; a demanded check that was not made is
  // then skipped only on the same explicit confirmation, whether or not the skip box was ticked.
  bool QuitNeedsSkipConfirmation() const { return !noForceKal && !calDone; }
  // The password the file is written with: empty when passwords are not allowed.
  QString GetPW() const { return allowPW ? pw_ : QString(); }

 private:
  bool allowPW, forcePW;
  int minChars_;
  bool noForceKal = true;
  bool calDone = false;
  bool calIgnore = true;
  engine::TDateTime cnt = 0;
  double cnd = 0;
  QString pw_, pw2_;
};

}  // namespace report
