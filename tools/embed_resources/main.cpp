// embed_resources LIST_FILE BASE_DIR OUT_CPP
// embed_resources --rc LIST_FILE BASE_DIR OUT_RC
//
// Reads a module's resource list and writes either the embedded resource table
// that POSIX and WebAssembly modules link, or the windres script of the
// Windows module. Both come from the same list, so every build carries the
// same bytes. Problems are reported as LIST_FILE:LINE: message.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/embed_resources/rc_writer.h"
#include "tools/embed_resources/resource_file.h"
#include "tools/embed_resources/resource_list.h"
#include "tools/embed_resources/table_writer.h"

namespace {

int usage() {
    std::cerr << "usage: embed_resources LIST_FILE BASE_DIR OUT_CPP\n"
                 "       embed_resources --rc LIST_FILE BASE_DIR OUT_RC\n";
    return 2;
}

bool read_text(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

// Written only when everything succeeded, so a failed run leaves no output
// that a build could mistake for up to date.
bool write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool rc_mode = false;
    if (!args.empty() && args[0] == "--rc") {
        rc_mode = true;
        args.erase(args.begin());
    }
    if (args.size() != 3)
        return usage();
    const std::filesystem::path list_path = args[0];
    const std::filesystem::path base_dir = args[1];
    const std::filesystem::path out_path = args[2];
    const std::string where = list_path.string();

    std::string list_text;
    if (!read_text(list_path, list_text)) {
        std::cerr << where << ": cannot read the resource list\n";
        return 1;
    }
    embed::ParsedList list = embed::parse_resource_list(list_text);
    bool failed = !list.errors.empty();
    for (const embed::ListError& error : list.errors)
        std::cerr << where << ":" << error.line_number << ": " << error.message << "\n";

    // Every file is read in both modes, so a missing file fails the Windows
    // build as early as the embedded one.
    std::vector<embed::LoadedResource> loaded;
    for (const embed::ResourceLine& line : list.lines) {
        embed::ResourceBytes bytes = embed::load_resource_bytes(base_dir / line.file, line.type);
        if (!bytes.error.empty()) {
            std::cerr << where << ":" << line.line_number << ": " << bytes.error << "\n";
            failed = true;
            continue;
        }
        loaded.push_back({line, std::move(bytes.bytes)});
    }
    if (failed)
        return 1;

    const std::string source_name =
        (list_path.parent_path().filename() / list_path.filename()).generic_string();
    const std::string text = rc_mode
                                 ? embed::write_resource_script(source_name, base_dir, list.lines)
                                 : embed::write_resource_table(source_name, loaded);
    if (!write_text(out_path, text)) {
        std::cerr << out_path.string() << ": cannot write\n";
        return 1;
    }
    return 0;
}
