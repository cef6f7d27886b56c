#include "ui/RecentsList.h"

#include "ui/DestructiveQuestion.h"
#include "ui/SecondaryText.h"
#include "ui/Symbols.h"
#include "ui/UiStrings.h"
#include "ui/WindowSetup.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <array>

// ---------------------------------------------------------------------------------------------
// Wording

QString RecentsWording::menuTitle() const {
    return uiText(action == RecentsPrimaryAction::use ? QStringLiteral("recents.menu.use")
                                                      : QStringLiteral("recents.menu.openNew"),
                  locale);
}

QString RecentsWording::rowHelp() const {
    return uiText(action == RecentsPrimaryAction::use ? QStringLiteral("recents.row.use.help")
                                                      : QStringLiteral("recents.row.openNew.help"),
                  locale);
}

QString RecentsWording::symbol() const {
    return action == RecentsPrimaryAction::use ? QStringLiteral("checkmark.circle")
                                               : QStringLiteral("macwindow.badge.plus");
}

// ---------------------------------------------------------------------------------------------
// Model

void RecentsListModel::setRows(const QList<RecentsRow>& rows) {
    if (rows == rows_)
        return;
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

void RecentsListModel::setLocale(const std::optional<QString>& locale) {
    locale_ = locale;
    if (!rows_.isEmpty())
        emit dataChanged(index(0), index(int(rows_.size()) - 1));
}

int RecentsListModel::indexOf(const QString& id) const {
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].id == id)
            return i;
    }
    return -1;
}

int RecentsListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QString RecentsListModel::singleLine(const QString& text) {
    QString line = text;
    for (QChar& c : line) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return line;
}

QVariant RecentsListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const RecentsRow& row = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return singleLine(row.title);
    case Qt::AccessibleTextRole: {
        QStringList parts{singleLine(row.title), row.subtitle};
        if (row.isInUse)
            parts << uiText(QStringLiteral("default.inUse"), locale_);
        if (row.isDefault)
            parts << uiText(QStringLiteral("default.badge"), locale_);
        return parts.join(QStringLiteral(", "));
    }
    case IdRole:
        return row.id;
    case TitleRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case InUseRole:
        return row.isInUse;
    case DefaultRole:
        return row.isDefault;
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------
// Row drawing

namespace {
constexpr int horizontalPadding = 8;
constexpr int verticalPadding = 6;
constexpr int buttonSize = 22;
constexpr int buttonGap = 2;
constexpr int badgeGap = 8;
constexpr int iconSize = 16;

QFont subtitleFont(const QFont& base, RecentsSubtitleStyle style) {
    QFont font = style == RecentsSubtitleStyle::coordinates
                     ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                     : base;
    font.setPixelSize(11);
    return font;
}

QFont badgeFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(10);
    return font;
}
} // namespace

class RecentsRowDelegate : public QStyledItemDelegate {
  public:
    RecentsRowDelegate(RecentsSubtitleStyle style, RecentsPrimaryAction primary, bool hasEdit,
                       QObject* parent)
        : QStyledItemDelegate(parent), style_(style), primary_(primary), hasEdit_(hasEdit) {}

    std::optional<QString> locale;
    std::function<void(const QString&, RecentsList::RowButton)> pressed;

    std::array<QRect, 3> buttonRects(const QRect& row) const {
        std::array<QRect, 3> rects{};
        int right = row.right() - horizontalPadding + 1;
        const int top = row.top() + (row.height() - buttonSize) / 2;
        auto take = [&](QRect& rect) {
            rect = QRect(right - buttonSize, top, buttonSize, buttonSize);
            right -= buttonSize + buttonGap;
        };
        take(rects[2]);
        if (hasEdit_)
            take(rects[1]);
        take(rects[0]);
        return rects;
    }

    std::optional<RecentsList::RowButton> buttonAt(const QRect& row, const QPoint& point) const {
        const auto rects = buttonRects(row);
        for (int i = 0; i < 3; ++i) {
            if (rects[i].isValid() && rects[i].contains(point))
                return RecentsList::RowButton(i);
        }
        return std::nullopt;
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        const int text = QFontMetrics(option.font).height() + 2 +
                         QFontMetrics(subtitleFont(option.font, style_)).height();
        return QSize(200, std::max(text, buttonSize) + 2 * verticalPadding);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& given,
               const QModelIndex& index) const override {
        QStyleOptionViewItem option = given;
        initStyleOption(&option, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // The selection and hover background, without the default text.
        option.text.clear();
        option.icon = QIcon();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);

        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QPalette& palette = option.palette;
        const QColor primary =
            selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
        const QColor secondary = selected ? palette.color(QPalette::HighlightedText)
                                          : secondaryTextColor(palette, QPalette::Base);
        const QRect row = option.rect;
        const auto buttons = buttonRects(row);

        // Buttons.
        const std::array<QString, 3> symbols{RecentsWording{primary_, locale}.symbol(),
                                             QStringLiteral("pencil"),
                                             QStringLiteral("minus.circle")};
        for (int i = 0; i < 3; ++i) {
            if (!buttons[i].isValid())
                continue;
            const QRect iconRect(buttons[i].center() - QPoint(iconSize / 2 - 1, iconSize / 2 - 1),
                                 QSize(iconSize, iconSize));
            Symbols::tinted(symbols[i], primary).paint(painter, iconRect);
        }

        // Badges, right to left before the buttons.
        painter->save();
        int right = buttons[0].left() - badgeGap;
        const QFont badges = badgeFont(option.font);
        const QFontMetrics badgeMetrics(badges);
        painter->setFont(badges);
        painter->setPen(secondary);
        QStringList shown;
        if (index.data(RecentsListModel::InUseRole).toBool())
            shown << uiText(QStringLiteral("default.inUse"), locale);
        if (index.data(RecentsListModel::DefaultRole).toBool())
            shown << uiText(QStringLiteral("default.badge"), locale);
        for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
            const int width = badgeMetrics.horizontalAdvance(*it);
            const QRect rect(right - width, row.top(), width, row.height());
            painter->drawText(rect, Qt::AlignVCenter | Qt::AlignLeft, *it);
            right -= width + badgeGap;
        }
        painter->restore();

        // Title and subtitle, each on one line, cut short with an ellipsis.
        const int left = row.left() + horizontalPadding;
        const int width = std::max(0, right - left);
        const QFontMetrics titleMetrics(option.font);
        const QFont subtitle = subtitleFont(option.font, style_);
        const QFontMetrics subtitleMetrics(subtitle);
        const int block = titleMetrics.height() + 2 + subtitleMetrics.height();
        const int top = row.top() + (row.height() - block) / 2;
        painter->save();
        painter->setClipRect(QRect(left, row.top(), width, row.height()));
        painter->setFont(option.font);
        painter->setPen(primary);
        painter->drawText(
            QRect(left, top, width, titleMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width));
        painter->setFont(subtitle);
        painter->setPen(secondary);
        painter->drawText(
            QRect(left, top + titleMetrics.height() + 2, width, subtitleMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            subtitleMetrics.elidedText(
                RecentsListModel::singleLine(index.data(RecentsListModel::SubtitleRole).toString()),
                Qt::ElideRight, width));
        painter->restore();

        if (option.state.testFlag(QStyle::State_HasFocus)) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = row.adjusted(1, 1, -1, -1);
            focus.backgroundColor = palette.color(selected ? QPalette::Highlight : QPalette::Base);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
    }

    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() != QEvent::MouseButtonPress &&
            event->type() != QEvent::MouseButtonRelease &&
            event->type() != QEvent::MouseButtonDblClick)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const auto button = buttonAt(option.rect, mouse->position().toPoint());
        if (!button || mouse->button() != Qt::LeftButton)
            return false;
        if (event->type() == QEvent::MouseButtonRelease && pressed)
            pressed(index.data(RecentsListModel::IdRole).toString(), *button);
        return true;
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QString tip;
        if (const auto button = buttonAt(option.rect, event->pos())) {
            switch (*button) {
            case RecentsList::RowButton::primary:
                tip = RecentsWording{primary_, locale}.rowHelp();
                break;
            case RecentsList::RowButton::edit:
                tip = uiText(QStringLiteral("recents.row.edit.help"), locale);
                break;
            case RecentsList::RowButton::remove:
                tip = uiText(QStringLiteral("recents.remove.title"), locale);
                break;
            }
            tip = tip.toHtmlEscaped();
        } else {
            // The whole name, which the row may have cut short; always as plain text.
            tip = QStringLiteral("<p style='white-space:pre-wrap'>%1</p>")
                      .arg(index.data(RecentsListModel::TitleRole).toString().toHtmlEscaped());
        }
        QToolTip::showText(event->globalPos(), tip, view);
        return true;
    }

  private:
    RecentsSubtitleStyle style_;
    RecentsPrimaryAction primary_;
    bool hasEdit_;
};

// ---------------------------------------------------------------------------------------------
// List

namespace {
// Plain frames read as windows to screen readers: the list's area is a group, its rule a
// separator.
QAccessibleInterface* frameAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("QFrame") || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->objectName() == QLatin1String("recentsListArea"))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (widget->objectName() == QLatin1String("recentsListRule"))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    return nullptr;
}
} // namespace

RecentsList::RecentsList(RecentsPrimaryAction primaryAction, RecentsSubtitleStyle subtitleStyle,
                         Actions actions, QWidget* leading, QWidget* parent)
    : QWidget(parent), primaryAction_(primaryAction), actions_(std::move(actions)),
      model_(new RecentsListModel(this)),
      delegate_(new RecentsRowDelegate(subtitleStyle, primaryAction, bool(actions_.edit), this)),
      leading_(leading) {
    static const bool accessibleRoles = [] {
        QAccessible::installFactory(frameAccessible);
        return true;
    }();
    Q_UNUSED(accessibleRoles);
    setObjectName(QStringLiteral("recentsList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolbar();
    layout->addWidget(toolbar_);

    pages_ = new QStackedWidget;
    layout->addWidget(pages_, 1);

    // Nothing to show at all: a centred message instead of an empty list.
    emptyState_ = new QWidget;
    auto* empty = new QVBoxLayout(emptyState_);
    empty->addStretch(1);
    auto* symbol = new QLabel;
    symbol->setPixmap(Symbols::icon(QStringLiteral("clock")).pixmap(40, 40));
    symbol->setAlignment(Qt::AlignCenter);
    empty->addWidget(symbol);
    emptyTitle_ = new QLabel;
    emptyTitle_->setTextFormat(Qt::PlainText);
    emptyTitle_->setAlignment(Qt::AlignCenter);
    QFont titleFont = emptyTitle_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    emptyTitle_->setFont(titleFont);
    empty->addWidget(emptyTitle_);
    emptyHint_ = new QLabel;
    emptyHint_->setTextFormat(Qt::PlainText);
    emptyHint_->setAlignment(Qt::AlignCenter);
    emptyHint_->setWordWrap(true);
    applySecondaryText(emptyHint_, QPalette::Window);
    empty->addWidget(emptyHint_);
    empty->addStretch(1);
    pages_->addWidget(emptyState_);

    // The list: the fixed first row, the hint while there are no entries, then the entries.
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("recentsListArea"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setBackgroundRole(QPalette::Base);
    frame->setAutoFillBackground(true);
    auto* area = new QVBoxLayout(frame);
    area->setContentsMargins(1, 1, 1, 1);
    area->setSpacing(0);
    if (leading_) {
        leading_->setParent(frame);
        area->addWidget(leading_);
        auto* line = new QFrame;
        line->setObjectName(QStringLiteral("recentsListRule"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setForegroundRole(QPalette::Mid);
        area->addWidget(line);
    }
    hint_ = new QLabel;
    hint_->setTextFormat(Qt::PlainText);
    hint_->setWordWrap(true);
    hint_->setContentsMargins(horizontalPadding, 6, horizontalPadding, 6);
    QFont hintFont = hint_->font();
    hintFont.setPixelSize(11);
    hint_->setFont(hintFont);
    applySecondaryText(hint_, QPalette::Base);
    area->addWidget(hint_);
    view_ = new QListView;
    view_->setObjectName(QStringLiteral("recentsListView"));
    view_->setFrameShape(QFrame::NoFrame);
    view_->setModel(model_);
    view_->setItemDelegate(delegate_);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setUniformItemSizes(true);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setTextElideMode(Qt::ElideRight);
    view_->setMouseTracking(true);
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    area->addWidget(view_, 1);
    pages_->addWidget(frame);
    // Frame saved as "RecentsWindow", no full screen, and room for a few rows at least.
    new WindowSetup(frame, QString::fromLatin1(autosaveName), QSize(380, 240));

    delegate_->pressed = [this](const QString& id, RowButton button) {
        switch (button) {
        case RowButton::primary:
            call(actions_.use, id);
            break;
        case RowButton::edit:
            call(actions_.edit, id);
            break;
        case RowButton::remove:
            removeRow(id);
            break;
        }
    };
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (restoringSelection_)
            return;
        const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
        const std::optional<QString> id =
            selected.isEmpty() ? std::nullopt : std::optional(idAt(selected.first()));
        if (id != selection_) {
            selection_ = id;
            updateState();
            emit selectionChanged();
        }
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { selectInView(selection_); });

    retranslate();
    updateState();
}

void RecentsList::buildToolbar() {
    toolbar_ = new QToolBar;
    toolbar_->setObjectName(QStringLiteral("recentsToolbar"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar_->setIconSize(QSize(16, 16));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    if (actions_.add) {
        add_ = toolbar_->addAction(Symbols::icon(QStringLiteral("plus")), QString());
        add_->setShortcut(QKeySequence::New);
        connect(add_, &QAction::triggered, this, [this] {
            if (actions_.add)
                actions_.add();
        });
    }
    if (actions_.edit) {
        edit_ = toolbar_->addAction(Symbols::icon(QStringLiteral("pencil")), QString());
        edit_->setShortcut(Qt::Key_F2);
        connect(edit_, &QAction::triggered, this, &RecentsList::editSelection);
    }
    remove_ = toolbar_->addAction(Symbols::icon(QStringLiteral("minus")), QString());
    connect(remove_, &QAction::triggered, this, &RecentsList::removeSelection);
    clear_ = toolbar_->addAction(Symbols::icon(QStringLiteral("trash")), QString());
    connect(clear_, &QAction::triggered, this, &RecentsList::requestClearAll);
    for (QAction* action : toolbar_->actions()) {
        action->setShortcutContext(Qt::WindowShortcut);
        // Toolbar buttons take no focus by default; here they are the only way to some actions
        // (clear all), so Tab reaches them.
        if (QWidget* button = toolbar_->widgetForAction(action))
            button->setFocusPolicy(Qt::TabFocus);
    }
}

QString RecentsList::text(const char* key) const {
    return uiText(QString::fromLatin1(key), locale_);
}

void RecentsList::retranslate() {
    auto label = [](QAction* action, const QString& title, const QString& help) {
        if (!action)
            return;
        action->setText(title);
        action->setToolTip(help);
        action->setStatusTip(help);
    };
    label(add_, text("recents.add.title"), text("recents.add.help"));
    label(edit_, text("recents.menu.edit"), text("recents.row.edit.help"));
    label(remove_, text("recents.remove.title"), text("recents.remove.help"));
    label(clear_, text("recents.clear.title"), text("recents.clear.help"));
    emptyTitle_->setText(text("recents.empty.title"));
    emptyHint_->setText(text("recents.empty.hint"));
    hint_->setText(text("recents.empty.hint"));
    view_->setAccessibleName(text("recents.title"));
    delegate_->locale = locale_;
    model_->setLocale(locale_);
    window()->setWindowTitle(text("recents.title"));
    relabelClearConfirmation();
}

void RecentsList::setLocale(const std::optional<QString>& locale) {
    locale_ = locale;
    retranslate();
    view_->viewport()->update();
}

void RecentsList::setClearMessage(const QString& message) {
    clearMessage_ = message;
    relabelClearConfirmation();
}

void RecentsList::setRows(const QList<RecentsRow>& rows) {
    model_->setRows(rows);
    updateState();
}

bool RecentsList::showsEmptyState() const {
    return pages_->currentWidget() == emptyState_;
}

void RecentsList::updateState() {
    const bool noRows = model_->rows().isEmpty();
    pages_->setCurrentIndex(noRows && !leading_ ? 0 : 1);
    hint_->setVisible(noRows);
    const bool selected = selection_.has_value();
    if (edit_)
        edit_->setEnabled(selected && model_->indexOf(*selection_) >= 0);
    remove_->setEnabled(selected);
    clear_->setEnabled(!noRows);
}

void RecentsList::selectInView(const std::optional<QString>& id) {
    restoringSelection_ = true;
    const int row = id ? model_->indexOf(*id) : -1;
    if (row >= 0) {
        view_->selectionModel()->setCurrentIndex(model_->index(row),
                                                 QItemSelectionModel::ClearAndSelect);
    } else {
        // A selected id that left the rows stays the selection until the user picks another.
        view_->selectionModel()->clear();
    }
    restoringSelection_ = false;
    updateState();
}

void RecentsList::setSelection(const std::optional<QString>& id) {
    selection_ = id;
    selectInView(id);
    emit selectionChanged();
}

QString RecentsList::idAt(const QModelIndex& index) const {
    return index.data(RecentsListModel::IdRole).toString();
}

void RecentsList::call(const std::function<void(const QString&)>& action, const QString& id) {
    if (action)
        action(id);
}

void RecentsList::removeRow(const QString& id) {
    call(actions_.remove, id);
    if (selection_ == id)
        setSelection(std::nullopt);
}

void RecentsList::removeSelection() {
    if (selection_)
        removeRow(*selection_);
}

void RecentsList::editSelection() {
    if (selection_ && actions_.edit && model_->indexOf(*selection_) >= 0)
        actions_.edit(*selection_);
}

void RecentsList::useSelection() {
    if (selection_ && model_->indexOf(*selection_) >= 0)
        call(actions_.use, *selection_);
}

void RecentsList::requestClearAll() {
    if (model_->rows().isEmpty())
        return;
    if (confirmation_) {
        confirmation_->raise();
        return;
    }
    confirmation_ =
        DestructiveQuestion::ask(window(), QStringLiteral("clear"), clearQuestionTexts(), [this] {
            if (actions_.clearAll)
                actions_.clearAll();
            setSelection(std::nullopt);
        });
}

DestructiveQuestion::Texts RecentsList::clearQuestionTexts() const {
    return {text("recents.clear.dialog"), clearMessage_, text("recents.clear.title"),
            text("recents.clear.cancel")};
}

// The question is rendered from its keys, again at each language switch while it is open.
void RecentsList::relabelClearConfirmation() {
    if (confirmation_)
        DestructiveQuestion::label(confirmation_, clearQuestionTexts());
}

QList<QAction*> RecentsList::contextActions(const QString& id) {
    const int row = model_->indexOf(id);
    if (row < 0)
        return {};
    const RecentsRow entry = model_->rows()[row];
    QList<QAction*> actions;
    auto add = [&](const QString& title, std::function<void()> run) {
        auto* action = new QAction(title, this);
        connect(action, &QAction::triggered, this, std::move(run));
        actions << action;
        return action;
    };
    add(RecentsWording{primaryAction_, locale_}.menuTitle(),
        [this, id] { call(actions_.use, id); });
    if (actions_.edit)
        add(text("recents.menu.edit"), [this, id] { call(actions_.edit, id); });
    if (actions_.makeDefault && !entry.isDefault)
        add(text("default.makeRow"), [this, id] { call(actions_.makeDefault, id); });
    actions << nullptr;
    add(text("recents.remove.title"), [this, id] { removeRow(id); });
    return actions;
}

void RecentsList::showContextMenu(const QModelIndex& index, const QPoint& globalPosition) {
    if (!index.isValid())
        return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : contextActions(idAt(index))) {
        if (action) {
            action->setParent(menu);
            menu->addAction(action);
        } else {
            menu->addSeparator();
        }
    }
    contextMenu_ = menu;
    menu->popup(globalPosition);
}

QRect RecentsList::rowButtonRect(const QString& id, RowButton button) const {
    const int row = model_->indexOf(id);
    if (row < 0)
        return {};
    return delegate_->buttonRects(view_->visualRect(model_->index(row)))[int(button)];
}

bool RecentsList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            removeSelection();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            useSelection();
            return true;
        case Qt::Key_F10:
            if (key->modifiers() & Qt::ShiftModifier) {
                const QModelIndex current = view_->currentIndex();
                showContextMenu(
                    current, view_->viewport()->mapToGlobal(view_->visualRect(current).center()));
                return true;
            }
            break;
        default:
            break;
        }
    }
    if ((watched == view_ || watched == view_->viewport()) &&
        event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        QModelIndex index;
        QPoint at;
        if (menuEvent->reason() == QContextMenuEvent::Mouse) {
            index = view_->indexAt(view_->viewport()->mapFromGlobal(menuEvent->globalPos()));
            at = menuEvent->globalPos();
            if (index.isValid())
                view_->setCurrentIndex(index);
        } else {
            index = view_->currentIndex();
            at = view_->viewport()->mapToGlobal(view_->visualRect(index).center());
        }
        showContextMenu(index, at);
        return true;
    }
    if (watched == view_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        const QModelIndex index = view_->indexAt(point);
        if (mouse->button() == Qt::LeftButton && index.isValid() &&
            !delegate_->buttonAt(view_->visualRect(index), point)) {
            call(actions_.use, idAt(index));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RecentsList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applySecondaryText(emptyHint_, QPalette::Window);
        applySecondaryText(hint_, QPalette::Base);
    }
}

void RecentsList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    window()->setWindowTitle(text("recents.title"));
}
