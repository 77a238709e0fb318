/*
 * Creates the MPI session first, so that it outlives the command.
 */
#include "MpiRender.h"
#include "MpiSession.h"
#include "RenderCommand.h"

int main(int argc, char* argv[]) {
    MpiSession session(argc, argv);
    RenderCommand command("torva-render-mpi");
    return MpiRender(session, command).run(argc, argv);
}
