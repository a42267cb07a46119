#pragma once

#include "mapping/MasterTables.h"

#include <functional>

class QWidget;

namespace mapping::gui {

// The commands both mapping windows run around their table's life, with what they ask and say.

// "Drop": asks with a sentence that says the table is backed up and then deleted, then runs the
// drop and says what happened. True when the table was dropped.
bool askAndDrop(QWidget* window, sql::MasterTable table, const std::function<DropOutcome()>& drop);
// "Yedekten Geri Yükle": runs the restore and says what happened. True when the table was restored.
bool restore(QWidget* window, sql::MasterTable table, const std::function<RestoreOutcome()>& restore);

} // namespace mapping::gui
