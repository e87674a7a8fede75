/*
 * Parses the arguments and starts the game; a bad option prints the usage to standard error and
 * returns 2, help prints it and returns 0.
 */
#include <iostream>

#include "app/game_app.h"
#include "app/options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = zd::ParseOptions(args, &error);
    if (!options) {
        std::cerr << "zire-daziv: " << error << "\n" << zd::UsageText();
        return 2;
    }
    if (options->help) {
        std::cout << zd::UsageText();
        return 0;
    }
    return zd::RunGame(*options);
}
