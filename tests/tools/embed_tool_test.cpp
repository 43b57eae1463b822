// embed_resources run as the build runs it: its output for good lists, and
// its refusals, each naming the list file and line, for bad ones.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/posix/module_resources.h"
#include "tests/tools/file_bytes.h"

namespace tools_test {
namespace {

namespace fs = std::filesystem;

// Only the resource-script test runs the tool on this folder directly; the other tests copy its
// fixtures into a temporary folder of their own.
const fs::path fixture_dir = FIXTURE_DIR;

// Wraps a word in single quotes, so that a path with spaces or shell characters reaches the
// program as one argument through the shell that std::system starts.
std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

struct ToolRun {
    int exit_code = -1;
    std::string errors;
};

// Builds one shell command, runs it, and returns the exit code and whatever the program wrote to
// standard error; standard output is thrown away. The error text goes through a file in `work`,
// because std::system returns only a status.
ToolRun run(const std::string& program, const std::vector<std::string>& args,
            const fs::path& work) {
    std::string command = quoted(program);
    for (const std::string& arg : args)
        command.append(" ").append(quoted(arg));
    const fs::path errors = work / "stderr.txt";
    // stderr.txt is overwritten on each run, so each ToolRun holds the errors of its own run only.
    command += " >/dev/null 2>" + quoted(errors.string());
    const int status = std::system(command.c_str());
    ToolRun result;
    // std::system returns a wait status, not the exit code. WIFEXITED and WEXITSTATUS unpack it,
    // and a program stopped by a signal is reported as -1.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = read_text(errors);
    return result;
}

// EMBED_RESOURCES_PATH names the built tool. The arguments are the list file, the folder its files
// are named against, and the output, optionally preceded by --rc.
ToolRun embed(const std::vector<std::string>& args, const fs::path& work) {
    return run(EMBED_RESOURCES_PATH, args, work);
}

// A fresh folder holding the fixture files and a few broken ones.
class EmbedTool : public ::testing::Test {
  protected:
    // The folder name joins the test's name and the process id, so that separate tests and
    // concurrent test processes get separate folders. remove_all first clears anything an earlier
    // interrupted run left there.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        work_ = fs::path(::testing::TempDir()) /
                ("embed_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(work_);
        fs::create_directories(work_);
        const Bytes bitmap = read_file(fixture_dir / "tiny.bmp");
        write_file(work_ / "tiny.bmp", bitmap);
        write_file(work_ / "click.wav", read_file(fixture_dir / "click.wav"));
        // Dropping the last two bytes leaves fewer pixel bytes than the headers promise, which the
        // tool must report as truncated.
        write_file(work_ / "truncated.bmp", Bytes(bitmap.begin(), bitmap.end() - 2));
        // Four stray bytes between the palette and the pixels, and the file
        // header pointing past them: valid BMP, but not a packed resource.
        Bytes gap(bitmap.begin(), bitmap.begin() + 62);
        gap.resize(gap.size() + 4, 0);
        gap.insert(gap.end(), bitmap.begin() + 62, bitmap.end());
        // Byte 10 is the low byte of the file header's pixel offset. Adding 4 makes it skip the
        // four inserted zeros, so the file still reads as a BMP, but the pixels no longer sit
        // directly after the palette.
        gap[10] = static_cast<unsigned char>(gap[10] + 4);
        write_file(work_ / "gap.bmp", gap);
        // A zero-length file, for the "is empty" refusal.
        write_file(work_ / "empty.wav", {});
    }
    // TearDown runs after a failed test as well, so the folder is removed either way.
    void TearDown() override { fs::remove_all(work_); }

    // Each call replaces the single resources.list in work_. The list sits beside the copied
    // fixtures, so the file names it gives resolve against work_.
    fs::path write_list(const std::string& text) {
        const fs::path list = work_ / "resources.list";
        write_text(list, text);
        return list;
    }

    fs::path work_;
};

TEST_F(EmbedTool, RefusesABadListNamingTheFileAndLine) {
    struct BadList {
        const char* what;
        const char* list;
        int line;
        const char* message;
    };
    const BadList cases[] = {
        {"too few fields", "# header\nSTOP WAV\n", 2, "expected 'NAME-OR-ID TYPE FILE'"},
        {"too many fields", "STOP WAV click.wav extra\n", 1, "found 4 field(s)"},
        {"unknown type", "\n0x10 ICON tiny.bmp\n", 2, "unknown resource type 'ICON'"},
        {"id zero", "0 BITMAP tiny.bmp\n", 1, "must not be 0"},
        {"id above 16 bits", "0x10000 BITMAP tiny.bmp\n", 1, "does not fit 16 bits"},
        {"digits then letters", "12AB BITMAP tiny.bmp\n", 1, "bad numeric id '12AB'"},
        {"lower-case name", "stop WAV click.wav\n", 1, "bad resource name 'stop'"},
        {"same id twice", "0x1000 BITMAP tiny.bmp\n4096 BITMAP tiny.bmp\n", 2, "listed twice"},
        {"missing file", "0x1000 BITMAP tiny.bmp\nSTOP WAV nowhere.wav\n", 2, "cannot open"},
        {"empty file", "STOP WAV empty.wav\n", 1, "is empty"},
        {"sound listed as bitmap", "7 BITMAP click.wav\n", 1, "not a BMP file"},
        {"rows missing", "7 BITMAP truncated.bmp\n", 1, "truncated"},
        {"pixels apart from palette", "7 BITMAP gap.bmp\n", 1, "does not follow the palette"},
    };
    for (const BadList& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path list = write_list(c.list);
        const fs::path out = work_ / "out.cpp";
        // Removed before each case, so the check after the run sees only what this run wrote.
        fs::remove(out);
        // Both output modes, the C++ table and the --rc script, must refuse each bad list with the
        // same file, line and message.
        for (bool rc : {false, true}) {
            SCOPED_TRACE(rc ? "--rc" : "table");
            std::vector<std::string> args = {list.string(), work_.string(), out.string()};
            if (rc)
                args.insert(args.begin(), "--rc");
            const ToolRun result = embed(args, work_);
            EXPECT_EQ(result.exit_code, 1);
            // Errors start with the list's path, its line and ": ", for example
            // "<work>/resources.list:2: ".
            const std::string where = list.string() + ":" + std::to_string(c.line) + ": ";
            EXPECT_NE(result.errors.find(where), std::string::npos) << result.errors;
            EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
            // A refused list must leave no output file behind, partial or complete.
            EXPECT_FALSE(fs::exists(out)) << "no output after an error";
        }
    }
}

TEST_F(EmbedTool, ReportsEveryBadLineNotOnlyTheFirst) {
    const fs::path list =
        write_list("stop WAV click.wav\n0x1000 BITMAP tiny.bmp\n9 WAV gone.wav\n");
    const ToolRun result =
        embed({list.string(), work_.string(), (work_ / "o.cpp").string()}, work_);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.errors.find(list.string() + ":1: "), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find(list.string() + ":3: "), std::string::npos) << result.errors;
    EXPECT_EQ(result.errors.find(list.string() + ":2: "), std::string::npos) << result.errors;
}

// A list that cannot be opened must be named in the error. With two arguments instead of three the
// tool must print a usage message. Here any non-zero exit passes, not only 1.
TEST_F(EmbedTool, RefusesAMissingListAndWrongArguments) {
    const fs::path missing = work_ / "absent.list";
    ToolRun result = embed({missing.string(), work_.string(), (work_ / "o.cpp").string()}, work_);
    EXPECT_NE(result.exit_code, 0);
    EXPECT_NE(result.errors.find(missing.string()), std::string::npos) << result.errors;

    result = embed({missing.string(), work_.string()}, work_);
    EXPECT_NE(result.exit_code, 0);
    EXPECT_NE(result.errors.find("usage"), std::string::npos) << result.errors;
}

// The table must not depend on where the list and its files lie: the same list run from a second
// folder must give byte-identical output.
TEST_F(EmbedTool, TableIsTheSameTextWhereverTheFilesLie) {
    // Windows line ends, a trailing comment and a blank line are all fine.
    const std::string text =
        "# sounds\r\n\r\nCLICK WAV click.wav # click\r\n0x20 BITMAP tiny.bmp\r\n";
    const fs::path list = write_list(text);
    const fs::path first = work_ / "first.cpp";
    ASSERT_EQ(embed({list.string(), work_.string(), first.string()}, work_).exit_code, 0);

    // The same folder name, so even the leading comment must agree.
    const fs::path elsewhere = work_ / "other" / work_.filename();
    fs::create_directories(elsewhere);
    fs::copy_file(work_ / "click.wav", elsewhere / "click.wav");
    fs::copy_file(work_ / "tiny.bmp", elsewhere / "tiny.bmp");
    write_text(elsewhere / "resources.list", text);
    const fs::path second = work_ / "second.cpp";
    // The work folder passed is still work_, so this run's errors go to work_/stderr.txt.
    const ToolRun result = embed(
        {(elsewhere / "resources.list").string(), elsewhere.string(), second.string()}, work_);
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    // A good run must exit with 0 and also write nothing to standard error.
    EXPECT_TRUE(result.errors.empty()) << result.errors;

    const std::string table = read_text(first);
    EXPECT_EQ(table, read_text(second));
    EXPECT_EQ(table.find(work_.string()), std::string::npos) << "no build paths in the output";
    // Entries keep list order, so CLICK becomes resource_0. Type id 2 stands for BITMAP, and the
    // hex 0x20 is written as the decimal 32. Sizes are data sizes: the bitmap is embedded without
    // its file header, as the embedded-table test checks.
    EXPECT_NE(table.find("{\"WAV\", 0, \"CLICK\", 0, resource_0, 50}"), std::string::npos) << table;
    EXPECT_NE(table.find("{nullptr, 2, nullptr, 32, resource_1, 56}"), std::string::npos) << table;
    EXPECT_NE(table.find("const uint32_t module_resource_count = 2;"), std::string::npos);
}

// The entries of a compiled .res file: type and name (a number, or a
// string of ASCII characters), language, data.
struct CompiledResource {
    // Either the string itself or "#" followed by the decimal id: the same form the matching loop
    // builds from a table entry.
    std::string type;
    std::string name;
    uint16_t language = 0;
    Bytes data;
};

// Reads one type or name field of a .res header at `at` and moves `at` past it. A first UTF-16
// unit of 0xFFFF means a 16-bit number follows, returned as, for example, "#4096". Otherwise it
// reads UTF-16 units up to a zero unit and narrows each to one char, which keeps ASCII names
// intact.
std::string res_name(const Bytes& b, std::size_t& at) {
    if (le16(b, at) == 0xFFFF) {
        const std::string number = std::string("#").append(std::to_string(le16(b, at + 2)));
        at += 4;
        return number;
    }
    std::string text;
    for (; le16(b, at) != 0; at += 2)
        text += static_cast<char>(le16(b, at));
    at += 2;
    return text;
}

// Walks the records of a .res file. Each record holds its data size, its header size, then the
// type and name. The language id is read at a fixed 10 bytes before the header's end, past the
// fields that lie between the name and it.
std::vector<CompiledResource> read_res(const Bytes& b) {
    std::vector<CompiledResource> out;
    std::size_t at = 0;
    // Stops once fewer than 8 bytes remain, too few for the two size fields.
    while (at + 8 <= b.size()) {
        const uint32_t data_size = le32(b, at);
        const uint32_t header_size = le32(b, at + 4);
        std::size_t field = at + 8;
        CompiledResource r;
        r.type = res_name(b, field);
        r.name = res_name(b, field);
        r.language = le16(b, at + header_size - 10);
        r.data.assign(b.begin() + static_cast<std::ptrdiff_t>(at + header_size),
                      b.begin() + static_cast<std::ptrdiff_t>(at + header_size + data_size));
        if (data_size != 0) // the leading empty entry marks a 32-bit .res file
            out.push_back(r);
        // Data is padded to a multiple of 4 before the next header: 50 data bytes take 52, because
        // (50 + 3) & ~3 is 52.
        at += header_size + ((data_size + 3u) & ~3u);
    }
    return out;
}

// The script must list each resource with its absolute file path under one LANGUAGE line. Where
// windres exists, compiling the script must give exactly the bytes of the table linked into this
// test.
TEST_F(EmbedTool, ResourceScriptGivesWindowsTheBytesOfTheEmbeddedTable) {
    const fs::path rc = work_ / "fixture.rc";
    const ToolRun result =
        embed({"--rc", (fixture_dir / "fixture.list").string(), fixture_dir.string(), rc.string()},
              work_);
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    const std::string script = read_text(rc);
    // generic_string uses forward slashes, which is the form the expected script lines are matched
    // in.
    const std::string dir = fixture_dir.generic_string();
    for (const std::string& line :
         {std::string("LANGUAGE 9, 1\n"), "4096 BITMAP \"" + dir + "/tiny.bmp\"\n",
          "CLICK WAV \"" + dir + "/click.wav\"\n", "42 BITMAP \"" + dir + "/tiny.bmp\"\n"})
        EXPECT_NE(script.find(line), std::string::npos) << line << "in\n" << script;

    // WINDRES_PATH is empty when the build has no windres. The test then checks only the script's
    // text.
    const std::string windres = WINDRES_PATH;
    if (windres.empty())
        GTEST_SKIP() << "no windres here to compile the script";
    const fs::path res = work_ / "fixture.res";
    const ToolRun compiled =
        run(windres, {"-J", "rc", "-O", "res", rc.string(), res.string()}, work_);
    ASSERT_EQ(compiled.exit_code, 0) << compiled.errors;
    const std::vector<CompiledResource> resources = read_res(read_file(res));
    // This test links the table embed_resources made from the same list:
    // both builds must carry the same resources with the same bytes.
    // windres sorts the entries; they are matched by type and name.
    ASSERT_EQ(resources.size(), module_resource_count);
    for (uint32_t i = 0; i < module_resource_count; ++i) {
        const PlatformResourceEntry& e = module_resources[i];
        // Rebuilds res_name's "#id" form for numeric types and names: a BITMAP with id 4096 gives
        // "#2" and "#4096".
        const std::string type =
            e.type ? std::string(e.type) : std::string("#").append(std::to_string(e.type_id));
        const std::string name =
            e.name ? std::string(e.name) : std::string("#").append(std::to_string(e.name_id));
        SCOPED_TRACE(type + " " + name);
        const auto match =
            std::find_if(resources.begin(), resources.end(), [&](const CompiledResource& r) {
                return r.type == type && r.name == name;
            });
        ASSERT_NE(match, resources.end());
        // "LANGUAGE 9, 1" compiles to 9 | 1 << 10 = 1033.
        EXPECT_EQ(match->language, 1033);
        EXPECT_EQ(match->data, Bytes(e.bytes, e.bytes + e.size));
    }
}

} // namespace
} // namespace tools_test
