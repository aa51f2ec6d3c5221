// lumar-desktop-demo: shows the desktop windows at work and writes a
// screenshot of each state into a folder, so a person can look at them
// without a display. Unattended: the stop question and the pickers are
// answered by a script, and the progress window's button is pressed by the
// program.
//
// Usage: lumar-desktop-demo [SCREENS_DIR [OUTPUT_DIR [DATABASE]]]
// (defaults: out/screens, out, the bundled sample database). Runs on Qt's
// offscreen platform unless QT_QPA_PLATFORM names another.

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <string>

#include "Screens.h"
#include "platform/rtl/Exceptions.h"

using namespace lumar;

namespace {

QtMessageHandler gStandardHandler = nullptr;

// Qt's remarks that only say the demo runs without a desktop session.
void QuietAboutTheMissingDesktop(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
        message.contains(QStringLiteral("does not support propagateSizeHints")))
        return;
    if (gStandardHandler) gStandardHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    gStandardHandler = qInstallMessageHandler(QuietAboutTheMissingDesktop);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QString screens = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("out/screens");
    const std::string output = argc > 2 ? argv[2] : "out";
    const std::string database = argc > 3 ? argv[3] : LUMAR_SAMPLE_DB;
    QDir().mkpath(screens);
    QDir().mkpath(QString::fromStdString(output));
    demo::SetScreensFolder(screens);
    try {
        demo::RunProgressDemo(database, output);
        demo::RunColorPickerDemo();
        demo::RunPreviewGallery();
        demo::RunDialogDemo(database, output);
    } catch (const Exception& e) {
        std::fprintf(stderr, "lumar-desktop-demo: %s\n", e.Message().c_str());
        return 1;
    }
    return 0;
}
