#include "editor/ui/ils_panel.h"

namespace trwk {

std::unique_ptr<KindPanel> MakeIlsPanel(EditorHost&)
{
    // The ILS panel is not available yet: the editor window refuses to open.
    return nullptr;
}

}  // namespace trwk
