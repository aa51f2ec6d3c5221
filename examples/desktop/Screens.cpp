#include "Screens.h"

#include <QDir>
#include <QWidget>

#include <cstdio>

#include "ui/ProgressMessages.h"

namespace lumar::demo {
namespace {
QString gFolder = QStringLiteral("out/screens");
}

void SetScreensFolder(const QString& folder) { gFolder = folder; }

void Screenshot(QWidget& window, const QString& name) {
    // Two passes: the first delivers what is posted, the second the
    // repaints that caused.
    ProcessMessagesNow();
    ProcessMessagesNow();
    const QString file = QDir(gFolder).filePath(name + QStringLiteral(".png"));
    if (!window.grab().save(file))
        std::fprintf(stderr, "lumar-desktop-demo: cannot write %s\n", qPrintable(file));
    else
        std::printf("demo: screenshot %s\n", qPrintable(file));
}

}  // namespace lumar::demo
