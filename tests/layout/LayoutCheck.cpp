/*
 * Settles a window's layout, paints it into an image and collects what a viewer would find wrong
 * in it. For Qt's own text widgets, the text, the room it has and where it is drawn are worked out
 * from fonts and style metrics, while the colours behind it are read from the image. Texts that
 * other widgets paint themselves are reached through the accessibility tree instead, with both ink
 * and background taken from the pixels. Rectangles start in widget or screen coordinates and are
 * moved to window coordinates before they are compared with each other or used to index the image.
 * One checker object carries the window, the image and the growing list of findings through all
 * the steps.
 */
#include "tests/layout/LayoutCheck.h"

#include "ui/SecondaryText.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QToolButton>
#include <cmath>
#include <optional>

namespace {

// Font metrics round to whole pixels; a text one pixel over its room is not a visible fault.
constexpr int slack = 1;
// The WCAG AA ratio for text of normal size; it is applied here whatever the size of the font.
constexpr double minimumContrast = 4.5;
constexpr double minimumControlContrast = 3;

// Object names are optional in Qt, so an unnamed object falls back to its class, such as "QLabel".
QString nameOf(const QObject* object) {
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

// Walks up from the widget and prepends each name, so the outermost comes first: an unnamed label
// in an unnamed box gives "QWidget > QWidget > QLabel". The walk ends at the window, even if that
// has a parent of its own.
QString pathOf(const QWidget* widget, const QWidget* window) {
    QStringList parts;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        parts.prepend(nameOf(w));
        if (w == window)
            break;
    }
    return parts.join(QStringLiteral(" > "));
}

// The window must be the widget itself or one of its ancestors, as mapTo requires.
QRect inWindow(const QWidget* widget, const QWidget* window) {
    return QRect(widget == window ? QPoint() : widget->mapTo(window, QPoint()), widget->size());
}

// The part of a widget its parents let show. Inside a scrolling viewport what lies outside is
// scrolled away rather than cut, so it does not count as clipped.
struct ShownPart {
    QRect rect;
    // Set once any viewport lies between the widget and the window, however far up.
    bool scrolls = false;
};

// Starts with the widget's whole rectangle and intersects it with each ancestor up to the window.
// A label 200 wide placed at x = 60 in a box 120 wide keeps only 60 of its width. The result can
// be empty.
ShownPart shownPart(const QWidget* widget, const QWidget* window) {
    ShownPart shown{inWindow(widget, window)};
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        shown.rect &= inWindow(parent, window);
        const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        // A scroll area's content is a child of its viewport, and the viewport a child of the
        // area, so the area is looked for one level above the parent being visited.
        if (area && area->viewport() == parent)
            shown.scrolls = true;
        if (parent == window)
            break;
    }
    return shown;
}

// In button texts a single & marks the shortcut letter and && stands for a real ampersand. The
// pairs are parked as \x01 first, since removing single ones would otherwise take them too: "Save
// && &Quit" becomes "Save & Quit".
QString withoutMnemonics(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// One text a standard widget shows: the room it is drawn in, the room it needs, and the colour
// role it is drawn with, all in the widget's coordinates.
struct ShownText {
    QString text;
    // Where the style lets the text go; need may be larger than this, which is how a text that
    // does not fit is recognised.
    QRect room;
    QSize need;
    // The part of room the text covers after alignment. The contrast check samples its pixels
    // here, so it should hold as little empty space as possible.
    QRect drawn;
    QPalette::ColorRole role = QPalette::WindowText;
    bool measured = true; // false: the text may scroll inside its widget (line edits)
};

// Measures a single line. With an icon, its width and 4 pixels more are added: a text 100 wide
// beside an icon 16 wide needs 120. The height is the font's alone.
QSize textNeed(const QFontMetrics& metrics, const QString& text, const QIcon& icon,
               const QSize& iconSize) {
    int width = metrics.horizontalAdvance(text);
    if (!icon.isNull())
        width += iconSize.width() + 4;
    return {width, metrics.height()};
}

// Aligns a box of the needed size in the room and cuts it to the room: 40 wide, aligned right in a
// room 100 wide from x = 0, it starts at x = 60. Because of the cut, an oversized text shows only
// in need, not in this rectangle.
QRect placed(const QSize& need, const QRect& room, Qt::Alignment alignment) {
    return QStyle::alignedRect(Qt::LeftToRight, alignment, need, room) & room;
}

// Gives nothing for a label that is empty or shows a picture or movie. Plain and rich text are
// measured in different ways, but both end as a need and a room for the same comparison.
std::optional<ShownText> labelText(const QLabel* label) {
    if (label->text().isEmpty() || !label->pixmap().isNull() || label->movie())
        return std::nullopt;
    ShownText shown;
    shown.role = label->foregroundRole();
    const int margin = label->margin();
    // contentsRect already leaves out the frame; the label's own margin comes off each side as
    // well, so a margin of 4 turns 100×30 into 92×22.
    shown.room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const Qt::TextFormat format = label->textFormat();
    // With AutoText the label decides by mightBeRichText, so the same test is used here to measure
    // the text in the form in which it is drawn.
    const bool rich = format == Qt::RichText || format == Qt::MarkdownText ||
                      (format == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (rich) {
        // Font metrics would count the markup as visible characters, so the text is laid out in a
        // document with the label's font. The document's default margin is set to 0, or it would
        // be added to the need.
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        if (format == Qt::MarkdownText)
            document.setMarkdown(label->text());
        else
            document.setHtml(label->text());
        // Without a text width the document keeps long lines whole, as a label that does not wrap
        // does.
        if (label->wordWrap())
            document.setTextWidth(shown.room.width());
        shown.text = document.toPlainText();
        shown.need =
            QSize(int(std::ceil(document.idealWidth())), int(std::ceil(document.size().height())));
    } else {
        shown.text = label->text();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // With wrapping, lines break at the room's width, so a narrow room shows up as extra
        // height. A label 90 wide and one line high is found this way when its text takes two
        // lines.
        shown.need = label->fontMetrics().boundingRect(shown.room, flags, shown.text).size();
    }
    shown.drawn = placed(shown.need, shown.room, label->alignment());
    return shown;
}

// Asks the style for the content rectangle of each kind of button, since frame and indicator take
// a share of the widget that depends on the style. Kinds not handled here give nothing.
std::optional<ShownText> buttonText(const QAbstractButton* button) {
    const QString text = withoutMnemonics(button->text());
    if (text.isEmpty())
        return std::nullopt;
    ShownText shown;
    shown.text = text;
    shown.role = button->foregroundRole();
    QStyleOptionButton option;
    option.initFrom(button);
    // The style gets the text with its mnemonics; only the measured copy has them removed, because
    // the & itself takes no room.
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle* style = button->style();
    shown.need = textNeed(button->fontMetrics(), text, button->icon(), button->iconSize());
    if (qobject_cast<const QCheckBox*>(button)) {
        shown.room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
        shown.drawn = placed(shown.need, shown.room, Qt::AlignLeft | Qt::AlignVCenter);
    } else if (qobject_cast<const QRadioButton*>(button)) {
        shown.room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
        shown.drawn = placed(shown.need, shown.room, Qt::AlignLeft | Qt::AlignVCenter);
    } else if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        // Set before the style is asked for the rectangle, so that it is asked about the button as
        // it is drawn.
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        shown.room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        shown.drawn = placed(shown.need, shown.room, Qt::AlignCenter);
    } else if (const auto* tool = qobject_cast<const QToolButton*>(button)) {
        // The button may have a text, but in this mode it draws only the icon.
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return std::nullopt;
        // The style's own measure of icon, text and margins.
        shown.room = tool->rect();
        shown.need = tool->sizeHint();
        shown.drawn = tool->rect();
    } else {
        return std::nullopt;
    }
    return shown;
}

std::optional<ShownText> comboText(const QComboBox* combo) {
    // An editable combo box shows its text in a QLineEdit child, which is visited as a widget of
    // its own.
    if (combo->currentText().isEmpty() || combo->isEditable())
        return std::nullopt;
    ShownText shown;
    shown.text = combo->currentText();
    shown.role = combo->foregroundRole();
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.currentText = combo->currentText();
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    shown.room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                QStyle::SC_ComboBoxEditField, combo);
    shown.need = textNeed(combo->fontMetrics(), shown.text, option.currentIcon, option.iconSize);
    shown.drawn = placed(shown.need, shown.room, Qt::AlignLeft | Qt::AlignVCenter);
    return shown;
}

// Shows the placeholder while the edit is empty. Otherwise displayText is used, which gives the
// masking characters of a password field and not its content.
std::optional<ShownText> lineEditText(const QLineEdit* edit) {
    const bool placeholder = edit->text().isEmpty();
    ShownText shown;
    shown.text = placeholder ? edit->placeholderText() : edit->displayText();
    if (shown.text.isEmpty())
        return std::nullopt;
    shown.role = placeholder ? QPalette::PlaceholderText : QPalette::Text;
    QStyleOptionFrame option;
    option.initFrom(edit);
    shown.room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // The width is capped at the room, since a longer text scrolls: 500 pixels of text in a room
    // of 200 count as 200, all of it under the text when colours are sampled.
    shown.need =
        QSize(std::min(edit->fontMetrics().horizontalAdvance(shown.text), shown.room.width()),
              edit->fontMetrics().height());
    shown.drawn = placed(shown.need, shown.room, edit->alignment());
    shown.measured = false;
    return shown;
}

std::optional<ShownText> standardText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return labelText(label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return buttonText(button);
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return comboText(combo);
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return lineEditText(edit);
    return std::nullopt;
}

// Names the same four classes as standardText, so that a text handled there is not checked a
// second time as a painted one. A class added to one belongs in the other.
bool isStandardTextWidget(const QWidget* widget) {
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget);
}

// Blends a translucent colour onto an opaque one, channel by channel: black at alpha 0.5 over
// white gives 0.5 in each channel. The result is opaque, so it can be compared with the
// background.
QColor over(const QColor& fill, const QColor& background) {
    const double alpha = fill.alphaF();
    const auto mix = [alpha](double f, double b) { return alpha * f + (1 - alpha) * b; };
    return QColor::fromRgbF(float(mix(fill.redF(), background.redF())),
                            float(mix(fill.greenF(), background.greenF())),
                            float(mix(fill.blueF(), background.blueF())));
}

// The colour painted behind a text: the most frequent colour in its rectangle (glyphs cover far
// less of it, and their smoothed edges spread over many shades).
// The commonest colour in rect. Given the text's own colour, its pixels are left out as long as
// most of the rect is something else: large text on a shaded button (where every row has its
// own colour) must not count as its own background, while text drawn in the colour of what is
// behind it still does.
std::optional<QColor> backgroundUnder(const QImage& picture, QRect rect,
                                      std::optional<QColor> ink = std::nullopt) {
    // Keeps the scan line reads inside the image. An empty intersection runs no loop, and the
    // empty count below then returns nothing.
    rect &= picture.rect();
    QHash<QRgb, int> counts;
    QHash<QRgb, int> besideInk;
    qsizetype pixelsBesideInk = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // RGB32 gives the top byte no meaning, so it is set to 0xff and equal colours share
            // one key.
            const QRgb pixel = line[x] | 0xff000000u;
            ++counts[pixel];
            // Colours within 1.05:1 of the ink are taken as the ink itself.
            if (ink && contrastRatio(QColor(pixel), *ink) >= 1.05) {
                ++besideInk[pixel];
                ++pixelsBesideInk;
            }
        }
    }
    if (counts.isEmpty())
        return std::nullopt;
    // In a 100×20 rectangle more than 1000 pixels must differ from the ink before it is left out.
    // Text drawn in its background's own colour stays below that, so the ink colour wins the count
    // and the contrast comes out at about 1:1.
    if (ink && pixelsBesideInk * 2 > qsizetype(rect.width()) * rect.height())
        counts = besideInk;
    auto best = counts.constBegin();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        // On a tie the colour met first stays, and QHash promises no order.
        if (it.value() > best.value())
            best = it;
    }
    return QColor(best.key());
}

// For painted texts, whose colour no palette tells: the pixel that stands out most.
QColor inkOf(const QImage& picture, QRect rect, const QColor& background) {
    rect &= picture.rect();
    QColor ink = background;
    double best = 1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel(line[x] | 0xff000000u);
            const double ratio = contrastRatio(pixel, background);
            if (ratio > best) {
                best = ratio;
                ink = pixel;
            }
        }
    }
    return ink;
}

// Line breaks and runs of spaces become single spaces, which keeps a finding on one line. Over 60
// characters, the first 57 and an ellipsis remain.
QString quoted(const QString& text) {
    QString shown = text.simplified();
    if (shown.size() > 60)
        shown = shown.left(57) + QStringLiteral("…");
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

QString sizeText(const QSize& size) {
    return QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
}

class Checker {
  public:
    Checker(QWidget* window, const QImage& picture) : window_(window), picture_(picture) {}

    // The list of widgets leaves out the window, so the window's direct children are compared for
    // overlaps in a call of their own. Findings keep the order of these steps.
    QList<LayoutFinding> run() {
        checkWindowName();
        const QList<QWidget*> widgets = visibleWidgets();
        for (QWidget* widget : widgets)
            checkWidget(widget);
        checkOverlaps(window_);
        for (QWidget* widget : widgets)
            checkOverlaps(widget);
        if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window_))
            checkPaintedTexts(root, window_);
        return findings_;
    }

  private:
    void add(LayoutFinding::Kind kind, const QWidget* widget, const QString& detail) {
        findings_.append({kind, pathOf(widget, window_), detail});
    }

    bool isShown(const QWidget* widget) const {
        // Visibility is judged relative to the window. Child windows such as dialogs are left out,
        // since they are not painted as part of this one.
        return widget != window_ && !widget->isWindow() && widget->isVisibleTo(window_) &&
               !widget->size().isEmpty();
    }

    QList<QWidget*> visibleWidgets() const {
        QList<QWidget*> shown;
        for (QWidget* widget : window_->findChildren<QWidget*>()) {
            if (isShown(widget))
                shown << widget;
        }
        return shown;
    }

    // Needs a window, dialog or alert role together with a name that is not empty and equals the
    // title. Without an accessible interface the role is NoRole and the name empty, which is
    // reported too.
    void checkWindowName() {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window_);
        const QAccessible::Role role = face ? face->role() : QAccessible::NoRole;
        const bool isWindow = role == QAccessible::Window || role == QAccessible::Dialog ||
                              role == QAccessible::AlertMessage;
        const QString name = face ? face->text(QAccessible::Name) : QString();
        if (!isWindow || name.isEmpty() || name != window_->windowTitle())
            add(LayoutFinding::Kind::unnamedWindow, window_,
                QStringLiteral("read as role %1 named %2, titled %3")
                    .arg(int(role))
                    .arg(quoted(name), quoted(window_->windowTitle())));
    }

    void checkWidget(QWidget* widget) {
        const std::optional<ShownText> shown = standardText(widget);
        if (!shown)
            return;
        const QRect onScreen = inWindow(widget, window_);
        const ShownPart part = shownPart(widget, window_);
        // The branches exclude each other, so a widget gets at most one finding about its room: a
        // text already too large for its widget is not also reported as cut by its parents. Line
        // edits are not measured and go on to the parents' check.
        if (widget->property("elidesText").toBool()) {
            if (widget->toolTip().isEmpty() || widget->toolTip() != widget->accessibleName())
                add(LayoutFinding::Kind::elidedWithoutFullText, widget,
                    QStringLiteral("%1: tooltip %2, accessible name %3")
                        .arg(quoted(shown->text), quoted(widget->toolTip()),
                             quoted(widget->accessibleName())));
        } else if (shown->measured && (shown->need.width() > shown->room.width() + slack ||
                                       shown->need.height() > shown->room.height() + slack)) {
            add(LayoutFinding::Kind::clipped, widget,
                QStringLiteral("%1 needs %2, has %3")
                    .arg(quoted(shown->text), sizeText(shown->need), sizeText(shown->room.size())));
        } else if (!part.scrolls) {
            const QRect text = shown->drawn.translated(onScreen.topLeft());
            // The shown part grows by the slack on each side, so a text may stick out by one
            // pixel.
            if (!part.rect.adjusted(-slack, -slack, slack, slack).contains(text))
                add(LayoutFinding::Kind::clipped, widget,
                    QStringLiteral("%1 is cut by its parents: drawn at %2, %3 of it shows")
                        .arg(quoted(shown->text), sizeText(text.size()),
                             sizeText((text & part.rect).size())));
        }
        // Disabled widgets are still checked for room, but not for colours.
        if (widget->isEnabled()) {
            checkContrast(widget, *shown, onScreen, part);
            checkIndicator(widget, onScreen);
        }
    }

    // An unchecked box that melts into its background is no box at all.
    void checkIndicator(const QWidget* widget, const QRect& onScreen) {
        const bool isCheckBox = qobject_cast<const QCheckBox*>(widget);
        if (!isCheckBox && !qobject_cast<const QRadioButton*>(widget))
            return;
        QStyleOptionButton option;
        option.initFrom(widget);
        const QRect indicator = widget->style()
                                    ->subElementRect(isCheckBox ? QStyle::SE_CheckBoxIndicator
                                                                : QStyle::SE_RadioButtonIndicator,
                                                     &option, widget)
                                    .translated(onScreen.topLeft());
        // No ink is given here: the commonest colour of the whole widget serves as its
        // surroundings, and the indicator's most contrasting pixel as its box.
        const std::optional<QColor> around = backgroundUnder(picture_, onScreen);
        if (!around || indicator.isEmpty())
            return;
        const QColor box = inkOf(picture_, indicator, *around);
        const double ratio = contrastRatio(box, *around);
        if (ratio < minimumControlContrast)
            add(LayoutFinding::Kind::faintControl, widget,
                QStringLiteral("%1: its box stands out %2:1 (%3 on %4)")
                    .arg(quoted(
                        withoutMnemonics(static_cast<const QAbstractButton*>(widget)->text())))
                    .arg(ratio, 0, 'f', 2)
                    .arg(box.name(), around->name()));
    }

    void checkContrast(const QWidget* widget, const ShownText& shown, const QRect& onScreen,
                       const ShownPart& part) {
        // A palette can hold different colours for active and inactive windows, so the group has
        // to match the state in which the window was painted.
        const QPalette::ColorGroup group =
            widget->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
        QColor text = widget->palette().color(group, shown.role);
        if (text.alpha() == 0)
            return; // hidden on purpose, as while a button shows its progress instead
        // Only pixels that the parents let show belong to this text; beyond them the image holds
        // something else.
        const QRect area = shown.drawn.translated(onScreen.topLeft()) & part.rect;
        if (area.isEmpty())
            return;
        const std::optional<QColor> background = backgroundUnder(picture_, area, text);
        if (!background)
            return;
        // A translucent text colour has no contrast of its own, so the background is found first
        // and the colour blended onto it before the ratio is taken.
        text = over(text, *background);
        const double ratio = contrastRatio(text, *background);
        if (ratio < minimumContrast)
            add(LayoutFinding::Kind::contrast, widget,
                QStringLiteral("%1: %2 on %3 is %4:1")
                    .arg(quoted(shown.text), text.name(), background->name())
                    .arg(ratio, 0, 'f', 2));
    }

    // Compares each pair of shown children once, in their parent's coordinates, and reports the
    // later one. Children at (0, 0) and (100, 10), both 120×30, share 20×20.
    void checkOverlaps(QWidget* parent) {
        QList<QWidget*> children;
        for (QObject* child : parent->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget && isShown(widget) && !widget->property("overlaysSiblings").toBool())
                children << widget;
        }
        for (qsizetype i = 0; i < children.size(); ++i) {
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                const QRect shared = children[i]->geometry() & children[j]->geometry();
                if (!shared.isEmpty())
                    add(LayoutFinding::Kind::overlap, children[j],
                        QStringLiteral("overlaps %1 by %2")
                            .arg(nameOf(children[i]), sizeText(shared.size())));
            }
        }
    }

    // Texts a widget paints itself and tells assistive technology about, with where it drew
    // them: they must lie in what the widget's parents show, and stand out from what is behind.
    void checkPaintedTexts(QAccessibleInterface* node, QWidget* owner) {
        if (!node || node->state().invisible)
            return;
        auto* widget = qobject_cast<QWidget*>(node->object());
        if (widget) {
            if (widget != window_ && !isShown(widget))
                return;
            owner = widget;
        }
        // Nodes that are not widgets count as painted. A widget counts only if it has the
        // StaticText role and is neither the window nor one of the standard classes.
        const bool painted = !widget || (widget != window_ && !isStandardTextWidget(widget) &&
                                         node->role() == QAccessible::StaticText);
        const QString name = node->text(QAccessible::Name);
        if (painted && !name.isEmpty() && node->rect().isValid() && !node->state().offscreen) {
            // Accessible rectangles are in screen coordinates. With the window at (300, 200), a
            // text at (310, 240) moves to (10, 40).
            const QRect rect = node->rect().translated(-window_->mapToGlobal(QPoint()));
            ShownPart part = shownPart(owner, window_);
            // The items of a list or table scroll inside it and show only through its viewport,
            // not under its scroll bars or headers.
            if (const auto* area = qobject_cast<QAbstractScrollArea*>(owner)) {
                part.scrolls = true;
                part.rect &= inWindow(area->viewport(), window_);
            }
            if (!part.scrolls && !part.rect.adjusted(-slack, -slack, slack, slack).contains(rect))
                add(LayoutFinding::Kind::clipped, owner,
                    QStringLiteral("painted %1 at %2 lies outside the %3 that shows")
                        .arg(quoted(name), sizeText(rect.size()), sizeText(part.rect.size())));
            const QRect area = rect & part.rect;
            if (!area.isEmpty() && owner->isEnabled()) {
                // The ink is not known yet, so the background is simply the commonest colour, and
                // the ink is then searched against it.
                if (const auto background = backgroundUnder(picture_, area)) {
                    const QColor ink = inkOf(picture_, area, *background);
                    const double ratio = contrastRatio(ink, *background);
                    if (ratio < minimumContrast)
                        add(LayoutFinding::Kind::contrast, owner,
                            QStringLiteral("painted %1: %2 on %3 is %4:1")
                                .arg(quoted(name), ink.name(), background->name())
                                .arg(ratio, 0, 'f', 2));
                }
            }
        }
        for (int i = 0; i < node->childCount(); ++i)
            checkPaintedTexts(node->child(i), owner);
    }

    QWidget* window_;
    // Held by reference, so the image must outlive the checker. Its pixels are read as QRgb, which
    // needs a 32-bit format.
    const QImage& picture_;
    QList<LayoutFinding> findings_;
};

} // namespace

QString describe(const LayoutFinding& finding) {
    // Indexed by the enum's value, so the order must follow LayoutFinding::Kind: faintControl is 3
    // and gives "faint control". A new kind needs its text at the same position.
    static const char* const kinds[] = {
        "clipped",           "overlap", "contrast", "faint control", "elided without full text",
        "not a named window"};
    return QStringLiteral("%1: %2: %3")
        .arg(QString::fromLatin1(kinds[int(finding.kind)]), finding.where, finding.detail);
}

namespace LayoutCheck {

QList<LayoutFinding> check(QWidget* window, QImage* picture) {
    // Handling one layout request can post others, for instance when a changed size hint reaches
    // the parent, so the events are worked through several times before the picture is taken.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    // The conversion gives the 32-bit pixels that the colour functions read directly. The image
    // stays alive in this function until the checker has finished.
    const QImage painted = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (picture)
        *picture = painted;
    return Checker(window, painted).run();
}

} // namespace LayoutCheck
