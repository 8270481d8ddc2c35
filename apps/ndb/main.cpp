// The NDB program: hands its kind to the shell.
#include "ui/shell/program.h"

int main(int argc, char** argv)
{
    return trwk::RunProgram(trwk::NavaidKind::Ndb, argc, argv);
}
