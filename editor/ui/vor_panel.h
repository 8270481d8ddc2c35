// The VOR editor's fields, frames, options and rules inside the database editor window.
#pragma once

#include <memory>

#include "editor/ui/kind_panel.h"

namespace trwk {

// The VOR panel of the editor window; null when it cannot be built.
std::unique_ptr<KindPanel> MakeVorPanel(EditorHost& host);

}  // namespace trwk
