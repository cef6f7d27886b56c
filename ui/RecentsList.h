#pragma once

#include "ui/DestructiveQuestion.h"

#include <QAbstractListModel>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QListView;

class QStackedWidget;
class QToolBar;
class RecentsRowDelegate;

// One row of a recents list. The host decides what the id is; the list only hands it back.
struct RecentsRow {
    QString id;
    QString title;
    QString subtitle;
    bool isInUse = false;
    bool isDefault = false;
    bool operator==(const RecentsRow&) const = default;
};

// What a row's main action does; it decides the wording and the row button's symbol.
enum class RecentsPrimaryAction { use, openInNewWindow };

// How the subtitle is drawn: coordinates in a small monospaced font, or a caption.
enum class RecentsSubtitleStyle { coordinates, caption };

// The texts and symbol that depend on the primary action.
struct RecentsWording {
    RecentsPrimaryAction action = RecentsPrimaryAction::use;
    std::optional<QString> locale;

    QString menuTitle() const;
    QString rowHelp() const;
    QString symbol() const;
};

// The rows as a Qt model: the display text is the title on one line, the accessible text is
// everything the row shows (title, subtitle, badges).
class RecentsListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        InUseRole,
        DefaultRole,
    };

    using QAbstractListModel::QAbstractListModel;

    void setRows(const QList<RecentsRow>& rows);
    void setLocale(const std::optional<QString>& locale);
    const QList<RecentsRow>& rows() const { return rows_; }
    // The row index of an id; -1 when absent.
    int indexOf(const QString& id) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // A title as one line: line breaks and tabs become spaces.
    static QString singleLine(const QString& text);

  private:
    QList<RecentsRow> rows_;
    std::optional<QString> locale_;
};

// A full-window list of remembered places: an optional fixed first row (the host's own widget,
// for example the current-location row), then one row per entry with its badges and buttons, a
// toolbar (add, edit, remove, clear all), a context menu per row and the Delete key. Knows
// nothing of places: every change goes back to the host through the actions, by id, and the
// host passes new rows. Its window's frame is kept under the name "RecentsWindow".
class RecentsList : public QWidget {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> add;                       // shows the add button when set
        std::function<void(const QString&)> edit;        // enables editing when set
        std::function<void(const QString&)> use;         // the primary action
        std::function<void(const QString&)> makeDefault; // offers "Make Default" when set
        std::function<void(const QString&)> remove;
        std::function<void()> clearAll;
    };

    static inline const char* const autosaveName = "RecentsWindow";

    // leading may be null (no fixed first row); the list takes ownership of it.
    RecentsList(RecentsPrimaryAction primaryAction, RecentsSubtitleStyle subtitleStyle,
                Actions actions, QWidget* leading = nullptr, QWidget* parent = nullptr);

    void setRows(const QList<RecentsRow>& rows);
    const QList<RecentsRow>& rows() const { return model_->rows(); }
    // The message of the clear-all confirmation, already localized by the host.
    void setClearMessage(const QString& message);
    void setLocale(const std::optional<QString>& locale);

    bool hasLeading() const { return leading_ != nullptr; }
    std::optional<QString> selection() const { return selection_; }
    void setSelection(const std::optional<QString>& id);

    // What the toolbar buttons, the row buttons, the keys and the menus do.
    void removeRow(const QString& id);
    void removeSelection();
    void editSelection();
    void useSelection();
    // Asks for confirmation (window-modal) and clears on the destructive choice.
    void requestClearAll();
    // The entries of a row's context menu, in order (null stands for a divider).
    QList<QAction*> contextActions(const QString& id);

    // Parts the host and the checks look at.
    QListView* listView() const { return view_; }
    RecentsListModel* model() const { return model_; }
    QToolBar* toolbar() const { return toolbar_; }
    QAction* addAction() const { return add_; }
    QAction* editAction() const { return edit_; }
    QAction* removeAction() const { return remove_; }
    QAction* clearAction() const { return clear_; }
    bool showsEmptyState() const;
    QLabel* hintLabel() const { return hint_; }
    QMessageBox* clearConfirmation() const { return confirmation_; }
    // A row's button areas in view coordinates: the primary, edit and remove buttons.
    enum class RowButton { primary, edit, remove };
    QRect rowButtonRect(const QString& id, RowButton button) const;

  signals:
    void selectionChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildToolbar();
    void retranslate();
    void relabelClearConfirmation();
    DestructiveQuestion::Texts clearQuestionTexts() const;
    void updateState();
    void showContextMenu(const QModelIndex& index, const QPoint& globalPosition);
    void selectInView(const std::optional<QString>& id);
    void call(const std::function<void(const QString&)>& action, const QString& id);
    QString idAt(const QModelIndex& index) const;
    QString text(const char* key) const;

    RecentsPrimaryAction primaryAction_;
    Actions actions_;
    std::optional<QString> locale_;
    QString clearMessage_;
    std::optional<QString> selection_;
    bool restoringSelection_ = false;

    RecentsListModel* model_;
    RecentsRowDelegate* delegate_;
    QToolBar* toolbar_ = nullptr;
    QAction* add_ = nullptr;
    QAction* edit_ = nullptr;
    QAction* remove_ = nullptr;
    QAction* clear_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* emptyState_ = nullptr;
    QLabel* emptyTitle_ = nullptr;
    QLabel* emptyHint_ = nullptr;
    QWidget* leading_ = nullptr;
    QLabel* hint_ = nullptr;
    QListView* view_ = nullptr;
    QPointer<QMessageBox> confirmation_;
    QPointer<QWidget> contextMenu_;
};
