#include "app/eclipse/EclipseCatalogFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <cmath>
#include <limits>
#include <optional>

namespace EclipseCatalogFile {

namespace {

const QString failurePrefix = QStringLiteral("EclipseCatalog: failed to load eclipse data: ");

// Far beyond every real element (coefficients, magnitudes, tangents are below a thousand), yet
// small enough that no arithmetic on them overflows.
constexpr double largestNumber = 1e6;
// ΔT stays within a day for any era an eclipse catalog covers; t0 is an hour of its date, at
// most a day past it.
constexpr double largestDeltaTSeconds = 86400;
constexpr double largestHour = 48;

// Far more than any catalog of eclipses needs; a larger file is not one (or never ends).
constexpr qint64 largestFileSize = 16 * 1024 * 1024;

// Decoding stops at the first fault; the fault's text names the entry and the key.
struct Fault {
    QString description;
};

class EntryReader {
  public:
    EntryReader(const QJsonObject& object, QString where)
        : m_object(object), m_where(std::move(where)) {}

    std::optional<Fault> fault() const { return m_fault; }

    std::string text(const QString& key) {
        const QJsonValue value = required(key);
        if (m_fault)
            return {};
        if (!value.isString())
            return fail(key, "is not a string"), std::string();
        return value.toString().toStdString();
    }

    // A number no larger in magnitude than `limit`: a value far past anything an eclipse
    // has would turn every time computed from it into nonsense.
    double real(const QString& key, double limit = largestNumber) {
        const QJsonValue value = required(key);
        if (m_fault)
            return 0;
        if (!value.isDouble())
            return fail(key, "is not a number"), 0.0;
        if (!(std::fabs(value.toDouble()) <= limit))
            return fail(key, "is out of range"), 0.0;
        return value.toDouble();
    }

    // Missing or null is absent; anything else must be a whole number that fits an int.
    std::optional<int> optionalInteger(const QString& key) {
        const QJsonValue value = m_object.value(key);
        if (m_fault || value.isUndefined() || value.isNull())
            return std::nullopt;
        const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
        if (!value.isDouble() || number != std::trunc(number) ||
            number < double(std::numeric_limits<int>::min()) ||
            number > double(std::numeric_limits<int>::max()))
            return fail(key, "is not an integer"), std::nullopt;
        return int(number);
    }

    // Missing or null is absent; anything else must be a number from `lowest` to `highest`.
    std::optional<double> optionalReal(const QString& key, double lowest, double highest) {
        const QJsonValue value = m_object.value(key);
        if (m_fault || value.isUndefined() || value.isNull())
            return std::nullopt;
        if (!value.isDouble())
            return fail(key, "is not a number"), std::nullopt;
        if (!(value.toDouble() >= lowest && value.toDouble() <= highest))
            return fail(key, "is out of range"), std::nullopt;
        return value.toDouble();
    }

    // A list of numbers, padded with zeros to the four coefficients the solver reads.
    std::vector<double> coefficients(const QString& key) {
        const QJsonValue value = required(key);
        if (m_fault)
            return {};
        if (!value.isArray())
            return fail(key, "is not an array"), std::vector<double>();
        std::vector<double> numbers;
        for (const QJsonValue element : value.toArray()) {
            if (!element.isDouble())
                return fail(key, "holds something that is not a number"), std::vector<double>();
            if (!(std::fabs(element.toDouble()) <= largestNumber))
                return fail(key, "holds a number out of range"), std::vector<double>();
            numbers.push_back(element.toDouble());
        }
        if (numbers.size() < 4)
            numbers.resize(4, 0.0);
        return numbers;
    }

    QJsonObject object(const QString& key) {
        const QJsonValue value = required(key);
        if (m_fault)
            return {};
        if (!value.isObject())
            return fail(key, "is not an object"), QJsonObject();
        return value.toObject();
    }

    void adopt(const std::optional<Fault>& fault) {
        if (!m_fault)
            m_fault = fault;
    }

  private:
    QJsonValue required(const QString& key) {
        if (m_fault)
            return {};
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined())
            fail(key, "is missing");
        return value;
    }

    void fail(const QString& key, const char* problem) {
        if (!m_fault)
            m_fault = Fault{
                QStringLiteral("%1: key \"%2\" %3").arg(m_where, key, QLatin1String(problem))};
    }

    QJsonObject m_object;
    QString m_where;
    std::optional<Fault> m_fault;
};

std::variant<EclipseElements, Fault> decodeEntry(const QJsonValue& value, qsizetype index) {
    const QString where = QStringLiteral("entry %1").arg(index + 1);
    if (!value.isObject())
        return Fault{where + QStringLiteral(" is not an object")};
    EntryReader entry(value.toObject(), where);

    EclipseElements e;
    e.id = entry.text("id");
    e.date = entry.text("date");
    e.type = entry.text("type");
    e.sarosSeries = entry.optionalInteger("saros_series");
    e.sarosMember = entry.optionalInteger("saros_member");
    e.sarosTotal = entry.optionalInteger("saros_total");
    e.globalMagnitude = entry.real("global_magnitude");
    e.gamma = entry.real("gamma");
    e.deltaTSeconds = entry.real("delta_t_seconds", largestDeltaTSeconds);
    // An uncertainty is a spread: below zero it is no number a note could show.
    e.deltaTUncertaintySeconds =
        entry.optionalReal("delta_t_uncertainty_seconds", 0, largestDeltaTSeconds);

    EntryReader t0(entry.object("t0_tdt"), where + QStringLiteral(" t0_tdt"));
    if (!entry.fault()) {
        e.t0.date = t0.text("date");
        e.t0.hour = t0.real("hour", largestHour);
        entry.adopt(t0.fault());
    }

    EntryReader series(entry.object("coefficients"), where + QStringLiteral(" coefficients"));
    if (!entry.fault()) {
        e.coefficients.x = series.coefficients("x");
        e.coefficients.y = series.coefficients("y");
        e.coefficients.d = series.coefficients("d");
        e.coefficients.l1 = series.coefficients("l1");
        e.coefficients.l2 = series.coefficients("l2");
        e.coefficients.mu = series.coefficients("mu");
        entry.adopt(series.fault());
    }

    e.tanF1 = entry.real("tan_f1");
    e.tanF2 = entry.real("tan_f2");
    e.sourceURL = entry.text("source_url");
    e.orthographicMapURL = entry.text("orthographic_map_url");
    e.animatedMapURL = entry.text("animated_map_url");
    e.googleMapURL = entry.text("google_map_url");

    if (auto fault = entry.fault())
        return *fault;
    return e;
}

} // namespace

LoadResult decode(const QByteArray& bytes) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return LoadError{failurePrefix + QStringLiteral("malformed JSON at byte %1: %2")
                                             .arg(parseError.offset)
                                             .arg(parseError.errorString())};
    if (!document.isArray())
        return LoadError{failurePrefix + QStringLiteral("the file is not a JSON array of entries")};

    const QJsonArray array = document.array();
    std::vector<EclipseElements> entries;
    entries.reserve(std::size_t(array.size()));
    for (qsizetype index = 0; index < array.size(); ++index) {
        auto decoded = decodeEntry(array.at(index), index);
        if (auto* fault = std::get_if<Fault>(&decoded))
            return LoadError{failurePrefix + fault->description};
        entries.push_back(std::move(std::get<EclipseElements>(decoded)));
    }
    return entries;
}

LoadResult loadBuiltIn() {
    QFile file(QStringLiteral(":/") + QLatin1String(builtInFileName));
    if (!file.exists())
        return LoadError{QStringLiteral(
            "EclipseCatalog: could not find eclipses_2020_2050.json in the app bundle")};
    if (!file.open(QIODevice::ReadOnly))
        return LoadError{failurePrefix + file.errorString()};
    return decode(file.readAll());
}

LoadResult loadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LoadError{failurePrefix +
                         QStringLiteral("cannot read %1: %2").arg(path, file.errorString())};
    // Read with a bound: a device or pipe (/dev/zero) has no size to check first.
    const QByteArray bytes = file.read(largestFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return LoadError{failurePrefix +
                         QStringLiteral("cannot read %1: %2").arg(path, file.errorString())};
    if (bytes.size() > largestFileSize)
        return LoadError{failurePrefix + QStringLiteral("%1 is larger than %2 MB")
                                             .arg(path)
                                             .arg(largestFileSize / (1024 * 1024))};
    return decode(bytes);
}

} // namespace EclipseCatalogFile
