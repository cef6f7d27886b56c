#include "ui/ToolbarHelp.h"

#include "ui/Symbols.h"
#include "ui/UiStrings.h"
#include "ui/WindowChrome.h"
#include "ui/WindowSetup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

QString uiDetail(const std::optional<QString>& detail, const char* key,
                 const std::optional<QString>& locale) {
    return detail ? *detail : uiText(QString::fromUtf8(key), locale);
}

// The item's symbol centred on a softly tinted rounded rectangle.
class HelpIcon : public QWidget {
  public:
    explicit HelpIcon(const QString& symbol) : symbol_(symbol) { setFixedSize(36, 28); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(0.08);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 7, 7);
        painter.fillPath(path, fill);
        const QRect iconRect(QPoint(0, 0), QSize(18, 18));
        Symbols::icon(symbol_).paint(&painter,
                                     iconRect.translated((width() - 18) / 2, (height() - 18) / 2));
    }

  private:
    QString symbol_;
};

QLabel* plainLabel(const QString& text, int pixelSize, bool bold, bool secondary) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    if (secondary)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

ToolbarHelpItem::ToolbarHelpItem(const std::optional<QString>& id, QString symbol, QString title,
                                 QString detail)
    : id(id ? *id : symbol + QLatin1Char('|') + title), symbol(std::move(symbol)),
      title(std::move(title)), detail(std::move(detail)) {}

ToolbarHelpItem ToolbarHelpItem::locationArrow(const QString& title,
                                               const std::optional<QString>& detail,
                                               const std::optional<QString>& locale) {
    return {std::nullopt, QStringLiteral("location"), title,
            uiDetail(detail, "help.item.locationArrow", locale)};
}

ToolbarHelpItem ToolbarHelpItem::locationPin(const QString& title,
                                             const std::optional<QString>& detail,
                                             const std::optional<QString>& locale) {
    return {std::nullopt, QStringLiteral("mappin.and.ellipse"), title,
            uiDetail(detail, "help.item.locationPin", locale)};
}

ToolbarHelpItem ToolbarHelpItem::recents(const std::optional<QString>& detail,
                                         const std::optional<QString>& locale) {
    return {std::nullopt, QStringLiteral("clock.arrow.circlepath"),
            uiText(QStringLiteral("recents.title"), locale),
            uiDetail(detail, "help.item.recents", locale)};
}

ToolbarHelpItem ToolbarHelpItem::appearance(const std::optional<QString>& locale) {
    return {std::nullopt, QStringLiteral("circle.lefthalf.filled"),
            uiText(QStringLiteral("appearance.title"), locale),
            uiText(QStringLiteral("help.item.appearance"), locale)};
}

ToolbarHelpItem ToolbarHelpItem::settings(const std::optional<QString>& locale) {
    return {std::nullopt, QStringLiteral("gearshape"),
            uiText(QStringLiteral("toolbar.settings"), locale),
            uiText(QStringLiteral("help.item.settings"), locale)};
}

ToolbarHelpItem ToolbarHelpItem::help(const std::optional<QString>& locale) {
    return {std::nullopt, QStringLiteral("info.circle"),
            uiText(QStringLiteral("help.button"), locale),
            uiText(QStringLiteral("help.item.help"), locale)};
}

ToolbarHelpView::ToolbarHelpView(QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(20, 20, 20, 20);
    layout_->setSpacing(14);
}

void ToolbarHelpView::setContent(const QList<ToolbarHelpItem>& items,
                                 const std::optional<QString>& locale) {
    while (QLayoutItem* item = layout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout_->addWidget(
        plainLabel(uiText(QStringLiteral("help.toolbar.heading"), locale), 17, true, false));
    layout_->addWidget(
        plainLabel(uiText(QStringLiteral("help.toolbar.intro"), locale), 13, false, true));
    for (const ToolbarHelpItem& item : items) {
        auto* row = new QWidget;
        row->setObjectName(item.id);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(12);
        auto* icon = new HelpIcon(item.symbol);
        rowLayout->addWidget(icon, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(plainLabel(item.title, 13, true, false));
        texts->addWidget(plainLabel(item.detail, 13, false, true));
        rowLayout->addLayout(texts, 1);
        // A screen reader reads the row as one sentence: title, then detail.
        row->setAccessibleName(item.title);
        row->setAccessibleDescription(item.detail);
        layout_->addWidget(row);
    }
    layout_->addStretch(1);
}

ToolbarHelpWindow::ToolbarHelpWindow(const QString& frameName, QWidget* parent)
    : QScrollArea(parent), view_(new ToolbarHelpView) {
    setWindowFlag(Qt::Window);
    setObjectName(ToolbarHelp::windowID);
    setWidget(view_);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setFixedWidth(460);
    setMinimumHeight(320);
    resize(460, 560);
    WindowChrome::setUpSecondaryWindow(this);
    if (!frameName.isEmpty())
        new WindowSetup(this, frameName, QSize(460, 320));
}

void ToolbarHelpWindow::setContent(const QString& appName, const QList<ToolbarHelpItem>& items,
                                   const std::optional<QString>& locale) {
    setWindowTitle(uiText(QStringLiteral("help.menuItem"), locale).arg(appName));
    view_->setContent(items, locale);
}

QSize ToolbarHelpWindow::sizeHint() const {
    return {460, 560};
}
