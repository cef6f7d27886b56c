#pragma once

#include <QLabel>
#include <optional>

// Small caption-sized marks beside a place: the default one and the one in use.
class DefaultBadge : public QLabel {
    Q_OBJECT
  public:
    explicit DefaultBadge(const std::optional<QString>& locale = std::nullopt,
                          QWidget* parent = nullptr);
    void setLocale(const std::optional<QString>& locale);
};

class InUseBadge : public QLabel {
    Q_OBJECT
  public:
    explicit InUseBadge(const std::optional<QString>& locale = std::nullopt,
                        QWidget* parent = nullptr);
    void setLocale(const std::optional<QString>& locale);
};
