// squad: the game, and its tools.

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/GhostTool.h"
#include "app/SaveTool.h"
#include "game/SaveData/GameSaveData.h"

#include <iostream>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    Squad::ParsedOptions parsed = Squad::ParseOptions(args);
    // Checked before help, so a command line with an error ends with status 2 even if it asks for
    // help.
    if (!parsed.error.empty())
    {
        std::fprintf(stderr, "squad: %s\n\n%s", parsed.error.c_str(), Squad::UsageText());
        return 2;
    }
    if (parsed.options.help)
    {
        std::fputs(Squad::UsageText(), stdout);
        return 0;
    }
    // The tool gets what follows argv[1]: with argc 4, two arguments starting at argv[2].
    if (parsed.options.tool == "saves")
        return Squad::RunSavesTool(argc - 2, argv + 2, std::cout, std::cerr, &GameSaveData::ProjectBuckets());
    if (parsed.options.tool == "ghosts")
        return Squad::RunGhostsTool(argc - 2, argv + 2, std::cout, std::cerr);
    // The options are given up to the app here, so don't read them from parsed afterwards.
    Squad::GameApp app(std::move(parsed.options));
    return app.Run();
}
