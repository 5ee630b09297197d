// Build tool: turns artwork text files into a C++ source holding their packed DIBs, named after
// the files. Usage: qel_artwork_compile OUTPUT.cpp ARTWORK.txt...
#include "qeledit/package/ArtworkText.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

// Converts each artwork file to DIB bytes and writes them as C++ arrays, followed by a table that
// pairs each array with its file's name without extension. Arrays and table rows grow in two
// separate streams during one pass over the arguments, and are joined at the end. Wrong usage
// returns 2, a file that can't be read or converted returns 1.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: qel_artwork_compile OUTPUT.cpp ARTWORK.txt...\n";
        return 2;
    }
    std::ostringstream out;
    out << "// Generated from package/artwork at build time; edit the artwork, not this file.\n"
        << "#include \"qeledit/components/PackageArtwork.h\"\n\nnamespace qel {\n\nnamespace {\n";
    std::ostringstream table;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cerr << path.string() << ": cannot be read\n";
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::uint8_t> dib;
        // The parser's message knows only the line, so the path is added here.
        try {
            dib = qel::ArtworkToDib(text.str());
        } catch (const std::exception& error) {
            std::cerr << path.string() << ": " << error.what() << "\n";
            return 1;
        }
        // Numbered by argument position, so the first array is kBitmap2.
        out << "const unsigned char kBitmap" << i << "[] = {";
        for (std::size_t b = 0; b < dib.size(); ++b)
            out << (b % 16 == 0 ? "\n    " : " ") << static_cast<int>(dib[b]) << ",";
        out << "\n};\n";
        table << "    {\"" << path.stem().string() << "\", {kBitmap" << i << ", sizeof kBitmap" << i
              << "}},\n";
    }
    out << "\n} // namespace\n\nconst std::vector<PackageBitmap>& PackageBitmaps() {\n"
        << "    static const std::vector<PackageBitmap> bitmaps = {\n"
        << table.str() << "    };\n    return bitmaps;\n}\n\n} // namespace qel\n";
    // Opened only after every input was converted, so a faulty artwork file leaves an earlier
    // output as it was.
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    return file ? 0 : 1;
}
