#pragma once

namespace cli {

// velkoran-cli print: lays out a template over ETA's data and writes it to PDF or PNG without any
// window. Creates its own (window-less) GUI application, hence the raw arguments.
int runPrint(int argc, char* argv[]);

} // namespace cli
