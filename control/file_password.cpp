/*
 * Turns the password options in the settings into a PasswordRule and checks a file password
 * against that rule.
 */
#include "control/file_password.h"

#include <algorithm>

#include "control/setting_keys.h"
#include "control/settings.h"
#include "record/file_cipher.h"

namespace control {

namespace {

// "more than 4 characters" when passwords are forced.
constexpr int kForcedPasswordChars = 5;

}  // namespace

PasswordRule passwordRule(const Settings& settings) {
  PasswordRule r;
  r.allowed = settings.get(key::allowPW);
  r.required = settings.get(key::forcePW);
  // The minimum never falls below what the file cipher needs, however low pwLength is set.
  r.minChars = std::max(record::kMinCipherPasswordChars, settings.get(key::pwLength));
  // With forced passwords, a pwLength of 3 still gives a minimum of at least 5.
  if (r.required) r.minChars = std::max(r.minChars, kForcedPasswordChars);
  return r;
}

QString passwordProblem(const PasswordRule& rule, const QString& password) {
  // An empty password means no password. It fails only under a required rule, and it passes even
  // when passwords are not allowed.
  if (password.isEmpty())
    return rule.required ? QStringLiteral("the program options demand a password of at least %1 characters")
                               .arg(rule.minChars)
                         : QString();
  if (!rule.allowed) return QStringLiteral("the program options allow no file passwords");
  if (password.size() < rule.minChars) return QStringLiteral("a password needs at least %1 characters").arg(rule.minChars);
  return {};
}

}  // namespace control
