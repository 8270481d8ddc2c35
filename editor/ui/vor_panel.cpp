#include "editor/ui/vor_panel.h"

namespace trwk {

std::unique_ptr<KindPanel> MakeVorPanel(EditorHost&)
{
    // The VOR panel is not available yet: the editor window refuses to open.
    return nullptr;
}

}  // namespace trwk
