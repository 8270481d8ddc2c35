// The panel of each kind, chosen by the program's kind.
#include "editor/ui/kind_panel.h"

#include "editor/ui/ils_panel.h"
#include "editor/ui/ndb_panel.h"
#include "editor/ui/vor_panel.h"
#include "shell/support/program_context.h"

namespace trwk {

std::unique_ptr<KindPanel> MakeKindPanel(ProgramContext& context, EditorHost& host)
{
    switch (context.kind) {
    case NavaidKind::Vor: return MakeVorPanel(host);
    case NavaidKind::Ndb: return MakeNdbPanel(host);
    case NavaidKind::Ils: break;
    }
    return MakeIlsPanel(host);
}

}  // namespace trwk
