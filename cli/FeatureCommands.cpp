/*
 * Implements the feature commands on one opened camera. features lists the camera's feature tree,
 * filtered by visibility and by a filter expression, as indented text lines under category headers
 * and as a JSON list. get reads the named features, set writes FEATURE=VALUE pairs in order and
 * reports what the camera took, and run executes a command feature and polls until it reports done
 * or a timeout passes. Each command checks its words before opening the camera through
 * CameraCatalog and OpenedCamera. Reading, writing and formatting are left to FeatureText.
 */
#include "FeatureCommands.h"

#include "CameraCatalog.h"
#include "CliError.h"
#include "FeatureText.h"
#include "FilterExpression.h"
#include "Invocation.h"
#include "OpenedCamera.h"
#include "Output.h"
#include "SdkSession.h"

#include <QElapsedTimer>
#include <QThread>

namespace FeatureCommands
{
namespace
{
// Seconds that run waits for a command when no --timeout is given.
constexpr double kDefaultCommandTimeout = 10.0;
// Sleep between two done checks in run.
constexpr unsigned long kCommandPollMs = 10;

// Without --visibility the limit is guru, so every visible level is listed. The result serves as
// an upper bound that features compares with `>`.
LyrApi::LyrFeatureVisibilityType visibilityLimit(const Invocation& invocation)
{
    const QString sLevel = invocation.option(QStringLiteral("visibility"), QStringLiteral("guru"));
    if (sLevel == QLatin1String("beginner"))
    {
        return LyrApi::LyrFeatureVisibilityBeginner;
    }
    if (sLevel == QLatin1String("expert"))
    {
        return LyrApi::LyrFeatureVisibilityExpert;
    }
    if (sLevel == QLatin1String("guru"))
    {
        return LyrApi::LyrFeatureVisibilityGuru;
    }
    throw CliError::usage(QStringLiteral("--visibility must be beginner, expert or guru, not '%1'").arg(sLevel));
}

// A feature is shown when its name, its display name or its category's name matches, as the
// viewer's tree shows the features under a matching category.
bool matches(const QRegExp& filter, const LyrApi::FeaturePtr& feature, const FeatureText::Description& description)
{
    // An empty expression matches every feature.
    if (filter.isEmpty())
    {
        return true;
    }
    std::string sDisplayName;
    // A failed display name lookup leaves the name empty, so only the other two names can match.
    static_cast<void>(feature->GetDisplayName(sDisplayName));
    // Only the innermost category is tested: "Root/Acquisition/Trigger" is tested as "Trigger".
    const QString sCategory = description.sCategory.section(QLatin1Char('/'), -1);
    return description.sName.contains(filter) || QString::fromStdString(sDisplayName).contains(filter)
           || (!sCategory.isEmpty() && sCategory.contains(filter));
}
} // namespace

void features(SdkSession& sdk, const Invocation& invocation, Output& output)
{
    // More than two words are passed to the two-word check to report them. The next line then
    // requires at least the camera.
    if (invocation.arguments.size() > 2)
    {
        invocation.expectArguments(2);
    }
    invocation.expectArguments(1, true);
    const LyrApi::LyrFeatureVisibilityType limit = visibilityLimit(invocation);
    // value(1) gives an empty string when no filter word is given.
    const QRegExp filter = FilterExpression::fromText(invocation.arguments.value(1));
    if (!filter.isValid())
    {
        // The filter is checked before the camera is opened.
        throw CliError::usage(QStringLiteral("'%1' is no valid filter: %2").arg(invocation.arguments[1], filter.errorString()));
    }
    CameraCatalog catalog(sdk.system());
    const OpenedCamera camera(catalog.find(invocation.arguments[0]), invocation.access);
    LyrApi::FeaturePtrVector all;
    checkSdk(camera.camera()->GetFeatures(all), QStringLiteral("Cannot list the features of %1").arg(camera.id()));
    nlohmann::json list = nlohmann::json::array();
    QString sLastCategory;
    for (const LyrApi::FeaturePtr& feature : all)
    {
        const FeatureText::Description description = FeatureText::describe(feature);
        // Features below beginner visibility or above the chosen limit are skipped, as are those
        // no name matches.
        if (description.visibility < LyrApi::LyrFeatureVisibilityBeginner || description.visibility > limit
            || !matches(filter, feature, description))
        {
            continue;
        }
        QString sValue;
        nlohmann::json value = nullptr;
        // Commands and unreadable features get no value. Their JSON value stays null.
        if (description.bReadable && description.type != LyrApi::LyrFeatureDataCommand)
        {
            try
            {
                sValue = FeatureText::valueText(feature, description);
                value = FeatureText::valueJson(feature, description);
            }
            catch (const CliError&)
            {
                sValue = QStringLiteral("(unreadable)");
            }
        }
        const QString sRange = FeatureText::rangeText(feature, description);
        // A header is printed whenever the category differs from the previous feature's. Features
        // that are not grouped by category in GetFeatures therefore repeat a header.
        if (description.sCategory != sLastCategory)
        {
            output.line(description.sCategory.isEmpty() ? QStringLiteral("/") : description.sCategory);
            sLastCategory = description.sCategory;
        }
        // A line reads, for example, "  Gain  float  RW  = 2.5 dB  [0..24]". The value, unit and
        // range parts are left out when they are empty.
        QString sLine = QStringLiteral("  %1  %2  %3").arg(description.sName, FeatureText::typeName(description.type),
                                                            FeatureText::accessName(description));
        if (!sValue.isEmpty())
        {
            sLine += QStringLiteral("  = ") + sValue;
        }
        if (!description.sUnit.isEmpty())
        {
            sLine += QStringLiteral(" ") + description.sUnit;
        }
        if (!sRange.isEmpty())
        {
            sLine += QStringLiteral("  [%1]").arg(sRange);
        }
        output.line(sLine);
        list.push_back({{"category", description.sCategory.toStdString()},
                        {"name", description.sName.toStdString()},
                        {"type", FeatureText::typeName(description.type).toStdString()},
                        {"access", FeatureText::accessName(description).toStdString()},
                        {"value", value},
                        {"unit", description.sUnit.toStdString()},
                        {"range", sRange.toStdString()}});
    }
    output.document()["camera"] = camera.id().toStdString();
    output.document()["features"] = list;
}

void get(SdkSession& sdk, const Invocation& invocation, Output& output)
{
    // At least the camera and one feature name are needed. Features are read in the order given,
    // and the first failure throws.
    invocation.expectArguments(2, true);
    CameraCatalog catalog(sdk.system());
    const OpenedCamera camera(catalog.find(invocation.arguments[0]), invocation.access);
    nlohmann::json values = nlohmann::json::object();
    for (const QString& sName : invocation.arguments.mid(1))
    {
        const LyrApi::FeaturePtr feature = camera.feature(sName);
        const FeatureText::Description description = FeatureText::describe(feature);
        output.line(sName + QLatin1Char('=') + FeatureText::valueText(feature, description));
        values[sName.toStdString()] = FeatureText::valueJson(feature, description);
    }
    output.document()["camera"] = camera.id().toStdString();
    output.document()["values"] = values;
}

// All assignments are split before the camera is opened, so one malformed pair means nothing is
// written.
void set(SdkSession& sdk, const Invocation& invocation, Output& output)
{
    invocation.expectArguments(2, true);
    QList<QPair<QString, QString>> assignments;
    for (const QString& sAssignment : invocation.arguments.mid(1))
    {
        const int nEquals = sAssignment.indexOf(QLatin1Char('='));
        // A position of -1 means no '=', and 0 means an empty name: "=5" is refused. "Name="
        // passes with an empty value.
        if (nEquals <= 0)
        {
            throw CliError::usage(QStringLiteral("'%1' is no FEATURE=VALUE").arg(sAssignment));
        }
        assignments.append(qMakePair(sAssignment.left(nEquals), sAssignment.mid(nEquals + 1)));
    }
    CameraCatalog catalog(sdk.system());
    const OpenedCamera camera(catalog.find(invocation.arguments[0]), invocation.access);
    nlohmann::json values = nlohmann::json::object();
    QStringList written;
    for (const auto& assignment : assignments)
    {
        try
        {
            const LyrApi::FeaturePtr feature = camera.feature(assignment.first);
            const FeatureText::Description description = FeatureText::describe(feature);
            // write reads the value back and throws when the camera kept another one, so sTaken is
            // what the camera holds.
            FeatureText::write(feature, description, assignment.second);
            const QString sTaken = FeatureText::valueText(feature, description);
            output.line(assignment.first + QLatin1Char('=') + sTaken);
            values[assignment.first.toStdString()] = FeatureText::valueJson(feature, description);
            written.append(assignment.first + QLatin1Char('=') + sTaken);
        }
        catch (const CliError& error)
        {
            // A failure on the first pair is rethrown unchanged. A later failure keeps its exit
            // and SDK codes and adds the pairs already applied, since those stay on the camera,
            // for example " (written before: Gain=2, Width=640)".
            if (written.isEmpty())
            {
                throw;
            }
            throw CliError(error.exitCode(),
                           error.text() + QStringLiteral(" (written before: %1)").arg(written.join(QStringLiteral(", "))),
                           error.sdkCode());
        }
    }
    output.document()["camera"] = camera.id().toStdString();
    output.document()["values"] = values;
}

void run(SdkSession& sdk, const Invocation& invocation, Output& output)
{
    // Exactly the camera and the command name.
    invocation.expectArguments(2);
    const double dTimeout = invocation.secondsOption(QStringLiteral("timeout"), kDefaultCommandTimeout);
    CameraCatalog catalog(sdk.system());
    const OpenedCamera camera(catalog.find(invocation.arguments[0]), invocation.access);
    const QString& sName = invocation.arguments[1];
    const LyrApi::FeaturePtr feature = camera.feature(sName);
    // Only command features may be run. Any other type is refused before anything is executed.
    if (FeatureText::describe(feature).type != LyrApi::LyrFeatureDataCommand)
    {
        throw CliError::usage(QStringLiteral("%1 is no command feature; 'lyr set' writes it").arg(sName));
    }
    // The timer starts before RunCommand, so the timeout covers the run call itself.
    QElapsedTimer timer;
    timer.start();
    checkSdk(feature->RunCommand(), QStringLiteral("Cannot run %1").arg(sName));
    bool bDone = false;
    // Done is asked at least once, even with a timeout of 0. The loop stops when the command is
    // done or the elapsed time exceeds the timeout: 10 s gives 10000 ms, which with 10 ms sleeps
    // is roughly 1000 polls.
    for (;;)
    {
        checkSdk(feature->IsCommandDone(bDone), QStringLiteral("Cannot tell whether %1 is done").arg(sName));
        if (bDone || timer.elapsed() > static_cast<qint64>(dTimeout * 1000.0))
        {
            break;
        }
        QThread::msleep(kCommandPollMs);
    }
    if (!bDone)
    {
        throw CliError::failed(QStringLiteral("%1 was not done after %2 s").arg(sName).arg(dTimeout), LyrErrorTimeout);
    }
    // elapsed() is read again for the text and for the JSON, so the two numbers can differ
    // slightly.
    output.line(QStringLiteral("%1 done after %2 ms").arg(sName).arg(timer.elapsed()));
    output.document()["camera"] = camera.id().toStdString();
    output.document()["command"] = sName.toStdString();
    output.document()["done"] = true;
    output.document()["milliseconds"] = timer.elapsed();
}
} // namespace FeatureCommands
