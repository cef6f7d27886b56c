#pragma once

#include <QMenu>
#include <QToolButton>
#include <functional>
#include <optional>

// One remembered place in a recents menu. The host turns its own records into these.
struct RecentsMenuItem {
    QString id;
    QString title;
    bool isInUse = false;
    std::function<void()> action;
};

// The content of a recents menu, for any menu the host builds: the items (a check mark on the
// one in use), a divider, "manage", then the host's extra entries.
struct RecentsMenuContent {
    QList<RecentsMenuItem> items;
    std::optional<QString> locale;
    std::function<void()> manage;
    std::function<void(QMenu*)> extra;

    // Replaces menu's entries with this content.
    void fill(QMenu* menu) const;
};

// The toolbar's recents menu. Its content is asked of the host each time it opens, so that it is
// never stale.
class RecentsMenu : public QToolButton {
    Q_OBJECT
  public:
    using ContentProvider = std::function<RecentsMenuContent()>;

    RecentsMenu(ContentProvider content, QWidget* parent = nullptr);
    // help is the host's own text, already localized.
    void setTexts(const QString& help, const std::optional<QString>& locale);

  private:
    ContentProvider content_;
};
