// Draws every picture of the game and writes it as PNG under the given data directory.
// Usage: artgen <data-dir>
#include "tools/artgen/pictures.h"
#include "tools/artgen/png_file.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data-dir>\n", argv[0]);
        return 2;
    }
    try {
        std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir / "ships");
        for (const Picture& picture : pictures()) {
            writePng(picture.make(), (dir / picture.path).string());
            std::printf("%s\n", (dir / picture.path).c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
