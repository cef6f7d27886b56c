#include "app/cli/CliHelp.h"

#include <QRegularExpression>
#include <algorithm>

namespace CliHelp {

namespace {

constexpr qsizetype lineWidth = 79;
constexpr qsizetype widestOptionColumn = 28;

const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Show this help and exit."));

QString dashed(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// "-k, --kind KIND"
QString optionTerm(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << dashed(name);
    QString term = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        term += QLatin1Char(' ') + option.valueName();
    return term;
}

// Words of `text` on lines of at most `width` characters.
QStringList wrapped(const QString& text, qsizetype width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Terms in a column, their descriptions wrapped beside them.
QString table(const QList<std::pair<QString, QString>>& rows) {
    qsizetype column = 0;
    for (const auto& [term, description] : rows)
        column = std::max(column, std::min(term.size(), widestOptionColumn));
    column += 4;
    QString text;
    for (const auto& [term, description] : rows) {
        QString line = QStringLiteral("  ") + term;
        const QStringList lines = wrapped(description, lineWidth - column);
        if (line.size() + 2 > column && !lines.isEmpty()) {
            text += line + QLatin1Char('\n');
            line.clear();
        }
        for (const QString& piece : lines) {
            text += line.leftJustified(column) + piece + QLatin1Char('\n');
            line.clear();
        }
        if (lines.isEmpty())
            text += line + QLatin1Char('\n');
    }
    return text;
}

// Text as roff prints it: backslashes and hyphens escaped, no line read as a request.
QString roff(QString text) {
    text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    text.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('\'')))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

// A usage line in roff: options bold, the values to replace (upper-case words) italic.
QString roffUsage(const QString& usage) {
    static const QRegularExpression pieces(QStringLiteral("(--?[a-z][a-z-]*)|([A-Z][A-Z_]*)"));
    QString text;
    qsizetype at = 0;
    for (auto match = pieces.globalMatch(usage); match.hasNext();) {
        const QRegularExpressionMatch piece = match.next();
        text += roff(usage.mid(at, piece.capturedStart() - at));
        text += (piece.capturedLength(1) > 0 ? QStringLiteral("\\fB") : QStringLiteral("\\fI")) +
                roff(piece.captured()) + QStringLiteral("\\fR");
        at = piece.capturedEnd();
    }
    return text + roff(usage.mid(at));
}

} // namespace

bool requested(const CliCommand& command, const QStringList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            return false;
        if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2)
            continue;
        QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const bool hasValue = name.contains(QLatin1Char('='));
        name = name.section(QLatin1Char('='), 0, 0);
        if (helpOption.names().contains(name))
            return true;
        const auto declared = std::find_if(
            command.options.begin(), command.options.end(),
            [&name](const QCommandLineOption& option) { return option.names().contains(name); });
        if (declared != command.options.end() && !declared->valueName().isEmpty() && !hasValue)
            ++i; // its value, whatever it reads
    }
    return false;
}

QString commandHelp(const CliCommand& command) {
    QString text = QStringLiteral("Usage: corvexa-cli %1 %2\n\n").arg(command.name, command.usage);
    text += wrapped(command.summary, lineWidth).join(QLatin1Char('\n')) +
            QStringLiteral("\n\nOptions:\n");
    QList<std::pair<QString, QString>> rows;
    for (const QCommandLineOption& option : command.options + QList{helpOption})
        rows.append({optionTerm(option), option.description()});
    return text + table(rows);
}

QString programHelp(const QList<CliCommand>& commands) {
    QString text = QStringLiteral("Usage: corvexa-cli COMMAND [OPTIONS]\n\n"
                                  "Solar eclipse local circumstances, countdowns and settings "
                                  "without a window.\n\nCommands:\n");
    QList<std::pair<QString, QString>> rows;
    for (const CliCommand& command : commands)
        rows.append({command.name, command.summary});
    text += table(rows);
    text += QStringLiteral("\n\"corvexa-cli COMMAND --help\" shows a command's usage and "
                           "options.\n\nOptions:\n");
    return text + table({{QStringLiteral("-h, --help"), QStringLiteral("Show this help.")},
                         {QStringLiteral("-v, --version"), QStringLiteral("Show the version.")}});
}

QString manualCommands(const QList<CliCommand>& commands) {
    QString text;
    for (const CliCommand& command : commands) {
        text += QStringLiteral(".TP\n\\fB%1\\fR %2\n%3\n")
                    .arg(roff(command.name), roffUsage(command.usage), roff(command.summary));
        if (command.options.isEmpty())
            continue;
        text += QStringLiteral(".RS\n");
        for (const QCommandLineOption& option : command.options) {
            QStringList names;
            for (const QString& name : option.names())
                names << QStringLiteral("\\fB%1\\fR").arg(roff(dashed(name)));
            QString term = names.join(QStringLiteral(", "));
            if (!option.valueName().isEmpty())
                term += QStringLiteral(" \\fI%1\\fR").arg(roff(option.valueName()));
            text += QStringLiteral(".TP\n%1\n%2\n").arg(term, roff(option.description()));
        }
        text += QStringLiteral(".RE\n");
    }
    return text;
}

} // namespace CliHelp
