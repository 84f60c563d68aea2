// Build-time tool: paints the game's application icon with its own art code at each size
// the desktop asks for, into a hicolor icon theme folder:
//   dunewhirl_icons OUT_DIR APP_ID SIZE...  ->  OUT_DIR/<size>x<size>/apps/APP_ID.png

#include <filesystem>
#include <iostream>
#include <string>

#include "content/art/UiArt.h"
#include "platform/render/PngWriter.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: dunewhirl_icons OUT_DIR APP_ID SIZE...\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string id = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::stoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::cerr << "icon size " << argv[i] << " is not between 16 and 1024\n";
            return 2;
        }
        const auto folder = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(folder);
        const auto file = folder / (id + ".png");
        if (!dw::WritePng(file.string(), dw::PaintAppIcon(size))) {
            std::cerr << "cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
