// The talmero page's program: the game on the page's machine.
#include "platform/web/web_run.h"
#include "shell/program.h"

int main(int argc, char** argv) { return RunOnPage(argc, argv, TalmeroMain); }
