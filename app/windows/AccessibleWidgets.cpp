#include "app/windows/AccessibleWidgets.h"

#include "app/windows/CountdownRowsView.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <map>
#include <mutex>

namespace {

// A widget that names itself through its accessible name, with the role that fits its content.
class NamedWidgetAccessible final : public QAccessibleWidget {
  public:
    NamedWidgetAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}
};

class CountdownRowsAccessible;

// One text a countdown row draws: its event, its time or its countdown.
class RowTextAccessible final : public QAccessibleInterface {
  public:
    RowTextAccessible(CountdownRowsView* view, QAccessibleInterface* parent, int row,
                      CountdownRowsView::RowPart part)
        : view_(view), parent_(parent), row_(row), part_(part) {}

    bool isValid() const override { return view_ && row_ < view_->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid())
            return QString();
        return view_->rowText(row_, part_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return QRect();
        const QRect local = view_->rowPartRect(row_, part_);
        return QRect(view_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !view_ || !view_->isVisible();
        return state;
    }

  private:
    QPointer<CountdownRowsView> view_;
    QAccessibleInterface* parent_;
    int row_;
    CountdownRowsView::RowPart part_;
};

// One countdown row: a group named by its event, holding its three texts.
class RowAccessible final : public QAccessibleInterface {
  public:
    RowAccessible(CountdownRowsView* view, QAccessibleInterface* parent, int row)
        : view_(view), parent_(parent), row_(row) {}
    ~RowAccessible() override {
        for (const auto id : parts_)
            QAccessible::deleteAccessibleInterface(id);
    }

    bool isValid() const override { return view_ && row_ < view_->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= 3)
            return nullptr;
        if (parts_.empty()) {
            for (int i = 0; i < 3; ++i) {
                auto* part = new RowTextAccessible(view_, const_cast<RowAccessible*>(this), row_,
                                                   static_cast<CountdownRowsView::RowPart>(i));
                parts_.push_back(QAccessible::registerAccessibleInterface(part));
            }
        }
        return QAccessible::accessibleInterface(parts_[std::size_t(index)]);
    }
    int childCount() const override { return isValid() ? 3 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < int(parts_.size()); ++i) {
            if (QAccessible::accessibleInterface(parts_[std::size_t(i)]) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (QAccessibleInterface* part = child(i); part && part->rect().contains(x, y))
                return part;
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return QString();
        // The row's event, and whether it is the next one or already reached.
        if (t == QAccessible::Description)
            return view_->rowDescription(row_);
        if (t != QAccessible::Name)
            return QString();
        return view_->rowText(row_, CountdownRowsView::RowPart::title);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return QRect();
        QRect local;
        for (int i = 0; i < 3; ++i)
            local |= view_->rowPartRect(row_, static_cast<CountdownRowsView::RowPart>(i));
        return QRect(view_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !view_ || !view_->isVisible();
        return state;
    }
    QAccessibleInterface* partInterface(CountdownRowsView::RowPart part) const {
        return child(static_cast<int>(part));
    }

  private:
    QPointer<CountdownRowsView> view_;
    QAccessibleInterface* parent_;
    int row_;
    mutable std::vector<QAccessible::Id> parts_;
};

// The rows view: its rows, or, when it shows a message instead, a static text with it.
class CountdownRowsAccessible final : public QAccessibleWidget {
  public:
    explicit CountdownRowsAccessible(CountdownRowsView* view)
        : QAccessibleWidget(view, QAccessible::Grouping) {}
    ~CountdownRowsAccessible() override {
        for (const auto& [row, id] : rows_)
            QAccessible::deleteAccessibleInterface(id);
    }

    CountdownRowsView* view() const { return static_cast<CountdownRowsView*>(widget()); }

    int childCount() const override { return view()->rowCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto found = rows_.find(index);
        if (found == rows_.end()) {
            auto* row =
                new RowAccessible(view(), const_cast<CountdownRowsAccessible*>(this), index);
            found = rows_.emplace(index, QAccessible::registerAccessibleInterface(row)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [row, id] : rows_) {
            if (QAccessible::accessibleInterface(id) == child)
                return row < childCount() ? row : -1;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (QAccessibleInterface* row = child(i); row && row->rect().contains(x, y))
                return row;
        }
        return nullptr;
    }
    QAccessible::Role role() const override {
        return view()->message().isEmpty() ? QAccessible::Grouping : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString message = view()->message();
            if (!message.isEmpty())
                return message;
        }
        if (t == QAccessible::Description && view()->rowCount() > 0)
            return view()->hiddenRowsNote();
        return QAccessibleWidget::text(t);
    }

    QAccessibleInterface* part(int row, CountdownRowsView::RowPart part) const {
        auto* rowInterface = static_cast<RowAccessible*>(child(row));
        return rowInterface ? rowInterface->partInterface(part) : nullptr;
    }

  private:
    mutable std::map<int, QAccessible::Id> rows_;
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("HeaderView") || className == QLatin1String("ShrinkingLabel") ||
        className == QLatin1String("FieldCountdown"))
        return new NamedWidgetAccessible(widget, QAccessible::StaticText);
    if (className == QLatin1String("SunMoonPicture"))
        return new NamedWidgetAccessible(widget, QAccessible::Graphic);
    if (auto* view = qobject_cast<CountdownRowsView*>(object);
        view && className == QLatin1String("CountdownRowsView"))
        return new CountdownRowsAccessible(view);
    return nullptr;
}

} // namespace

namespace AccessibleWidgets {

void install() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(factory); });
}

QAccessibleInterface* countdownPart(CountdownRowsView* view, int row,
                                    CountdownRowsView::RowPart part) {
    auto* rows =
        dynamic_cast<CountdownRowsAccessible*>(QAccessible::queryAccessibleInterface(view));
    return rows ? rows->part(row, part) : nullptr;
}

} // namespace AccessibleWidgets
