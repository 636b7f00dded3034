#pragma once
// Posted messages: workers never call into windows; they post a (code, arg) pair. The desktop program
// queues them to the main thread, tests and the command-line tools record or print them.

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Must be callable from any thread and must not block for long.
  virtual void post(int code, std::int64_t arg) = 0;
};

// Drops everything.
class NullSink final : public MessageSink {
 public:
  void post(int, std::int64_t) override {}
};

// Keeps every posted message in order; thread-safe.
class RecordingSink : public MessageSink {
 public:
  struct Message {
    int code;
    std::int64_t arg;
  };
  void post(int code, std::int64_t arg) override {
    std::lock_guard lock(mutex_);
    messages_.push_back({code, arg});
  }
  std::vector<Message> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
  }
  std::vector<Message> snapshot() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Message> messages_;
};

}  // namespace engine
