// The ILS editor's fields, frames, options and rules inside the database editor window.
#pragma once

#include <memory>

#include "editor/ui/kind_panel.h"

namespace trwk {

// The ILS panel of the editor window; null when it cannot be built.
std::unique_ptr<KindPanel> MakeIlsPanel(EditorHost& host);

}  // namespace trwk
