/*
 * Turns a sequence file into a document in stages: read the bytes, parse the script, plan it on
 * the eclipse's contacts, then check the plan for warnings. A stage that fails records its reason
 * and returns at once, so later fields keep their defaults. Both read overloads end in fromText,
 * which does the work from parsing on and needs no file.
 */
#include "app/sequence/run/SequenceDocument.h"

#include "app/eclipse/EclipseCatalog.h"
#include "app/location/LocationStore.h"
#include "app/sequence/SunAltitude.h"
#include "app/sequence/run/SequenceTexts.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/text/Localized.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

// The result is empty exactly when canRun() is true. Documents built here carry one kind of fault
// at most, since each stage returns on its own.
QStringList SequenceDocument::problems(const QString& locale) const {
    QStringList lines;
    if (!unreadable.isEmpty())
        lines << unreadable;
    for (const SequenceError& error : errors)
        lines << SequenceTexts::error(fileName, error, locale);
    if (noEclipse)
        lines << localized(QStringLiteral("sequence.noEclipse"), locale);
    return lines;
}

// Lists of 2, 0 and 1 warnings give 3.
int SequenceDocument::warningCount() const {
    int count = 0;
    for (const auto& list : warnings)
        count += static_cast<int>(list.size());
    return count;
}

SequenceDocument SequenceDocument::read(const QString& path, CorvexaViewModel& viewModel,
                                        const SequencePlanOptions& options) {
    const LocationStore::ObserverCoordinates at = viewModel.locationStore().observerCoordinates();
    Setting setting;
    setting.eclipse = viewModel.catalog().selectedEclipse();
    setting.circumstances = viewModel.circumstances();
    setting.latitude = at.latitude;
    setting.longitude = at.longitude;
    setting.elevationMeters = at.elevationMeters;
    return read(path, setting, viewModel.interfaceLocale(), options);
}

SequenceDocument SequenceDocument::read(const QString& path, const Setting& setting,
                                        const QString& locale, const SequencePlanOptions& options) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SequenceDocument document;
        document.path = path;
        document.fileName = QFileInfo(path).fileName();
        document.unreadable = localized(QStringLiteral("sequence.unreadable"), locale)
                                  .arg(document.fileName, file.errorString());
        return document;
    }
    // One byte past the limit tells a file that is too large from one that just fits.
    const QByteArray text = file.read(maxFileBytes + 1);
    // The limit is 1048576 bytes and the read asks for 1048577: a file of exactly the limit
    // passes, one byte more is refused, and the message states the limit as 1024.
    if (text.size() > maxFileBytes) {
        SequenceDocument document;
        document.path = path;
        document.fileName = QFileInfo(path).fileName();
        document.unreadable = localized(QStringLiteral("sequence.tooLarge"), locale)
                                  .arg(document.fileName)
                                  .arg(maxFileBytes / 1024);
        return document;
    }
    return fromText(text, path, setting, options);
}

// Looks at the plan, not the script, so a document whose planning never succeeded answers false
// even if its text has prompts.
bool SequenceDocument::hasVoicePrompts() const {
    return std::any_of(plan.begin(), plan.end(), [](const PlannedCommand& command) {
        return command.kind == ScriptCommandKind::voicePrompt;
    });
}

SequenceDocument SequenceDocument::fromText(const QByteArray& text, const QString& path,
                                            const Setting& setting,
                                            const SequencePlanOptions& options) {
    SequenceDocument document;
    document.path = path;
    document.fileName = QFileInfo(path).fileName();
    // The view borrows the bytes of text, which stay alive for the whole call.
    auto parsed = parseSequenceScript(std::string_view(text.constData(), std::size_t(text.size())));
    if (auto* errors = std::get_if<std::vector<SequenceError>>(&parsed)) {
        document.errors = std::move(*errors);
        return document;
    }
    document.script = std::move(std::get<SequenceScript>(parsed));
    // Tested after parsing, so syntax errors are reported even where no eclipse is seen, and the
    // script is kept without a plan.
    if (!setting.circumstances) {
        document.noEclipse = true;
        return document;
    }
    const SequenceContacts contacts = SequenceContacts::from(*setting.circumstances);
    auto planned = planSequence(document.script, contacts, options);
    // Planning can fail on a script that parsed well; the script then stays filled and the plan
    // empty.
    if (auto* errors = std::get_if<std::vector<SequenceError>>(&planned)) {
        document.errors = std::move(*errors);
        return document;
    }
    document.plan = std::move(std::get<std::vector<PlannedCommand>>(planned));
    // Circumstances may be set without eclipse elements. The check then gets a default-constructed
    // sun function.
    const SunAltitude sun =
        setting.eclipse
            ? sunAltitudeFunction(*setting.eclipse,
                                  {setting.latitude, setting.longitude, setting.elevationMeters})
            : SunAltitude();
    document.warnings =
        checkSequence(document.script, document.plan, contacts, sun, options.shotIntervalSeconds);
    return document;
}
