#pragma once
// Questions to the user. The controller and the other logic never open a dialog themselves: they ask
// through this interface. The desktop program answers with real dialogs; tests and auralon-cli answer
// from a script of answers or with defaults.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

namespace record {

// Answers of the program's message box: right button, centre button, left button, closed otherwise.
enum MessageAnswer : int { kAnswerClose = 1, kAnswerLeft = 2, kAnswerRight = 4, kAnswerCentre = 8 };

struct MessageQuestion {
  QString text;     // body
  QString title;    // header
  QString left;     // button captions; a caption of one character or less means no button
  QString centre;
  QString right;
  // The button that Return presses: the safe choice where the affirmative one (the right button) would
  // end something, such as a running measurement.
  int defaultAnswer = kAnswerRight;
};

struct FileQuestion {
  QString title;
  QString folder;      // start folder
  QString fileName;    // proposed name (save) or empty
  QStringList filters; // e.g. "Measurement (*.rvm)"
};

// What the pre-start status window shows, and what it answers.
enum PreStartResult : int {
  kPreStartCancel = 0,
  kPreStartStart = 1,
  kPreStartCalibrate = 2,   // the calibration opens
  kPreStartEditPreset = 3,  // the measurement options open
  kPreStartEnterData = 4,   // the measurement data entry opens
};

struct PreStartQuestion {
  QString event, address, preset, limits, calibration;
  int fileStatus = 0;  // 0 fine, 1 less than 300 MB free, 2 cannot be created, 3 name too short
};

struct HeadroomQuestion {
  QString text;            // the explanation
  QString limitText;       // the limiter description entered so far
  double maxLevelDb = 0;   // the highest measurable peak level
  bool automatic = false;  // the start was not asked for by someone at the program
};

class Questions {
 public:
  virtual ~Questions() = default;
  // Modal message box; answers one of MessageAnswer.
  virtual int ask(const MessageQuestion& q) = 0;
  // File choosers; nullopt when cancelled.
  virtual std::optional<QString> openFile(const FileQuestion& q) = 0;
  virtual std::optional<QString> saveFile(const FileQuestion& q) = 0;
  // A password prompt; nullopt when cancelled.
  virtual std::optional<QString> password(const QString& title, const QString& prompt) = 0;
  // A one-line input box with a proposed value; nullopt when cancelled.
  virtual std::optional<QString> text(const QString& title, const QString& prompt, const QString& proposed) {
    (void)title;
    (void)prompt;
    (void)proposed;
    return std::nullopt;
  }
  // The pre-start status window; answers a PreStartResult. Without a window the start goes ahead.
  virtual int preStart(const PreStartQuestion&) { return kPreStartStart; }
  // The headroom dialog: the limiter description, or nullopt when cancelled.
  virtual std::optional<QString> headroom(const HeadroomQuestion& q) { return q.limitText; }
};

// Answers from a script; when the script is exhausted: message boxes answer `fallbackAnswer`,
// choosers and prompts are cancelled. Every question asked is kept for the tests to inspect.
class ScriptedQuestions : public Questions {
 public:
  std::deque<int> answers;
  std::deque<std::optional<QString>> files;
  std::deque<std::optional<QString>> passwords;
  std::deque<std::optional<QString>> inputs;
  int fallbackAnswer = kAnswerClose;
  QList<MessageQuestion> asked;
  QList<FileQuestion> askedFiles;
  int passwordPrompts = 0;
  QStringList inputProposals;
  std::deque<int> preStartAnswers;                      // exhausted: start
  std::deque<std::optional<QString>> headroomAnswers;   // exhausted: accepted unchanged
  QList<PreStartQuestion> askedPreStart;
  QList<HeadroomQuestion> askedHeadroom;

  int preStart(const PreStartQuestion& q) override {
    askedPreStart.append(q);
    if (preStartAnswers.empty()) return kPreStartStart;
    int a = preStartAnswers.front();
    preStartAnswers.pop_front();
    return a;
  }
  std::optional<QString> headroom(const HeadroomQuestion& q) override {
    askedHeadroom.append(q);
    if (headroomAnswers.empty()) return q.limitText;
    auto a = headroomAnswers.front();
    headroomAnswers.pop_front();
    return a;
  }

  int ask(const MessageQuestion& q) override {
    asked.append(q);
    if (answers.empty()) return fallbackAnswer;
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<QString> openFile(const FileQuestion& q) override { return nextFile(q); }
  std::optional<QString> saveFile(const FileQuestion& q) override { return nextFile(q); }
  std::optional<QString> password(const QString&, const QString&) override {
    ++passwordPrompts;
    if (passwords.empty()) return std::nullopt;
    auto p = passwords.front();
    passwords.pop_front();
    return p;
  }
  std::optional<QString> text(const QString&, const QString&, const QString& proposed) override {
    inputProposals.append(proposed);
    if (inputs.empty()) return std::nullopt;
    auto t = inputs.front();
    inputs.pop_front();
    return t;
  }

 private:
  std::optional<QString> nextFile(const FileQuestion& q) {
    askedFiles.append(q);
    if (files.empty()) return std::nullopt;
    auto f = files.front();
    files.pop_front();
    return f;
  }
};

}  // namespace record
