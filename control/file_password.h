#pragma once
// What a password that protects a finished measurement file must be, by the program options: it
// enciphers only from two characters on (a shorter one would leave the file plain); with forced
// passwords a measurement cannot end without one of more than four characters; pwLength raises the
// minimum; with passwords switched off none is taken.

#include <QString>

namespace control {

class Settings;

struct PasswordRule {
  bool allowed = true;   // allowPW
  bool required = false;  // forcePW
  int minChars = 2;
};

PasswordRule passwordRule(const Settings& settings);

// Empty when `password` (empty: none) may protect the file; otherwise why not.
QString passwordProblem(const PasswordRule& rule, const QString& password);

}  // namespace control
