// version_resource_test MODULES_DIR VERSION: what Explorer shows of each
// module, read through the system's own version calls.
#include <windows.h>

#include <string>

#include "tests/win32/check_list.h"

namespace {

// Checks, for each of the three module names given in main, what the system's version calls
// report. check_module reads the whole version block with GetFileVersionInfoSizeA and
// GetFileVersionInfoA, takes its fixed part through VerQueryValueA, and reads each string through
// string_value. File and product versions, both fixed and written, must equal the VERSION
// argument.
std::string string_value(const std::string& block, const char* name) {
    void* value = nullptr;
    UINT length = 0;
    // 040904E4 selects the US English string table in code page 1252.
    const std::string path = std::string("\\StringFileInfo\\040904E4\\") + name;
    // "(none)" stands for a missing or empty value; the FileDescription check below relies on it.
    if (!VerQueryValueA(block.data(), path.c_str(), &value, &length) || length == 0)
        return "(none)";
    // The pointer points into block, so block must outlive every use of the result.
    return static_cast<const char*>(value);
}

void check_module(CheckList& checks, const std::string& dir, const std::string& name,
                  const std::string& version) {
    const std::string path = dir + "\\" + name + ".gau";
    DWORD ignored = 0;
    // Zero means the file has no version resource or could not be read.
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (!checks.expect(size != 0, name + " carries a version resource"))
        return;
    std::string block(size, '\0');
    if (!checks.expect(GetFileVersionInfoA(path.c_str(), 0, size, block.data()) != 0,
                       name + ": the version resource reads"))
        return;

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixed_size = 0;
    // fixed_size must cover a whole VS_FIXEDFILEINFO before any of its fields is read.
    if (checks.expect(
            VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &fixed_size) &&
                fixed_size >= sizeof *fixed,
            name + ": the fixed part")) {
        // Only three parts are built, so VERSION such as 1.2.3 matches and the fourth part goes
        // unchecked.
        const std::string file_version = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                                         std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                                         std::to_string(HIWORD(fixed->dwFileVersionLS));
        const std::string product_version = std::to_string(HIWORD(fixed->dwProductVersionMS)) +
                                            "." +
                                            std::to_string(LOWORD(fixed->dwProductVersionMS)) +
                                            "." + std::to_string(HIWORD(fixed->dwProductVersionLS));
        checks.expect_equal(file_version, version, name + ": file version");
        checks.expect_equal(product_version, version, name + ": product version");
        // The explicit type gives both arguments one T, since the field and VFT_DLL differ in
        // type.
        checks.expect_equal<unsigned long>(fixed->dwFileType, VFT_DLL, name + ": file type");
    }
    checks.expect_equal(string_value(block, "FileVersion"), version, name + ": FileVersion");
    checks.expect_equal(string_value(block, "ProductVersion"), version, name + ": ProductVersion");
    checks.expect_equal(string_value(block, "ProductName"), std::string("Tessel gauges"),
                        name + ": ProductName");
    checks.expect_equal(string_value(block, "InternalName"), name, name + ": InternalName");
    checks.expect_equal(string_value(block, "OriginalFilename"), name + ".gau",
                        name + ": OriginalFilename");
    const std::string description = string_value(block, "FileDescription");
    // The description must exist and must be more than the bare module name.
    checks.expect(description != "(none)" && description != name,
                  name + ": FileDescription says what the gauge is: \"" + description + "\"");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: version_resource_test MODULES_DIR VERSION\n");
        return 2;
    }
    CheckList checks;
    for (const char* name : {"Tessel_FMA", "Tessel_AP", "Tessel_NAV2"})
        check_module(checks, argv[1], name, argv[2]);
    return checks.finish();
}
