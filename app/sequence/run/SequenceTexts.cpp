/*
 * Turns the parts of a camera sequence into text for the reader or the speech synthesizer, in the
 * locale passed to each call. Faults, warnings and voice prompts are switched on their kind to a
 * translation key, and the figures or names they carry are put into the translated text. Longer
 * texts are built from shorter ones: a file fault wraps its message in file, line and column, a
 * prompt joins an event with an amount, and a command's line quotes the prompt it would speak.
 * Nothing is kept between calls, so a change of language shows as soon as the texts are asked for
 * again.
 */
#include "app/sequence/run/SequenceTexts.h"

#include "app/sequence/ScriptText.h"
#include "app/state/text/Localized.h"

#include <cmath>

namespace SequenceTexts {

namespace {

// For keys picked at run time: QStringLiteral needs a literal in the source, while amount() holds
// its key in a pointer. Keys must be plain Latin-1.
QString text(const char* key, const QString& locale) {
    return localized(QString::fromLatin1(key), locale);
}

QString number(double value, int decimals) {
    // Numbers in these texts follow the file format: a period, whatever the language.
    return QString::number(value, 'f', decimals);
}

// Gives the message without its place in the file, which error() adds around it. A kind whose text
// quotes something from the script or names a figure gets the detail as its argument; kinds such
// as notText or nestedLoop say everything in the translation, and their detail is dropped. When
// adding a kind, the translation needs a marker exactly when arg(detail) is called here.
QString errorMessage(const SequenceError& e, const QString& locale) {
    const QString detail = QString::fromStdString(e.detail);
    // There is no default case, so a compiler that checks switches over enums can point out a kind
    // added without a message.
    switch (e.kind) {
    case SequenceErrorKind::notText:
        return localized(QStringLiteral("sequence.error.notText"), locale);
    case SequenceErrorKind::lineTooLong:
        return localized(QStringLiteral("sequence.error.lineTooLong"), locale).arg(detail);
    case SequenceErrorKind::unterminatedQuote:
        return localized(QStringLiteral("sequence.error.unterminatedQuote"), locale);
    case SequenceErrorKind::unknownCommand:
        return localized(QStringLiteral("sequence.error.unknownCommand"), locale).arg(detail);
    case SequenceErrorKind::fieldCount:
        return localized(QStringLiteral("sequence.error.fieldCount"), locale).arg(detail);
    case SequenceErrorKind::badReference:
        return localized(QStringLiteral("sequence.error.badReference"), locale).arg(detail);
    case SequenceErrorKind::loopVariableOutsideLoop:
        return localized(QStringLiteral("sequence.error.loopVariableOutsideLoop"), locale);
    case SequenceErrorKind::badSign:
        return localized(QStringLiteral("sequence.error.badSign"), locale).arg(detail);
    case SequenceErrorKind::badOffset:
        return localized(QStringLiteral("sequence.error.badOffset"), locale).arg(detail);
    case SequenceErrorKind::missingCamera:
        return localized(QStringLiteral("sequence.error.missingCamera"), locale);
    case SequenceErrorKind::badShutter:
        return localized(QStringLiteral("sequence.error.badShutter"), locale).arg(detail);
    case SequenceErrorKind::badAperture:
        return localized(QStringLiteral("sequence.error.badAperture"), locale).arg(detail);
    case SequenceErrorKind::badIso:
        return localized(QStringLiteral("sequence.error.badIso"), locale).arg(detail);
    case SequenceErrorKind::badDuration:
        return localized(QStringLiteral("sequence.error.badDuration"), locale).arg(detail);
    case SequenceErrorKind::badBracketSteps:
        return localized(QStringLiteral("sequence.error.badBracketSteps"), locale).arg(detail);
    case SequenceErrorKind::badVoicePrompt:
        return localized(QStringLiteral("sequence.error.badVoicePrompt"), locale).arg(detail);
    case SequenceErrorKind::badInterval:
        return localized(QStringLiteral("sequence.error.badInterval"), locale).arg(detail);
    case SequenceErrorKind::nestedLoop:
        return localized(QStringLiteral("sequence.error.nestedLoop"), locale);
    case SequenceErrorKind::fixedTimeInLoop:
        return localized(QStringLiteral("sequence.error.fixedTimeInLoop"), locale);
    case SequenceErrorKind::endforWithoutFor:
        return localized(QStringLiteral("sequence.error.endforWithoutFor"), locale);
    case SequenceErrorKind::forWithoutEndfor:
        return localized(QStringLiteral("sequence.error.forWithoutEndfor"), locale);
    case SequenceErrorKind::referenceUnavailable:
        return localized(QStringLiteral("sequence.error.referenceUnavailable"), locale).arg(detail);
    case SequenceErrorKind::loopTooLong:
        return localized(QStringLiteral("sequence.error.loopTooLong"), locale).arg(detail);
    case SequenceErrorKind::tooManyCommands:
        return localized(QStringLiteral("sequence.error.tooManyCommands"), locale).arg(detail);
    }
    // Reached only by a value outside the cases above; the caller then gets a null string, which
    // arg() inserts as nothing.
    return {};
}

// The bare name of the event, used both alone as a whole prompt and as the first part of the "in"
// and "plus" prompts, so its translation has to read well in both places.
QString eventName(VoicePrompt::Event event, const QString& locale) {
    switch (event) {
    case VoicePrompt::Event::c1:
        return localized(QStringLiteral("sequence.voice.c1"), locale);
    case VoicePrompt::Event::c2:
        return localized(QStringLiteral("sequence.voice.c2"), locale);
    case VoicePrompt::Event::maximum:
        return localized(QStringLiteral("sequence.voice.maximum"), locale);
    case VoicePrompt::Event::c3:
        return localized(QStringLiteral("sequence.voice.c3"), locale);
    case VoicePrompt::Event::c4:
        return localized(QStringLiteral("sequence.voice.c4"), locale);
    case VoicePrompt::Event::sunrise:
        return localized(QStringLiteral("sequence.voice.sunrise"), locale);
    case VoicePrompt::Event::sunset:
        return localized(QStringLiteral("sequence.voice.sunset"), locale);
    }
    return {};
}

// The number with its unit, ready to be set into a prompt. Singular and plural are separate keys
// because the words differ by language: 1 minute takes sequence.voice.minute, while 10 minutes,
// and also 0, take sequence.voice.minutes.
QString amount(const VoicePrompt& prompt, const QString& locale) {
    const bool one = prompt.amount == 1;
    const char* key = nullptr;
    switch (prompt.unit) {
    case VoicePrompt::Unit::second:
        key = one ? "sequence.voice.second" : "sequence.voice.seconds";
        break;
    case VoicePrompt::Unit::minute:
        key = one ? "sequence.voice.minute" : "sequence.voice.minutes";
        break;
    case VoicePrompt::Unit::hour:
        key = one ? "sequence.voice.hour" : "sequence.voice.hours";
        break;
    }
    // The number goes in through the translation's marker and is not put in front, so that a
    // language can place it where it belongs.
    return text(key, locale).arg(prompt.amount);
}

} // namespace

QString reference(ScriptReference reference) {
    // The length is passed along with the pointer, so the name does not have to end in a null
    // character.
    return QString::fromLatin1(referenceName(reference).data(),
                               static_cast<qsizetype>(referenceName(reference).size()));
}

QString error(const QString& fileName, const SequenceError& e, const QString& locale) {
    // Each arg() in the chain fills the lowest-numbered marker left, so the translation must
    // number them as file, line, column and message. The message goes in last: a percent sign
    // quoted from the script inside it is then not taken for a marker by a later arg().
    return localized(QStringLiteral("sequence.error.at"), locale)
        .arg(fileName)
        .arg(e.line)
        .arg(e.column)
        .arg(errorMessage(e, locale));
}

// What w.value means depends on the kind. Some texts show it as it stands, with one decimal and
// its sign; for others the sign chooses between two texts.
QString warning(const SequenceWarning& w, const QString& locale) {
    switch (w.kind) {
    case SequenceWarningKind::tooFast:
        return localized(QStringLiteral("sequence.warning.tooFast"), locale)
            .arg(number(w.value, 1));
    case SequenceWarningKind::sunBelowHorizon:
        return localized(QStringLiteral("sequence.warning.sunBelowHorizon"), locale)
            .arg(number(w.value, 1));
    case SequenceWarningKind::partialWithoutFilter:
        // This text takes no figure, so w.value is ignored.
        return localized(QStringLiteral("sequence.warning.partialWithoutFilter"), locale);
    case SequenceWarningKind::beforeSecondContact:
        return localized(QStringLiteral("sequence.warning.beforeSecondContact"), locale)
            .arg(number(w.value, 1));
    case SequenceWarningKind::afterThirdContact:
        return localized(QStringLiteral("sequence.warning.afterThirdContact"), locale)
            .arg(number(w.value, 1));
    case SequenceWarningKind::outsideEclipse:
        // Only the sign counts here: a negative value means before the eclipse, zero or more after
        // it. The amount is not shown.
        return localized(w.value < 0 ? QStringLiteral("sequence.warning.beforeEclipse")
                                     : QStringLiteral("sequence.warning.afterEclipse"),
                         locale);
    case SequenceWarningKind::promptMistimed:
        // The sign moves into the choice of words and the figure is shown without it: -1.5 gives
        // the promptEarly text with 1.5, and 1.5 gives the promptLate text with the same 1.5.
        return localized(w.value < 0 ? QStringLiteral("sequence.warning.promptEarly")
                                     : QStringLiteral("sequence.warning.promptLate"),
                         locale)
            .arg(number(std::abs(w.value), 1));
    }
    return {};
}

// The words come back as a string and are not spoken here, so summary() can show exactly what will
// be heard.
QString spokenPrompt(const VoicePrompt& prompt, const QString& locale) {
    switch (prompt.kind) {
    case VoicePrompt::Kind::filtersOff:
        // The two filter prompts use the announcer's keys and not sequence keys of their own, so
        // one translation serves both.
        return localized(QStringLiteral("announcer.filtersOff"), locale);
    case VoicePrompt::Kind::filtersOn:
        return localized(QStringLiteral("announcer.filtersOn"), locale);
    case VoicePrompt::Kind::event:
        return eventName(prompt.event, locale);
    case VoicePrompt::Kind::eventIn:
        // Event and amount are filled in one call, the event as the first marker and the amount as
        // the second. For c2 with 10 seconds, eventName() and amount() supply the two parts of
        // "Second contact in 10 seconds".
        return localized(QStringLiteral("sequence.voice.in"), locale)
            .arg(eventName(prompt.event, locale), amount(prompt, locale));
    case VoicePrompt::Kind::eventPlus:
        return localized(QStringLiteral("sequence.voice.plus"), locale)
            .arg(eventName(prompt.event, locale), amount(prompt, locale));
    }
    return {};
}

// Builds the line from up to three parts: what the command does, the script's description, and the
// place in a series. Each part is left out when it has nothing to say, and a command that neither
// takes a picture nor speaks is shown by its description alone.
QString summary(const PlannedCommand& command, const QString& locale) {
    QString what;
    if (command.takesPicture()) {
        const Exposure& e = command.exposure;
        // The first call fills the shutter and aperture texts together; the ISO value then takes
        // the one marker left.
        what = QStringLiteral("%1 s f/%2 ISO %3")
                   .arg(QString::fromStdString(ScriptText::shutterText(e.shutterSeconds)),
                        QString::fromStdString(ScriptText::fNumberText(e.fNumber)))
                   .arg(e.iso);
    } else if (command.kind == ScriptCommandKind::voicePrompt) {
        what = QStringLiteral("“%1”").arg(spokenPrompt(command.voice, locale));
    }
    const QString description = QString::fromStdString(command.description);
    // The dash is a separator between two parts, so it is added only when something stands before
    // the description.
    if (!description.isEmpty())
        what += what.isEmpty() ? description : QStringLiteral(" — ") + description;
    // A shots count of 0 means the command is not part of a series. With shot 2 and shots 5 the
    // translation receives 2 and then 5, as in "(2 of 5)".
    if (command.shots > 0)
        what += QLatin1Char(' ') + localized(QStringLiteral("sequence.shotOf"), locale)
                                       .arg(command.shot)
                                       .arg(command.shots);
    return what;
}

} // namespace SequenceTexts
