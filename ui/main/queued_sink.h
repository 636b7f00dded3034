#pragma once
// QueuedSink: the posted (code, arg) pairs of the measurement threads cross to the main thread through
// the Qt event queue.

#include <QObject>
#include <cstdint>

#include "engine/message_sink.h"

namespace ui {

class QueuedSink : public QObject, public engine::MessageSink {
  Q_OBJECT
 public:
  // Any thread; `message` is emitted later on the thread the sink lives in.
  void post(int code, std::int64_t arg) override;
 signals:
  void message(int code, qint64 arg);
};

}  // namespace ui
