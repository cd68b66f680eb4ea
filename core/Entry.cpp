// The executable: reads the command line, then everything happens in the
// game's start-up.
#include "core/CommandLine.h"
#include "core/Main.h"

int main(int argc, char **argv)
{
	int code = ReadCommandLine(argc, argv, stdout, stderr);
	if (code >= 0)
		return code;
	return WinMain();
}
