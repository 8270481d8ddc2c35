#include "bgl/ui/extract_command.h"

#include "shell/support/program_context.h"

namespace trwk {

void RunExtractCommand(ProgramContext&, QWidget*)
{
    // The extraction window is not there yet.
}

}  // namespace trwk
