#pragma once

#include <QString>

class QWidget;

namespace widgets {

// Remembers, per user and between runs, each window's size and place and its grids' columns
// (widths, order, which are shown, the sort). The file lies in the user's own configuration folder,
// never beside the program, where the settings file is shared by every user of the machine.
// Windows and grids are known by their object names; a window without one is not remembered.
class WindowMemory
{
public:
    // "pencereler.ini" in the user's configuration folder of the program.
    static QString defaultFilePath();
    // Where windows are remembered; an empty path (the default, as in the tests) remembers nothing.
    static void setFilePath(const QString& path);
    static const QString& filePath();

    // Restores what is remembered of the window and its grids; false when nothing is remembered
    // of the window, which is then placed as on its first opening.
    static bool restore(QWidget* window);
    static void save(QWidget* window);
    // Every visible window, as the program ends.
    static void saveAll();
};

} // namespace widgets
