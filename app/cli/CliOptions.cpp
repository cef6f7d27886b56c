#include "app/cli/CliOptions.h"

#include "app/cli/CliCommand.h"

namespace Cli {

bool parseOptions(QCommandLineParser& parser, const QString& command, const QStringList& arguments) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(QStringList{QStringLiteral("corvexa-cli ") + command} + arguments)) {
        error(QStringLiteral("corvexa-cli %1: %2").arg(command, parser.errorText()));
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        error(QStringLiteral("corvexa-cli %1: unexpected argument \"%2\"")
                  .arg(command, parser.positionalArguments().first()));
        return false;
    }
    return true;
}

const EclipseElements* findEclipse(const std::vector<EclipseElements>& eclipses,
                                   const QString& wanted) {
    for (const EclipseElements& e : eclipses) {
        if (QString::fromStdString(e.id).compare(wanted, Qt::CaseInsensitive) == 0)
            return &e;
    }
    for (const EclipseElements& e : eclipses) {
        if (QString::fromStdString(e.date) == wanted)
            return &e;
    }
    return nullptr;
}

} // namespace Cli
