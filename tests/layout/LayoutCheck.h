#pragma once

#include <QImage>
#include <QList>
#include <QString>

class QWidget;

// What a person would see wrong in a window as it is painted now.
struct LayoutFinding {
    enum class Kind {
        // A text needs more room than its widget gives it, or runs out of what its parents show.
        clipped,
        // Two visible siblings share pixels.
        overlap,
        // A text is under 4.5:1 against what is painted behind it.
        contrast,
        // A check box's or radio button's box is under 3:1 against what is around it.
        faintControl,
        // A widget cut on purpose does not carry its whole text as tooltip and accessible name.
        elidedWithoutFullText,
        // The window is not read by assistive technology as a window named by its title.
        unnamedWindow,
    };
    Kind kind;
    QString where;  // window > parent > widget, by object name or class
    QString detail; // the text concerned and the numbers
};

QString describe(const LayoutFinding& finding);

// Checks every visible text widget of a window: Qt's own (labels, buttons, check boxes, radio
// buttons, combo boxes, line edits) by their text and fonts, and painted texts that widgets
// expose to assistive technology by the rectangles they report. Contrast is measured between
// the colour the widget paints its text with and the colour painted behind the text in a picture
// of the window (the most frequent colour under the text); the box of a check box or radio
// button must stand out from what is around it by 3:1, as any control's outline must.
//
// A widget that cuts its text on purpose says so with the dynamic property "elidesText" set to
// true; it is then not measured, but its tooltip and accessible name must hold the whole text
// (and so be equal and not empty). A widget drawn over its siblings on purpose (an overlay)
// says so with "overlaysSiblings".
namespace LayoutCheck {

// Settles pending layout and paint work, then checks. `picture` receives what was checked.
QList<LayoutFinding> check(QWidget* window, QImage* picture = nullptr);

} // namespace LayoutCheck
