#include "core/places/SearchText.h"

#include <QList>
#include <QString>

namespace {

// Latin letters that carry their "accent" in the letter itself, so decomposition leaves them be.
const char* undecomposedLatin(char32_t c) {
    switch (c) {
    case U'ø':
    case U'Ø':
        return "o";
    case U'ł':
    case U'Ł':
        return "l";
    case U'đ':
    case U'Đ':
        return "d";
    case U'ħ':
    case U'Ħ':
        return "h";
    case U'ß':
    case U'ẞ':
        return "ss";
    case U'æ':
    case U'Æ':
        return "ae";
    case U'œ':
    case U'Œ':
        return "oe";
    case U'þ':
    case U'Þ':
        return "th";
    case U'ð':
    case U'Ð':
        return "d";
    case U'ı':
        return "i";
    default:
        return nullptr;
    }
}

} // namespace

namespace SearchText {

QByteArray fold(QStringView text) {
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    bool blankPending = false;
    for (const char32_t c : decomposed.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        if (!QChar::isLetterOrNumber(c)) {
            blankPending = !folded.isEmpty();
            continue;
        }
        if (blankPending) {
            folded += QLatin1Char(' ');
            blankPending = false;
        }
        if (const char* replacement = undecomposedLatin(c))
            folded += QLatin1String(replacement);
        else
            folded += QString::fromUcs4(&c, 1).toLower();
    }
    return folded.toUtf8();
}

} // namespace SearchText
