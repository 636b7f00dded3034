/*
 * Hands each posted pair to this object's thread through a queued lambda.
 */
#include "ui/main/queued_sink.h"

namespace ui {

void QueuedSink::post(int code, std::int64_t arg) {
  QMetaObject::invokeMethod(this, [this, code, arg] { emit message(code, arg); }, Qt::QueuedConnection);
}

}  // namespace ui
