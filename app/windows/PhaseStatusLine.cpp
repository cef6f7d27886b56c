#include "app/windows/PhaseStatusLine.h"

#include "app/timing/CountdownEngine.h"

#include <QAccessible>
#include <cmath>

namespace {
constexpr int basePixelSize = 15;
}

PhaseStatusLine::PhaseStatusLine(CountdownEngine& clock, QWidget* parent)
    : QLabel(parent), clock_(clock) {
    setObjectName(QStringLiteral("phaseStatus"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setScale(1);
    hide();
    connect(&clock_, &CountdownEngine::nowChanged, this, &PhaseStatusLine::tick);
}

void PhaseStatusLine::setContent(Content content) {
    content_ = std::move(content);
    write();
}

void PhaseStatusLine::setScale(double scale) {
    QFont bold = font();
    bold.setPixelSize(std::max(1, static_cast<int>(std::lround(basePixelSize * scale))));
    bold.setBold(true);
    setFont(bold);
}

void PhaseStatusLine::tick() {
    if (!content_.circumstances)
        return;
    const PhaseStatus now = phaseStatus(*content_.circumstances, clock_.now());
    const auto seconds = static_cast<long long>(std::floor(now.remainingSeconds));
    if (now.kind == shown_.kind && seconds == shownSeconds_)
        return;
    write();
}

void PhaseStatusLine::write() {
    const bool wasShown = !isHidden();
    QString line;
    if (content_.circumstances) {
        const Instant now = clock_.now();
        shown_ = phaseStatus(*content_.circumstances, now);
        shownSeconds_ = static_cast<long long>(std::floor(shown_.remainingSeconds));
        line = phaseStatusText(*content_.circumstances, now, content_.zone, content_.locale);
    } else {
        shown_ = {};
        shownSeconds_ = -1;
    }
    // QLabel tells assistive technology of the new name itself.
    if (line != text())
        setText(line);
    setHidden(line.isEmpty());
    if (wasShown != !line.isEmpty())
        emit shownChanged(!line.isEmpty());
}
