#pragma once
// A message sink that queues every posted (code, arg) for the thread that drains it: the headless
// measurement's stand-in for the main window's message queue.

#include <deque>
#include <mutex>

#include "engine/message_sink.h"

namespace control {

class MessageQueue : public engine::MessageSink {
 public:
  struct Message {
    int code;
    std::int64_t arg;
  };
  void post(int code, std::int64_t arg) override {
    std::lock_guard lock(m_);
    q_.push_back({code, arg});
  }
  bool next(Message& out) {
    std::lock_guard lock(m_);
    if (q_.empty()) return false;
    out = q_.front();
    q_.pop_front();
    return true;
  }

 private:
  std::mutex m_;
  std::deque<Message> q_;
};

}  // namespace control
