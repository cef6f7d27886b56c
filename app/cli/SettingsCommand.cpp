// corvexa-cli settings: reads and writes the application's own settings store, for headless
// set-up and for checks. Only keys the application reads are accepted, each with its kind.
#include "app/cli/CliCommand.h"
#include "app/state/SettingsKeys.h"
#include "app/state/SettingsText.h"
#include "platform/settings/SettingsStore.h"

namespace {

const QString usage = QStringLiteral("list | get KEY | set KEY VALUE | remove KEY");

// Looks the name up and, when it is not found, prints the error itself, so a caller that gets an
// empty result only has to return 2 and must not report the key again.
std::optional<SettingsKeyInfo> knownKey(const QString& name) {
    if (auto info = SettingsKeys::find(name))
        return info;
    Cli::error(QStringLiteral("settings: \"%1\" is not a key the application reads "
                              "(see corvexa-cli settings list)")
                   .arg(name));
    return std::nullopt;
}

// Keeps each entry of the list on one row. Each line break character becomes a space of its own,
// so "a\r\nb" is shown as "a", two spaces and "b".
QString oneLine(QString text) {
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
}

// 0, or 1 when the change did not reach the settings file, after one line on standard error
// unless the file's problem has been said already.
int reportWriteFailure(const SettingsStore& store) {
    if (!store.writeFailed())
        return 0;
    if (store.fileProblem().isEmpty())
        Cli::error(QStringLiteral("settings: cannot write the settings file; nothing was changed"));
    return 1;
}

// Goes through the known keys first, set or not, then through the names in the store that have no
// known kind, so leftovers in the file show up too.
int list(SettingsStore& store) {
    for (const SettingsKeyInfo& key : SettingsKeys::all()) {
        QString shown = QStringLiteral("(not set)");
        // An empty result from read() covers both a missing value and one of the wrong kind;
        // hasValue() tells the two apart, here and in get().
        if (auto text = SettingsText::read(store, key))
            shown = oneLine(*text);
        else if (store.hasValue(key.name))
            shown = QStringLiteral("(a value of another kind; read as not set)");
        Cli::print(
            QStringLiteral("%1\t%2\t%3").arg(key.name, SettingsKeys::kindName(key.kind), shown));
    }
    for (const QString& name : store.keys()) {
        if (!SettingsKeys::kindOf(name))
            Cli::print(QStringLiteral("%1\tunknown\t(not read by the application)").arg(name));
    }
    return 0;
}

// Exits with 0 and the text exactly as read, line breaks included, with 1 when the application
// would see no value, and with 2 for an unknown key.
int get(SettingsStore& store, const QString& name) {
    const auto key = knownKey(name);
    if (!key)
        return 2;
    if (auto text = SettingsText::read(store, *key)) {
        Cli::print(*text);
        return 0;
    }
    Cli::error(store.hasValue(name)
                   ? QStringLiteral("settings: %1 holds a value of another kind than %2; the "
                                    "application reads it as not set")
                         .arg(name, SettingsKeys::kindName(key->kind))
                   : QStringLiteral("settings: %1 is not set").arg(name));
    return 1;
}

int set(SettingsStore& store, const QString& name, const QString& text) {
    const auto key = knownKey(name);
    if (!key)
        return 2;
    // An empty list of choices leaves the decision to parse(). Otherwise the text must equal one
    // of them exactly, letter case included.
    if (!key->choices.isEmpty() && !key->choices.contains(text)) {
        Cli::error(QStringLiteral("settings: %1 takes one of: %2")
                       .arg(name, key->choices.join(QStringLiteral(", "))));
        return 2;
    }
    // The result holds either a QString with the reason for refusal or the value to store. The
    // refusal has to return before write(), because std::get below throws if there is no value.
    auto parsed = SettingsText::parse(key->kind, text);
    if (auto* reason = std::get_if<QString>(&parsed)) {
        Cli::error(QStringLiteral("settings: %1 (%2) %3")
                       .arg(name, SettingsKeys::kindName(key->kind), *reason));
        return 2;
    }
    SettingsText::write(store, name, std::get<SettingsValue>(parsed));
    return reportWriteFailure(store);
}

// Takes known keys only, so a name that list shows as unknown is refused here with 2.
int remove(SettingsStore& store, const QString& name) {
    if (!knownKey(name))
        return 2;
    store.remove(name);
    return reportWriteFailure(store);
}

// With no arguments, value(0) gives an empty string instead of failing, and the call ends at the
// usage line. The counts are exact: a value with spaces must be quoted, since "set KEY two words"
// has four arguments and is refused.
int run(const QStringList& arguments) {
    SettingsStore& store = SettingsStore::standard();
    const QString action = arguments.value(0);
    const qsizetype count = arguments.size();
    if (action == QLatin1String("list") && count == 1)
        return list(store);
    if (action == QLatin1String("get") && count == 2)
        return get(store, arguments[1]);
    if (action == QLatin1String("set") && count == 3)
        return set(store, arguments[1], arguments[2]);
    if (action == QLatin1String("remove") && count == 2)
        return remove(store, arguments[1]);
    Cli::error(QStringLiteral("usage: corvexa-cli settings %1").arg(usage));
    return 2;
}

} // namespace

// The empty braces are the option list: run() takes its arguments by position and uses no option
// parser.
QList<CliCommand> settingsCommands() {
    return {{QStringLiteral("settings"),
             usage,
             QStringLiteral("Reads and writes the settings of the application; only keys it "
                            "reads are accepted, each with its kind."),
             {},
             run}};
}
