#pragma once

namespace mrv {

// The program speaks Japanese whatever the user's locale: the toolkit's own
// texts (standard buttons, file dialogs, the overwrite question) are loaded
// in Japanese too. Returns false when the translation is not installed; the
// toolkit then shows its English texts.
bool InstallToolkitTranslation();

} // namespace mrv
