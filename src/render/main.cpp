/*
 * Hands the command line to RenderCommand and returns its exit status.
 */
#include "RenderCommand.h"

int main(int argc, char* argv[]) {
    return RenderCommand().run(argc, argv);
}
