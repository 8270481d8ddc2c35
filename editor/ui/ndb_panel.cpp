#include "editor/ui/ndb_panel.h"

namespace trwk {

std::unique_ptr<KindPanel> MakeNdbPanel(EditorHost&)
{
    // The NDB panel is not available yet: the editor window refuses to open.
    return nullptr;
}

}  // namespace trwk
