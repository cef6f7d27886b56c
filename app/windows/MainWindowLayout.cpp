#include "app/windows/MainWindow.h"

#include "app/windows/ClockStatusLine.h"
#include "app/windows/CountdownRowsView.h"
#include "app/windows/EclipseSelectionView.h"
#include "app/windows/EclipseSummaryView.h"
#include "app/windows/FieldWarningLines.h"
#include "app/windows/MainWindowParts.h"
#include "app/windows/PhaseStatusLine.h"
#include "app/windows/TextWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

// How the content fits the window: one column or two, and the scale of the whole.

using MainWindowParts::heightAt;
using MainWindowParts::px;
using MainWindowParts::windowPadding;

// Moves the three parts into the wide (two columns) or the narrow (one column) arrangement.
void MainWindow::arrange(bool wide) {
    if (arranged_ && wide == wide_)
        return;
    arranged_ = true;
    wide_ = wide;
    delete content_->layout();
    sections_->setParent(nullptr);
    rowsColumn_->setParent(nullptr);
    note_->setParent(nullptr);
    columnDivider_->setParent(nullptr);

    QBoxLayout* outer = nullptr;
    if (wide) {
        outer = new QHBoxLayout(content_);
        outer->setSpacing(px(20 * scale_));
        auto* left = new QWidget;
        auto* leftLayout = new QVBoxLayout(left);
        leftLayout->setContentsMargins(0, 0, 0, 0);
        leftLayout->setSpacing(px(16 * scale_));
        leftLayout->addWidget(sections_);
        leftLayout->addWidget(note_);
        leftLayout->addStretch(1);
        left->setFixedWidth(px(ContentLayout::sectionsWidth * scale_));
        left->setObjectName(QStringLiteral("wideLeftColumn"));
        // The whole height, not the column's size hint: its stretch keeps the texts at the top.
        outer->addWidget(left);
        outer->addWidget(columnDivider_);
        outer->addWidget(rowsColumn_, 1);
        // Shown now rather than at the next turn of the event loop, so that the new arrangement
        // is laid out (and measured) at once.
        left->show();
    } else {
        outer = new QVBoxLayout(content_);
        outer->setSpacing(px(16 * scale_));
        outer->addWidget(sections_);
        outer->addWidget(rowsColumn_, 1);
        outer->addWidget(note_);
    }
    outer->setContentsMargins(windowPadding, windowPadding, windowPadding, windowPadding);
    // The content shrinks to fit rather than holding the window open at its natural size.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    arrangement_ = outer;
    sections_->show();
    rowsColumn_->show();
    note_->show();
    columnDivider_->setVisible(wide);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    scheduleSettle();
}

void MainWindow::scheduleSettle() {
    // Unsettled until the pass has run: a picture or a check waits for it.
    settled_ = false;
    if (settlePending_)
        return;
    settlePending_ = true;
    QTimer::singleShot(0, this, [this] {
        settlePending_ = false;
        settle();
    });
}

ContentLayout::Measurements MainWindow::measure() const {
    ContentLayout::Measurements m;
    const double width = content_->width() - 2 * windowPadding;
    const int measureWidth = wide_ ? px(ContentLayout::sectionsWidth * scale_)
                                   : px(std::max(rows_->sideBySideSize().width() * scale_, width));
    m.sectionsHeight = heightAt(sections_, measureWidth) / scale_;
    m.noteHeight = note_->heightForWidth(measureWidth) / scale_;
    // Font sizes round to whole pixels, so scaled rows can come out a little taller than their
    // measure; the allowance keeps the last row clear of the note.
    const QSizeF allowance(1.04, 1.04);
    // The rows' column also holds the status line above them and the warnings under them.
    const int rowsWidth = wide_ ? std::max(rowsColumn_->width(), 1) : px(width);
    double around = 0;
    for (QWidget* line :
         {static_cast<QWidget*>(statusLine_), static_cast<QWidget*>(fieldWarnings_)}) {
        if (!line->isHidden())
            around += heightAt(line, rowsWidth) + px(MainWindowParts::rowsColumnSpacing * scale_);
    }
    around /= scale_;
    m.sideBySideRows = QSizeF(rows_->sideBySideSize().width() * allowance.width(),
                              rows_->sideBySideSize().height() * allowance.height() + around);
    m.stackedRows = QSizeF(rows_->stackedSize().width() * allowance.width(),
                           rows_->stackedSize().height() * allowance.height() + around);
    return m;
}

// Finds the fit scale: measuring depends on the scale only through rounding, so a few passes
// settle it.
void MainWindow::settle() {
    const double width = content_->width() - 2 * windowPadding;
    const double height = content_->height() - 2 * windowPadding;
    arrange(ContentLayout::isWide(width));
    for (int pass = 0; pass < 6; ++pass) {
        const double next = ContentLayout::fitScale(width, height, measure());
        // Close enough, and on the side that fits: a scale a little too large cuts a pixel off.
        if (next <= scale_ + 0.002 && next >= scale_)
            break;
        applyScale(next);
    }
    content_->layout()->activate();
    settled_ = true;
}

void MainWindow::applyScale(double scale) {
    scale_ = scale;
    for (QWidget* widget : sections_->findChildren<QWidget*>()) {
        const QVariant base = widget->property(MainWindowParts::basePixelSizeProperty);
        if (!base.isValid())
            continue;
        QFont font = widget->font();
        font.setPixelSize(px(base.toInt() * scale));
        widget->setFont(font);
    }
    for (QLabel* label : {note_}) {
        QFont font = label->font();
        font.setPixelSize(
            px(label->property(MainWindowParts::basePixelSizeProperty).toInt() * scale));
        label->setFont(font);
    }
    QFont pickerFont = picker_->font();
    pickerFont.setPixelSize(px(13 * scale));
    picker_->setFont(pickerFont);
    header_->setScale(scale);
    locationName_->setScale(scale);
    locationCoordinates_->setScale(scale);
    summary_->setScale(scale);
    rows_->setContentScale(scale);
    statusLine_->setScale(scale);
    fieldWarnings_->setScale(scale);
    rowsColumn_->layout()->setSpacing(px(MainWindowParts::rowsColumnSpacing * scale));
    sectionsLayout_->setSpacing(px(16 * scale));
    arrangement_->setSpacing(px((wide_ ? 20 : 16) * scale));
    if (auto* left = content_->findChild<QWidget*>(QStringLiteral("wideLeftColumn"))) {
        left->setFixedWidth(px(ContentLayout::sectionsWidth * scale));
        if (left->layout())
            left->layout()->setSpacing(px(16 * scale));
    }
    content_->layout()->activate();
}
