#include "app/windows/MainWindowParts.h"

#include <QLayout>
#include <algorithm>
#include <cmath>

namespace MainWindowParts {

int px(double points) {
    return std::max(1, static_cast<int>(std::lround(points)));
}

QLabel* scaledLabel(int pixelSize, bool bold, bool wraps) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wraps);
    label->setProperty(basePixelSizeProperty, pixelSize);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QFrame* line(QFrame::Shape shape) {
    auto* frame = new QFrame;
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

int heightAt(QWidget* widget, int width) {
    QLayout* layout = widget->layout();
    if (!layout)
        return widget->hasHeightForWidth() ? widget->heightForWidth(width)
                                           : widget->sizeHint().height();
    layout->invalidate();
    layout->activate();
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                       : layout->totalSizeHint().height();
}

} // namespace MainWindowParts
