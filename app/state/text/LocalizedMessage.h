#pragma once

#include <QString>
#include <functional>

// A message kept as what it says rather than as text in one language, so that a window that
// shows it can write it again in another language after a switch. Empty unless given a writer.
class LocalizedMessage {
  public:
    using Writer = std::function<QString(const QString& locale)>;

    LocalizedMessage() = default;
    explicit LocalizedMessage(Writer writer) : writer_(std::move(writer)) {}

    bool isEmpty() const { return !writer_; }
    // The message in the interface locale ("en", "es"); empty when there is none.
    QString text(const QString& locale) const { return writer_ ? writer_(locale) : QString(); }

  private:
    Writer writer_;
};
