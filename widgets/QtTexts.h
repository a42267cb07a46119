#pragma once

namespace widgets {

// Qt's own texts (file dialogs, standard buttons, "Ayrıntıları Göster...") in Turkish, from the
// translations installed beside Qt (Debian's qt6-translations-l10n); false where they are missing
// and the texts stay English.
bool installTurkishQtTexts();

} // namespace widgets
