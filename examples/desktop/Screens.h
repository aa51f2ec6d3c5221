#pragma once
// Screenshots of the demo's windows.

#include <QString>

class QWidget;

namespace lumar::demo {

// Lets pending events run (repaints included) and writes what `window`
// shows as SCREENS/name.png.
void Screenshot(QWidget& window, const QString& name);
void SetScreensFolder(const QString& folder);

// The parts of the demo.
void RunProgressDemo(const std::string& database, const std::string& outputFolder);
void RunDialogDemo(const std::string& database, const std::string& outputFolder);
void RunColorPickerDemo();
void RunPreviewGallery();

}  // namespace lumar::demo
