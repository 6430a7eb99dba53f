// svgraster <in.svg> <out.png> <width> <height>
//
// Renders an SVG at exactly the requested pixel size onto a transparent background and writes it
// as PNG. Any complaint of the SVG parser fails the run: an unsupported element or a broken
// reference would otherwise leave a silently incomplete picture in the program.

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <QSvgRenderer>
#include <QTextStream>

namespace
{
// Large enough for any splash picture, small enough that a typo cannot ask for gigabytes.
constexpr int kMaxSide = 4096;

QString g_svgComplaints;
QtMessageHandler g_previousHandler = nullptr;

void collectSvgComplaints(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && context.category != nullptr
        && QString::fromLatin1(context.category).startsWith(QLatin1String("qt.svg")))
    {
        g_svgComplaints += message + QLatin1Char('\n');
        return;
    }
    g_previousHandler(type, context, message);
}

int fail(const QString& message)
{
    QTextStream(stderr) << "svgraster: " << message << '\n';
    return 1;
}

bool parseSide(const QString& text, int& side)
{
    bool ok = false;
    side = text.toInt(&ok);
    return ok && side > 0 && side <= kMaxSide;
}

bool writePng(const QImage& image, const QString& path, QString& error)
{
    // Written through a temporary file so that a failed run never leaves a truncated picture
    // that the build would take as up to date.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
    {
        error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(image))
    {
        error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
    {
        error = file.errorString();
        return false;
    }
    return true;
}
} // namespace

// Qt 5.15's offscreen platform plugin never frees its screen objects. The tool runs inside the
// build, so under the sanitizer build LeakSanitizer would fail the build over a leak we cannot
// fix; every other leak still fails it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

int main(int argc, char* argv[])
{
    // Runs inside the build, where there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    int width = 0;
    int height = 0;
    if (args.size() != 5 || !parseSide(args.at(3), width) || !parseSide(args.at(4), height))
    {
        QTextStream(stderr) << "usage: svgraster <in.svg> <out.png> <width> <height>  (sides 1.."
                            << kMaxSide << ")\n";
        return 2;
    }
    const QString input = args.at(1);
    const QString output = args.at(2);

    g_previousHandler = qInstallMessageHandler(collectSvgComplaints);
    QSvgRenderer renderer;
    const bool loaded = renderer.load(input);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (loaded)
    {
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter);
    }
    qInstallMessageHandler(g_previousHandler);

    if (!loaded)
        return fail(QStringLiteral("%1: not a readable SVG\n%2").arg(input, g_svgComplaints));
    if (!g_svgComplaints.isEmpty())
        return fail(QStringLiteral("%1:\n%2").arg(input, g_svgComplaints));

    QString error;
    if (!writePng(image, output, error))
        return fail(QStringLiteral("cannot write %1: %2").arg(output, error));
    return 0;
}
