#pragma once

namespace cli {

// velkoran-cli journal --month M: prints a month's run journal, newest run first.
int runJournal();

} // namespace cli
